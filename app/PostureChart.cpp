#include "app/PostureChart.h"

#include "widgets/BevelPanel.h"
#include "widgets/ClassicPalette.h"

#include <QImage>
#include <QLabel>
#include <QPixmap>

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

} // namespace app
