#pragma once

#include <QString>
#include <QStringList>

// A test host: a network namespace of its own, joined by a veth pair to the
// network namespace of the thread that creates it, in 10.200.N.0/24:
//   10.200.N.1    this side of the pair
//   10.200.N.2    the host itself (address())
//   10.200.N.200  a target routed through the host (addressBehind()); nothing
//                 answers there, so an echo to it waits for nft's reject or times out
// The destructor removes the namespace and the pair, also when a test fails.
class NetnsHost {
public:
    NetnsHost();
    ~NetnsHost();
    NetnsHost(const NetnsHost&) = delete;
    NetnsHost& operator=(const NetnsHost&) = delete;

    // Empty when this process can make test hosts, else the reason to skip.
    static QString unavailableReason();

    // Empty when the set-up succeeded, else what failed.
    QString failure() const { return m_failure; }
    QString name() const { return m_name; }
    QString address() const;
    QString addressBehind() const;
    // The interface on this side of the pair.
    QString localInterface() const { return m_localInterface; }

    // The interface that `ip route get` names for address in the calling
    // thread's namespace; tests probe only when it is lo or localInterface().
    static QString routeDevice(const QString& address);

    bool ignoreEchoes(bool ignore);
    // Rejects echoes forwarded through the host with this nft ICMP type
    // (host-unreachable, admin-prohibited, ...); an empty type removes the rule.
    bool rejectForwardedEchoes(const QString& icmpType);
    // Lets every group of the host's namespace open ICMP datagram sockets.
    bool allowDatagramSockets();

    // Moves the calling thread into the host's namespace for its lifetime.
    class Inside {
    public:
        explicit Inside(const NetnsHost& host);
        ~Inside();
        Inside(const Inside&) = delete;
        Inside& operator=(const Inside&) = delete;
        bool entered() const { return m_entered; }

    private:
        int m_home = -1;
        bool m_entered = false;
    };

private:
    bool run(const QStringList& arguments, QString* output = nullptr);
    bool runInside(const QStringList& arguments);

    int m_subnet = -1;
    QString m_name;
    QString m_localInterface;
    QString m_peerInterface;
    QString m_failure;
};
