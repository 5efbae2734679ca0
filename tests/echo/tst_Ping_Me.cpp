// The echo engine: status texts, the record and its reply buffer, the socket
// library calls, and echoes through a fake and through the real channel.
#include "echo/Ping_Me.h"
#include "platform/AddressParsing.h"
#include "tests/support/Fakes.h"

#include <QElapsedTimer>
#include <QTest>

#include <climits>
#include <cstring>

using namespace platform;

namespace {

// Reads every code unit of the area, trailing NULs included, so expectations are padded with
// PaddedText.
QString DataAreaText(const EchoReply& reply)
{
    return QString::fromUtf16(reply.DataArea, DataAreaChars);
}

// The record starts zeroed, and at most DataAreaChars units of text are copied, so the rest of the
// area stays NUL.
EchoReply ReplyWithText(const QString& text)
{
    EchoReply reply{};
    std::copy_n(reinterpret_cast<const char16_t*>(text.utf16()), std::min<qsizetype>(text.size(), DataAreaChars),
                reply.DataArea);
    return reply;
}

QByteArray PaddedBytes(const QByteArray& bytes)
{
    return bytes + QByteArray(DataAreaChars - bytes.size(), '\0');
}

QString PaddedText(const QString& text)
{
    return text + QString(DataAreaChars - text.size(), QChar(0));
}

} // namespace

class tst_Ping_Me : public QObject {
    Q_OBJECT

private slots:
    void echoStatusText_data();
    void echoStatusText();
    void replyBufferConversion_data();
    void replyBufferConversion();
    void headerCopiedByteForByte();
    void invalidBytesBecomeReplacementCharacters();
    void startWinsock_data();
    void startWinsock();
    void stopWinsock_data();
    void stopWinsock();
    void badAddressText_data();
    void badAddressText();
    void noIcmpChannel();
    void echoOverLoopback_data();
    void echoOverLoopback();
};

// Each listed status expects its number, three blanks and the bracketed text. The unlisted values
// sit right beside the listed ones and at the ends of the int range, so they show that only exact
// matches are named.
void tst_Ping_Me::echoStatusText_data()
{
    QTest::addColumn<std::int32_t>("status");
    QTest::addColumn<QString>("text");

    const std::pair<std::int32_t, const char*> listed[] = {
        {0, "ip success"},
        {500, "ping timeout"},
        {11001, "ip buf too_small"},
        {11002, "ip dest net unreachable"},
        {11003, "ip dest host unreachable"},
        {11004, "ip dest prot unreachable"},
        {11005, "ip dest port unreachable"},
        {11006, "ip no resources"},
        {11007, "ip bad option"},
        {11008, "ip hw_error"},
        {11009, "ip packet too_big"},
        {11010, "ip req timed out"},
        {11011, "ip bad req"},
        {11012, "ip bad route"},
        {11013, "ip ttl expired transit"},
        {11014, "ip ttl expired reassem"},
        {11015, "ip param_problem"},
        {11016, "ip source quench"},
        {11017, "ip option too_big"},
        {11018, "ip bad destination"},
        {11019, "ip addr deleted"},
        {11020, "ip spec mtu change"},
        {11021, "ip mtu_change"},
        {11022, "ip unload"},
        {11023, "ip addr added"},
        {11050, "ip general failure"},
        {11255, "ip pending"},
        {-1, "inet_addr: bad IP format"},
    };
    for (const auto& [status, text] : listed)
        QTest::addRow("%d", status) << status << QString::number(status) + "   [ " + text + " ]";

    for (const std::int32_t unlisted : {1, 499, 501, 11000, 11024, 11049, 11051, 11254, 11256, -2, -11010, INT_MIN, INT_MAX})
        QTest::addRow("unlisted %d", unlisted) << unlisted << QString::number(unlisted) + "   [ unknown  msg returned ]";
}

void tst_Ping_Me::echoStatusText()
{
    QFETCH(std::int32_t, status);
    QFETCH(QString, text);
    // The second compare requires the status to be the same after the call as before it.
    const std::int32_t before = status;
    QCOMPARE(EchoStatusText(status), text);
    QCOMPARE(status, before);
}

void tst_Ping_Me::replyBufferConversion_data()
{
    QTest::addColumn<QString>("dataArea");
    QTest::addColumn<QByteArray>("bufferData");

    // An empty record gives all-zero bytes; NULs inside the text stay in place rather than ending
    // it; non-ASCII letters become their UTF-8 bytes, as "Grüße €" gives 11 bytes.
    QTest::newRow("fresh record") << QString() << QByteArray();
    QTest::newRow("Test") << "Test" << QByteArray("Test");
    QTest::newRow("NULs inside") << QString::fromUtf16(u"a\0b\0\0c", 6) << QByteArray("a\0b\0\0c", 6);
    QTest::newRow("full area") << QString(DataAreaChars, u'Z') << QByteArray(DataAreaChars, 'Z');
    QTest::newRow("non-ASCII") << QString("Grüße €") << QByteArray("Gr\xc3\xbc\xc3\x9f" "e \xe2\x82\xac");
}

void tst_Ping_Me::replyBufferConversion()
{
    QFETCH(QString, dataArea);
    QFETCH(QByteArray, bufferData);

    // The header of a zeroed record must come out all zero.
    const EchoReplyBuffer buffer = ToReplyBuffer(ReplyWithText(dataArea));
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(buffer.Data), DataAreaChars), PaddedBytes(bufferData));
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(buffer.Header), sizeof buffer.Header),
             QByteArray(sizeof buffer.Header, '\0'));

    // The record is first filled with '?' so that the check proves the conversion back writes the
    // whole area, padding included.
    EchoReply back = ReplyWithText(QString(DataAreaChars, u'?'));
    FromReplyBuffer(buffer, back);
    QCOMPARE(DataAreaText(back), PaddedText(dataArea));
}

void tst_Ping_Me::headerCopiedByteForByte()
{
    // The fields get distinct values, with high bits and negatives among them, so any byte that
    // moves or changes shows up.
    EchoReply reply{};
    reply.Address = 0x0100007F;
    reply.Status = 11010;
    reply.RoundTripTime = -7;
    reply.DataSize = 0xFFFE;
    reply.Reserved = 0x1234;
    reply.DataPointer = static_cast<std::int32_t>(0x89ABCDEF);
    reply.Options = {64, 0xC0, 2, 0, 0xDEADBEEF};

    const EchoReplyBuffer buffer = ToReplyBuffer(reply);
    // The header mirrors the record's leading bytes in memory order, in both directions.
    QCOMPARE(sizeof buffer, std::size_t{278});
    QCOMPARE(std::memcmp(buffer.Header, &reply, sizeof buffer.Header), 0);

    EchoReply back{};
    FromReplyBuffer(buffer, back);
    QCOMPARE(std::memcmp(&back, &reply, sizeof buffer.Header), 0);
}

void tst_Ping_Me::invalidBytesBecomeReplacementCharacters()
{
    EchoReplyBuffer buffer{};
    // Bytes 0xFF and 0xFE are not valid UTF-8, and each becomes one U+FFFD.
    std::memcpy(buffer.Data, "ok\xff\xfe!", 5);
    EchoReply reply{};
    FromReplyBuffer(buffer, reply);
    QCOMPARE(DataAreaText(reply), PaddedText(QString::fromUtf16(u"ok\uFFFD\uFFFD!")));
}

void tst_Ping_Me::startWinsock_data()
{
    QTest::addColumn<int>("startupResult");
    QTest::addColumn<std::int16_t>("started");

    // StartWinsock returns -1 on success and 0 for any non-zero start-up result, and it asks for
    // version 257 exactly once.
    QTest::newRow("accepted") << 0 << std::int16_t{-1};
    QTest::newRow("version not supported") << 10092 << std::int16_t{0};
    QTest::newRow("not ready") << 10091 << std::int16_t{0};
}

void tst_Ping_Me::startWinsock()
{
    QFETCH(int, startupResult);
    QFETCH(std::int16_t, started);
    FakeSocketLibrary sockets;
    sockets.startupResult = startupResult;
    ScopedFake<SocketLibrary> useSockets(sockets);

    QCOMPARE(StartWinsock(), started);
    QCOMPARE(sockets.startups, 1);
    QCOMPARE(sockets.lastVersion, std::uint16_t{257});
}

void tst_Ping_Me::stopWinsock_data()
{
    QTest::addColumn<int>("cleanupResult");
    QTest::addColumn<bool>("warned");

    // Any non-zero clean-up result, -1 included, shows one warning with code 48 under the
    // application's title; success shows nothing.
    QTest::newRow("stopped") << 0 << false;
    QTest::newRow("failed") << 10093 << true;
    QTest::newRow("failed with -1") << -1 << true;
}

void tst_Ping_Me::stopWinsock()
{
    QFETCH(int, cleanupResult);
    QFETCH(bool, warned);
    FakeSocketLibrary sockets;
    sockets.cleanupResult = cleanupResult;
    ScopedFake<SocketLibrary> useSockets(sockets);
    FakeMessageBoxes boxes;
    ScopedFake<MessageBoxes> useBoxes(boxes);

    StopWinsock();
    QCOMPARE(sockets.cleanups, 1);
    QCOMPARE(boxes.shown.size(), warned ? 1 : 0);
    if (warned) {
        QCOMPARE(boxes.shown[0].prompt, QStringLiteral("Windows Sockets error occurred in Cleanup."));
        QCOMPARE(boxes.shown[0].buttons, 48);
        QCOMPARE(boxes.shown[0].title, QStringLiteral("Zendrik"));
    }
}

void tst_Ping_Me::badAddressText_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<std::uint32_t>("destination");  // INADDR_NONE_VALUE: no address

    // What the C library's inet_addr makes of each text.
    QTest::newRow("empty") << "" << INADDR_NONE_VALUE;
    // inet_addr cannot tell the broadcast address from a failure, so it is rejected.
    QTest::newRow("broadcast") << "255.255.255.255" << INADDR_NONE_VALUE;
    QTest::newRow("five parts") << "1.2.3.4.5" << INADDR_NONE_VALUE;
    QTest::newRow("letters") << "abc" << INADDR_NONE_VALUE;
    QTest::newRow("part above 255") << "256.1.1.1" << INADDR_NONE_VALUE;
    // A leading blank, any letter right after the last part, an embedded NUL or a full-width digit
    // is rejected, while a blank ends the text and whatever follows it is ignored.
    QTest::newRow("leading blank") << " 127.0.0.1" << INADDR_NONE_VALUE;
    QTest::newRow("letter after") << "127.0.0.1x" << INADDR_NONE_VALUE;
    QTest::newRow("NUL inside") << QString::fromUtf16(u"127.0.0.1\0x", 11) << INADDR_NONE_VALUE;
    QTest::newRow("non-ASCII") << "127.0.0.１" << INADDR_NONE_VALUE;
    QTest::newRow("trailing blank") << "127.0.0.1 " << std::uint32_t{0x0100007F};
    QTest::newRow("blank and more") << "127.0.0.1 abc" << std::uint32_t{0x0100007F};
    // "127.1" fills the last three bytes from its second part, hexadecimal parts are read, and
    // "017" is octal 15, giving 0x0100000F.
    QTest::newRow("two parts") << "127.1" << std::uint32_t{0x0100007F};
    QTest::newRow("hexadecimal") << "0x7f.1" << std::uint32_t{0x0100007F};
    QTest::newRow("octal") << "017.0.0.1" << std::uint32_t{0x0100000F};
}

void tst_Ping_Me::badAddressText()
{
    QFETCH(QString, address);
    QFETCH(std::uint32_t, destination);
    FakeIcmpLibrary icmp;
    ScopedFake<IcmpLibrary> useIcmp(icmp);
    EchoReply reply = ReplyWithText(QStringLiteral("untouched"));
    reply.Status = 77;
    const EchoReply before = reply;

    const std::int32_t status = SendEcho(address, QStringLiteral("Test"), reply);
    // A rejected text returns -1, opens no channel and leaves the record byte-for-byte as it was;
    // an accepted one sends exactly once to the parsed address.
    if (destination == INADDR_NONE_VALUE) {
        QCOMPARE(status, -1);
        QCOMPARE(icmp.opened, 0);
        QCOMPARE(std::memcmp(&reply, &before, sizeof reply), 0);
    } else {
        QCOMPARE(icmp.sent, 1);
        QCOMPARE(icmp.lastDestination, destination);
        QCOMPARE(status, 0);
    }
}

void tst_Ping_Me::noIcmpChannel()
{
    // The only test that sees a channel fail: the user is told once per run.
    FakeIcmpLibrary icmp;
    icmp.canOpen = false;
    ScopedFake<IcmpLibrary> useIcmp(icmp);
    FakeMessageBoxes boxes;
    ScopedFake<MessageBoxes> useBoxes(boxes);

    // Both attempts return 11050 and leave the record untouched, but the warning count stays at
    // one, so the second attempt is not told again.
    for (int attempt = 0; attempt < 2; ++attempt) {
        EchoReply reply = ReplyWithText(QStringLiteral("untouched"));
        reply.Address = 1234;
        const EchoReply before = reply;
        QCOMPARE(SendEcho(QStringLiteral("127.0.0.1"), QStringLiteral("Test"), reply), 11050);
        QCOMPARE(std::memcmp(&reply, &before, sizeof reply), 0);
        QCOMPARE(icmp.sent, 0);
        QCOMPARE(boxes.shown.size(), 1);
    }
    const FakeMessageBoxes::Box& box = boxes.shown[0];
    QCOMPARE(box.buttons, 48);
    QCOMPARE(box.title, QStringLiteral("Zendrik"));
    // The prompt must name the system's reason and both ways of granting the right.
    QVERIFY2(box.prompt.contains(QStringLiteral("Operation not permitted")), qPrintable(box.prompt));
    QVERIFY2(box.prompt.contains(QStringLiteral("net.ipv4.ping_group_range")), qPrintable(box.prompt));
    QVERIFY2(box.prompt.contains(QStringLiteral("cap_net_raw")), qPrintable(box.prompt));
}

void tst_Ping_Me::echoOverLoopback_data()
{
    QTest::addColumn<QString>("payload");
    QTest::addColumn<std::int32_t>("status");
    QTest::addColumn<int>("dataSize");
    QTest::addColumn<QString>("dataArea");

    QTest::newRow("Test") << "Test" << 0 << 4 << "Test";
    QTest::newRow("empty") << "" << 0 << 0 << "";
    // Request size is the byte count of the ANSI copy, so the letters come back whole.
    QTest::newRow("non-ASCII") << "Grüße €" << 0 << 11 << "Grüße €";
    // The limit is 242 encoded bytes: 121 two-byte letters make 242 and pass, 122 make 244 and get
    // 11001 with no data.
    QTest::newRow("242 bytes") << QString(242, u'x') << 0 << 242 << QString(242, u'x');
    QTest::newRow("243 bytes") << QString(243, u'x') << 11001 << 0 << "";
    QTest::newRow("121 two-byte letters") << QString(121, u'é') << 0 << 242 << QString(121, u'é');
    QTest::newRow("122 two-byte letters") << QString(122, u'é') << 11001 << 0 << "";
    QTest::newRow("a million letters") << QString(1'000'000, u'x') << 11001 << 0 << "";
}

void tst_Ping_Me::echoOverLoopback()
{
    QFETCH(QString, payload);
    QFETCH(std::int32_t, status);
    QFETCH(int, dataSize);
    QFETCH(QString, dataArea);
    QString whyNot;
    // The test is skipped where the real channel cannot be opened, so a machine without the right
    // only skips it.
    if (!IcmpLibrary::real().createFile(whyNot))
        QSKIP(qPrintable("no ICMP channel: " + whyNot));
    FakeMessageBoxes boxes;
    ScopedFake<MessageBoxes> useBoxes(boxes);

    EchoReply reply{};
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(SendEcho(QStringLiteral("127.0.0.1"), payload, reply), status);
    // Every row must return within 400 ms, the million-letter refusal included.
    QVERIFY(clock.elapsed() < 400);
    QCOMPARE(reply.Status, status);
    QCOMPARE(int{reply.DataSize}, dataSize);
    QCOMPARE(DataAreaText(reply), PaddedText(dataArea));
    if (status == 0)
        QCOMPARE(reply.Address, 16777343);
    QVERIFY(boxes.shown.isEmpty());
}

// Runs without a GUI application, so every message box the code shows must go to FakeMessageBoxes.
QTEST_GUILESS_MAIN(tst_Ping_Me)
#include "tst_Ping_Me.moc"
