// KeyboardView: the keyboard picture Image1 with the visible key highlights
// painted over it in exclusive-or mode. Every paint starts again from the
// picture. It shows what the stepper holds; it changes nothing.
//
// compactPicture() (the window calls it once its first frame is up) keeps
// a picture of one pixel a device pixel in Format_RGB888 from then on: the
// same pixels in 330 kB instead of 440, for the whole run. Such a picture
// is drawn through strips of at most 32 rows converted to RGB32 here,
// covering only what is repainted: Qt's raster engine would blend RGB888
// span by span, and hand a large area to its pooled worker threads. Where
// the painter scales (a screen changed under the window), the whole
// picture is converted for the paint, since strips stretched apart would
// be filtered at their edges. The first frame is drawn from the decoded
// RGB32 picture, with nothing converted on its way.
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

    // Keeps the picture in three bytes a pixel where it is drawn one pixel a
    // device pixel (its ratio and the view's are 1); else leaves it be.
    void compactPicture();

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
    void drawPicture(QPainter& painter) const;

    const DrillStepper& stepper_;
    QImage picture_;
    std::vector<int> painted_; // the highlights the last paint showed
};

} // namespace drills
