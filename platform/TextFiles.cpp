/*
 * Keeps text files in a table indexed by file number, where a slot holds an open file or is empty.
 * OpenFile fills a slot, and an Input file is read whole at that moment. LineInput and EndOfFile
 * then walk a position through that copy, PrintLine writes straight to the file, and CloseFile or
 * AbandonFile empties the slot again.
 */
#include "platform/TextFiles.h"

#include "platform/AnsiCodePage.h"

#include <QFile>

#include <array>
#include <memory>

namespace platform {

// Members are set in declaration order, so m_path and m_reason already hold their values when
// m_what joins them, as in "#3: Bad file name or number".
FileError::FileError(QString path, QString reason)
    : m_path(std::move(path))
    , m_reason(std::move(reason))
    , m_what((m_path + QStringLiteral(": ") + m_reason).toUtf8())
{
}

namespace {

constexpr int MaxFileNo = 255;

struct OpenFileEntry {
    QFile file;
    OpenMode mode = OpenMode::Input;
    QByteArray content;  // whole file, for Input
    qsizetype position = 0;
};

// One more slot than MaxFileNo, so a file number indexes its own slot; slot 0 is never filled.
std::array<std::unique_ptr<OpenFileEntry>, MaxFileNo + 1> g_files;

OpenFileEntry& Entry(std::int16_t fileNo)
{
    if (fileNo < 1 || fileNo > MaxFileNo || !g_files[fileNo])
        throw FileError(QStringLiteral("#%1").arg(fileNo), QStringLiteral("Bad file name or number"));
    return *g_files[fileNo];
}

} // namespace

// Returns the lowest empty slot but does not reserve it: two calls with no OpenFile between them
// give the same number.
std::int16_t FreeFile()
{
    for (int no = 1; no <= MaxFileNo; ++no) {
        if (!g_files[no])
            return static_cast<std::int16_t>(no);
    }
    throw FileError(QString(), QStringLiteral("Too many files"));
}

void OpenFile(const QString& path, std::int16_t fileNo, OpenMode mode)
{
    if (fileNo < 1 || fileNo > MaxFileNo)
        throw FileError(path, QStringLiteral("Bad file name or number"));
    if (g_files[fileNo])
        throw FileError(path, QStringLiteral("File already open"));

    // The entry only enters the table after every step has succeeded, so a failed open or read
    // leaves the slot empty.
    auto entry = std::make_unique<OpenFileEntry>();
    entry->mode = mode;
    entry->file.setFileName(path);
    QIODevice::OpenMode flags = QIODevice::Unbuffered;
    switch (mode) {
    case OpenMode::Input: flags |= QIODevice::ReadOnly; break;
    case OpenMode::Output: flags |= QIODevice::WriteOnly | QIODevice::Truncate; break;
    case OpenMode::Append: flags |= QIODevice::WriteOnly | QIODevice::Append; break;
    }
    if (!entry->file.open(flags))
        throw FileError(path, entry->file.errorString());
    if (mode == OpenMode::Input) {
        // Later changes to the file on disk are not seen by LineInput.
        entry->content = entry->file.readAll();
        if (entry->file.error() != QFileDevice::NoError)
            throw FileError(path, entry->file.errorString());
    }
    g_files[fileNo] = std::move(entry);
}

// Example: content "a\r\nb\rc\n\n" gives "a", "b", "c" and then "", and a CR LF pair counts as one
// line end. An LF followed by a CR counts as two line ends.
QString LineInput(std::int16_t fileNo)
{
    OpenFileEntry& entry = Entry(fileNo);
    if (entry.mode != OpenMode::Input || entry.position >= entry.content.size())
        throw FileError(entry.file.fileName(), QStringLiteral("Input past end of file"));
    const QByteArray& content = entry.content;
    qsizetype end = entry.position;
    while (end < content.size() && content[end] != '\r' && content[end] != '\n')
        ++end;
    const QString line = FromAnsi(QByteArrayView(content).sliced(entry.position, end - entry.position));
    if (end < content.size() && content[end] == '\r')
        ++end;
    if (end < content.size() && content[end] == '\n')
        ++end;
    entry.position = end;
    return line;
}

bool EndOfFile(std::int16_t fileNo)
{
    const OpenFileEntry& entry = Entry(fileNo);
    return entry.mode != OpenMode::Input || entry.position >= entry.content.size();
}

void PrintLine(std::int16_t fileNo, const QString& text)
{
    OpenFileEntry& entry = Entry(fileNo);
    const QByteArray line = ToAnsi(text) + "\r\n";
    if (entry.mode == OpenMode::Input || entry.file.write(line) != line.size())
        throw FileError(entry.file.fileName(), entry.file.errorString());
}

void CloseFile(std::int16_t fileNo)
{
    Entry(fileNo);
    // The slot is emptied before closing, so the number is free again even when close reports an
    // error.
    const std::unique_ptr<OpenFileEntry> entry = std::move(g_files[fileNo]);
    entry->file.close();
    if (entry->file.error() != QFileDevice::NoError)
        throw FileError(entry->file.fileName(), entry->file.errorString());
}

void AbandonFile(std::int16_t fileNo) noexcept
{
    if (fileNo >= 1 && fileNo <= MaxFileNo)
        g_files[fileNo].reset();
}

void Kill(const QString& path)
{
    QFile file(path);
    if (!file.remove())
        throw FileError(path, file.errorString());
}

} // namespace platform
