/*
 * Has a screen reader speak a title and text through a hidden, unfocusable widget with the
 * notification role. announce() stores both as accessible name and description first, then reports
 * showing on and off, so a reader reacting to the signal finds the new words.
 */
#include "accessibility/Announcer.h"

#include "accessibility/BridgeSignals.h"
#include "accessibility/RegisterInterface.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace accessibility {

namespace {

class AnnouncerAccessible final : public QAccessibleWidget {
public:
    explicit AnnouncerAccessible(Announcer* announcer) : QAccessibleWidget(announcer, QAccessible::Notification) {}
};

} // namespace

Announcer::Announcer(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Announcer"));
    registerInterface<Announcer, AnnouncerAccessible>();
    setFocusPolicy(Qt::NoFocus);
    hide();
}

void Announcer::announce(const QString& title, const QString& text) {
    setAccessibleName(title);
    setAccessibleDescription(text);
    // Emitted before the reader check, so listeners get it with accessibility inactive too.
    emit announced(title, text);
    if (!QAccessible::isActive()) {
        return;
    }
    if (QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(this)) {
        sendStateChanged(iface, QStringLiteral("showing"), true);
        sendStateChanged(iface, QStringLiteral("showing"), false);
    }
}

} // namespace accessibility
