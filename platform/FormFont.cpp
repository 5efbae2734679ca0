/*
 * Starts from the application font and narrows it to 8 points, semi-condensed.
 */
#include "platform/FormFont.h"

#include <QGuiApplication>

namespace platform {

QFont DefaultFormFont()
{
    QFont font = QGuiApplication::font();
    font.setPointSize(8);
    font.setStretch(QFont::SemiCondensed);
    return font;
}

} // namespace platform
