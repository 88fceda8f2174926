#include "app/PostureChart.h"

#include "look/BevelPanel.h"
#include "look/ClassicPalette.h"

#include <QEvent>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QStringList>

#include <iterator>
#include <utility>

namespace app {

namespace {

// What the chart shows, for a screen reader: which finger strikes which keys.
struct FingerKeys {
    const char* finger;
    const char* keys;
};
constexpr FingerKeys kFingerKeys[] = {
    {"左手小指", "` 1 Q A Z"},       {"左手无名指", "2 W S X"},
    {"左手中指", "3 E D C"},         {"左手食指", "4 5 R T F G V B"},
    {"右手食指", "6 7 Y U H J N M"}, {"右手中指", "8 I K ,"},
    {"右手无名指", "9 O L ."},       {"右手小指", "0 - = P [ ] \\ ; ' /"},
};
static_assert(std::size(kFingerKeys) == 8, "four fingers of each hand");

QString chartDescription() {
    QStringList parts;
    for (const FingerKeys& row : kFingerKeys) {
        parts << QString::fromUtf8(row.finger) + QStringLiteral("：") + QString::fromUtf8(row.keys);
    }
    // A line a finger: a reader's review goes through them one by one.
    return parts.join(QLatin1Char('\n'));
}

} // namespace

// The client is the Qt parent of both this object and the panel, and the panel that of the label,
// so the client's destruction deletes them all.
PostureChart::PostureChart(QWidget* client) : QObject(client) {
    setObjectName(QStringLiteral("PostureChart"));
    panel3_ = new look::BevelPanel(client);
    panel3_->setObjectName(QStringLiteral("Panel3"));
    panel3_->setGeometry(6, 8, 580, 273);
    panel3_->setBackground(look::classic::kPurple);
    panel3_->hide();
    image3_ = new QLabel(panel3_);
    image3_->setObjectName(QStringLiteral("Image3"));
    image3_->setGeometry(0, 0, 580, 269);
    // The picture says nothing to a screen reader by itself.
    panel3_->setAccessibleName(QStringLiteral("指法姿势"));
    image3_->setAccessibleName(QStringLiteral("指法图"));
    image3_->setAccessibleDescription(chartDescription());
}

QString PostureChart::title() const {
    return panel3_->accessibleName();
}

QString PostureChart::fingerAssignment() const {
    return image3_->accessibleDescription();
}

// A source still waiting is not cancelled here: it replaces this picture when the panel is first
// shown.
void PostureChart::setPicture(const QImage& picture) {
    image3_->setPixmap(QPixmap::fromImage(picture));
}

void PostureChart::setPictureSource(std::function<QImage()> source) {
    source_ = std::move(source);
    if (panel3_->isVisible()) {
        // exchange empties source_ before the call, so a source runs once at most and what it
        // captured is released afterwards.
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
    // The event is passed on, not consumed, so the panel still handles its own Show.
    return QObject::eventFilter(watched, event);
}

} // namespace app
