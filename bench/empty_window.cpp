// The empty window as a program of its own: a QApplication in Qt's defaults
// showing a QMainWindow of the tutor's outer size with nothing in it, no
// text, no menu, no picture. Its start-up is what the toolkit costs before
// any font, widget or picture is asked for: the baseline of the tutor's
// start-up across font sets (x_probe, run_bench.py).
#include <QApplication>
#include <QMainWindow>

namespace {

// The tutor's window: the 592 x 321 client area under its menu bar.
constexpr int kWidth = 592;
constexpr int kHeight = 321 + 21;

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QMainWindow window;
    window.setFixedSize(kWidth, kHeight);
    window.show();
    return QApplication::exec();
}
