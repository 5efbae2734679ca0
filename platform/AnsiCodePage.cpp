/*
 * Converts between Qt strings and bytes in the system's local 8-bit encoding, using a new encoder
 * or decoder for each call.
 */
#include "platform/AnsiCodePage.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace platform {

QByteArray ToAnsi(QStringView text)
{
    QStringEncoder encoder(QStringConverter::System);
    return encoder.encode(text);
}

QString FromAnsi(QByteArrayView bytes)
{
    QStringDecoder decoder(QStringConverter::System);
    return decoder.decode(bytes);
}

} // namespace platform
