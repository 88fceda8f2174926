// TestView: the timed typing tests: the panel Panel4 with five reference
// rows, five typing rows and the tool bar; starting, stopping and finishing
// a run, the error count, the clock and the speed.
//
// The run itself is a TestSession: the view routes every event to it and
// shows what it holds, the seconds counter in the never-seen label `time`,
// the error count in jishu1, the clock in Panel6; the two timers follow its
// running flag, always switched together. Every change the user makes to a
// typing row (typing, Delete, cut, paste, undo) is judged by that row's
// change handler; the view's own clearing of the rows is not. The view
// reaches the window only through ViewHost, and the desktop's beep and
// message box only through Feedback.
#pragma once

#include "typingtests/core/TestPassages.h"
#include "typingtests/core/TestSession.h"

#include <QObject>

#include <array>
#include <functional>
#include <utility>

class QKeyEvent;
class QLabel;
class QPushButton;
class QTimer;
class QToolButton;
class QWidget;

namespace desktop {
class Feedback;
} // namespace desktop
namespace look {
class BevelPanel;
} // namespace look
namespace viewhost {
class ViewHost;
} // namespace viewhost

namespace typingtests {

class TypingRow;

class TestView final : public QObject {
    Q_OBJECT
public:
    static constexpr int kRows = kLinesPerTest;
    static constexpr int kTimerInterval = 1000; // milliseconds

    TestView(QWidget* client, viewhost::ViewHost& host, desktop::Feedback& feedback);

    // Brings the test view to the front with test `test` (0..7) loaded and
    // the run reset, the focus on the start key target.
    void SelectTest(int test);

    // Start (the Start button, and Enter or Space on the start key target).
    void SpeedButton1Click();
    void Button4Click();
    // Stop; also run when a test is chosen and after a run is finished.
    void SpeedButton2Click();
    // Finish: reports the speed, then stops.
    void Button3Click();
    // The seconds counter and the clock.
    void Timer1Timer();
    void Timer2Timer();
    // Key filters of typing rows 1..5, run on every key press the row gets:
    // true drops the key (carriage return and Backspace), so a row never
    // breaks and typed characters cannot be rubbed out.
    bool Memo1KeyPress(const QKeyEvent& key);
    bool Memo2KeyPress(const QKeyEvent& key);
    bool Memo3KeyPress(const QKeyEvent& key);
    bool Memo4KeyPress(const QKeyEvent& key);
    bool Memo5KeyPress(const QKeyEvent& key);
    // Judges typing row 1..5 after the user changed it.
    void Memo1Change();
    void Memo2Change();
    void Memo3Change();
    void Memo4Change();
    void Memo5Change();
    // The "F3 退出测试" label: leaves the test view like F3.
    void Label13Click();

    look::BevelPanel* Panel4() const { return panel4_; }
    // Reference row and typing row `index` (0..4), i.e. RichEdit1/Memo1 ...
    QLabel* richEdit(int index) const;
    typingtests::TypingRow* memo(int index) const;
    const TestSession& session() const { return session_; }
    // The run's clock (TestSession::setClock), for tests that tick by hand.
    void setClock(std::function<TestSession::Clock::time_point()> now) { session_.setClock(std::move(now)); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildLayout(QWidget* client);
    void buildToolBar();
    void connectHandlers();

    void StartRun();
    void StopRun();
    void FinishRun();
    // Judges row `index` through the session and does what it answers.
    void rowChange(int index);

    void clearRows();
    // Switches both timers on or off as the session runs or not.
    void followRunning();
    void showSeconds();
    void showErrors();
    // The clock display's caption, and the same text for a screen reader.
    void showClock();

    viewhost::ViewHost& host_;
    desktop::Feedback& feedback_;
    TestSession session_;

    look::BevelPanel* panel4_ = nullptr;
    std::array<QLabel*, kRows> richEdits_{};
    std::array<typingtests::TypingRow*, kRows> memos_{};
    look::BevelPanel* panel5_ = nullptr;
    QToolButton* speedButton1_ = nullptr;
    QToolButton* speedButton2_ = nullptr;
    QLabel* label13_ = nullptr;
    QLabel* time_ = nullptr;
    QPushButton* button4_ = nullptr;
    look::BevelPanel* panel6_ = nullptr;
    QLabel* label11_ = nullptr;
    QLabel* jishu1_ = nullptr;
    QPushButton* button3_ = nullptr;
    QTimer* timer1_ = nullptr;
    QTimer* timer2_ = nullptr;
};

} // namespace typingtests
