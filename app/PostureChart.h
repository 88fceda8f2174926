// PostureChart: the finger chart view, Panel3 with the picture Image3 at its
// top-left corner.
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
