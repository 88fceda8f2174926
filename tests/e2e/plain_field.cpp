// plain_field: one plain QLineEdit in a window of its own, the control of
// the input method test. It shows whether the input method really composes
// (a candidate window, a committed Chinese word) in a field that does not
// keep it out. Each change of its text is printed on a line of its own.
#include <QApplication>
#include <QLineEdit>

#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QLineEdit field;
    field.setWindowTitle(QStringLiteral("plain field"));
    field.resize(300, 40);
    QObject::connect(&field, &QLineEdit::textChanged, [](const QString& text) {
        std::printf("text: %s\n", text.toUtf8().constData());
        std::fflush(stdout);
    });
    field.show();
    field.activateWindow();
    return QApplication::exec();
}
