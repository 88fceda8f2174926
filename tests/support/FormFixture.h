// FormFixture: a real main window on the offscreen platform, shown and
// active, with a feedback recorder, and helpers that send real key events
// to the window (so the key preview and the focus routing take part).
#pragma once

#include "app/TForm1.h"
#include "support/RecordingFeedback.h"

#include <QApplication>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <memory>
#include <string_view>

class FormFixture : public testing::Test {
protected:
    void SetUp() override {
        form = std::make_unique<app::TForm1>(feedback);
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        QApplication::processEvents();
    }

    void TearDown() override {
        form.reset();
        QApplication::processEvents();
    }

    QWindow* window() const { return form->windowHandle(); }

    // One printable character as a real X server delivers it: the
    // character itself, with Shift where the character needs it.
    void type(char c) { QTest::keyClick(window(), c); }
    void type(std::string_view text) {
        for (char c : text) {
            type(c);
        }
    }
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(window(), key, modifiers);
    }
    void choose(const char* actionName) {
        QAction* action = form->menuAction(QString::fromLatin1(actionName));
        ASSERT_NE(action, nullptr) << actionName;
        action->trigger();
        QApplication::processEvents();
    }

    RecordingFeedback feedback;
    std::unique_ptr<app::TForm1> form;
};
