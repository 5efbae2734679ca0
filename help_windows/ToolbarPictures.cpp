/*
 * Draws the six toolbar pictures and reduces each one to the 20 system colours with light grey
 * masked out. Draw gives every picture a fresh 24 x 24 canvas filled with the mask grey and runs
 * one drawing function on it. Picture maps that canvas onto the colour table and builds the
 * transparency mask from the result. ToolbarPictures fixes the button order and makes the right
 * arrow by mirroring the left one.
 */
#include "help_windows/ToolbarPictures.h"

#include <QBitmap>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <functional>

namespace {

// Every picture is square at this many pixels.
constexpr int PictureSize = 24;
// Any pixel still this colour after drawing becomes transparent, so visible parts must not use it.
// It is also one of the SystemColours, so the indexed conversion keeps it exact.
const QColor MaskColour(192, 192, 192);

// The 20 standard system colours: the 16 of the VGA palette and 4 more.
const QList<QRgb> SystemColours = {
    qRgb(0, 0, 0),       qRgb(128, 0, 0),     qRgb(0, 128, 0),     qRgb(128, 128, 0),   qRgb(0, 0, 128),
    qRgb(128, 0, 128),   qRgb(0, 128, 128),   qRgb(192, 192, 192), qRgb(192, 220, 192), qRgb(166, 202, 240),
    qRgb(255, 251, 240), qRgb(160, 160, 164), qRgb(128, 128, 128), qRgb(255, 0, 0),     qRgb(0, 255, 0),
    qRgb(255, 255, 0),   qRgb(0, 0, 255),     qRgb(255, 0, 255),   qRgb(0, 255, 255),   qRgb(255, 255, 255),
};

// The format has no alpha channel, so transparency can only come from the mask that Picture adds.
QImage Draw(const std::function<void(QPainter&)>& drawing)
{
    QImage canvas(PictureSize, PictureSize, QImage::Format_RGB32);
    canvas.fill(MaskColour);
    QPainter painter(&canvas);  // no antialiasing: every pixel stays a system colour
    drawing(painter);
    return canvas;
}

QPixmap Picture(const QImage& canvas)
{
    // Every colour the drawings use is one of the table entries, so the threshold mapping keeps
    // each pixel's colour instead of producing dither patterns.
    const QImage bitmap = canvas.convertToFormat(QImage::Format_Indexed8, SystemColours, Qt::ThresholdDither);
    QPixmap picture = QPixmap::fromImage(bitmap);
    // The mask is taken from the indexed image, so it covers exactly the pixels that ended up as
    // the grey table entry.
    picture.setMask(QBitmap::fromImage(bitmap.createMaskFromColor(MaskColour.rgb(), Qt::MaskInColor)));
    return picture;
}

// The tip is at (2, 12) and the shaft runs from y 8 to 16; mirroring turns this into the forward
// arrow.
void ArrowPointingLeft(QPainter& p)
{
    p.setPen(Qt::black);
    p.setBrush(QColor(0, 128, 0));
    p.drawPolygon(QPolygon({{2, 12}, {11, 3}, {11, 8}, {21, 8}, {21, 16}, {11, 16}, {11, 21}}));
}

void StopSign(QPainter& p)
{
    p.setPen(QColor(128, 0, 0));
    p.setBrush(QColor(255, 0, 0));
    p.drawEllipse(2, 2, 19, 19);
    // A 3-pixel pen with square caps draws the two diagonals of the cross inside the 19-pixel
    // disc.
    p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::SquareCap));
    p.drawLine(8, 8, 15, 15);
    p.drawLine(15, 8, 8, 15);
}

void PageWithCircularArrow(QPainter& p)
{
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    p.drawPolygon(QPolygon({{4, 1}, {15, 1}, {19, 5}, {19, 22}, {4, 22}}));
    p.drawPolyline(QPolygon({{15, 1}, {15, 5}, {19, 5}}));
    p.setPen(QPen(QColor(0, 128, 0), 2));
    p.setBrush(Qt::NoBrush);
    // Angles are in sixteenths of a degree: the arc starts at the top (90°) and sweeps 270°
    // counter-clockwise, leaving the top-right quarter open. The arrowhead below sits at the arc's
    // top, x 12 to 16 and y 6 to 12.
    p.drawArc(QRect(7, 9, 10, 10), 90 * 16, 270 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 128, 0));
    p.drawPolygon(QPolygon({{12, 6}, {16, 9}, {12, 12}}));
}

void House(QPainter& p)
{
    p.setPen(Qt::black);
    p.setBrush(QColor(255, 255, 0));
    // The roof triangle drawn next overlaps the wall's top edge, and the door is painted last on
    // top of the wall.
    p.drawRect(5, 11, 14, 11);
    p.setBrush(QColor(128, 0, 0));
    p.drawPolygon(QPolygon({{1, 12}, {12, 1}, {23, 12}}));
    p.setBrush(QColor(0, 0, 128));
    p.drawRect(10, 15, 4, 7);
}

void GlobeWithMagnifier(QPainter& p)
{
    p.setPen(QColor(0, 0, 128));
    p.setBrush(QColor(0, 0, 255));
    p.drawEllipse(1, 1, 16, 16);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 255, 0));
    p.drawPolygon(QPolygon({{4, 5}, {8, 3}, {9, 7}, {6, 10}, {4, 9}}));
    p.drawPolygon(QPolygon({{11, 9}, {15, 8}, {14, 13}, {11, 14}}));
    p.setPen(QPen(Qt::black, 2));
    p.setBrush(QColor(0, 255, 255));
    // The lens overlaps the globe's lower right; the handle is drawn after it so that it lies on
    // top.
    p.drawEllipse(12, 12, 7, 7);
    p.setPen(QPen(Qt::black, 3, Qt::SolidLine, Qt::SquareCap));
    p.drawLine(19, 19, 22, 22);
}

} // namespace

// The left arrow is drawn once. mirrored(true, false) flips it across the vertical axis (x becomes
// 23 - x), so the tip lands at (21, 12).
QList<QPixmap> ToolbarPictures()
{
    const QImage back = Draw(ArrowPointingLeft);
    return {
        Picture(back),
        Picture(back.mirrored(true, false)),
        Picture(Draw(StopSign)),
        Picture(Draw(PageWithCircularArrow)),
        Picture(Draw(House)),
        Picture(Draw(GlobeWithMagnifier)),
    };
}
