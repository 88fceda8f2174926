/*
 * Paints a panel in layers: the background filled from the palette, up to two nested one-pixel
 * bevels, then a centred caption. The bevel and caption setters store their value and ask for a
 * repaint, and paintEvent draws from what is stored. The background and edge colours are kept in
 * the widget's palette instead, where drawBevel and background() read them.
 */
#include "look/BevelPanel.h"

#include "accessibility/RegisterInterface.h"
#include "look/PanelAccessible.h"

#include <QPainter>
#include <QPalette>

namespace look {

namespace {

void drawBevel(QPainter& painter, const QRect& rect, BevelPanel::Bevel bevel, const QPalette& palette) {
    if (bevel == BevelPanel::Bevel::None) {
        return;
    }
    const QColor light = palette.color(QPalette::Light);
    const QColor dark = palette.color(QPalette::Dark);
    const QColor topLeft = bevel == BevelPanel::Bevel::Raised ? light : dark;
    const QColor bottomRight = bevel == BevelPanel::Bevel::Raised ? dark : light;
    painter.setPen(topLeft);
    painter.drawLine(rect.topLeft(), rect.topRight());
    painter.drawLine(rect.topLeft(), rect.bottomLeft());
    // Drawn second, so the bottom-left and top-right corner pixels, which both pairs of lines
    // cover, take this colour.
    painter.setPen(bottomRight);
    painter.drawLine(rect.bottomLeft(), rect.bottomRight());
    painter.drawLine(rect.topRight(), rect.bottomRight());
}

} // namespace

BevelPanel::BevelPanel(QWidget* parent) : QFrame(parent) {
    accessibility::registerInterface<BevelPanel, PanelAccessible>();
    setFrameShape(QFrame::NoFrame);
    // Qt leaves a child widget's background unpainted by default, and what lies under the panel
    // would show through.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Light, Qt::white);
    pal.setColor(QPalette::Dark, QColor(128, 128, 128));
    setPalette(pal);
}

void BevelPanel::setBevels(Bevel outer, Bevel inner) {
    outer_ = outer;
    inner_ = inner;
    update();
}

void BevelPanel::setBackground(const QColor& color) {
    QPalette pal = palette();
    pal.setColor(QPalette::Window, color);
    setPalette(pal);
}

QColor BevelPanel::background() const {
    return palette().color(QPalette::Window);
}

void BevelPanel::setCaption(const QString& caption) {
    caption_ = caption;
    update();
}

void BevelPanel::setCaptionColor(const QColor& color) {
    captionColor_ = color;
    update();
}

void BevelPanel::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    QPainter painter(this);
    const QRect outerRect = rect();
    drawBevel(painter, outerRect, outer_, palette());
    // An outer bevel uses up one pixel on each side, so the inner one moves in by 1: in a 100 x 50
    // panel it runs from (1, 1) to (98, 48). Without an outer bevel the inner one lies on the edge
    // itself.
    const int inset = outer_ == Bevel::None ? 0 : 1;
    drawBevel(painter, outerRect.adjusted(inset, inset, -inset, -inset), inner_, palette());
    if (!caption_.isEmpty()) {
        painter.setPen(captionColor_);
        painter.setFont(font());
        // Without Qt::TextShowMnemonic an '&' is drawn as it stands; TextSingleLine turns a line
        // break into a space.
        painter.drawText(outerRect, Qt::AlignCenter | Qt::TextSingleLine, caption_);
    }
}

} // namespace look
