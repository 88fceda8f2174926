#include "app/PostureChart.h"

#include "widgets/BevelPanel.h"
#include "widgets/ClassicPalette.h"

#include <QEvent>
#include <QImage>
#include <QLabel>
#include <QPixmap>

#include <utility>

namespace app {

PostureChart::PostureChart(QWidget* client) : QObject(client) {
    setObjectName(QStringLiteral("PostureChart"));
    panel3_ = new widgets::BevelPanel(client);
    panel3_->setObjectName(QStringLiteral("Panel3"));
    panel3_->setGeometry(6, 8, 580, 273);
    panel3_->setBackground(widgets::classic::kPurple);
    panel3_->hide();
    image3_ = new QLabel(panel3_);
    image3_->setObjectName(QStringLiteral("Image3"));
    image3_->setGeometry(0, 0, 580, 269);
}

void PostureChart::setPicture(const QImage& picture) {
    image3_->setPixmap(QPixmap::fromImage(picture));
}

void PostureChart::setPictureSource(std::function<QImage()> source) {
    source_ = std::move(source);
    if (panel3_->isVisible()) {
        setPicture(std::exchange(source_, nullptr)());
    } else {
        panel3_->installEventFilter(this);
    }
}

bool PostureChart::eventFilter(QObject* watched, QEvent* event) {
    // Show comes before the first paint of the panel and its picture.
    if (watched == panel3_ && event->type() == QEvent::Show && source_) {
        panel3_->removeEventFilter(this);
        setPicture(std::exchange(source_, nullptr)());
    }
    return QObject::eventFilter(watched, event);
}

} // namespace app
