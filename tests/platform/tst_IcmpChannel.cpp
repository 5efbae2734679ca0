// The real ICMP channel: echoes over loopback and to test hosts in network
// namespaces that this test creates, through both socket kinds.
#include "platform/AddressParsing.h"
#include "platform/IcmpLibrary.h"
#include "platform/InternetChecksum.h"
#include "tests/support/EchoResponder.h"
#include "tests/support/NetnsHost.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QTest>

#include <linux/capability.h>
#include <linux/icmp.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstring>
#include <map>
#include <tuple>
#include <memory>
#include <thread>

using namespace platform;

namespace {

// Reply data starts HeaderSize bytes into a reply buffer.
constexpr std::uint32_t HeaderSize = sizeof(IcmpEchoReply32);
// The tests show that a request fits only when the buffer holds the header, the payload and 8 more
// bytes. With the 28-byte header, 28 + 242 + 8 = 278, so 242 bytes fit and 243 do not; with an
// empty payload, 35 bytes are one short.
constexpr std::uint32_t ReplySize = 278;
// The guard bytes after the reply buffer let tests prove that nothing was written past replySize,
// and which bytes inside it were left alone.
constexpr int GuardSize = 64;
constexpr char GuardByte = '\xA5';

struct Echo {
    bool opened = false;
    QString whyNot;
    std::uint32_t replies = 0;
    IcmpEchoReply32 header{};
    QByteArray data;    // DataSize bytes from offset 28
    QByteArray buffer;  // the whole reply buffer and the guard area after it
    // Where the data would start in this buffer; compared with the header's DataPointer.
    std::uintptr_t dataAddress = 0;
    qint64 elapsedMs = 0;
};

// Converts an address through the platform's own parser, so expected header addresses use the same
// byte order as the channel.
std::uint32_t Address(const QString& text)
{
    return platform::inet_addr(text.toLatin1());
}

// Opens a fresh channel for every echo. If the channel cannot be opened it returns with opened
// false and whyNot filled. Otherwise it times one sendEcho into a guard-filled buffer.
Echo SendOne(const QString& address, const QByteArray& payload, std::uint32_t replySize = ReplySize,
             std::uint32_t timeoutMs = 500)
{
    Echo echo;
    IcmpHandle channel = IcmpLibrary::real().createFile(echo.whyNot);
    echo.opened = channel != nullptr;
    if (!channel)
        return echo;
    echo.buffer = QByteArray(replySize + GuardSize, GuardByte);
    echo.dataAddress = reinterpret_cast<std::uintptr_t>(echo.buffer.data() + HeaderSize);
    QElapsedTimer clock;
    clock.start();
    echo.replies = channel->sendEcho(Address(address), payload.constData(), payload.size(), echo.buffer.data(),
                                     replySize, timeoutMs);
    echo.elapsedMs = clock.elapsed();
    // The header is copied only when the buffer can hold one; otherwise it stays zeroed. data is
    // capped by DataSize and by the room after the header, for example min(108, 136 - 28) = 108.
    if (replySize >= HeaderSize) {
        std::memcpy(&echo.header, echo.buffer.constData(), HeaderSize);
        echo.data = echo.buffer.mid(HeaderSize, std::min<qsizetype>(echo.header.DataSize, replySize - HeaderSize));
    }
    return echo;
}

// A counter of ICMP messages ("OutEchos", "InDestUnreachs") in this thread's network namespace.
qint64 IcmpCounter(const QByteArray& name)
{
    // thread-self follows the calling thread's namespace, so counts track NetnsHost::Inside; -1
    // means the file or the name is missing.
    QFile snmp(QStringLiteral("/proc/thread-self/net/snmp"));
    if (!snmp.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> lines = snmp.readAll().split('\n');
    // Two consecutive "Icmp:" lines hold the names and then the values; the colon keeps "IcmpMsg:"
    // lines out. The name's column in the first line picks the value in the second.
    for (int i = 0; i + 1 < lines.size(); ++i) {
        if (!lines[i].startsWith("Icmp:") || !lines[i + 1].startsWith("Icmp:"))
            continue;
        const int column = lines[i].split(' ').indexOf(name);
        return column < 0 ? -1 : lines[i + 1].split(' ').value(column).toLongLong();
    }
    return -1;
}

// Reports whether this namespace lets the thread open an ICMP datagram socket; the socket is
// closed at once.
bool CanOpenDatagramSocket()
{
    const int fd = ::socket(AF_INET, SOCK_DGRAM, IPPROTO_ICMP);
    if (fd >= 0)
        ::close(fd);
    return fd >= 0;
}

// Takes the raw-socket capability from the calling thread while it lives.
class ThreadWithoutRawSockets {
public:
    // Reads the thread's two capability words into m_saved, clears CAP_NET_RAW from the effective
    // set of a copy, and applies the copy. ok() is true only if both calls succeed.
    ThreadWithoutRawSockets()
    {
        m_ok = ::syscall(SYS_capget, &m_header, m_saved) == 0;
        __user_cap_data_struct reduced[2];
        std::memcpy(reduced, m_saved, sizeof reduced);
        reduced[CAP_TO_INDEX(CAP_NET_RAW)].effective &= ~CAP_TO_MASK(CAP_NET_RAW);
        m_ok = m_ok && ::syscall(SYS_capset, &m_header, reduced) == 0;
    }
    // Puts the saved sets back; it acts on the calling thread, so the object must end on the
    // thread that made it.
    ~ThreadWithoutRawSockets() { ::syscall(SYS_capset, &m_header, m_saved); }
    bool ok() const { return m_ok; }

private:
    // Version 3 uses two data words, and pid 0 names the calling thread.
    __user_cap_header_struct m_header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct m_saved[2]{};
    bool m_ok = false;
};

// A client namespace that opens channels of one socket kind, and a test host
// reached from it.
struct Network {
    std::unique_ptr<NetnsHost> client;
    std::unique_ptr<NetnsHost> target;
};

} // namespace

// The namespaces built in initTestCase live in m_networks, keyed "raw" or "datagram", and are
// shared by every slot until cleanupTestCase.
class tst_IcmpChannel : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void loopbackEcho_data();
    void loopbackEcho();
    void echoToTestHost_data();
    void echoToTestHost();
    void bufferTooSmall_data();
    void bufferTooSmall();
    void unusualReply_data();
    void unusualReply();
    void timeOut_data();
    void timeOut();
    void icmpError_data();
    void icmpError();
    void otherIcmpErrors_data();
    void otherIcmpErrors();
    void noRoute_data();
    void noRoute();
    void otherProgramsPingsIgnored();
    void openChannelOutlastsOtherEchoes_data();
    void openChannelOutlastsOtherEchoes();
    void otherProgramsErrorsIgnored_data();
    void otherProgramsErrorsIgnored();
    void noChannelWithoutPermission();

private:
    void addKindColumn();
    Network& network(const QString& kind) { return m_networks[kind]; }
    std::map<QString, Network> m_networks;
};

// If namespaces cannot be made here, the whole test is skipped. For each kind it builds a client,
// lets the datagram one open datagram sockets, and confirms from inside that the socket kind
// really differs. The target is created while the thread is inside the client.
void tst_IcmpChannel::initTestCase()
{
    const QString why = NetnsHost::unavailableReason();
    if (!why.isEmpty())
        QSKIP(qPrintable(why));
    // A fresh namespace refuses ICMP datagram sockets (ping_group_range "1 0"),
    // so its channels are raw; the other namespace permits them.
    for (const QString& kind : {QStringLiteral("raw"), QStringLiteral("datagram")}) {
        Network& net = m_networks[kind];
        net.client = std::make_unique<NetnsHost>();
        QVERIFY2(net.client->failure().isEmpty(), qPrintable(net.client->failure()));
        if (kind == QLatin1String("datagram"))
            QVERIFY(net.client->allowDatagramSockets());
        NetnsHost::Inside inside(*net.client);
        QVERIFY(inside.entered());
        QCOMPARE(CanOpenDatagramSocket(), kind == QLatin1String("datagram"));
        net.target = std::make_unique<NetnsHost>();
        QVERIFY2(net.target->failure().isEmpty(), qPrintable(net.target->failure()));
    }
}

void tst_IcmpChannel::cleanupTestCase()
{
    // Each target is reset before its client.
    for (auto& [kind, net] : m_networks) {
        net.target.reset();
        net.client.reset();
    }
}

void tst_IcmpChannel::addKindColumn()
{
    QTest::addColumn<QString>("kind");
}

void tst_IcmpChannel::loopbackEcho_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<std::int32_t>("replyAddress");

    QTest::newRow("Test") << "127.0.0.1" << QByteArray("Test") << std::int32_t{16777343};
    QTest::newRow("empty payload") << "127.0.0.1" << QByteArray() << std::int32_t{16777343};
    QTest::newRow("NULs and high bytes") << "127.0.0.1" << QByteArray("a\0b\xff\x80", 5) << std::int32_t{16777343};
    QTest::newRow("largest that fits, 242 bytes") << "127.0.0.1" << QByteArray(242, 'x') << std::int32_t{16777343};
    // 127.0.0.200 with 200 in the highest byte reads as a negative number.
    QTest::newRow("last octet above 127") << "127.0.0.200" << QByteArray("Test") << std::int32_t{-939523969};
}

// Runs in the test process's own namespace, and first makes sure the address goes out through lo.
void tst_IcmpChannel::loopbackEcho()
{
    QFETCH(QString, address);
    QFETCH(QByteArray, payload);
    QFETCH(std::int32_t, replyAddress);
    QCOMPARE(NetnsHost::routeDevice(address), QStringLiteral("lo"));

    const Echo echo = SendOne(address, payload);
    QVERIFY2(echo.opened, qPrintable(echo.whyNot));
    QCOMPARE(echo.replies, 1u);
    QCOMPARE(echo.header.Status, IP_SUCCESS);
    QCOMPARE(echo.header.Address, replyAddress);
    QCOMPARE(echo.header.DataSize, payload.size());
    QCOMPARE(echo.data, payload);
    // The round trip lies between 0 and the time the whole call took.
    QVERIFY(echo.header.RoundTripTime >= 0 && echo.header.RoundTripTime <= echo.elapsedMs);
    // DataPointer holds the data address in our buffer, cut to 32 bits.
    QCOMPARE(echo.header.DataPointer, static_cast<std::int32_t>(echo.dataAddress));
    QFile defaultTtl(QStringLiteral("/proc/sys/net/ipv4/ip_default_ttl"));
    QVERIFY(defaultTtl.open(QIODevice::ReadOnly));
    // Over loopback the TTL must equal the system default read from /proc.
    QCOMPARE(int{echo.header.Options.Ttl}, defaultTtl.readAll().trimmed().toInt());
    // Past the echoed data the buffer keeps what it had.
    QCOMPARE(echo.buffer.mid(HeaderSize + payload.size()), QByteArray(ReplySize - HeaderSize - payload.size() + GuardSize, GuardByte));
}

void tst_IcmpChannel::echoToTestHost_data()
{
    addKindColumn();
    QTest::newRow("raw") << "raw";
    QTest::newRow("datagram") << "datagram";
}

// Sends two payloads, each on a new channel, to the target through the client's interface.
void tst_IcmpChannel::echoToTestHost()
{
    QFETCH(QString, kind);
    Network& net = network(kind);
    NetnsHost::Inside inside(*net.client);
    QVERIFY(inside.entered());
    QCOMPARE(NetnsHost::routeDevice(net.target->address()), net.target->localInterface());

    for (const QByteArray& payload : {QByteArray("Test"), QByteArray("second echo on a new channel")}) {
        const Echo echo = SendOne(net.target->address(), payload);
        QVERIFY2(echo.opened, qPrintable(echo.whyNot));
        QCOMPARE(echo.header.Status, IP_SUCCESS);
        QCOMPARE(echo.header.Address, static_cast<std::int32_t>(Address(net.target->address())));
        QCOMPARE(echo.data, payload);
        // The host answers from one hop away with the default TTL.
        QCOMPARE(int{echo.header.Options.Ttl}, 64);
    }
}

void tst_IcmpChannel::bufferTooSmall_data()
{
    QTest::addColumn<int>("requestSize");
    QTest::addColumn<int>("replySize");
    QTest::addColumn<bool>("statusWritten");

    QTest::newRow("243 bytes for 278") << 243 << 278 << true;
    // A megabyte request must be refused just as quickly as one byte too many.
    QTest::newRow("a megabyte for 278") << (1 << 20) << 278 << true;
    QTest::newRow("empty request without error room") << 0 << 35 << true;
    // With 20 bytes, below the header size, not even a status can be written.
    QTest::newRow("no room even for the header") << 10 << 20 << false;
}

// OutEchos unchanged proves that nothing went out, and under 100 ms proves the call did not wait.
void tst_IcmpChannel::bufferTooSmall()
{
    QFETCH(int, requestSize);
    QFETCH(int, replySize);
    QFETCH(bool, statusWritten);
    // Counting echoes needs a namespace where nothing else pings.
    NetnsHost::Inside inside(*network(QStringLiteral("raw")).client);
    QVERIFY(inside.entered());
    QCOMPARE(NetnsHost::routeDevice(QStringLiteral("127.0.0.1")), QStringLiteral("lo"));
    const qint64 sentBefore = IcmpCounter("OutEchos");
    QVERIFY(sentBefore >= 0);

    const Echo echo = SendOne(QStringLiteral("127.0.0.1"), QByteArray(requestSize, 'q'), replySize);
    QVERIFY2(echo.opened, qPrintable(echo.whyNot));
    QVERIFY(echo.elapsedMs < 100);
    QCOMPARE(IcmpCounter("OutEchos"), sentBefore);
    QCOMPARE(echo.replies, 0u);
    // When a status fits, only the header may change; otherwise the whole buffer and its guard
    // stay untouched.
    const int untouchedFrom = statusWritten ? HeaderSize : 0;
    QCOMPARE(echo.buffer.mid(untouchedFrom), QByteArray(replySize + GuardSize - untouchedFrom, GuardByte));
    if (statusWritten) {
        QCOMPARE(echo.header.Status, IP_BUF_TOO_SMALL);
        QCOMPARE(echo.header.DataSize, 0);
    }
}

void tst_IcmpChannel::unusualReply_data()
{
    addKindColumn();
    QTest::addColumn<int>("requestSize");
    QTest::addColumn<int>("replySize");
    QTest::addColumn<int>("extraBytes");
    QTest::addColumn<int>("delayUs");
    QTest::addColumn<std::int32_t>("status");
    QTest::addColumn<int>("dataSize");

    // With 100 bytes sent plus 50 extra, the 150-byte reply meets a 136-byte buffer: 136 - 28 =
    // 108 bytes of data and IP_BUF_TOO_SMALL. The 1.6 ms row must report at least 1600 / 1000 = 1
    // ms.
    for (const char* kind : {"raw", "datagram"}) {
        // What does not fit is cut off, never written past the buffer.
        QTest::addRow("%s: more data than the buffer holds", kind) << kind << 100 << 136 << 50 << 0
                                                                   << std::int32_t{IP_BUF_TOO_SMALL} << 108;
        QTest::addRow("%s: 1.6 ms round trip", kind) << kind << 4 << 278 << 0 << 1600 << std::int32_t{IP_SUCCESS} << 4;
    }
}

// The target ignores echoes so that only the Responder answers, with extra bytes and a delay; the
// scope guard turns normal answering back on.
void tst_IcmpChannel::unusualReply()
{
    QFETCH(QString, kind);
    QFETCH(int, requestSize);
    QFETCH(int, replySize);
    QFETCH(int, extraBytes);
    QFETCH(int, delayUs);
    QFETCH(std::int32_t, status);
    QFETCH(int, dataSize);
    Network& net = network(kind);
    QVERIFY(net.target->ignoreEchoes(true));
    const auto answerAgain = qScopeGuard([&] { net.target->ignoreEchoes(false); });
    Responder responder(*net.target, Answer{extraBytes, std::chrono::microseconds(delayUs)});
    QVERIFY(responder.ok());
    NetnsHost::Inside inside(*net.client);
    QVERIFY(inside.entered());
    QCOMPARE(NetnsHost::routeDevice(net.target->address()), net.target->localInterface());

    // Letters a to z repeat, so a cut at any point shows in the comparison.
    QByteArray payload(requestSize, '\0');
    for (int i = 0; i < requestSize; ++i)
        payload[i] = static_cast<char>('a' + i % 26);
    const Echo echo = SendOne(net.target->address(), payload, replySize);
    QVERIFY2(echo.opened, qPrintable(echo.whyNot));
    QCOMPARE(echo.header.Status, status);
    QCOMPARE(echo.replies, 1u);
    QCOMPARE(int{echo.header.DataSize}, dataSize);
    // The reply is the payload followed by extraBytes 'E' bytes, cut to dataSize.
    QCOMPARE(echo.data, (payload + QByteArray(extraBytes, 'E')).left(dataSize));
    QCOMPARE(echo.buffer.mid(replySize), QByteArray(GuardSize, GuardByte));
    // Whole milliseconds, cut off: never more than the time the call took.
    QVERIFY(echo.header.RoundTripTime >= delayUs / 1000);
    QVERIFY(echo.header.RoundTripTime <= echo.elapsedMs);
}

void tst_IcmpChannel::timeOut_data()
{
    echoToTestHost_data();
}

// A silent target must give IP_REQ_TIMED_OUT with no address or data, after at least the 500 ms
// timeout but under 600 ms.
void tst_IcmpChannel::timeOut()
{
    QFETCH(QString, kind);
    Network& net = network(kind);
    QVERIFY(net.target->ignoreEchoes(true));
    const auto answerAgain = qScopeGuard([&] { net.target->ignoreEchoes(false); });
    NetnsHost::Inside inside(*net.client);
    QVERIFY(inside.entered());
    QCOMPARE(NetnsHost::routeDevice(net.target->address()), net.target->localInterface());

    const Echo echo = SendOne(net.target->address(), "Test");
    QVERIFY2(echo.opened, qPrintable(echo.whyNot));
    QCOMPARE(echo.header.Status, IP_REQ_TIMED_OUT);
    QCOMPARE(echo.replies, 0u);
    QCOMPARE(echo.header.Address, 0);
    QCOMPARE(echo.header.DataSize, 0);
    QVERIFY2(echo.elapsedMs >= 500 && echo.elapsedMs < 600, qPrintable(QString::number(echo.elapsedMs)));
}

void tst_IcmpChannel::icmpError_data()
{
    addKindColumn();
    QTest::addColumn<QString>("icmpType");
    QTest::addColumn<std::int32_t>("status");

    // Several reject types share one status; all three host rejects map to
    // IP_DEST_HOST_UNREACHABLE.
    const std::pair<const char*, std::int32_t> rejects[] = {
        {"host-unreachable", IP_DEST_HOST_UNREACHABLE}, {"admin-prohibited", IP_DEST_HOST_UNREACHABLE},
        {"host-prohibited", IP_DEST_HOST_UNREACHABLE},  {"net-unreachable", IP_DEST_NET_UNREACHABLE},
        {"net-prohibited", IP_DEST_NET_UNREACHABLE},    {"prot-unreachable", IP_DEST_PROT_UNREACHABLE},
        {"port-unreachable", IP_DEST_PORT_UNREACHABLE},
    };
    for (const char* kind : {"raw", "datagram"}) {
        for (const auto& [type, status] : rejects)
            QTest::addRow("%s %s", kind, type) << kind << type << status;
    }
}

// The target rejects echoes it forwards, so an echo to the address behind it comes back as an
// error. The error must arrive before the timeout, and the data area must stay untouched.
void tst_IcmpChannel::icmpError()
{
    QFETCH(QString, kind);
    QFETCH(QString, icmpType);
    QFETCH(std::int32_t, status);
    Network& net = network(kind);
    QVERIFY(net.target->rejectForwardedEchoes(icmpType));
    const auto stopRejecting = qScopeGuard([&] { net.target->rejectForwardedEchoes(QString()); });
    NetnsHost::Inside inside(*net.client);
    QVERIFY(inside.entered());
    QCOMPARE(NetnsHost::routeDevice(net.target->addressBehind()), net.target->localInterface());

    const Echo echo = SendOne(net.target->addressBehind(), "Test");
    QVERIFY2(echo.opened, qPrintable(echo.whyNot));
    QCOMPARE(echo.header.Status, status);
    // The host that rejected it, not the address asked for.
    QCOMPARE(echo.header.Address, static_cast<std::int32_t>(Address(net.target->address())));
    QCOMPARE(echo.header.DataSize, 0);
    QVERIFY(echo.elapsedMs < 500);
    QCOMPARE(echo.buffer.mid(HeaderSize), QByteArray(ReplySize - HeaderSize + GuardSize, GuardByte));
}

void tst_IcmpChannel::otherIcmpErrors_data()
{
    addKindColumn();
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("code");
    QTest::addColumn<std::int32_t>("status");

    const std::tuple<const char*, int, int, std::int32_t> errors[] = {
        {"TTL expired in transit", ICMP_TIME_EXCEEDED, ICMP_EXC_TTL, IP_TTL_EXPIRED_TRANSIT},
        {"TTL expired in reassembly", ICMP_TIME_EXCEEDED, ICMP_EXC_FRAGTIME, IP_TTL_EXPIRED_REASSEM},
        {"parameter problem", ICMP_PARAMETERPROB, 0, IP_PARAM_PROBLEM},
        {"source quench", ICMP_SOURCE_QUENCH, 0, IP_SOURCE_QUENCH},
        {"fragmentation needed", ICMP_DEST_UNREACH, ICMP_FRAG_NEEDED, IP_PACKET_TOO_BIG},
        {"source route failed", ICMP_DEST_UNREACH, ICMP_SR_FAILED, IP_BAD_ROUTE},
        {"net unknown", ICMP_DEST_UNREACH, ICMP_NET_UNKNOWN, IP_DEST_NET_UNREACHABLE},
        {"host unknown", ICMP_DEST_UNREACH, ICMP_HOST_UNKNOWN, IP_DEST_HOST_UNREACHABLE},
        {"host isolated", ICMP_DEST_UNREACH, ICMP_HOST_ISOLATED, IP_DEST_HOST_UNREACHABLE},
        {"precedence cut-off", ICMP_DEST_UNREACH, ICMP_PREC_CUTOFF, IP_DEST_HOST_UNREACHABLE},
        // A redirect is no answer: the echo waits on and times out.
        {"redirect", ICMP_REDIRECT, ICMP_REDIR_HOST, IP_REQ_TIMED_OUT},
    };
    for (const char* kind : {"raw", "datagram"}) {
        for (const auto& [name, type, code, status] : errors) {
            // The kernel hands reassembly time-outs to raw sockets only.
            if (code == ICMP_EXC_FRAGTIME && type == ICMP_TIME_EXCEEDED && kind == QLatin1String("datagram"))
                continue;
            QTest::addRow("%s %s", kind, name) << kind << type << code << status;
        }
    }
}

// The Responder answers with the given ICMP type and code instead of an echo reply.
void tst_IcmpChannel::otherIcmpErrors()
{
    QFETCH(QString, kind);
    QFETCH(int, type);
    QFETCH(int, code);
    QFETCH(std::int32_t, status);
    Network& net = network(kind);
    QVERIFY(net.target->ignoreEchoes(true));
    const auto answerAgain = qScopeGuard([&] { net.target->ignoreEchoes(false); });
    Responder responder(*net.target, Answer{0, {}, type, code});
    QVERIFY(responder.ok());
    NetnsHost::Inside inside(*net.client);
    QVERIFY(inside.entered());
    QCOMPARE(NetnsHost::routeDevice(net.target->address()), net.target->localInterface());

    const Echo echo = SendOne(net.target->address(), "Test");
    QVERIFY2(echo.opened, qPrintable(echo.whyNot));
    QCOMPARE(echo.header.Status, status);
    QCOMPARE(echo.header.DataSize, 0);
    // The sender's address is checked only when an error actually arrived.
    if (status != IP_REQ_TIMED_OUT)
        QCOMPARE(echo.header.Address, static_cast<std::int32_t>(Address(net.target->address())));
}

void tst_IcmpChannel::noRoute_data()
{
    echoToTestHost_data();
}

void tst_IcmpChannel::noRoute()
{
    QFETCH(QString, kind);
    NetnsHost::Inside inside(*network(kind).client);
    QVERIFY(inside.entered());
    // The client namespace has no default route: an unused /24 of the test range has no route at all.
    QString address;
    for (int subnet = 0; subnet < 256 && address.isEmpty(); ++subnet) {
        const QString candidate = QStringLiteral("10.200.%1.9").arg(subnet);
        if (NetnsHost::routeDevice(candidate).isEmpty())
            address = candidate;
    }
    QVERIFY(!address.isEmpty());

    const Echo echo = SendOne(address, "Test");
    QVERIFY2(echo.opened, qPrintable(echo.whyNot));
    // With no route, the echo fails at once as network unreachable with address 0, well under the
    // timeout.
    QCOMPARE(echo.header.Status, IP_DEST_NET_UNREACHABLE);
    QCOMPARE(echo.header.Address, 0);
    QVERIFY(echo.elapsedMs < 100);
}

// Runs in the test process's own namespace. Two kinds of traffic overlap ours: ping sending every
// 2 ms with an 8-byte payload of ff bytes, and a second thread using its own channels. Each of our
// 200 echoes must get back its own payload.
void tst_IcmpChannel::otherProgramsPingsIgnored()
{
    QCOMPARE(NetnsHost::routeDevice(QStringLiteral("127.0.0.1")), QStringLiteral("lo"));
    // Another program pings the same address meanwhile, with a payload that
    // would show if its replies were taken for ours.
    QProcess ping;
    ping.start(QStringLiteral("ping"), {QStringLiteral("-q"), QStringLiteral("-i"), QStringLiteral("0.002"),
                                         QStringLiteral("-c"), QStringLiteral("5000"), QStringLiteral("-s"),
                                         QStringLiteral("8"), QStringLiteral("-p"), QStringLiteral("ff"),
                                         QStringLiteral("127.0.0.1")});
    // The test is skipped when no ping program can be started.
    if (!ping.waitForStarted())
        QSKIP("iputils ping is not installed");
    const auto stopPing = qScopeGuard([&] {
        ping.kill();
        ping.waitForFinished();
    });
    // And channels of another thread, whose echoes have the same sequence numbers as ours.
    std::atomic<bool> stop{false};
    std::atomic<int> theirFailures{0};
    std::thread neighbour([&] {
        for (int i = 0; !stop; ++i) {
            const QByteArray payload = "theirs " + QByteArray::number(i);
            const Echo echo = SendOne(QStringLiteral("127.0.0.1"), payload);
            if (echo.header.Status != IP_SUCCESS || echo.data != payload)
                ++theirFailures;
            // Often enough to overlap ours, not so often that a raw socket's
            // buffer fills while its thread is kept from running.
            std::this_thread::sleep_for(std::chrono::microseconds(50));
        }
    });
    // Joins the thread even when a failed check returns early; joinable() is checked because the
    // normal path has already joined.
    const auto stopNeighbour = qScopeGuard([&] {
        stop = true;
        if (neighbour.joinable())
            neighbour.join();
    });
    // 50 ms lets ping and the neighbour get going before our echoes start.
    QTest::qWait(50);

    for (int i = 0; i < 200; ++i) {
        const QByteArray payload = "ours " + QByteArray::number(i);
        const Echo echo = SendOne(QStringLiteral("127.0.0.1"), payload);
        QVERIFY2(echo.opened, qPrintable(echo.whyNot));
        QCOMPARE(echo.header.Status, IP_SUCCESS);
        QCOMPARE(echo.data, payload);
    }
    // ping still running at the end proves it overlapped all 200 echoes.
    QCOMPARE(ping.state(), QProcess::Running);
    stop = true;
    neighbour.join();
    QCOMPARE(theirFailures.load(), 0);
}

void tst_IcmpChannel::openChannelOutlastsOtherEchoes_data()
{
    echoToTestHost_data();
}

// Opens one channel first, then sends 2000 echoes on other channels before using it. The reply it
// finally gets must still be its own "ours".
void tst_IcmpChannel::openChannelOutlastsOtherEchoes()
{
    QFETCH(QString, kind);
    NetnsHost::Inside inside(*network(kind).client);
    QVERIFY(inside.entered());
    QCOMPARE(NetnsHost::routeDevice(QStringLiteral("127.0.0.1")), QStringLiteral("lo"));
    QString whyNot;
    const IcmpHandle channel = IcmpLibrary::real().createFile(whyNot);
    QVERIFY2(channel, qPrintable(whyNot));

    // Many echoes of others pass while the channel is open and not yet
    // reading, as when its thread is kept waiting on a busy machine; none of
    // their replies may crowd ours out of the socket.
    for (int i = 0; i < 2000; ++i)
        QCOMPARE(SendOne(QStringLiteral("127.0.0.1"), "theirs").header.Status, IP_SUCCESS);

    QByteArray buffer(ReplySize, '\0');
    QCOMPARE(channel->sendEcho(Address(QStringLiteral("127.0.0.1")), "ours", 4, buffer.data(), ReplySize, 500), 1u);
    IcmpEchoReply32 header;
    std::memcpy(&header, buffer.constData(), HeaderSize);
    QCOMPARE(header.Status, IP_SUCCESS);
    QCOMPARE(buffer.mid(HeaderSize, header.DataSize), QByteArray("ours"));
}

void tst_IcmpChannel::otherProgramsErrorsIgnored_data()
{
    echoToTestHost_data();
}

// The target ignores echoes to itself and rejects forwarded ones, so our echo gets no reply while
// ping's echoes to the address behind it bring a stream of host-unreachable errors. Each of the
// two rounds must time out and must see more than 10 such errors arrive meanwhile.
void tst_IcmpChannel::otherProgramsErrorsIgnored()
{
    QFETCH(QString, kind);
    Network& net = network(kind);
    QVERIFY(net.target->ignoreEchoes(true));
    const auto answerAgain = qScopeGuard([&] { net.target->ignoreEchoes(false); });
    QVERIFY(net.target->rejectForwardedEchoes(QStringLiteral("host-unreachable")));
    const auto stopRejecting = qScopeGuard([&] { net.target->rejectForwardedEchoes(QString()); });
    NetnsHost::Inside inside(*net.client);
    QVERIFY(inside.entered());
    QCOMPARE(NetnsHost::routeDevice(net.target->address()), net.target->localInterface());
    QCOMPARE(NetnsHost::routeDevice(net.target->addressBehind()), net.target->localInterface());

    // Another program's echoes to the rejected target bring errors all through
    // our wait for a host that stays silent; they quote its echoes, not ours.
    // The process starts inside the client namespace.
    QProcess ping;
    // Started while the thread is inside the client namespace.
    ping.start(QStringLiteral("ping"), {QStringLiteral("-q"), QStringLiteral("-i"), QStringLiteral("0.002"),
                                         QStringLiteral("-c"), QStringLiteral("5000"), net.target->addressBehind()});
    if (!ping.waitForStarted())
        QSKIP("iputils ping is not installed");
    const auto stopPing = qScopeGuard([&] {
        ping.kill();
        ping.waitForFinished();
    });
    QTest::qWait(50);
    for (int i = 0; i < 2; ++i) {
        const qint64 errorsBefore = IcmpCounter("InDestUnreachs");
        const Echo echo = SendOne(net.target->address(), "Test");
        QVERIFY2(echo.opened, qPrintable(echo.whyNot));
        QCOMPARE(echo.header.Status, IP_REQ_TIMED_OUT);
        QVERIFY(IcmpCounter("InDestUnreachs") > errorsBefore + 10);
    }
    // ping must still be running, so errors kept arriving through both waits.
    QCOMPARE(ping.state(), QProcess::Running);
}

void tst_IcmpChannel::noChannelWithoutPermission()
{
    // Where datagram sockets are refused, a thread without the raw-socket
    // capability gets no channel, and the reason says why.
    NetnsHost::Inside inside(*network(QStringLiteral("raw")).client);
    QVERIFY(inside.entered());
    // Declared after inside, so the capability comes back before the thread leaves the namespace.
    ThreadWithoutRawSockets unprivileged;
    QVERIFY(unprivileged.ok());

    QString whyNot;
    const IcmpHandle channel = IcmpLibrary::real().createFile(whyNot);
    QVERIFY(!channel);
    // The reason is the system's text for a refused operation.
    QCOMPARE(whyNot, QStringLiteral("Operation not permitted"));
}

// Needs no widgets, so no GUI application is created.
QTEST_GUILESS_MAIN(tst_IcmpChannel)
#include "tst_IcmpChannel.moc"
