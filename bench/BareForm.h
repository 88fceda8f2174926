// BareForm: the baseline of the benchmarks, the window a plain Qt program of
// the tutor's size would show: a QMainWindow with a 592 x 321 client area
// under a menu bar with five menus, 15 labels, 20 line edits and a picture
// of the keyboard picture's size painted from a QImage in paintEvent. It has
// nothing of the tutor's own (no decoded pictures, panels, highlights,
// handlers, key preview or chosen fonts): everything in Qt's defaults, so a
// figure measured on the tutor reads as a ratio to what the toolkit costs
// for a window like it.
#pragma once

#include <QMainWindow>

class QLineEdit;

namespace bench {

class BareForm final : public QMainWindow {
    Q_OBJECT
public:
    static constexpr int kClientWidth = 592;
    static constexpr int kClientHeight = 321;
    static constexpr int kLabels = 15;
    static constexpr int kLineEdits = 20;

    BareForm();

    QWidget* client() const { return client_; }
    // The first line edit, which has the focus once the window is active.
    QLineEdit* lineEdit() const { return lineEdit_; }

private:
    QWidget* client_ = nullptr;
    QLineEdit* lineEdit_ = nullptr;
};

} // namespace bench
