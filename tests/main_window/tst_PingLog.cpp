/*
 * Checks the IPLog.log file that each ping appends to: one CSV record of nine fields per ping,
 * quoted where a field holds a comma, quote or line break. It also covers the reset that deletes
 * the log and the message box shown when the log cannot be written. Most tests call cmdPing_Click
 * directly, with the reply values set on the fixture's icmp member and the fixture's clock at
 * 13:05:09; one test pings a host set up by NetnsHost. Expected records are compared byte for
 * byte, so field order, spacing and CR LF endings all matter.
 */
#include "main_window/frmMain.h"
#include "tests/support/MainWindowFixture.h"
#include "platform/TextFiles.h"
#include "tests/support/EchoResponder.h"
#include "tests/support/NetnsHost.h"
#include "tests/support/UnprivilegedFiles.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTest>

#include <sys/stat.h>

using namespace platform;

namespace {
const QString LogName = QStringLiteral("IPLog.log");
}

// One line in IPLog.log per ping, the reset button, and what happens when the log cannot be written.
class tst_PingLog : public QObject {
    Q_OBJECT

private:
    // These values reappear as the fifth, sixth and ninth fields of the record; e.g. RoundTripTime
    // 3 is written as "3 ms".
    static void prepareSuccessfulEcho(MainWindowFixture& fixture)
    {
        fixture.icmp.replyHeader.Address = 16777343;
        fixture.icmp.replyHeader.RoundTripTime = 3;
        fixture.icmp.replyHeader.DataPointer = 4096;
    }

private slots:
    void onePingWritesOneRecord_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("payload");
        QTest::addColumn<QByteArray>("replyData");  // empty: the payload is echoed
        QTest::addColumn<QByteArray>("record");
        // The fields are time, address, payload, status, reply address, round trip, byte count,
        // reply data and data pointer, and the record ends in CR LF.
        QTest::newRow("ordinary") << "127.0.0.1" << "Test" << QByteArray()
                                  << QByteArray("13:05:09,127.0.0.1,Test,0   [ ip success ],16777343,3 ms,4 bytes,Test,4096\r\n");
        // An empty payload leaves the third and eighth fields empty and gives 0 bytes.
        QTest::newRow("empty payload, box 4 still empty")
            << "127.0.0.1" << "" << QByteArray()
            << QByteArray("13:05:09,127.0.0.1,,0   [ ip success ],16777343,3 ms,0 bytes,,4096\r\n");
        // A comma puts quotes around the payload in both places it appears.
        QTest::newRow("comma in the payload is quoted")
            << "127.0.0.1" << "a,b" << QByteArray()
            << QByteArray("13:05:09,127.0.0.1,\"a,b\",0   [ ip success ],16777343,3 ms,3 bytes,\"a,b\",4096\r\n");
        QTest::newRow("quote in the payload is doubled")
            << "127.0.0.1" << "say \"hi\"" << QByteArray()
            << QByteArray("13:05:09,127.0.0.1,\"say \"\"hi\"\"\",0   [ ip success ],16777343,3 ms,8 bytes,"
                          "\"say \"\"hi\"\"\",4096\r\n");
        // The CR LF stays inside a quoted field, so the record still ends only at its final CR LF.
        QTest::newRow("a reply carrying CR LF forges no line")
            << "127.0.0.1" << "Test" << QByteArray("x,y\r\n12:00:00,forged")
            << QByteArray("13:05:09,127.0.0.1,Test,0   [ ip success ],16777343,3 ms,4 bytes,"
                          "\"x,y\r\n12:00:00,forged\",4096\r\n");
        // An address that does not parse still writes a record, with the error status, zeros and
        // empty reply data.
        QTest::newRow("bad address") << "999.1.1.1" << "Test" << QByteArray()
                                     << QByteArray("13:05:09,999.1.1.1,Test,-1   [ inet_addr: bad IP format ],0,0 ms,0 bytes,,0\r\n");
        // Grüße is written as UTF-8 bytes, two each for ü and ß, giving 7 bytes.
        QTest::newRow("non-ASCII in the locale's character set")
            << "127.0.0.1" << QStringLiteral("Grüße") << QByteArray()
            << QByteArray("13:05:09,127.0.0.1,Gr\xc3\xbc\xc3\x9f" "e,0   [ ip success ],16777343,3 ms,7 bytes,Gr\xc3\xbc\xc3\x9f" "e,4096\r\n");
    }
    void onePingWritesOneRecord()
    {
        QFETCH(QString, address);
        QFETCH(QString, payload);
        QFETCH(QByteArray, replyData);
        QFETCH(QByteArray, record);
        MainWindowFixture fixture;
        prepareSuccessfulEcho(fixture);
        // echoRequest is turned off and DataSize is set, so the given bytes, not the payload, come
        // back as reply data.
        if (!replyData.isEmpty()) {
            fixture.icmp.echoRequest = false;
            fixture.icmp.replyData = replyData;
            fixture.icmp.replyHeader.DataSize = 4;
        }
        frmMain& form = fixture.form();
        form.comboIPAddress->setEditText(address);
        form.txtTestData->setText(payload);
        form.cmdPing_Click();
        // There was no log before, so it holds exactly this one record.
        QCOMPARE(fixture.fileBytes(LogName), record);
        // A successful write shows no box.
        QVERIFY(fixture.boxes.shown.isEmpty());
    }

    void recordsAreAppendedAndSplitIntoNineFields()
    {
        MainWindowFixture fixture;
        prepareSuccessfulEcho(fixture);
        // This earlier line must survive, which shows the log is appended to, not rewritten.
        fixture.writeFile(LogName, "earlier line\r\n");
        frmMain& form = fixture.form();
        form.comboIPAddress->setEditText(QStringLiteral("127.0.0.1"));
        // The payload holds a comma, quotes and a CR LF at once.
        form.txtTestData->setText(QStringLiteral("one, \"two\"\r\nthree"));
        form.cmdPing_Click();
        // A later time marks the second record so its end can be found.
        fixture.clock.now = QTime(13, 5, 10);
        form.txtTestData->setText(QString());
        form.cmdPing_Click();
        const QByteArray log = fixture.fileBytes(LogName);
        QVERIFY(log.startsWith("earlier line\r\n"));
        // The second record has an empty payload, but its eighth field still carries the earlier
        // payload, with quotes doubled and the CR LF kept inside the quotes.
        QVERIFY(log.endsWith("13:05:10,127.0.0.1,,0   [ ip success ],16777343,3 ms,0 bytes,"
                             "\"one, \"\"two\"\"\r\nthree\",4096\r\n"));
        // A CSV reader sees three records of which the last two have nine fields.
        QCOMPARE(log.count("\r\n13:05:"), 2);
    }

    void socketFailureOnTheFirstPingLogsTheInitialBoxes()
    {
        MainWindowFixture fixture;
        // A nonzero startup result makes the socket setup fail, which shows one box.
        fixture.sockets.startupResult = 10091;
        frmMain& form = fixture.form();
        form.comboIPAddress->setEditText(QStringLiteral("127.0.0.1"));
        form.cmdPing_Click();
        QCOMPARE(fixture.boxes.shown.size(), 1);
        // The record is still written, with the address and the payload Test, and its six result
        // fields are empty.
        QCOMPARE(fixture.fileBytes(LogName), QByteArray("13:05:09,127.0.0.1,Test,,,,,,\r\n"));
    }

    void resetDeletesTheLogAndRaisesTheCounterReset_data()
    {
        QTest::addColumn<bool>("logPresent");
        QTest::newRow("with a log") << true;
        QTest::newRow("without a log") << false;
    }
    void resetDeletesTheLogAndRaisesTheCounterReset()
    {
        QFETCH(bool, logPresent);
        MainWindowFixture fixture;
        if (logPresent)
            fixture.writeFile(LogName, "old\r\n");
        frmMain& form = fixture.form();
        // Reset deletes the log whether or not one existed, shows no box for a missing file, and
        // sets ResetCounter to -1.
        form.cmdReset_Click();
        QVERIFY(!QFile::exists(fixture.pathOf(LogName)));
        QCOMPARE(form.ResetCounter, std::int16_t(-1));
        QVERIFY(fixture.boxes.shown.isEmpty());
        // A second reset with no log changes nothing, and the flag stays -1.
        form.cmdReset_Click();
        QCOMPARE(form.ResetCounter, std::int16_t(-1));
    }

    void resetThenOnePingLeavesExactlyThatRecord()
    {
        MainWindowFixture fixture;
        prepareSuccessfulEcho(fixture);
        frmMain& form = fixture.form();
        form.comboIPAddress->setEditText(QStringLiteral("127.0.0.1"));
        form.cmdPing_Click();
        form.cmdPing_Click();
        // The two records written before the reset are gone, and the ping after it starts a new
        // log.
        form.cmdReset_Click();
        form.cmdPing_Click();
        QCOMPARE(fixture.fileBytes(LogName),
                 QByteArray("13:05:09,127.0.0.1,Test,0   [ ip success ],16777343,3 ms,4 bytes,Test,4096\r\n"));
    }

    void logThatCannotBeWrittenIsReported_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::newRow("directory in the log's place") << "directory";
        QTest::newRow("read-only folder") << "read-only folder";
        QTest::newRow("read-only log") << "read-only file";
        QTest::newRow("full disk") << "full disk";
    }
    void logThatCannotBeWrittenIsReported()
    {
        QFETCH(QString, fault);
        MainWindowFixture fixture;
        prepareSuccessfulEcho(fixture);
        frmMain& form = fixture.form();
        form.comboIPAddress->setEditText(QStringLiteral("127.0.0.1"));
        const QString logPath = fixture.pathOf(LogName);
        // Kept for the two permission cases until after the reset, so both the ping's write and
        // the reset's delete run under it.
        std::unique_ptr<UnprivilegedFiles> unprivileged;
        if (fault == "directory") {
            QVERIFY(QDir().mkdir(logPath));
        } else if (fault == "read-only folder") {
            QVERIFY(::chmod(QFile::encodeName(fixture.dir.path()).constData(), 0555) == 0);
            unprivileged = std::make_unique<UnprivilegedFiles>();
        } else if (fault == "read-only file") {
            fixture.writeFile(LogName, "kept\r\n");
            QVERIFY(::chmod(QFile::encodeName(logPath).constData(), 0444) == 0);
            // The folder is set to 0755, so only the file's own bits stand in the way of writing.
            QVERIFY(::chmod(QFile::encodeName(fixture.dir.path()).constData(), 0755) == 0);
            unprivileged = std::make_unique<UnprivilegedFiles>();
        } else {
            // /dev/full opens but fails every write, so the failure comes after the open.
            QVERIFY(QFile::link(QStringLiteral("/dev/full"), logPath));
        }

        form.cmdPing_Click();
        // The ping itself still succeeded; only the log write failed.
        QCOMPARE(form.txtStatus[0]->text(), QStringLiteral("0   [ ip success ]"));
        QCOMPARE(fixture.boxes.shown.size(), 1);
        const auto& box = fixture.boxes.shown[0];
        QCOMPARE(box.buttons, 48);
        QCOMPARE(box.title, QStringLiteral("Zendrik"));
        QVERIFY2(box.prompt.contains(logPath), qPrintable(box.prompt));
        // The prompt spans more than one line.
        QVERIFY2(box.prompt.contains(u'\n'), qPrintable(box.prompt));

        // The reset fails too, and then raises no counter reset.
        form.cmdReset_Click();
        QCOMPARE(fixture.boxes.shown.size(), 2);
        // ResetCounter stays 0, so a failed delete does not restart the count.
        QCOMPARE(form.ResetCounter, std::int16_t(0));
        // Permissions are restored before the last check and before the fixture removes its
        // folder.
        unprivileged.reset();
        ::chmod(QFile::encodeName(fixture.dir.path()).constData(), 0700);
        // No file number is left behind by the failures.
        QCOMPARE(FreeFile(), std::int16_t(1));
    }

    // A host that answers with data of its own choosing cannot forge log lines
    // or shift the columns.
    void hostileReplyStaysOneRecordOfNineFields()
    {
        // Skips with the given reason when the host cannot be set up on this machine.
        if (const QString reason = NetnsHost::unavailableReason(); !reason.isEmpty())
            QSKIP(qPrintable(reason));
        NetnsHost host;
        QVERIFY2(host.failure().isEmpty(), qPrintable(host.failure()));
        QVERIFY(host.ignoreEchoes(true));
        // The answer's data holds a comma, quotes, a CR LF and a whole record shaped like a log
        // line.
        Responder responder(host, Answer{0, {}, -1, 0, QByteArray("x,\"y\"\r\n00:00:00,10.0.0.1,forged,,,,,,\r\n")});
        QVERIFY(responder.ok());
        // Confirms the route to the host goes through its local interface before any ping is sent.
        QCOMPARE(NetnsHost::routeDevice(host.address()), host.localInterface());

        // No icmp fields are set here; the reply comes from the responder over the network.
        MainWindowFixture fixture(MainWindowFixture::Network::Real);
        frmMain& form = fixture.form();
        form.comboIPAddress->setEditText(host.address());
        form.cmdPing_Click();
        QCOMPARE(form.txtStatus[0]->text(), QStringLiteral("0   [ ip success ]"));
        // 39 is the length of the answer's data: 7 bytes for x,"y" and its CR LF, plus 32 for the
        // line that follows.
        QCOMPARE(form.txtStatus[3]->text(), QStringLiteral("39 bytes"));

        const QByteArray log = fixture.fileBytes(LogName);
        // A real reply's data pointer is not known in advance, so the expected end is built from
        // the sixth status box.
        QVERIFY2(log.startsWith("13:05:09," + host.address().toLatin1() + ",Test,0   [ ip success ],"), log.constData());
        QVERIFY2(log.endsWith(",39 bytes,\"x,\"\"y\"\"\r\n00:00:00,10.0.0.1,forged,,,,,,\r\n\","
                              + form.txtStatus[5]->text().toLatin1() + "\r\n"),
                 log.constData());
        // Read as CSV: one record of nine fields.
        QList<QByteArray> fields;
        // A small CSV reader: inside quotes, a doubled quote adds one quote and a single quote
        // closes the field; outside quotes, a comma or LF ends a field, an LF also ends a record,
        // and CR is dropped.
        QByteArray field;
        bool quoted = false;
        int records = 0;
        for (qsizetype i = 0; i < log.size(); ++i) {
            const char c = log[i];
            if (quoted) {
                if (c == '"' && i + 1 < log.size() && log[i + 1] == '"')
                    field += log[++i];
                else if (c == '"')
                    quoted = false;
                else
                    field += c;
            } else if (c == '"') {
                quoted = true;
            } else if (c == ',' || c == '\n') {
                fields.append(field);
                field.clear();
                records += c == '\n';
            } else if (c != '\r') {
                field += c;
            }
        }
        // Only one LF lies outside quotes, so there is one record of nine fields, the eighth
        // holding the host's data unchanged.
        QCOMPARE(records, 1);
        QCOMPARE(fields.size(), 9);
        QCOMPARE(fields[7], QByteArray("x,\"y\"\r\n00:00:00,10.0.0.1,forged,,,,,,\r\n"));
    }

    void failuresDuringAnOpenReportAddNoSecondBox()
    {
        MainWindowFixture fixture;
        frmMain& form = fixture.form();
        form.comboIPAddress->setEditText(QStringLiteral("127.0.0.1"));
        QVERIFY(QDir().mkdir(fixture.pathOf(LogName)));
        int nestedPings = 0;
        // Runs while each box is open; the first call runs one tick inside the box, and that tick
        // meets the same unwritable log.
        fixture.boxes.whileOpen = [&] {
            if (nestedPings++ < 3)
                form.Timer1_Timer();  // ticks go on while the box is open
        };
        form.cmdPing_Click();
        // whileOpen ran only once, so the nested tick's failure opened no second box.
        QCOMPARE(nestedPings, 1);
        QCOMPARE(fixture.boxes.shown.size(), 1);
        // Once the box is closed, the next failure is reported again.
        form.cmdPing_Click();
        // The count reaches 2: the nested failure was kept quiet only while the first box was
        // open.
        QCOMPARE(fixture.boxes.shown.size(), 2);
    }
};

// QApplication main that runs the slots in order.
QTEST_MAIN(tst_PingLog)
#include "tst_PingLog.moc"
