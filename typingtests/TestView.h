// TestView: the timed typing tests: the panel Panel4 with five reference
// rows, five typing rows and the tool bar; starting, stopping and finishing
// a run, the error count, the clock and the speed.
#pragma once

#include <QObject>

class QWidget;

namespace widgets {
class BevelPanel;
class Feedback;
} // namespace widgets

namespace typingtests {

class TestHost;

class TestView final : public QObject {
    Q_OBJECT
public:
    TestView(QWidget* client, TestHost& host, widgets::Feedback& feedback);

    // Brings the test view to the front with test `test` (0..7) loaded.
    void SelectTest(int test);

    widgets::BevelPanel* Panel4() const { return panel4_; }

private:
    TestHost& host_;
    widgets::Feedback& feedback_;
    widgets::BevelPanel* panel4_ = nullptr;
};

} // namespace typingtests
