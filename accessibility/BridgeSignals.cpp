/*
 * Builds an AT-SPI StateChanged signal by hand and sends it on the connection named "a11y". The
 * control's unique id gives the object path, and a small struct with its own D-Bus streaming
 * carries the object references in the signal's body.
 */
#include "accessibility/BridgeSignals.h"

#include <QAccessible>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QString>

namespace accessibility {

namespace {

// An AT-SPI object reference: the bus name of the program and an object
// path in it, "(so)" on the bus.
struct ObjectReference {
    QString service;
    QDBusObjectPath path;
};

QDBusArgument& operator<<(QDBusArgument& argument, const ObjectReference& reference) {
    argument.beginStructure();
    argument << reference.service << reference.path;
    argument.endStructure();
    return argument;
}

// Reads the fields in the order operator<< writes them; the two must stay in step.
const QDBusArgument& operator>>(const QDBusArgument& argument, ObjectReference& reference) {
    argument.beginStructure();
    argument >> reference.service >> reference.path;
    argument.endStructure();
    return argument;
}

} // namespace

} // namespace accessibility

// The macro has to stand at global scope and before the first QVariant::fromValue of the type,
// hence the namespace closed above and reopened below.
Q_DECLARE_METATYPE(accessibility::ObjectReference)

namespace accessibility {

namespace {

constexpr auto kPathPrefix = "/org/a11y/atspi/accessible/";
constexpr auto kRootPath = "/org/a11y/atspi/accessible/root";

QString pathOf(QAccessibleInterface* control) {
    return QString::fromLatin1(kPathPrefix) + QString::number(QAccessible::uniqueId(control));
}

} // namespace

void sendStateChanged(QAccessibleInterface* control, const QString& state, bool value) {
    QDBusConnection bus(QStringLiteral("a11y"));
    if (control == nullptr || !control->isValid() || !bus.isConnected()) {
        return;
    }
    // Runs once, at the first signal sent; without it QtDBus cannot marshal the struct.
    static const QMetaType registered = qDBusRegisterMetaType<ObjectReference>();
    (void)registered;
    const QString path = pathOf(control);
    const ObjectReference source{bus.baseService(), QDBusObjectPath(path)};
    const ObjectReference root{bus.baseService(), QDBusObjectPath(QString::fromLatin1(kRootPath))};
    QDBusMessage signal =
        QDBusMessage::createSignal(path, QStringLiteral("org.a11y.atspi.Event.Object"), QStringLiteral("StateChanged"));
    // The body has the signature "siiv(so)": showing turned on gives "showing", 1, 0, the
    // control's reference inside a variant, then the root's as a bare structure.
    signal << state << (value ? 1 : 0) << 0 << QVariant::fromValue(QDBusVariant(QVariant::fromValue(source)))
           << QVariant::fromValue(root);
    bus.send(signal);
}

} // namespace accessibility
