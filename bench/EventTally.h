// EventTally: an event filter that counts the events of a few types that
// reach the objects it is installed on (or, installed on the application,
// every object), in total and by receiver. It never consumes an event.
//
// A receiver is named when its event arrives (objectName, else class name,
// with the parent's name for an unnamed helper object such as a line edit's
// caret control), so objects deleted later do not matter.
#pragma once

#include <QEvent>
#include <QObject>
#include <QString>

#include <initializer_list>
#include <map>
#include <vector>

namespace bench {

class EventTally final : public QObject {
    Q_OBJECT
public:
    // byReceiver: also keep counts per receiver (costs a name per event).
    EventTally(std::initializer_list<QEvent::Type> types, bool byReceiver);

    long count(QEvent::Type type) const;
    // Counts of `type` by receiver name.
    std::map<QString, long> receivers(QEvent::Type type) const;
    void reset();

    static QString receiverName(const QObject* object);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::vector<QEvent::Type> types_;
    bool byReceiver_;
    std::map<int, long> counts_;
    std::map<int, std::map<QString, long>> receivers_;
};

} // namespace bench
