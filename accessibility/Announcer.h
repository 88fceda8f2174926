// Announcer: has a screen reader say, once, what came into view without
// taking the focus (the finger chart, the cover over the keyboard picture).
//
// Qt 6.4 has no announcement of its own, and Orca (43) reads only the
// focused control's changes. What Orca does speak is a notification that
// becomes showing: its name and its description, politely after what it is
// saying. The Announcer is a hidden control of that role in the window;
// announce() names and describes it and tells a reader that it is showing,
// then at once that it is not (it is never seen, and a reader that keeps
// the states keeps it as not showing). Nothing without a reader.
#pragma once

#include <QWidget>

namespace accessibility {

class Announcer final : public QWidget {
    Q_OBJECT
public:
    explicit Announcer(QWidget* parent);

    void announce(const QString& title, const QString& text = QString());

signals:
    // For tests: what was handed to a reader.
    void announced(const QString& title, const QString& text);
};

} // namespace accessibility
