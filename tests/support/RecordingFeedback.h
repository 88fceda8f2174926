// RecordingFeedback: stands in for the desktop's beep and message box in
// tests. It counts beeps, keeps every message, and logs both in the order
// they came ("beep", "message:<text>"); message() returns at once, as if the
// user had pressed "确定".
#pragma once

#include "desktop/Feedback.h"

#include <QString>
#include <QStringList>

class RecordingFeedback final : public desktop::Feedback {
public:
    void beep() override {
        ++beeps;
        events << QStringLiteral("beep");
    }
    void message(const QString& text) override {
        messages.append(text);
        events << QStringLiteral("message:") + text;
    }

    int beeps = 0;
    QStringList messages;
    QStringList events;
};
