/*
 * Fills an image once with a colour ramp, then copies from it on each paint.
 */
#include "bench/PaintedPicture.h"

#include <QPaintEvent>
#include <QPainter>

namespace bench {

PaintedPicture::PaintedPicture(QWidget* parent) : QWidget(parent), image_(kWidth, kHeight, QImage::Format_RGB32) {
    for (int y = 0; y < kHeight; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image_.scanLine(y));
        for (int x = 0; x < kWidth; ++x) {
            // Integer division keeps red and green below 255, even at the last column and row.
            line[x] = qRgb(x * 255 / kWidth, y * 255 / kHeight, 160);
        }
    }
}

void PaintedPicture::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.drawImage(event->rect(), image_, event->rect());
}

} // namespace bench
