// DrillView: the guided key drills as the user sees them, painted on the
// window itself below every panel: the keyboard picture with its highlights,
// the prompt labels and their captions, the legend, the status line, the
// cover panel Panel1, and the invisible drill input Edit1 that catches the
// keystrokes.
//
// SelectDrill starts a drill; Edit1Change judges every change of the input:
// the prompt's key advances, anything else beeps. The view owns its widgets
// and its stepper; it learns about the rest of the window only through
// ViewHost.
#pragma once

#include "drills/core/DrillStepper.h"

#include <QObject>

class QImage;
class QLabel;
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

namespace drills {

class DrillInput;

class KeyboardView;

class DrillView final : public QObject {
    Q_OBJECT
public:
    // Creates the widgets as children of `client`, the window's client area.
    DrillView(QWidget* client, viewhost::ViewHost& host, desktop::Feedback& feedback);

    // Starts drill `drill` (0..7) at its first step.
    void SelectDrill(int drill);
    // Judges the drill input after a change of its text.
    void Edit1Change();
    // The drill's shared actions: advance to the next step and show it, and
    // hide all highlights (shown again by the next step).
    void Button1Click();
    void Button2Click();

    // Gives the drill input the keyboard focus (F3).
    void focusInput();
    // Shows (F2) or hides (F1) the cover over the keyboard picture.
    void setCoverVisible(bool visible);

    void setKeyboardPicture(const QImage& picture);

    const DrillStepper& stepper() const { return stepper_; }
    look::BevelPanel* Panel1() const { return panel1_; }
    KeyboardView* Image1() const { return image1_; }

private:
    void buildLayout(QWidget* client);
    // Shows the stepper's prompts in the labels and repaints the highlights.
    void showStepper();
    // The key to press, as the stepper holds it ("A", ":"); Label1 shows it.
    QString prompt() const;
    // What a screen reader says of the key to press: "请按 S".
    QString spokenPrompt() const;

    viewhost::ViewHost& host_;
    desktop::Feedback& feedback_;
    DrillStepper stepper_;

    KeyboardView* image1_ = nullptr;
    QLabel* label1_ = nullptr;
    QLabel* label2_ = nullptr;
    QLabel* label3_ = nullptr;
    QLabel* label4_ = nullptr;
    QLabel* label9_ = nullptr;
    look::BevelPanel* panel1_ = nullptr;
    drills::DrillInput* edit1_ = nullptr;
};

} // namespace drills
