#pragma once

#include "platform/ApplicationFolder.h"
#include "platform/IcmpLibrary.h"
#include "platform/MessageBox.h"
#include "platform/ProgramEnd.h"
#include "platform/SocketLibrary.h"
#include "platform/TimeOfDay.h"

#include <QList>
#include <QString>
#include <QTime>

#include <functional>

// Puts a fake in place of a platform service for the fake's lifetime.
template <class Interface>
class ScopedFake {
public:
    explicit ScopedFake(Interface& fake) { platform::Seam<Interface>::replace(&fake); }
    ~ScopedFake() { platform::Seam<Interface>::replace(nullptr); }
    ScopedFake(const ScopedFake&) = delete;
    ScopedFake& operator=(const ScopedFake&) = delete;
};

// Message boxes answered without a person; every box shown is recorded.
class FakeMessageBoxes final : public platform::MessageBoxes {
public:
    struct Box {
        QString prompt;
        int buttons;
        QString title;
    };
    QList<Box> shown;
    int answer = platform::vbOK;           // for Yes/No boxes: vbYes or vbNo
    std::function<void()> whileOpen;       // runs as if the user waited with the box open

    int show(const QString& prompt, int buttons, const QString& title) override;
};

// Records that the program asked to end, instead of ending the test process.
class FakeProgramEnd final : public platform::ProgramEnd {
public:
    int endCount = 0;
    std::function<void()> onEnd;
    void end() override;
};

class FakeApplicationFolder final : public platform::ApplicationFolder {
public:
    explicit FakeApplicationFolder(QString folder) : folder(std::move(folder)) {}
    QString folder;
    QString path() override { return folder; }
};

class FakeClock final : public platform::Clock {
public:
    QTime now = QTime(13, 5, 9);
    QTime timeOfDay() override { return now; }
};

class FakeSocketLibrary final : public platform::SocketLibrary {
public:
    int startupResult = 0;
    int cleanupResult = 0;
    int startups = 0;
    int cleanups = 0;
    std::uint16_t lastVersion = 0;
    int startup(std::uint16_t version, void*) override;
    int cleanup() override;
};

// An echo backend for statuses a host cannot be made to produce: every echo
// gets the scripted reply header and echoes the request data (when the
// header's DataSize is left at its default of "echo the request").
class FakeIcmpLibrary final : public platform::IcmpLibrary {
public:
    bool canOpen = true;
    QString whyNot = QStringLiteral("Operation not permitted");
    platform::IcmpEchoReply32 replyHeader{};
    bool echoRequest = true;
    QByteArray replyData;  // used when echoRequest is false
    int opened = 0;
    int sent = 0;
    QByteArray lastRequest;
    std::uint32_t lastDestination = 0;

    std::unique_ptr<platform::IcmpChannel> createFile(QString& why) override;
};
