// PostureChart: the finger chart view, Panel3 (580 x 273, no bevel, purple)
// with the 580 x 269 picture Image3 at its top-left corner, so a purple strip
// shows below the picture. The window hands in how to get the picture; the
// chart decodes it the first time Panel3 is shown, before that frame is
// painted, so start-up does not pay for a picture its first frame does not
// show. When the view is shown or hidden is the window's business (N6Click).
// A screen reader finds the panel named "指法姿势" and the picture named
// "指法图", whose description says which finger strikes which keys.
#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QImage;
class QLabel;
class QWidget;

namespace look {
class BevelPanel;
}

namespace app {

class PostureChart final : public QObject {
    Q_OBJECT
public:
    explicit PostureChart(QWidget* client);

    // Sets Image3's picture now.
    void setPicture(const QImage& picture);
    // Sets it from `source` when Panel3 is first shown (now, if it is shown).
    void setPictureSource(std::function<QImage()> source);

    look::BevelPanel* Panel3() const { return panel3_; }
    // What a screen reader is told when the chart comes into view: its
    // title and which finger strikes which keys, a line a finger.
    QString title() const;
    QString fingerAssignment() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    look::BevelPanel* panel3_ = nullptr;
    QLabel* image3_ = nullptr;
    std::function<QImage()> source_;
};

} // namespace app
