#include "desktop/DesktopFeedback.h"

#include "desktop/CanberraLibrary.h"
#include "desktop/MessageBox.h"
#include "desktop/core/CompositorBell.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMetaObject>
#include <QString>

#include <cstdio>
#include <memory>
#include <utility>

namespace desktop {

namespace {
// How long the compositor may take to answer when its bell is first asked
// for (it answers Qt meanwhile too: one that does not holds the window anyway).
constexpr std::chrono::milliseconds kCompositorBellPatience{500};
} // namespace

// The context is destroyed with the request, on the worker thread too; so
// is the library opened, at the first beep (CanberraLibrary).
BellWorker::Request DesktopFeedback::canberraBell() {
    return [context = std::shared_ptr<ca_context>()]() mutable {
        const CanberraLibrary* canberra = CanberraLibrary::instance();
        if (canberra == nullptr) {
            return false;
        }
        if (!context) {
            ca_context* made = nullptr;
            if (canberra->create(&made) != CA_SUCCESS) {
                return false;
            }
            context.reset(made, canberra->destroy);
        }
        return canberra->play(context.get(), 0, CA_PROP_EVENT_ID, "bell", CA_PROP_EVENT_DESCRIPTION, "beep", nullptr) ==
               CA_SUCCESS;
    };
}

std::function<void()> DesktopFeedback::desktopBell() {
    struct Wayland {
        bool asked = false;
        std::unique_ptr<CompositorBell> bell;
    };
    return [wayland = std::make_shared<Wayland>()] {
        // Qt 6.4's Wayland platform has no bell of its own: there the
        // compositor's is rung where it offers one; where it offers none the
        // learner is told once why a wrong key is silent.
        if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
            if (!wayland->asked) {
                wayland->asked = true;
                wayland->bell = CompositorBell::open(kCompositorBellPatience);
                if (wayland->bell == nullptr) {
                    std::fprintf(stderr, "keytutor: no sound server plays the bell, and this Wayland session "
                                         "offers the program no bell of its own: wrong keys are silent\n");
                }
            }
            if (wayland->bell != nullptr && !wayland->bell->ring()) {
                wayland->bell.reset();
            }
            if (wayland->bell != nullptr) {
                return;
            }
        }
        QApplication::beep();
    };
}

DesktopFeedback::DesktopFeedback() : DesktopFeedback(canberraBell(), desktopBell()) {}

DesktopFeedback::DesktopFeedback(BellWorker::Request sound, std::function<void()> fallbackBell,
                                 std::chrono::milliseconds soundDeadline)
    : fallbackBell_(std::move(fallbackBell)), soundDeadline_(soundDeadline), worker_(std::move(sound), [this] {
          // On the worker thread: only post; settle() runs on the window's.
          QMetaObject::invokeMethod(
              &timer_, [this] { settle(false); }, Qt::QueuedConnection);
      }) {
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] { settle(true); });
}

DesktopFeedback::~DesktopFeedback() = default;

void DesktopFeedback::beep() {
    settle(false);
    if (fallbackOnly_) {
        fallbackBell_();
        return;
    }
    if (awaiting_) {
        // The outstanding request answers this beep too.
        return;
    }
    if (worker_.request()) {
        awaiting_ = true;
        deadline_ = std::chrono::steady_clock::now() + soundDeadline_;
        timer_.start(soundDeadline_);
    } else {
        fallbackBell_();
    }
}

void DesktopFeedback::settle(bool deadlineReached) {
    if (awaiting_) {
        resolve(worker_.poll(), deadlineReached);
    }
}

void DesktopFeedback::resolve(BellWorker::Outcome outcome, bool deadlineReached) {
    if (outcome == BellWorker::Outcome::Started) {
        awaiting_ = false;
        timer_.stop();
        return;
    }
    if (outcome == BellWorker::Outcome::Playing && !deadlineReached && std::chrono::steady_clock::now() < deadline_) {
        return;
    }
    // Failed, or hung past its deadline: the fallback now and from now on.
    // A hung request stays out; no other is ever made.
    awaiting_ = false;
    timer_.stop();
    fallbackOnly_ = true;
    fallbackBell_();
}

void DesktopFeedback::message(const QString& text) {
    if (awaiting_) {
        // Without letting other events in: the box comes right after.
        resolve(worker_.waitUntil(deadline_), true);
    }
    MessageBox::exec(text);
}

} // namespace desktop
