/*
 * Converts between twips and pixels using the primary screen's logical DPI, or 96 when there is no
 * screen.
 */
#include "platform/Twips.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace platform {

namespace {

double LogicalDpi()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInchX() : 96.0;
}

} // namespace

int TwipsToPixels(double twips)
{
    return static_cast<int>(std::lround(twips * LogicalDpi() / 1440.0));
}

double PixelsToTwips(int pixels)
{
    return pixels * 1440.0 / LogicalDpi();
}

QRect TwipsRect(int left, int top, int width, int height)
{
    // Each value is rounded on its own: at 96 DPI, left 8 and width 8 twips give 1 pixel each.
    return QRect(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height));
}

} // namespace platform
