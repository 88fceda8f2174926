// The bare form as a program of its own: a QApplication in Qt's defaults
// (no style, fonts or names set) showing bench::BareForm. It links Qt
// Widgets and nothing of the tutor, so x_probe's start-up, memory and
// keystroke figures for it are what the toolkit alone costs.
#include "bench/BareForm.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    bench::BareForm form;
    form.show();
    return QApplication::exec();
}
