// BareWindow: the baseline of the benchmarks, a plain Qt main window of the
// tutor's size: a 592 x 321 client area under a menu bar with five menus,
// three labels and one line edit the size of a typing row, in Qt's default
// font. It has nothing of the tutor's own (no pictures, panels, highlights,
// handlers or key preview), so a figure measured on the tutor reads as a
// ratio to what any Qt window of that size costs.
#pragma once

#include <QMainWindow>

class QLineEdit;

namespace bench {

class BareWindow final : public QMainWindow {
    Q_OBJECT
public:
    static constexpr int kClientWidth = 592;
    static constexpr int kClientHeight = 321;

    BareWindow();

    QWidget* client() const { return client_; }
    QLineEdit* lineEdit() const { return lineEdit_; }

private:
    QWidget* client_ = nullptr;
    QLineEdit* lineEdit_ = nullptr;
};

} // namespace bench
