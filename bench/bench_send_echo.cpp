// Cost of one echo to 127.0.0.1, three ways side by side: SendEcho (a channel
// opened and closed for every echo, as the program does it), the bare system
// calls on the same kind of socket, and one run of iputils ping.
#include "echo/Ping_Me.h"
#include "platform/InternetChecksum.h"

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <linux/icmp.h>
#include <netinet/in.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

namespace {

const std::uint32_t Loopback = htonl(INADDR_LOOPBACK);

// The kind of socket the channel takes: datagram where permitted, else raw.
int OpenIcmpSocket(bool& raw)
{
    int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_ICMP);
    raw = fd < 0;
    if (raw)
        fd = ::socket(AF_INET, SOCK_RAW | SOCK_CLOEXEC, IPPROTO_ICMP);
    return fd;
}

// socket, sendto, recv until our reply, close: nothing else.
bool BareEcho(std::uint16_t identifier)
{
    bool raw = false;
    const int fd = OpenIcmpSocket(raw);
    if (fd < 0)
        return false;
    std::array<std::uint8_t, 12> request{};
    icmphdr header{};
    header.type = ICMP_ECHO;
    header.un.echo.id = identifier;
    header.un.echo.sequence = htons(1);
    std::memcpy(request.data(), &header, sizeof header);
    std::memcpy(request.data() + sizeof header, "Test", 4);
    const std::uint16_t sum = platform::InternetChecksum(request.data(), request.size());
    std::memcpy(request.data() + offsetof(icmphdr, checksum), &sum, sizeof sum);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = Loopback;
    bool replied = false;
    if (::sendto(fd, request.data(), request.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to) >= 0) {
        std::array<std::uint8_t, 1500> packet;
        for (;;) {
            const ssize_t size = ::recv(fd, packet.data(), packet.size(), 0);
            if (size < 0)
                break;
            const std::size_t offset = raw ? (packet[0] & 0x0F) * 4u : 0;
            icmphdr reply;
            if (static_cast<std::size_t>(size) < offset + sizeof reply)
                continue;
            std::memcpy(&reply, packet.data() + offset, sizeof reply);
            // A datagram socket only gets its own replies; a raw one also sees our request.
            if (reply.type == ICMP_ECHOREPLY && (!raw || reply.un.echo.id == identifier)) {
                replied = true;
                break;
            }
        }
    }
    ::close(fd);
    return replied;
}

void BM_SendEcho(benchmark::State& state)
{
    for (auto _ : state) {
        EchoReply reply{};
        if (SendEcho(QStringLiteral("127.0.0.1"), QStringLiteral("Test"), reply) != 0) {
            state.SkipWithError("SendEcho to 127.0.0.1 failed (ICMP not permitted?)");
            break;
        }
        benchmark::DoNotOptimize(reply);
    }
}

void BM_SyscallFloor(benchmark::State& state)
{
    std::uint16_t identifier = static_cast<std::uint16_t>(::getpid());
    for (auto _ : state) {
        if (!BareEcho(htons(++identifier))) {
            state.SkipWithError("no echo over a bare ICMP socket (ICMP not permitted?)");
            break;
        }
    }
}

void BM_PingProcess(benchmark::State& state)
{
    char program[] = "ping";
    char count[] = "-c";
    char one[] = "1";
    char quiet[] = "-q";
    char address[] = "127.0.0.1";
    char* arguments[] = {program, count, one, quiet, address, nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    for (auto _ : state) {
        pid_t pid = 0;
        int status = 0;
        if (posix_spawnp(&pid, program, &actions, nullptr, arguments, environ) != 0
            || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("ping -c 1 127.0.0.1 failed (iputils-ping installed?)");
            break;
        }
    }
    posix_spawn_file_actions_destroy(&actions);
}

} // namespace

BENCHMARK(BM_SendEcho)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SyscallFloor)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PingProcess)->UseRealTime()->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
