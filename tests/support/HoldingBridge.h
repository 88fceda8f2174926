// HoldingBridge: does to key events what Qt's accessibility bridge does while
// a screen reader runs, so the tests can replay its order without a reader.
// Every real (spontaneous) key press and release sent to a window is held
// back; replay() posts copies of them to their windows, in the order they
// came, as the bridge does once the reader has seen them. The shortcut check
// before a press is not held, as in Qt. Watches the whole application while
// it lives; installed after the window, it sees the keys before the
// window's own filters, as the bridge does.
#pragma once

#include <QApplication>
#include <QKeyEvent>
#include <QObject>
#include <QPointer>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

class HoldingBridge final : public QObject {
public:
    HoldingBridge() { QCoreApplication::instance()->installEventFilter(this); }
    ~HoldingBridge() override { QCoreApplication::instance()->removeEventFilter(this); }
    HoldingBridge(const HoldingBridge&) = delete;
    HoldingBridge& operator=(const HoldingBridge&) = delete;

    // Posts the copies of everything held back (or of the first `count`
    // keys held back: a reader that lags) and lets them arrive.
    void replay(std::size_t count = SIZE_MAX) {
        const auto upTo = held_.begin() + static_cast<std::ptrdiff_t>(std::min(count, held_.size()));
        std::vector<std::pair<QPointer<QObject>, std::unique_ptr<QKeyEvent>>> held(
            std::make_move_iterator(held_.begin()), std::make_move_iterator(upTo));
        held_.erase(held_.begin(), upTo);
        for (auto& [target, copy] : held) {
            if (target) {
                QCoreApplication::postEvent(target, copy.release());
            }
        }
        QApplication::processEvents();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if ((event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) && event->spontaneous() &&
            watched->isWindowType()) {
            const auto* key = static_cast<const QKeyEvent*>(event);
            held_.emplace_back(watched, std::make_unique<QKeyEvent>(key->type(), key->key(), key->modifiers(),
                                                                    key->nativeScanCode(), key->nativeVirtualKey(),
                                                                    key->nativeModifiers(), key->text(),
                                                                    key->isAutoRepeat(), key->count()));
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::vector<std::pair<QPointer<QObject>, std::unique_ptr<QKeyEvent>>> held_;
};
