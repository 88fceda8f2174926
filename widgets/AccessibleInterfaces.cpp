#include "widgets/AccessibleInterfaces.h"

#include "widgets/BevelPanel.h"
#include "widgets/CoverableAccessible.h"
#include "widgets/DrillInput.h"
#include "widgets/DrillInputAccessible.h"
#include "widgets/LabelAccessible.h"
#include "widgets/PanelAccessible.h"
#include "widgets/PlainKeyLineEdit.h"
#include "widgets/PracticeFieldAccessible.h"

#include <QAccessible>
#include <QDialog>
#include <QLabel>

namespace widgets {

namespace {

QAccessibleInterface* createInterface(const QString& className, QObject* object) {
    // Qt asks with each class name of the object's hierarchy, the most
    // derived first, so these win over Qt's own line edit and frame.
    if (className == QLatin1String(DrillInput::staticMetaObject.className())) {
        return new DrillInputAccessible(static_cast<DrillInput*>(object));
    }
    if (className == QLatin1String(PlainKeyLineEdit::staticMetaObject.className())) {
        return new PracticeFieldAccessible(static_cast<PlainKeyLineEdit*>(object));
    }
    if (className == QLatin1String(BevelPanel::staticMetaObject.className())) {
        return new PanelAccessible(static_cast<BevelPanel*>(object));
    }
    // The main window's labels and plain widgets (the client area, the
    // keyboard picture) may lie under a panel; a dialog's keep Qt's own.
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget == nullptr || qobject_cast<QDialog*>(widget->window()) != nullptr) {
        return nullptr;
    }
    if (className == QLatin1String("QLabel")) {
        return new LabelAccessible(static_cast<QLabel*>(widget));
    }
    if (className == QLatin1String("QWidget") && !widget->isWindow()) {
        return new CoverableAccessible(widget);
    }
    return nullptr;
}

} // namespace

void installAccessibleInterfaces() {
    static const bool installed = [] {
        QAccessible::installFactory(createInterface);
        return true;
    }();
    (void)installed;
}

} // namespace widgets
