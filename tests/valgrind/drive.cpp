// drive: runs the real window through everything a learner does in one
// session, for a memory checker to watch: a drill typed through its loop
// (with wrong keys), a drill of shifted symbols, a test started and typed
// to the end with ticking timers, a second test started and stopped
// half-way, the free practice sheet typed over its last row, the chart,
// help and about, F1 to F3, a real message box, then the window closed.
//
// It checks only that it really drove the program (the drill advanced, the
// run reported its speed, the messages came); the memory checker judges the
// rest. It drives the window through the tests' WindowDriver: keys go to
// the window's QWindow, so the key preview and the focus routing take part;
// the timers are ticked by calling their handlers.
#include "support/RecordingFeedback.h"
#include "support/WindowDriver.h"

#include "app/ApplicationSetup.h"
#include "app/TForm1.h"
#include "desktop/MessageBox.h"
#include "drills/DrillInput.h"
#include "drills/DrillView.h"
#include "freepractice/FreePracticeSheet.h"
#include "lineedits/PracticeField.h"
#include "typingtests/TestView.h"
#include "typingtests/TypingRow.h"
#include "typingtests/core/TestPassages.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include <cstdio>
#include <memory>
#include <string_view>

namespace {

int failures = 0;

void expect(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "drive: %s\n", what);
        ++failures;
    }
}

class Driver {
public:
    Driver(app::TForm1& form, const RecordingFeedback& feedback) : form_(form), feedback_(feedback), driver_(form) {}

    void type(char c) { driver_.type(c); }
    void type(std::string_view text) { driver_.type(text); }
    void press(Qt::Key key) { driver_.press(key); }
    void choose(const char* name) { expect(driver_.choose(name), name); }

    // Types what the drill asks for, `keys` times, with a wrong key now and
    // then; letters in small letters, as a learner types them.
    void typeDrill(int keys) {
        for (int i = 0; i < keys; ++i) {
            const QString prompt = driver_.child<QLabel>("Label2")->text();
            expect(prompt.size() == 1, "the drill shows one key");
            if (prompt.size() != 1) {
                return;
            }
            if (i % 7 == 3) {
                type('`'); // no drill asks for it: a beep
            }
            type(prompt.at(0).toLatin1());
        }
    }

    void drills() {
        choose("asd");
        typeDrill(40 + 32 + 5);
        // 100 to 139, back to 108, round again to 108, five on.
        expect(form_.drillView()->stepper().CurrentStep() == 113, "drill 1 went twice round its loop");
        choose("N16");
        typeDrill(45);
        choose("N17");
        typeDrill(12);
        press(Qt::Key_F2);
        press(Qt::Key_F1);
    }

    void tests() {
        const typingtests::TestPassage& passage = typingtests::kTestPassages[0];
        choose("N8");
        press(Qt::Key_Return); // the start key target
        for (std::size_t row = 0; row < passage.size(); ++row) {
            // One wrong character per row, and the clock ticking between rows.
            type(row == 2 ? 'x' : passage[row][0]);
            type(passage[row].substr(1));
            driver_.tick();
        }
        expect(!feedback_.messages.isEmpty() && feedback_.messages.last().contains(QStringLiteral("每分钟")),
               "test 1 reports its speed");

        choose("N14");
        QTest::mouseClick(driver_.child<QToolButton>("SpeedButton1"), Qt::LeftButton);
        type(typingtests::kTestPassages[6][0]);
        type(typingtests::kTestPassages[6][1].substr(0, 20));
        press(Qt::Key_Backspace);
        press(Qt::Key_Return);
        press(Qt::Key_Left);
        press(Qt::Key_Delete);
        driver_.tick(65);
        QTest::mouseClick(driver_.child<QToolButton>("SpeedButton2"), Qt::LeftButton);
        press(Qt::Key_F3);
    }

    void guide() {
        choose("N21");
        for (int row = 0; row < freepractice::FreePracticeSheet::kRows; ++row) {
            type("the quick brown fox jumps over the lazy dog, again");
        }
        type("hello");
        press(Qt::Key_Return);
        choose("N6");
        choose("N7");
        choose("N22");
        expect(feedback_.messages.size() >= 3, "help and about show their texts");
    }

    // The real message box, shown and answered with Enter. The box ignores
    // keys for its first moments, so Enter is pressed again until it closes.
    static void messageBox() {
        QTimer enter;
        enter.setInterval(100);
        QObject::connect(&enter, &QTimer::timeout, [] {
            if (QWidget* box = QApplication::activeModalWidget()) {
                QTest::keyClick(box, Qt::Key_Return);
            }
        });
        enter.start();
        desktop::MessageBox::exec(QStringLiteral("您的速度为每分钟：120字"));
    }

private:
    app::TForm1& form_;
    const RecordingFeedback& feedback_;
    WindowDriver driver_;
};

} // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    app::configureApplication();

    RecordingFeedback feedback;
    auto form = std::make_unique<app::TForm1>(feedback);
    expect(WindowDriver::showActive(*form), "the window becomes active");
    QApplication::processEvents();

    Driver driver(*form, feedback);
    driver.drills();
    driver.tests();
    driver.guide();
    Driver::messageBox();

    form->close();
    QApplication::processEvents();
    form.reset();
    if (failures == 0) {
        std::puts("drive: done");
    }
    return failures == 0 ? 0 : 1;
}
