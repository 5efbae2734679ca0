/*
 * Implements the recording fakes from Fakes.h: each call bumps a counter or appends to a list on
 * the fake, then returns the result its test scripted. The ICMP fake hands out channels that keep
 * a reference back to their library, so every echo on any channel records its details in, and
 * takes its reply script from, that one library object, which must outlive its channels.
 */
#include "tests/support/Fakes.h"

#include <cstring>

int FakeMessageBoxes::show(const QString& prompt, int buttons, const QString& title)
{
    shown.append({prompt, buttons, title});
    if (whileOpen)
        whileOpen();
    // Only the low four bits pick the button set; a set of 4 returns the scripted answer and any
    // other returns vbOK, so 0x24 gives answer while 0x21 gives vbOK.
    return (buttons & 0xF) == 4 ? answer : platform::vbOK;
}

void FakeProgramEnd::end()
{
    ++endCount;
    if (onEnd)
        onEnd();
}

int FakeSocketLibrary::startup(std::uint16_t version, void*)
{
    ++startups;
    lastVersion = version;
    return startupResult;
}

int FakeSocketLibrary::cleanup()
{
    ++cleanups;
    return cleanupResult;
}

namespace {

class FakeChannel final : public platform::IcmpChannel {
public:
    explicit FakeChannel(FakeIcmpLibrary& library) : m_library(library) {}

    std::uint32_t sendEcho(std::uint32_t destination, const void* requestData, std::uint32_t requestSize,
                           void* replyBuffer, std::uint32_t replySize, std::uint32_t) override
    {
        ++m_library.sent;
        m_library.lastDestination = destination;
        m_library.lastRequest = QByteArray(static_cast<const char*>(requestData), requestSize);
        const QByteArray data = m_library.echoRequest ? m_library.lastRequest : m_library.replyData;
        platform::IcmpEchoReply32 header = m_library.replyHeader;
        // Bytes left after the header; the reply data is cut to fit them.
        const std::uint32_t room = replySize - sizeof header;
        const std::uint32_t copied = std::min<std::uint32_t>(data.size(), room);
        // Only when echoing is DataSize set to the bytes copied; with scripted data the header
        // keeps the DataSize the test chose, even if it differs from what was copied.
        if (m_library.echoRequest)
            header.DataSize = static_cast<std::uint16_t>(copied);
        auto* bytes = static_cast<std::uint8_t*>(replyBuffer);
        std::memcpy(bytes, &header, sizeof header);
        std::memcpy(bytes + sizeof header, data.constData(), copied);
        // Always 1, so any status the test wants must come through the scripted header.
        return 1;
    }

private:
    FakeIcmpLibrary& m_library;
};

} // namespace

std::unique_ptr<platform::IcmpChannel> FakeIcmpLibrary::createFile(QString& why)
{
    // A refused open leaves opened unchanged and hands back the scripted reason.
    if (!canOpen) {
        why = whyNot;
        return nullptr;
    }
    ++opened;
    return std::make_unique<FakeChannel>(*this);
}
