// FormFixture: a real main window on the offscreen platform, shown and
// active, with a feedback recorder; it drives the window through the one
// WindowDriver (so the key preview and the focus routing take part) and adds
// only the test framework's checks.
#pragma once

#include "app/TForm1.h"
#include "support/RecordingFeedback.h"
#include "support/WindowDriver.h"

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
        driver = std::make_unique<WindowDriver>(*form);
        ASSERT_TRUE(WindowDriver::showActive(*form));
        QApplication::processEvents();
    }

    void TearDown() override {
        driver.reset();
        form.reset();
        QApplication::processEvents();
    }

    QWindow* window() const { return form->windowHandle(); }

    void type(char c) { driver->type(c); }
    void type(std::string_view text) { driver->type(text); }
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) { driver->press(key, modifiers); }
    void choose(const char* actionName) { ASSERT_TRUE(driver->choose(actionName)) << actionName; }
    // A control by its object name (Label3, Timer1, N21, ...).
    template <class T = QWidget> T* child(const char* name) const { return driver->child<T>(name); }

    RecordingFeedback feedback;
    std::unique_ptr<app::TForm1> form;
    std::unique_ptr<WindowDriver> driver;
};
