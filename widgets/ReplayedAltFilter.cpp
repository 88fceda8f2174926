#include "widgets/ReplayedAltFilter.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include <algorithm>

namespace widgets {

namespace {

// The bridge waits at most 100 ms for the reader before it posts the copy; a
// key not copied after this long was kept by the reader.
constexpr auto kForgetAfter = std::chrono::seconds(2);

bool isAltKey(int key) {
    return key == Qt::Key_Alt || key == Qt::Key_Meta;
}

} // namespace

ReplayedAltFilter::ReplayedAltFilter(QObject* parent) : QObject(parent) {
    QCoreApplication::instance()->installEventFilter(this);
}

ReplayedAltFilter::~ReplayedAltFilter() {
    if (QCoreApplication::instance() != nullptr) {
        QCoreApplication::instance()->removeEventFilter(this);
    }
}

bool ReplayedAltFilter::isReplayedAlt(const QObject& receiver, const QEvent& event) {
    if ((event.type() != QEvent::KeyPress && event.type() != QEvent::KeyRelease) || event.spontaneous() ||
        !receiver.isWindowType()) {
        return false;
    }
    return isAltKey(static_cast<const QKeyEvent&>(event).key());
}

void ReplayedAltFilter::forgetStale(Clock::time_point now) {
    const auto stale = [now](const OwedKey& owed) { return now - owed.at > kForgetAfter; };
    pressesOwed_.erase(std::remove_if(pressesOwed_.begin(), pressesOwed_.end(), stale), pressesOwed_.end());
    releasesOwed_.erase(std::remove_if(releasesOwed_.begin(), releasesOwed_.end(), stale), releasesOwed_.end());
}

bool ReplayedAltFilter::takePress(int key, Clock::time_point now) {
    const auto owed =
        std::find_if(pressesOwed_.begin(), pressesOwed_.end(), [key](const OwedKey& o) { return o.key == key; });
    bool altHeld = false;
    if (owed != pressesOwed_.end()) {
        altHeld = owed->altHeld;
        // The bridge copies in order: what came before it was kept by the reader.
        pressesOwed_.erase(pressesOwed_.begin(), owed + 1);
    }
    releasesOwed_.push_back({key, altHeld, now});
    return altHeld;
}

bool ReplayedAltFilter::takeRelease(int key) {
    // One release ends every press of the key, a held key's repeats too.
    bool altHeld = false;
    const auto released = [key, &altHeld](const OwedKey& owed) {
        if (owed.key != key) {
            return false;
        }
        altHeld = altHeld || owed.altHeld;
        return true;
    };
    releasesOwed_.erase(std::remove_if(releasesOwed_.begin(), releasesOwed_.end(), released), releasesOwed_.end());
    return altHeld;
}

bool ReplayedAltFilter::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        // The check of a real press, sent to the window before the press
        // itself, which the bridge then holds back.
        if (bridgeReplays_ && event->spontaneous() && watched->isWindowType()) {
            const auto now = Clock::now();
            forgetStale(now);
            const int key = static_cast<QKeyEvent*>(event)->key();
            const bool hold = isAltKey(key) && (!pressesOwed_.empty() || !releasesOwed_.empty());
            pressesOwed_.push_back({key, hold, now});
            if (hold) {
                return true;
            }
        }
        break;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        if (!event->spontaneous() && watched->isWindowType()) {
            bridgeReplays_ = true;
            const int key = static_cast<QKeyEvent*>(event)->key();
            const bool altHeld = event->type() == QEvent::KeyPress ? takePress(key, Clock::now()) : takeRelease(key);
            if (isReplayedAlt(*watched, *event)) {
                return !altHeld;
            }
        } else if (event->spontaneous() && !watched->isWindowType() && bridgeReplays_) {
            // A key that reaches a widget as it came was not held back: the
            // bridge holds nothing (any more).
            bridgeReplays_ = false;
            pressesOwed_.clear();
            releasesOwed_.clear();
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace widgets
