// registerInterface<Control, Interface>(): has Qt's accessibility make an
// Interface for every Control (by its exact class), once per pair, however
// often it is called. Each control class calls it from its constructor, so
// its interface is in place before a screen reader can ask for it, and each
// feature registers its own controls.
//
// Qt asks the factories with each class name of a control's hierarchy, the
// most derived first, so an interface registered for a class wins over Qt's
// own for its base (QLineEdit, QFrame) and over one registered for a base.
#pragma once

#include <QAccessible>
#include <QLatin1String>
#include <QString>

namespace accessibility {

template <class Control, class Interface> void registerInterface() {
    static const bool installed = [] {
        QAccessible::installFactory([](const QString& className, QObject* object) -> QAccessibleInterface* {
            if (className == QLatin1String(Control::staticMetaObject.className())) {
                return new Interface(static_cast<Control*>(object));
            }
            return nullptr;
        });
        return true;
    }();
    (void)installed;
}

} // namespace accessibility
