/*
 * Supplies interfaces for labels, buttons and plain widgets through one factory registered with
 * Qt. The factory picks by class name and returns null for whatever it leaves to others.
 */
#include "accessibility/CoverableInterfaces.h"

#include "accessibility/ButtonAccessible.h"
#include "accessibility/CoverableAccessible.h"
#include "accessibility/LabelAccessible.h"

#include <QAccessible>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace accessibility {

namespace {

// Qt asks with the object's own class name first and then with its base classes' names, so a
// subclass can arrive here as "QLabel" or "QWidget" if nothing answered for it earlier.
QAccessibleInterface* createInterface(const QString& className, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget == nullptr || qobject_cast<QDialog*>(widget->window()) != nullptr) {
        return nullptr;
    }
    if (className == QLatin1String("QLabel")) {
        return new LabelAccessible(static_cast<QLabel*>(widget));
    }
    if (className == QLatin1String("QPushButton") || className == QLatin1String("QToolButton")) {
        return new ButtonAccessible(static_cast<QAbstractButton*>(widget));
    }
    if (className == QLatin1String("QWidget") && !widget->isWindow()) {
        return new CoverableAccessible(widget);
    }
    return nullptr;
}

} // namespace

void installCoverableInterfaces() {
    static const bool installed = [] {
        QAccessible::installFactory(createInterface);
        return true;
    }();
    (void)installed;
}

} // namespace accessibility
