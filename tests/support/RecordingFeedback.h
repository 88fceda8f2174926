// RecordingFeedback: stands in for the desktop's beep and message box in
// tests. It counts beeps and keeps every message; message() returns at once,
// as if the user had pressed "确定".
#pragma once

#include "widgets/Feedback.h"

#include <QString>
#include <QStringList>

class RecordingFeedback final : public widgets::Feedback {
public:
    void beep() override { ++beeps; }
    void message(const QString& text) override { messages.append(text); }

    int beeps = 0;
    QStringList messages;
};
