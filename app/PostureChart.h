// PostureChart: the finger chart view, Panel3 (580 x 273, no bevel, purple)
// with the 580 x 269 picture Image3 at its top-left corner, so a purple strip
// shows below the picture. The picture is decoded by the window and handed
// in; when the view is shown or hidden is the window's business (N6Click).
#pragma once

#include <QObject>

class QImage;
class QLabel;
class QWidget;

namespace widgets {
class BevelPanel;
}

namespace app {

class PostureChart final : public QObject {
    Q_OBJECT
public:
    explicit PostureChart(QWidget* client);

    void setPicture(const QImage& picture);

    widgets::BevelPanel* Panel3() const { return panel3_; }
    QLabel* Image3() const { return image3_; }

private:
    widgets::BevelPanel* panel3_ = nullptr;
    QLabel* image3_ = nullptr;
};

} // namespace app
