#pragma once

#include "tests/support/NetnsHost.h"

#include <QByteArray>

#include <atomic>
#include <chrono>
#include <thread>

// How the responder answers an echo request.
struct Answer {
    int extraBytes = 0;  // after the echoed data
    std::chrono::microseconds delay{0};
    int errorType = -1;  // an ICMP error of this type and code instead of a reply
    int errorCode = 0;
    QByteArray data;     // when not empty: sent back instead of the echoed data
};

// Answers echo requests to a test host in place of its kernel (which the
// test tells to ignore them), in ways no kernel would: with other or extra
// data, after a delay, or with any ICMP error about the request.
class Responder {
public:
    Responder(const NetnsHost& host, Answer answer);
    ~Responder();
    Responder(const Responder&) = delete;
    Responder& operator=(const Responder&) = delete;
    bool ok() const { return m_fd >= 0; }

private:
    void run(const Answer& answer);

    int m_fd = -1;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};
