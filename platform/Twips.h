#pragma once

#include <QRect>

namespace platform {

// Window geometry is designed in twips (1440 per inch); the screen's logical
// DPI turns it into pixels (15 twips per pixel at 96 DPI).
int TwipsToPixels(double twips);
double PixelsToTwips(int pixels);
QRect TwipsRect(int left, int top, int width, int height);

} // namespace platform
