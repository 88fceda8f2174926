#include "widgets/AccessibleInterfaces.h"

#include "widgets/BevelPanel.h"
#include "widgets/DrillInput.h"
#include "widgets/DrillInputAccessible.h"
#include "widgets/PanelAccessible.h"

#include <QAccessible>

namespace widgets {

namespace {

QAccessibleInterface* createInterface(const QString& className, QObject* object) {
    // Qt asks with each class name of the object's hierarchy, the most
    // derived first, so these win over Qt's own line edit and frame.
    if (className == QLatin1String(DrillInput::staticMetaObject.className())) {
        return new DrillInputAccessible(static_cast<DrillInput*>(object));
    }
    if (className == QLatin1String(BevelPanel::staticMetaObject.className())) {
        return new PanelAccessible(static_cast<BevelPanel*>(object));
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
