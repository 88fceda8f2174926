#include "look/ClassicStyle.h"

#include "look/DeferredIconEngine.h"

#include <QGuiApplication>
#include <QPointer>
#include <QStyleFactory>
#include <QStyleOption>
#include <QWidget>

namespace look {

ClassicStyle::ClassicStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Windows"))) {}

QIcon ClassicStyle::standardIcon(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const {
    if (which != SP_ToolBarHorizontalExtensionButton && which != SP_ToolBarVerticalExtensionButton) {
        return QProxyStyle::standardIcon(which, option, widget);
    }
    // The arrow depends on the direction only, taken now: neither the option
    // nor the widget need outlive this call.
    QStyleOption direction;
    direction.direction = option != nullptr   ? option->direction
                          : widget != nullptr ? widget->layoutDirection()
                                              : QGuiApplication::layoutDirection();
    const QPointer<QStyle> base(baseStyle());
    return QIcon(new DeferredIconEngine(
        [which, direction, base] { return base.isNull() ? QIcon() : base->standardIcon(which, &direction, nullptr); }));
}

} // namespace look
