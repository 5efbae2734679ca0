/*
 * Tests the helpers for the program folder, the clock, message boxes, ANSI text and file search.
 * Tests that need a controlled environment declare a fake and pass it to a ScopedFake. The helper
 * under test then reads the fake's folder, time or answer. The tests of the real services compare
 * against Qt's own values instead. The file-search test builds a temporary folder holding a
 * five-byte file and a subfolder, then checks what each lookup reports.
 */
#include "platform/AnsiCodePage.h"
#include "platform/ApplicationFolder.h"
#include "platform/FileFind.h"
#include "platform/MessageBox.h"
#include "platform/TimeOfDay.h"
#include "tests/support/Fakes.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace platform;

class tst_RuntimeServices : public QObject {
    Q_OBJECT

private slots:
    // The root folder must not gain a second slash: "/" with "IPLog.log" gives "/IPLog.log", not
    // "//IPLog.log". Every other folder gets exactly one slash before the name.
    void pathBesideTheProgram_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("path");
        QTest::newRow("root joined directly") << "/" << "/IPLog.log";
        QTest::newRow("folder gets a slash") << "/opt/zendrik" << "/opt/zendrik/IPLog.log";
        QTest::newRow("three-character folder") << "/ab" << "/ab/IPLog.log";
    }
    void pathBesideTheProgram()
    {
        QFETCH(QString, folder);
        QFETCH(QString, path);
        FakeApplicationFolder fake(folder);
        ScopedFake<ApplicationFolder> seam(fake);
        QCOMPARE(PathBeside(QStringLiteral("IPLog.log")), path);
    }

    // The real folder must equal Qt's application directory and must not end in a slash, so that
    // joining a name adds exactly one separator.
    void realApplicationFolderIsTheExecutablesFolder()
    {
        QCOMPARE(AppPath(), QCoreApplication::applicationDirPath());
        QVERIFY(!AppPath().endsWith(u'/'));
    }

    void timeOfDayHasSecondsAndNoDate()
    {
        // The C locale's time format: 24 hours with seconds.
        FakeClock clock;
        ScopedFake<Clock> seam(clock);
        // Single-digit fields are zero-padded, so 7, 4 and 3 print as 07:04:03.
        clock.now = QTime(7, 4, 3);
        QCOMPARE(TimeOfDayText(), QStringLiteral("07:04:03"));
        clock.now = QTime(23, 59, 59);
        QCOMPARE(TimeOfDayText(), QStringLiteral("23:59:59"));
    }

    void realClockGivesWholeSeconds()
    {
        // Clock::real() must drop milliseconds, so msec() is 0 for any reading.
        const QTime now = Clock::real().timeOfDay();
        QCOMPARE(now.msec(), 0);
    }

    // A call without a title gets the application's title, Zendrik. The vbCritical call is
    // expected to return vbOK even though the fake's answer is vbNo, and its style reaches the box
    // as 16.
    void messageBoxWithoutTitleBearsTheApplicationsTitle()
    {
        FakeMessageBoxes boxes;
        ScopedFake<MessageBoxes> seam(boxes);
        boxes.answer = vbNo;
        QCOMPARE(MsgBox(QStringLiteral("text"), vbYesNoQuestion), int(vbNo));
        QCOMPARE(MsgBox(QStringLiteral("other"), vbCritical, QStringLiteral("Exit?")), int(vbOK));
        QCOMPARE(boxes.shown.size(), 2);
        QCOMPARE(boxes.shown[0].title, QStringLiteral("Zendrik"));
        QCOMPARE(boxes.shown[1].title, QStringLiteral("Exit?"));
        QCOMPARE(boxes.shown[1].buttons, 16);
    }

    void ansiCopyRoundTripsAndReplacesBadBytes()
    {
        // Text survives ToAnsi then FromAnsi unchanged. The byte 0xFF becomes U+FFFD, and an
        // embedded zero byte does not cut the string, so three bytes give three characters.
        const QString text = QStringLiteral("Zürich ✓");
        QCOMPARE(FromAnsi(ToAnsi(text)), text);
        QCOMPARE(FromAnsi(QByteArray("a\xff" "b")), QStringLiteral("a\uFFFDb"));
        QCOMPARE(FromAnsi(QByteArray("a\0b", 3)).size(), 3);
    }

    void fileSearchFindsFilesAndDirectories()
    {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("sub")));
        QFile file(dir.filePath(QStringLiteral("f.txt")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("12345");
        file.close();

        // Lookups take exact paths. A file reports its bare name and its size in nFileSizeLow, a
        // folder sets bit 0x10 in dwFileAttributes, and a missing path yields
        // INVALID_HANDLE_VALUE.
        FindDataA data{};
        FindHandle handle = FindFirstFileA(ToAnsi(file.fileName()), data);
        QVERIFY(handle != INVALID_HANDLE_VALUE);
        QCOMPARE(QByteArray(data.cFileName), QByteArray("f.txt"));
        QCOMPARE(data.nFileSizeLow, 5u);
        FindClose(handle);

        handle = FindFirstFileA(ToAnsi(dir.filePath(QStringLiteral("sub"))), data);
        QVERIFY(handle != INVALID_HANDLE_VALUE);
        QVERIFY(data.dwFileAttributes & 0x10);
        FindClose(handle);

        QCOMPARE(FindFirstFileA(ToAnsi(dir.filePath(QStringLiteral("none"))), data), INVALID_HANDLE_VALUE);
        // Wildcards are taken literally.
        QCOMPARE(FindFirstFileA(ToAnsi(dir.filePath(QStringLiteral("*.txt"))), data), INVALID_HANDLE_VALUE);
    }
};

QTEST_GUILESS_MAIN(tst_RuntimeServices)
#include "tst_RuntimeServices.moc"
