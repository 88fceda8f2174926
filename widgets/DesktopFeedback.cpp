/*
 * Beeps through a libcanberra context created on the first beep and kept until destruction, with
 * Qt's beep as the fallback; messages go straight to MessageBox.
 */
#include "widgets/DesktopFeedback.h"

#include "widgets/MessageBox.h"

#include <QApplication>
#include <QString>

#include <canberra.h>

namespace widgets {

DesktopFeedback::DesktopFeedback() = default;

DesktopFeedback::~DesktopFeedback() {
    if (context_ != nullptr) {
        ca_context_destroy(context_);
    }
}

void DesktopFeedback::beep() {
    if (!canberraFailed_) {
        if (context_ == nullptr && ca_context_create(&context_) != CA_SUCCESS) {
            // Null keeps the destructor from destroying a context that was never created, and
            // skips the play attempt below.
            context_ = nullptr;
            canberraFailed_ = true;
        }
        if (context_ != nullptr && ca_context_play(context_, 0, CA_PROP_EVENT_ID, "bell", CA_PROP_EVENT_DESCRIPTION,
                                                   "beep", nullptr) == CA_SUCCESS) {
            return;
        }
        // Reached after either failure, creating or playing, and never reset.
        canberraFailed_ = true;
    }
    QApplication::beep();
}

void DesktopFeedback::message(const QString& text) {
    MessageBox::exec(text);
}

} // namespace widgets
