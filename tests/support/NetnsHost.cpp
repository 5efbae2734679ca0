/*
 * Builds and removes test hosts by running ip as a child process, and through `ip netns exec` also
 * sysctl and nft inside a host. The constructor picks an unused 10.200.N.0/24, then creates the
 * namespace, a veth pair, addresses and a route to a target behind the host, keeping the first
 * failing command's error in m_failure instead of throwing, so callers check failure() before use.
 * The first host a process makes also deletes namespaces left by dead test processes. Inside
 * switches a single thread between namespaces with setns.
 */
#include "tests/support/NetnsHost.h"

#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <fcntl.h>
#include <sched.h>
#include <unistd.h>

#include <atomic>

namespace {

// Falls back to /usr/sbin and /sbin when PATH lacks the tool; an empty result makes the start
// fail, which RunTool reports as an error.
QString Tool(const QString& name)
{
    QString path = QStandardPaths::findExecutable(name);
    if (path.isEmpty())
        path = QStandardPaths::findExecutable(name, {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
    return path;
}

// Runs a tool in the calling thread's network namespace (the child inherits it).
bool RunTool(const QString& tool, const QStringList& arguments, QString* output, QString* error)
{
    QProcess process;
    process.start(Tool(tool), arguments);
    // A tool still running after 10 s counts as failed; standard output is read either way.
    const bool done = process.waitForFinished(10000);
    if (output)
        *output = QString::fromLocal8Bit(process.readAllStandardOutput());
    const bool ok = done && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    // The error names the full command, then its trimmed standard error and QProcess's own error
    // text.
    if (!ok && error)
        *error = tool + QLatin1Char(' ') + arguments.join(QLatin1Char(' ')) + QStringLiteral(": ")
                 + QString::fromLocal8Bit(process.readAllStandardError()).trimmed() + process.errorString();
    return ok;
}

// Gives each host of this process a serial for its names, so hosts made in one process never share
// a name.
std::atomic<int> hostsMade{0};

// Namespaces of test processes that died before their destructors ran; their
// veth pairs and routes go with them.
void RemoveLeftovers()
{
    QString list;
    if (!RunTool(QStringLiteral("ip"), {QStringLiteral("netns"), QStringLiteral("list")}, &list, nullptr))
        return;
    // Group 1 is a whole name such as zendrik-4321-0 and group 2 the pid that made it; the
    // namespace is deleted only when /proc/4321 no longer exists.
    const QRegularExpression ours(QStringLiteral("^(zendrik-(\\d+)-\\d+)\\b"), QRegularExpression::MultilineOption);
    for (auto it = ours.globalMatch(list); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        if (!QFileInfo::exists(QStringLiteral("/proc/") + match.captured(2)))
            RunTool(QStringLiteral("ip"), {QStringLiteral("netns"), QStringLiteral("del"), match.captured(1)}, nullptr, nullptr);
    }
}

} // namespace

QString NetnsHost::unavailableReason()
{
    if (::geteuid() != 0)
        return QStringLiteral("test hosts need root");
    QString error;
    if (Tool(QStringLiteral("ip")).isEmpty() || !RunTool(QStringLiteral("ip"), {QStringLiteral("netns"), QStringLiteral("list")}, nullptr, &error))
        return QStringLiteral("ip netns is unavailable: ") + error;
    return {};
}

QString NetnsHost::routeDevice(const QString& address)
{
    QString output;
    if (!RunTool(QStringLiteral("ip"), {QStringLiteral("route"), QStringLiteral("get"), address}, &output, nullptr))
        return {};
    const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("\\bdev (\\S+)")).match(output);
    return match.hasMatch() ? match.captured(1) : QString();
}

NetnsHost::NetnsHost()
{
    // fetch_add returns the prior count, so only the first host of the process, serial 0, clears
    // leftovers.
    const int serial = hostsMade.fetch_add(1);
    if (serial == 0)
        RemoveLeftovers();
    const qint64 pid = ::getpid();
    m_name = QStringLiteral("zendrik-%1-%2").arg(pid).arg(serial);
    m_localInterface = QStringLiteral("zk%1h%2").arg(pid).arg(serial);
    m_peerInterface = QStringLiteral("zk%1n%2").arg(pid).arg(serial);

    // A /24 of 10.200/16 that nothing in this namespace routes yet (another
    // test process may hold one).
    for (int tried = 0; tried < 256 && m_subnet < 0; ++tried) {
        // Different pids and serials start at different subnets; pid 1000, serial 0 starts at 7000
        // % 256 = 88, then tries 89, 90, and so on, wrapping past 255.
        const int candidate = static_cast<int>((pid * 7 + serial + tried) % 256);
        QString routes;
        run({QStringLiteral("-4"), QStringLiteral("-o"), QStringLiteral("route"), QStringLiteral("show"),
             QStringLiteral("to"), QStringLiteral("match"), QStringLiteral("10.200.%1.1").arg(candidate)},
            &routes);
        // A candidate is taken only if a matching route mentions 10.200., so a default route alone
        // leaves it free.
        if (!routes.contains(QStringLiteral("10.200.")))
            m_subnet = candidate;
    }
    if (m_subnet < 0) {
        m_failure = QStringLiteral("no free subnet in 10.200/16");
        return;
    }
    const QString net = QStringLiteral("10.200.%1.").arg(m_subnet);
    // The && chain stops at the first failing command. The lower /25 sits on the pair (.1 here, .2
    // in the host), while the upper /25 holding .200 is routed here via .2 and inside the host via
    // .3.
    const bool ok =
        run({QStringLiteral("netns"), QStringLiteral("add"), m_name})
        && run({QStringLiteral("link"), QStringLiteral("add"), m_localInterface, QStringLiteral("type"), QStringLiteral("veth"),
                QStringLiteral("peer"), QStringLiteral("name"), m_peerInterface, QStringLiteral("netns"), m_name})
        && run({QStringLiteral("addr"), QStringLiteral("add"), net + QStringLiteral("1/25"), QStringLiteral("dev"), m_localInterface})
        && run({QStringLiteral("link"), QStringLiteral("set"), m_localInterface, QStringLiteral("up")})
        && run({QStringLiteral("-n"), m_name, QStringLiteral("addr"), QStringLiteral("add"), net + QStringLiteral("2/25"),
                QStringLiteral("dev"), m_peerInterface})
        && run({QStringLiteral("-n"), m_name, QStringLiteral("link"), QStringLiteral("set"), m_peerInterface, QStringLiteral("up")})
        && run({QStringLiteral("-n"), m_name, QStringLiteral("link"), QStringLiteral("set"), QStringLiteral("lo"), QStringLiteral("up")})
        // Errors back to back must not be rate-limited away; forwarding back out
        // of the same link must not send redirects.
        && runInside({QStringLiteral("sysctl"), QStringLiteral("-qw"), QStringLiteral("net.ipv4.ip_forward=1"),
                      QStringLiteral("net.ipv4.icmp_ratelimit=0"), QStringLiteral("net.ipv4.conf.all.send_redirects=0"),
                      QStringLiteral("net.ipv4.conf.%1.send_redirects=0").arg(m_peerInterface)})
        // The target behind the host: a gateway that never answers ARP, so only nft speaks for it.
        && run({QStringLiteral("-n"), m_name, QStringLiteral("route"), QStringLiteral("add"), net + QStringLiteral("128/25"),
                QStringLiteral("via"), net + QStringLiteral("3"), QStringLiteral("dev"), m_peerInterface})
        && run({QStringLiteral("route"), QStringLiteral("add"), net + QStringLiteral("128/25"), QStringLiteral("via"),
                net + QStringLiteral("2"), QStringLiteral("dev"), m_localInterface});
    // A route that leaves another way would send probes for addressBehind() away from this host,
    // so set-up counts it as failed.
    if (ok && routeDevice(addressBehind()) != m_localInterface)
        m_failure = QStringLiteral("the route to %1 does not leave through %2").arg(addressBehind(), m_localInterface);
}

NetnsHost::~NetnsHost()
{
    // Deleting the namespace's end removes both ends and the routes over them,
    // from whichever namespace the thread is in now.
    run({QStringLiteral("-n"), m_name, QStringLiteral("link"), QStringLiteral("del"), m_peerInterface});
    // Both deletions are attempted even if the first failed, since their results are ignored.
    run({QStringLiteral("netns"), QStringLiteral("del"), m_name});
}

QString NetnsHost::address() const
{
    return QStringLiteral("10.200.%1.2").arg(m_subnet);
}

QString NetnsHost::addressBehind() const
{
    return QStringLiteral("10.200.%1.200").arg(m_subnet);
}

bool NetnsHost::ignoreEchoes(bool ignore)
{
    return runInside({QStringLiteral("sysctl"), QStringLiteral("-qw"),
                      QStringLiteral("net.ipv4.icmp_echo_ignore_all=%1").arg(ignore ? 1 : 0)});
}

bool NetnsHost::rejectForwardedEchoes(const QString& icmpType)
{
    // Adding an existing table or chain leaves it unchanged, and the flush then drops any earlier
    // rule, so each call replaces rather than stacks: "host-unreachable" followed by "" leaves no
    // rule.
    QString script = QStringLiteral("add table ip zendrik; "
                                    "add chain ip zendrik forward { type filter hook forward priority 0; }; "
                                    "flush chain ip zendrik forward");
    if (!icmpType.isEmpty())
        script += QStringLiteral("; add rule ip zendrik forward icmp type echo-request reject with icmp type ") + icmpType;
    return runInside({QStringLiteral("nft"), script});
}

bool NetnsHost::allowDatagramSockets()
{
    // 0 to 2147483647 spans every group id.
    return runInside({QStringLiteral("sysctl"), QStringLiteral("-qw"), QStringLiteral("net.ipv4.ping_group_range=0 2147483647")});
}

bool NetnsHost::run(const QStringList& arguments, QString* output)
{
    QString error;
    if (RunTool(QStringLiteral("ip"), arguments, output, &error))
        return true;
    // Only the first error is kept, so failure() names the step that broke the set-up.
    if (m_failure.isEmpty())
        m_failure = error;
    return false;
}

bool NetnsHost::runInside(const QStringList& arguments)
{
    return run(QStringList{QStringLiteral("netns"), QStringLiteral("exec"), m_name} + arguments);
}

NetnsHost::Inside::Inside(const NetnsHost& host)
{
    // Remembers this thread's current namespace so the destructor can return to it; setns moves
    // only the calling thread.
    m_home = ::open("/proc/thread-self/ns/net", O_RDONLY | O_CLOEXEC);
    const int target = ::open(("/run/netns/" + host.name()).toLocal8Bit().constData(), O_RDONLY | O_CLOEXEC);
    // Entered only when both files opened and setns succeeded; otherwise the thread stays where it
    // was.
    m_entered = m_home >= 0 && target >= 0 && ::setns(target, CLONE_NEWNET) == 0;
    // The target descriptor is not needed once setns has run, so it is closed at once.
    if (target >= 0)
        ::close(target);
}

NetnsHost::Inside::~Inside()
{
    // The thread goes back only if it left; the saved descriptor is closed whenever it was opened.
    if (m_entered)
        ::setns(m_home, CLONE_NEWNET);
    if (m_home >= 0)
        ::close(m_home);
}
