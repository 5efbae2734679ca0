#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

// The "ANSI" code page of this system is the locale's character set; every
// file and platform text goes through these two conversions.
QByteArray ToAnsi(QStringView text);
// Bytes that are not valid in the code page become replacement characters.
QString FromAnsi(QByteArrayView bytes);

} // namespace platform
