/*
 * Tests the numbered text-file helpers. FreeFile proposes a number, OpenFile binds a path to it in
 * Input, Output or Append mode, LineInput and EndOfFile read, PrintLine writes, and CloseFile
 * releases the number. All tests share one temporary directory owned by the test object, and the
 * number table is shared as well. Each test leaves no number open, so the next test again starts
 * at 1. Failures are thrown as FileError carrying the path and a reason.
 */
#include "platform/TextFiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace platform;

class tst_TextFiles : public QObject {
    Q_OBJECT

private:
    // The directory is removed together with the test object, and every test picks its own file
    // names inside it.
    QTemporaryDir m_dir;

    QString pathOf(const char* name) const { return m_dir.filePath(QString::fromLatin1(name)); }

    // On failure QVERIFY returns from this void helper, so the write is skipped and the failure is
    // recorded, but the calling test carries on.
    static void writeBytes(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // A file that cannot be opened reads as the marker "<missing>", so a comparison fails with a
    // visible value instead of an empty array.
    static QByteArray readBytes(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

private slots:
    // CR LF, a lone LF or a lone CR each end a line. A last line without an ending still counts,
    // an empty file yields no lines, blanks are kept, and bytes decode as UTF-8.
    void lineInputSplitsEveryLineEnd_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("empty file") << QByteArray() << QStringList();
        QTest::newRow("CR LF") << QByteArray("a\r\nb\r\n") << QStringList{"a", "b"};
        QTest::newRow("no final line end") << QByteArray("a\r\nb") << QStringList{"a", "b"};
        QTest::newRow("empty line kept") << QByteArray("A\r\n\r\nB\r\n") << QStringList{"A", "", "B"};
        QTest::newRow("LF only") << QByteArray("a\nb\n") << QStringList{"a", "b"};
        QTest::newRow("CR only") << QByteArray("a\rb\r") << QStringList{"a", "b"};
        QTest::newRow("mixed") << QByteArray("a\r\nb\nc\rd") << QStringList{"a", "b", "c", "d"};
        QTest::newRow("blanks kept") << QByteArray(" a \r\n") << QStringList{" a "};
        QTest::newRow("lone line end") << QByteArray("\r\n") << QStringList{""};
        QTest::newRow("UTF-8") << QByteArray("gr\xc3\xbc\xc3\x9f\r\n") << QStringList{QStringLiteral("grüß")};
    }
    void lineInputSplitsEveryLineEnd()
    {
        QFETCH(QByteArray, content);
        QFETCH(QStringList, lines);
        const QString path = pathOf("lines.txt");
        writeBytes(path, content);
        const std::int16_t no = FreeFile();
        OpenFile(path, no, OpenMode::Input);
        QStringList read;
        // EndOfFile is checked before each read, so an empty file gives zero lines and "\r\n"
        // gives exactly one empty line.
        while (!EndOfFile(no))
            read.append(LineInput(no));
        CloseFile(no);
        QCOMPARE(read, lines);
    }

    void writtenLinesEndWithCrLf()
    {
        const QString path = pathOf("out.txt");
        // Output mode must discard this old content. Append then writes after the existing lines,
        // and an empty PrintLine still writes CR LF. "zwölf" shows the text is written as UTF-8.
        writeBytes(path, "old content that must go");
        std::int16_t no = FreeFile();
        OpenFile(path, no, OpenMode::Output);
        PrintLine(no, QStringLiteral("first"));
        PrintLine(no, QStringLiteral("zwölf"));
        CloseFile(no);
        no = FreeFile();
        OpenFile(path, no, OpenMode::Append);
        PrintLine(no, QString());
        CloseFile(no);
        QCOMPARE(readBytes(path), QByteArray("first\r\nzw\xc3\xb6lf\r\n\r\n"));
    }

    void fileNumbersAreReusedAfterClose()
    {
        // FreeFile only proposes a number and OpenFile takes it. That is why 2 comes next while 1
        // is open, and why 1 is the lowest free number again once it is closed.
        const std::int16_t first = FreeFile();
        QCOMPARE(first, std::int16_t(1));
        OpenFile(pathOf("a.txt"), first, OpenMode::Output);
        const std::int16_t second = FreeFile();
        QCOMPARE(second, std::int16_t(2));
        CloseFile(first);
        QCOMPARE(FreeFile(), std::int16_t(1));
    }

    void allNumbersInUseIsAnError()
    {
        // All 255 numbers open the same file in Append mode. With every number taken FreeFile
        // throws, and closing them all frees number 1 again.
        for (int no = 1; no <= 255; ++no)
            OpenFile(pathOf("many.txt"), FreeFile(), OpenMode::Append);
        QVERIFY_THROWS_EXCEPTION(FileError, FreeFile());
        for (int no = 1; no <= 255; ++no)
            CloseFile(static_cast<std::int16_t>(no));
        QCOMPARE(FreeFile(), std::int16_t(1));
    }

    void failuresNameTheFileAndTheReason()
    {
        const QString directory = pathOf("adir");
        QVERIFY(QDir().mkpath(directory));
        // A directory cannot be opened for append or killed, a missing file cannot be killed, and
        // reading number 7, which was never opened, throws as well.
        try {
            OpenFile(directory, FreeFile(), OpenMode::Append);
            QFAIL("opening a directory for append must fail");
        } catch (const FileError& error) {
            QCOMPARE(error.path(), directory);
            QVERIFY(!error.reason().isEmpty());
        }
        QCOMPARE(FreeFile(), std::int16_t(1));  // a failed open takes no number
        QVERIFY_THROWS_EXCEPTION(FileError, Kill(directory));
        QVERIFY_THROWS_EXCEPTION(FileError, Kill(pathOf("missing.txt")));
        QVERIFY_THROWS_EXCEPTION(FileError, LineInput(7));
    }

    void readingPastTheEndIsAnError()
    {
        const QString path = pathOf("one.txt");
        writeBytes(path, "x\r\n");
        const std::int16_t no = FreeFile();
        OpenFile(path, no, OpenMode::Input);
        QCOMPARE(LineInput(no), QStringLiteral("x"));
        // Once the only line has been read, EndOfFile is true, and one more LineInput throws
        // rather than returning an empty string.
        QVERIFY(EndOfFile(no));
        QVERIFY_THROWS_EXCEPTION(FileError, LineInput(no));
        CloseFile(no);
    }

    void killRemovesTheFile()
    {
        const QString path = pathOf("gone.txt");
        writeBytes(path, "x");
        Kill(path);
        QVERIFY(!QFile::exists(path));
    }
};

QTEST_GUILESS_MAIN(tst_TextFiles)
#include "tst_TextFiles.moc"
