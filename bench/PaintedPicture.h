// PaintedPicture: the bare form's picture, a QImage of the tutor's keyboard
// picture's size made once (a colour ramp, no decoding) and drawn in
// paintEvent, as a plain Qt program shows a picture of its own.
#pragma once

#include "drills/core/KeyHighlightGeometry.h"

#include <QImage>
#include <QWidget>

namespace bench {

class PaintedPicture final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = drills::kKeyboardWidth;
    static constexpr int kHeight = drills::kKeyboardHeight;

    explicit PaintedPicture(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage image_;
};

} // namespace bench
