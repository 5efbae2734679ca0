#pragma once

#include <QString>

#include <cstdint>
#include <exception>

namespace platform {

// A file operation that failed: which file, and the system's reason.
class FileError : public std::exception {
public:
    FileError(QString path, QString reason);
    const QString& path() const { return m_path; }
    const QString& reason() const { return m_reason; }
    const char* what() const noexcept override { return m_what.constData(); }

private:
    QString m_path;
    QString m_reason;
    QByteArray m_what;
};

enum class OpenMode { Input, Output, Append };

// Text files opened by number, one table for the whole program. Lines are
// written in the ANSI code page and end with CR LF; on reading, CR LF, a lone
// LF and a lone CR each end a line. Every failure throws FileError.

// A number from 1 to 255 that no open file uses.
std::int16_t FreeFile();
// Input reads; Output creates or empties; Append creates a missing file and writes at its end.
void OpenFile(const QString& path, std::int16_t fileNo, OpenMode mode);
// The next line without its line end.
QString LineInput(std::int16_t fileNo);
// True when nothing is left to read.
bool EndOfFile(std::int16_t fileNo);
// The text, then CR LF.
void PrintLine(std::int16_t fileNo, const QString& text);
void CloseFile(std::int16_t fileNo);
// Clean-up after a failure: closes the file if it is open and ignores any error.
void AbandonFile(std::int16_t fileNo) noexcept;
// Removes the file (not a directory).
void Kill(const QString& path);

} // namespace platform
