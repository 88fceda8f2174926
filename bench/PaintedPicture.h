// PaintedPicture: the bare form's picture, a QImage of the tutor's keyboard
// picture's size made once (a colour ramp, no decoding) and drawn in
// paintEvent, as a plain Qt program shows a picture of its own.
#pragma once

#include <QImage>
#include <QWidget>

namespace bench {

class PaintedPicture final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 555;
    static constexpr int kHeight = 198;

    explicit PaintedPicture(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage image_;
};

} // namespace bench
