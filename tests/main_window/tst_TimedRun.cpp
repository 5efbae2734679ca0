/*
 * Checks the window's timer mode. The check box arms it, Start checks address, seconds and ping
 * count before it runs, Stop pauses, and each Timer1 tick pings until the count is passed and the
 * program end is called. Most tests call Timer1_Timer directly rather than wait for the timer;
 * they count log lines to count pings and read the fixture's programEnd to see when a run ended.
 * One test lets the real timer run against loopback. The Mode table and VerifyMode check every
 * control tied to the mode in one call.
 */
#include "main_window/frmMain.h"
#include "tests/support/MainWindowFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <unistd.h>

using namespace platform;

namespace {

const QString LogName = QStringLiteral("IPLog.log");

// Expected state of each control in one mode; labels covers Label9 and Label10, numberBoxes covers
// both number boxes, and ticking means Timer1 is active.
struct Mode {
    bool checked, chkEnabled, ping, start, stop, labels, numberBoxes, ticking;
};
// Off: only Ping and the check box can be used.
const Mode Off{false, true, true, false, false, false, false, false};
// Armed: Ping is greyed, Start and the number boxes can be used, and nothing ticks.
const Mode Armed{true, true, false, true, false, true, true, false};
// Running: the check box and Start are greyed, Stop can be used, the number boxes are locked and
// the timer ticks.
const Mode Running{true, false, false, false, true, true, false, true};
// Stopped differs from Armed only in the number boxes, which stay locked until the check box is
// cleared.
const Mode Stopped{true, true, false, true, false, true, false, false};

void VerifyMode(frmMain& form, const Mode& mode)
{
    QCOMPARE(form.ChkTimer->isChecked(), mode.checked);
    QCOMPARE(form.ChkTimer->isEnabled(), mode.chkEnabled);
    QCOMPARE(form.cmdPing->isEnabled(), mode.ping);
    QCOMPARE(form.cmdStart->isEnabled(), mode.start);
    QCOMPARE(form.cmdStop->isEnabled(), mode.stop);
    QCOMPARE(form.Label9->isEnabled(), mode.labels);
    QCOMPARE(form.Label10->isEnabled(), mode.labels);
    QCOMPARE(form.txtSeconds->isEnabled(), mode.numberBoxes);
    QCOMPARE(form.txtNumberofPings->isEnabled(), mode.numberBoxes);
    QCOMPARE(form.Timer1->isActive(), mode.ticking);
}

// Counts CR LF pairs, one per record in these tests' logs, and 0 for an empty log.
int LogLines(const MainWindowFixture& fixture)
{
    return int(fixture.fileBytes(LogName).count("\r\n"));
}

} // namespace

// The timer mode: arming, Start's checks, Stop, the ticks and the end of a run.
class tst_TimedRun : public QObject {
    Q_OBJECT

private:
    // Arms the mode with the given texts and presses Start.
    static void startRun(frmMain& form, const QString& seconds, const QString& pings)
    {
        // The address is set every time so that Start's address check passes.
        form.comboIPAddress->setEditText(QStringLiteral("127.0.0.1"));
        if (!form.ChkTimer->isChecked())
            QTest::mouseClick(form.ChkTimer, Qt::LeftButton);
        // After Stop the number boxes are locked, so texts are set only while they are enabled; a
        // restart keeps the earlier values.
        if (form.txtSeconds->isEnabled()) {
            form.txtSeconds->setText(seconds);
            form.txtNumberofPings->setText(pings);
        }
        // Start pings once straight away, which is why a started run already has one log line.
        QTest::mouseClick(form.cmdStart, Qt::LeftButton);
    }

private slots:
    void modesFollowTheCheckBoxStartAndStop()
    {
        MainWindowFixture fixture;
        frmMain& form = fixture.form();
        VerifyMode(form, Off);
        QTest::mouseClick(form.ChkTimer, Qt::LeftButton);
        VerifyMode(form, Armed);
        QTest::mouseClick(form.ChkTimer, Qt::LeftButton);
        VerifyMode(form, Off);
        // startRun arms the mode again after it was turned off.
        startRun(form, QStringLiteral("5"), QStringLiteral("3"));
        VerifyMode(form, Running);
        QTest::mouseClick(form.cmdStop, Qt::LeftButton);
        VerifyMode(form, Stopped);
        QTest::mouseClick(form.cmdStart, Qt::LeftButton);
        VerifyMode(form, Running);
        QTest::mouseClick(form.cmdStop, Qt::LeftButton);
        QTest::mouseClick(form.ChkTimer, Qt::LeftButton);
        VerifyMode(form, Off);
        // Each of the two Starts wrote one record, and no tick ran.
        QCOMPARE(LogLines(fixture), 2);
    }

    void startChecksAddressIntervalAndCount_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("seconds");
        QTest::addColumn<QString>("pings");
        QTest::addColumn<QString>("message");  // empty: accepted
        QTest::addColumn<int>("interval");
        QTest::addColumn<int>("maxPings");
        // Seconds from 5 to 120 and pings from 1 to 10000 are accepted, and the interval is
        // seconds times 1000.
        QTest::newRow("lowest") << "127.0.0.1" << "5" << "1" << "" << 5000 << 1;
        QTest::newRow("highest") << "127.0.0.1" << "120" << "10000" << "" << 120000 << 10000;
        QTest::newRow("leading zeros") << "127.0.0.1" << "005" << "00360" << "" << 5000 << 360;
        // A lone blank is not empty, so Start accepts it.
        QTest::newRow("blank address passes") << " " << "10" << "360" << "" << 10000 << 360;
        // Fractions can only be pasted in; 7.5 s gives 7500 ms, and 2.5 pings rounds half to even,
        // to 2.
        QTest::newRow("pasted fraction rounds half to even") << "127.0.0.1" << "7.5" << "2.5" << "" << 7500 << 2;
        // The address is checked first, so it is the one reported even though both numbers are
        // also invalid.
        QTest::newRow("empty address first") << "" << "4" << "0" << "IP Address cannot be null" << 0 << 0;
        QTest::newRow("4 s") << "127.0.0.1" << "4" << "360" << "Invalid number of seconds" << 0 << 0;
        QTest::newRow("121 s") << "127.0.0.1" << "121" << "360" << "Invalid number of seconds" << 0 << 0;
        QTest::newRow("0 s") << "127.0.0.1" << "0" << "360" << "Invalid number of seconds" << 0 << 0;
        QTest::newRow("empty seconds") << "127.0.0.1" << "" << "360" << "Invalid number of seconds" << 0 << 0;
        QTest::newRow("pasted text seconds") << "127.0.0.1" << "ten" << "360" << "Invalid number of seconds" << 0 << 0;
        QTest::newRow("0 pings") << "127.0.0.1" << "10" << "0" << "Invalid number of pings" << 0 << 0;
        QTest::newRow("10001 pings") << "127.0.0.1" << "10" << "10001" << "Invalid number of pings" << 0 << 0;
        QTest::newRow("empty pings") << "127.0.0.1" << "10" << "" << "Invalid number of pings" << 0 << 0;
        QTest::newRow("pasted text pings") << "127.0.0.1" << "10" << "1e9x" << "Invalid number of pings" << 0 << 0;
    }
    void startChecksAddressIntervalAndCount()
    {
        QFETCH(QString, address);
        QFETCH(QString, seconds);
        QFETCH(QString, pings);
        QFETCH(QString, message);
        QFETCH(int, interval);
        QFETCH(int, maxPings);
        MainWindowFixture fixture;
        frmMain& form = fixture.form();
        form.Show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QTest::mouseClick(form.ChkTimer, Qt::LeftButton);
        form.comboIPAddress->setEditText(address);
        form.txtSeconds->setText(seconds);
        form.txtNumberofPings->setText(pings);
        // Focus starts on Ping, so the check below shows Start moved it to the box at fault.
        form.cmdPing->setFocus();
        form.cmdStart_Click();
        if (message.isEmpty()) {
            QVERIFY(fixture.boxes.shown.isEmpty());
            QCOMPARE(form.Timer1->interval(), interval);
            QCOMPARE(int(form.MaxPings), maxPings);
            VerifyMode(form, Running);
            QCOMPARE(LogLines(fixture), 1);
            return;
        }
        QCOMPARE(fixture.boxes.shown.size(), 1);
        QCOMPARE(fixture.boxes.shown[0].prompt, message);
        QCOMPARE(fixture.boxes.shown[0].buttons, 16);
        QCOMPARE(fixture.boxes.shown[0].title, QStringLiteral("Zendrik"));
        // On rejection the mode stays armed, MaxPings stays 0, the interval stays 10000 and no
        // ping is logged.
        VerifyMode(form, Armed);
        QCOMPARE(form.MaxPings, std::int16_t(0));
        QCOMPARE(form.Timer1->interval(), 10000);
        QCOMPARE(LogLines(fixture), 0);
        // An address message sends focus to the combo, a seconds message to the seconds box, and
        // any other message to the pings box.
        QWidget* focused = message.startsWith(u'I') && message.contains(QStringLiteral("Address")) ? static_cast<QWidget*>(form.comboIPAddress)
                           : message.contains(QStringLiteral("seconds"))                           ? static_cast<QWidget*>(form.txtSeconds)
                                                                                                  : static_cast<QWidget*>(form.txtNumberofPings);
        QTRY_VERIFY(focused->hasFocus());
    }

    // A count of 1 gives three pings: one at Start and two ticks, the second of which ends the
    // program.
    void firstRunWithOneMakesThreePingsThenEnds()
    {
        MainWindowFixture fixture;
        frmMain& form = fixture.form();
        int linesAtEnd = -1;
        fixture.programEnd.onEnd = [&] { linesAtEnd = LogLines(fixture); };
        startRun(form, QStringLiteral("5"), QStringLiteral("1"));
        QCOMPARE(LogLines(fixture), 1);
        // The first tick brings PingCount to 1, which does not pass MaxPings 1.
        form.Timer1_Timer();
        QCOMPARE(form.PingCount, std::int16_t(1));
        QCOMPARE(fixture.programEnd.endCount, 0);
        form.Timer1_Timer();
        QCOMPARE(form.PingCount, std::int16_t(2));
        // PingCount 2 passes 1, so the end is called on this tick.
        QCOMPARE(fixture.programEnd.endCount, 1);
        QCOMPARE(linesAtEnd, 3);  // the ending tick's line is written before the end
    }

    void endingTickLeavesTheResetFlagAlone()
    {
        MainWindowFixture fixture;
        frmMain& form = fixture.form();
        startRun(form, QStringLiteral("5"), QStringLiteral("1"));
        form.Timer1_Timer();
        form.cmdReset_Click();  // raises the flag; the next tick counts 1 again
        form.Timer1_Timer();
        // After the reset the tick counted 1 again and put ResetCounter back to 0.
        QCOMPARE(form.PingCount, std::int16_t(1));
        QCOMPARE(form.ResetCounter, std::int16_t(0));
        // The flag is raised by hand and MaxPings set to 0, so the next tick passes the count at
        // once.
        form.ResetCounter = -1;
        form.MaxPings = 0;
        form.Timer1_Timer();  // passes the count: nothing after the end runs
        QCOMPARE(fixture.programEnd.endCount, 1);
        // The end was called once, and ResetCounter is still -1 after the ending tick.
        QCOMPARE(form.ResetCounter, std::int16_t(-1));
    }

    void pingsPerRun_data()
    {
        QTest::addColumn<int>("maxPings");
        QTest::addColumn<int>("ticksBeforeStop");  // -1: no stop
        QTest::addColumn<int>("resetAfterTicks");  // -1: no reset
        QTest::addColumn<int>("totalPings");
        // A run of N makes N + 2 pings: one at Start and N + 1 ticks, the last of which passes the
        // count.
        QTest::newRow("N = 3") << 3 << -1 << -1 << 5;
        // Stop and Start keep PingCount: after 2 ticks the restart pings once, and 2 more ticks
        // take the count past 3, 6 pings in all.
        QTest::newRow("stop after 2 of 3, start again") << 3 << 2 << -1 << 1 + 2 + (3 + 2 - 2);
        QTest::newRow("stop after 3 of 3, start again") << 3 << 3 << -1 << 1 + 3 + 2;
        // The reset after 2 ticks deletes those 3 lines and counts from 1 again, so 4 more ticks
        // follow, 7 pings in all.
        QTest::newRow("reset after 2 ticks of 3") << 3 << -1 << 2 << 7;
    }
    void pingsPerRun()
    {
        QFETCH(int, maxPings);
        QFETCH(int, ticksBeforeStop);
        QFETCH(int, resetAfterTicks);
        QFETCH(int, totalPings);
        MainWindowFixture fixture;
        frmMain& form = fixture.form();
        startRun(form, QStringLiteral("5"), QString::number(maxPings));
        int ticks = 0;
        // Ticks are driven by hand, and the cap of 100 stops the loop if the end is never called.
        while (fixture.programEnd.endCount == 0 && ticks < 100) {
            if (ticks == ticksBeforeStop) {
                QTest::mouseClick(form.cmdStop, Qt::LeftButton);
                QTest::mouseClick(form.cmdStart, Qt::LeftButton);
                VerifyMode(form, Running);
            }
            if (ticks == resetAfterTicks)
                QTest::mouseClick(form.cmdReset, Qt::LeftButton);
            form.Timer1_Timer();
            ++ticks;
        }
        QCOMPARE(fixture.programEnd.endCount, 1);
        // A reset deletes 1 + resetAfterTicks lines, which are added back here.
        QCOMPARE(LogLines(fixture) + (resetAfterTicks >= 0 ? 1 + resetAfterTicks : 0), totalPings);
    }

    void stopThenStartWithASmallerCountEndsAtTheFirstTick()
    {
        MainWindowFixture fixture;
        frmMain& form = fixture.form();
        startRun(form, QStringLiteral("5"), QStringLiteral("5"));
        for (int i = 0; i < 3; ++i)
            form.Timer1_Timer();
        form.cmdStop_Click();
        QTest::mouseClick(form.ChkTimer, Qt::LeftButton);  // off, to change the count
        startRun(form, QStringLiteral("5"), QStringLiteral("2"));
        // PingCount is still 3 from the first run, so the first tick passes the new count of 2 and
        // ends the run.
        form.Timer1_Timer();
        QCOMPARE(fixture.programEnd.endCount, 1);
    }

    void eachTickPingsWhatTheBoxesHoldNow()
    {
        MainWindowFixture fixture;
        frmMain& form = fixture.form();
        startRun(form, QStringLiteral("5"), QStringLiteral("9"));
        form.comboIPAddress->setEditText(QStringLiteral("127.0.0.7"));
        form.Timer1_Timer();
        QCOMPARE(fixture.icmp.lastDestination, 0x0700007Fu);
        form.comboIPAddress->setEditText(QString());
        form.Timer1_Timer();
        // The tick does not check the emptied box the way Start does; the ping just fails to parse
        // the address.
        QCOMPARE(form.txtStatus[0]->text(), QStringLiteral("-1   [ inet_addr: bad IP format ]"));
    }

    void aTickDuringABoxWritesItsRecordFirst()
    {
        MainWindowFixture fixture;
        fixture.sockets.startupResult = 10091;  // every ping shows the socket box
        frmMain& form = fixture.form();
        int ticksInBox = 0;
        // The first box to open runs one tick, stamped 13:05:14, inside it; later boxes do
        // nothing.
        fixture.boxes.whileOpen = [&] {
            if (ticksInBox++ == 0) {
                fixture.clock.now = QTime(13, 5, 14);
                form.Timer1_Timer();
                fixture.clock.now = QTime(13, 5, 9);
            }
        };
        startRun(form, QStringLiteral("5"), QStringLiteral("5"));
        // Start's own record, stamped 13:05:09, lands after the nested one, so a ping's record is
        // written only once its box has closed.
        QCOMPARE(fixture.fileBytes(LogName),
                 QByteArray("13:05:14,127.0.0.1,Test,,,,,,\r\n13:05:09,127.0.0.1,Test,,,,,,\r\n"));
        // Only the nested tick counted; Start's ping leaves PingCount alone.
        QCOMPARE(form.PingCount, std::int16_t(1));
    }

    // The real timer at its shortest interval, real echoes on loopback.
    void realRunOnLoopbackEndsAfterThreePings()
    {
        if (::geteuid() != 0)
            QSKIP("needs root for ICMP on this machine");
        MainWindowFixture fixture(MainWindowFixture::Network::Real);
        frmMain& form = fixture.form();
        QEventLoop loop;
        // The loop runs until the program end is called or the 20-second cap below fires.
        fixture.programEnd.onEnd = [&] { loop.quit(); };
        QElapsedTimer elapsed;
        elapsed.start();
        startRun(form, QStringLiteral("5"), QStringLiteral("1"));
        QTimer::singleShot(20000, &loop, &QEventLoop::quit);
        loop.exec();
        QCOMPARE(fixture.programEnd.endCount, 1);
        // Start pings at once and two ticks follow 5 s apart, so the end comes after about 10 s.
        QVERIFY2(elapsed.elapsed() >= 9900 && elapsed.elapsed() < 12000, qPrintable(QString::number(elapsed.elapsed())));
        const QList<QByteArray> lines = fixture.fileBytes(LogName).split('\n');
        QCOMPARE(lines.size(), 4);  // three lines and the empty rest after the last line end
        for (int i = 0; i < 3; ++i)
            QVERIFY2(lines[i].contains(",127.0.0.1,Test,0   [ ip success ],16777343,"), lines[i].constData());
    }
};

// Runs the slots with a QApplication.
QTEST_MAIN(tst_TimedRun)
#include "tst_TimedRun.moc"
