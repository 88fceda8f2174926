/*
 * Tallies chosen event types as they pass through the filter, keyed by type and, on request, by
 * receiver name. The queries read these maps without adding entries. Resetting empties both but
 * keeps the chosen types, so counting goes on from zero.
 */
#include "bench/EventTally.h"

#include <algorithm>

namespace bench {

EventTally::EventTally(std::initializer_list<QEvent::Type> types, bool byReceiver)
    : types_(types), byReceiver_(byReceiver) {}

long EventTally::count(QEvent::Type type) const {
    const auto it = counts_.find(type);
    return it == counts_.end() ? 0 : it->second;
}

std::map<QString, long> EventTally::receivers(QEvent::Type type) const {
    const auto it = receivers_.find(type);
    return it == receivers_.end() ? std::map<QString, long>{} : it->second;
}

void EventTally::reset() {
    counts_.clear();
    receivers_.clear();
}

QString EventTally::receiverName(const QObject* object) {
    if (object == nullptr) {
        return QStringLiteral("(none)");
    }
    if (!object->objectName().isEmpty()) {
        return object->objectName();
    }
    // An unnamed QWidget inside "edit1" becomes "QWidget(edit1)"; unnamed siblings of one class
    // share that name and so one tally.
    QString name = QString::fromLatin1(object->metaObject()->className());
    if (const QObject* parent = object->parent(); parent != nullptr && !parent->objectName().isEmpty()) {
        name += QLatin1Char('(') + parent->objectName() + QLatin1Char(')');
    }
    return name;
}

bool EventTally::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (std::find(types_.begin(), types_.end(), type) != types_.end()) {
        // A missing entry starts at zero, so the first event makes it 1.
        ++counts_[type];
        if (byReceiver_) {
            ++receivers_[type][receiverName(watched)];
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace bench
