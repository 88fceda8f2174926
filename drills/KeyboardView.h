// KeyboardView: the keyboard picture Image1 with the visible key highlights
// painted over it in exclusive-or mode. Every paint starts again from the
// picture. It shows what the stepper holds; it changes nothing.
#pragma once

#include <QImage>
#include <QWidget>

#include <vector>

namespace drills {

class DrillStepper;

class KeyboardView final : public QWidget {
    Q_OBJECT
public:
    KeyboardView(const DrillStepper& stepper, QWidget* parent);

    void setPicture(const QImage& picture);
    const QImage& picture() const { return picture_; }

    // Paints the picture and the highlights lit in the stepper into `painter`,
    // whose origin is the picture's top-left corner.
    void render(QPainter& painter) const;

    // Schedules a repaint of just the key caps whose highlight changed since
    // the last paint; a keystroke then repaints two or four caps, not the
    // whole picture.
    void refreshHighlights();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const DrillStepper& stepper_;
    QImage picture_;
    std::vector<int> painted_; // the highlights the last paint showed
};

} // namespace drills
