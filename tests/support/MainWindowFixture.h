#pragma once

#include "main_window/frmMain.h"
#include "tests/support/Fakes.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

// A main window in a folder of its own, with message boxes, the program's end,
// the clock and (unless a test asks for the real one) the echo backend faked.
struct MainWindowFixture {
    enum class Network { Fake, Real };

    explicit MainWindowFixture(Network network = Network::Fake)
        : folder(dir.path())
    {
        if (network == Network::Fake)
            icmpSeam = std::make_unique<ScopedFake<platform::IcmpLibrary>>(icmp);
    }

    // The window is made on demand so a test can prepare the folder first.
    frmMain& form()
    {
        if (!m_form)
            m_form = std::make_unique<frmMain>();
        return *m_form;
    }

    QString pathOf(const QString& name) const { return dir.filePath(name); }

    QByteArray fileBytes(const QString& name) const
    {
        QFile file(pathOf(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    void writeFile(const QString& name, const QByteArray& bytes) const
    {
        QFile file(pathOf(name));
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
    }

    QTemporaryDir dir;
    FakeApplicationFolder folder;
    FakeMessageBoxes boxes;
    FakeProgramEnd programEnd;
    FakeClock clock;
    FakeSocketLibrary sockets;
    FakeIcmpLibrary icmp;
    ScopedFake<platform::ApplicationFolder> folderSeam{folder};
    ScopedFake<platform::MessageBoxes> boxesSeam{boxes};
    ScopedFake<platform::ProgramEnd> endSeam{programEnd};
    ScopedFake<platform::Clock> clockSeam{clock};
    ScopedFake<platform::SocketLibrary> socketsSeam{sockets};
    std::unique_ptr<ScopedFake<platform::IcmpLibrary>> icmpSeam;

private:
    std::unique_ptr<frmMain> m_form;
};
