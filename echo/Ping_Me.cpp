/*
 * Sends one ICMP echo for the caller and converts its reply between two layouts. The caller's
 * record has a UTF-16 data area, and the platform buffer has an ANSI one. SendEcho parses the
 * address, opens a channel, seeds a buffer from the caller's record with ToReplyBuffer, lets
 * IcmpSendEcho fill it, copies it back with FromReplyBuffer and closes the channel. StartWinsock
 * and StopWinsock bracket use of the socket library. EchoStatusText turns a status into the text
 * written to the log.
 */
#include "echo/Ping_Me.h"

#include "platform/AddressParsing.h"
#include "platform/AnsiCodePage.h"
#include "platform/Conversions.h"
#include "platform/MessageBox.h"
#include "platform/SocketLibrary.h"

#include <QCoreApplication>

#include <algorithm>
#include <array>
#include <cstring>

using namespace platform;

// The header bytes are copied raw because the header's static_asserts pin EchoReply's leading
// fields to the IcmpEchoReply32 layout. All 250 UTF-16 code units of the data area are converted,
// trailing NULs included.
EchoReplyBuffer ToReplyBuffer(const EchoReply& reply)
{
    EchoReplyBuffer buffer{};
    std::memcpy(buffer.Header, &reply, sizeof buffer.Header);
    const QByteArray ansi = ToAnsi(QStringView(reply.DataArea, DataAreaChars));
    // The copy is clamped so that a code page with multi-byte characters cannot write past the
    // 250-byte Data field. A shorter result leaves the rest at the zeros from
    // value-initialisation.
    std::memcpy(buffer.Data, ansi.constData(), std::min<std::size_t>(ansi.size(), sizeof buffer.Data));
    return buffer;
}

// This reverses ToReplyBuffer. All 250 bytes are decoded and at most 250 code units are copied,
// and every slot after them is set to NUL, so no text from an earlier reply survives.
void FromReplyBuffer(const EchoReplyBuffer& buffer, EchoReply& reply)
{
    std::memcpy(&reply, buffer.Header, sizeof buffer.Header);
    const QString text = FromAnsi(QByteArrayView(buffer.Data, sizeof buffer.Data));
    const qsizetype chars = std::min<qsizetype>(text.size(), DataAreaChars);
    std::fill(std::copy_n(reinterpret_cast<const char16_t*>(text.utf16()), chars, reply.DataArea),
              std::end(reply.DataArea), u'\0');
}

// Returns -1 when WSAStartup returns 0 and 0 otherwise. The zeroed wsaData array is only scratch
// space of WsaDataSize bytes and is discarded.
std::int16_t StartWinsock()
{
    std::array<char, WsaDataSize> wsaData{};
    return WSAStartup(WinsockVersion11, wsaData.data()) == 0 ? -1 : 0;
}

void StopWinsock()
{
    if (WSACleanup() != 0)
        MsgBox(QStringLiteral("Windows Sockets error occurred in Cleanup."), vbExclamation, ApplicationTitle);
}

namespace {

// An echo that was never sent must not read as a success; say once per run why.
void TellNoIcmpChannel(const QString& whyNot)
{
    // This function-local static makes only the first failure in a process show the box; later
    // failures return here silently.
    static bool told = false;
    if (told)
        return;
    told = true;
    // The reason and this executable's own path are put into the text, so the suggested capability
    // command names the program that is running.
    MsgBox(QStringLiteral("Zendrik cannot send ICMP echo requests on this computer: %1.\r\n\r\n"
                          "To permit them, either allow ICMP datagram sockets for your group, for example:\r\n"
                          "    sudo sysctl -w net.ipv4.ping_group_range=\"0 2147483647\"\r\n"
                          "or give the program the raw-socket capability:\r\n"
                          "    sudo setcap cap_net_raw+ep %2")
               .arg(whyNot, QCoreApplication::applicationFilePath()),
           vbExclamation);
}

} // namespace

std::int32_t SendEcho(const QString& addressText, const QString& dataText, EchoReply& reply)
{
    // The text is parsed as ANSI bytes. An unparseable address returns -1 before any channel is
    // opened, so the reply record is left as it was.
    const std::uint32_t address = platform::inet_addr(ToAnsi(addressText));
    if (address == INADDR_NONE_VALUE)
        return BadAddressStatus;

    QString whyNot;
    // On failure IcmpCreateFile fills whyNot with the reason that is shown to the user.
    IcmpHandle channel = IcmpCreateFile(whyNot);
    if (!channel) {
        TellNoIcmpChannel(whyNot);
        return IP_GENERAL_FAILURE;
    }

    EchoReplyBuffer buffer = ToReplyBuffer(reply);
    // The request is the payload's bytes, so letters outside ASCII are echoed whole.
    const QByteArray request = ToAnsi(dataText);
    // This clamps the size to what the 32-bit length parameter can carry.
    const std::uint32_t requestSize = static_cast<std::uint32_t>(std::min<qsizetype>(request.size(), UINT32_MAX));
    // The call's return value is not used; the outcome is read from the Status field after the
    // buffer is copied back. ReplyBufferSize is 278, which is the 28-byte header plus 250 data
    // bytes.
    IcmpSendEcho(*channel, address, request.constData(), requestSize, &buffer, ReplyBufferSize, EchoTimeoutMs);
    FromReplyBuffer(buffer, reply);
    const std::int32_t result = reply.Status;
    IcmpCloseHandle(channel);
    return result;
}

// For example, 0 gives "0   [ ip success ]", -1 (BadAddressStatus) gives "-1   [ inet_addr: bad IP
// format ]", and an unlisted value such as 42 gives "42   [ unknown  msg returned ]".
QString EchoStatusText(const std::int32_t& status)
{
    const char* text = "unknown  msg returned";
    switch (status) {
    case 0: text = "ip success"; break;
    case 500: text = "ping timeout"; break;
    case 11001: text = "ip buf too_small"; break;
    case 11002: text = "ip dest net unreachable"; break;
    case 11003: text = "ip dest host unreachable"; break;
    case 11004: text = "ip dest prot unreachable"; break;
    case 11005: text = "ip dest port unreachable"; break;
    case 11006: text = "ip no resources"; break;
    case 11007: text = "ip bad option"; break;
    case 11008: text = "ip hw_error"; break;
    case 11009: text = "ip packet too_big"; break;
    case 11010: text = "ip req timed out"; break;
    case 11011: text = "ip bad req"; break;
    case 11012: text = "ip bad route"; break;
    case 11013: text = "ip ttl expired transit"; break;
    case 11014: text = "ip ttl expired reassem"; break;
    case 11015: text = "ip param_problem"; break;
    case 11016: text = "ip source quench"; break;
    case 11017: text = "ip option too_big"; break;
    case 11018: text = "ip bad destination"; break;
    case 11019: text = "ip addr deleted"; break;
    case 11020: text = "ip spec mtu change"; break;
    case 11021: text = "ip mtu_change"; break;
    case 11022: text = "ip unload"; break;
    case 11023: text = "ip addr added"; break;
    case 11050: text = "ip general failure"; break;
    case 11255: text = "ip pending"; break;
    case -1: text = "inet_addr: bad IP format"; break;
    }
    return CStr(status) + QStringLiteral("   [ ") + QLatin1String(text) + QStringLiteral(" ]");
}
