/*
 * selectionAnswers() settles the cases that need no probe and hands the rest to one
 * ProbeConnection, kept in a function-local static. That object asks the selection's owner to
 * convert it to TARGETS and watches for the notify event until the patience runs out. When the
 * probe cannot be set up the result is true, so false comes only from an owner's silence or a
 * connection that breaks during the wait.
 */
#include "desktop/SelectionProbe.h"

#include <QGuiApplication>

#include <cstdlib>
#include <cstring>
#include <memory>

#include <poll.h>
#include <xcb/xcb.h>

namespace desktop {

namespace {

using Clock = std::chrono::steady_clock;

// The probe's own connection and window, made at the first paste and kept.
class ProbeConnection {
public:
    ProbeConnection() : connection_(xcb_connect(nullptr, nullptr)) {
        if (xcb_connection_has_error(connection_) != 0) {
            return;
        }
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
        window_ = xcb_generate_id(connection_);
        // Never mapped: the window only serves as the requestor to which the owner addresses its
        // answer.
        xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window_, screen->root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
        targets_ = atom("TARGETS");
        property_ = atom("KEYTUTOR_SELECTION_PROBE");
        clipboard_ = atom("CLIPBOARD");
        usable_ = window_ != 0 && targets_ != XCB_ATOM_NONE && property_ != XCB_ATOM_NONE;
    }
    ~ProbeConnection() { xcb_disconnect(connection_); }
    ProbeConnection(const ProbeConnection&) = delete;
    ProbeConnection& operator=(const ProbeConnection&) = delete;

    bool answers(QClipboard::Mode mode, std::chrono::milliseconds patience) {
        if (!usable_) {
            return true;
        }
        const xcb_atom_t selection =
            mode == QClipboard::Selection ? static_cast<xcb_atom_t>(XCB_ATOM_PRIMARY) : clipboard_;
        auto* owner =
            xcb_get_selection_owner_reply(connection_, xcb_get_selection_owner(connection_, selection), nullptr);
        const bool owned = owner != nullptr && owner->owner != XCB_NONE;
        std::free(owner);
        if (!owned) {
            return true;
        }
        xcb_convert_selection(connection_, window_, selection, targets_, property_, XCB_CURRENT_TIME);
        xcb_flush(connection_);
        const auto deadline = Clock::now() + patience;
        for (;;) {
            while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
                // The top bit marks an event sent by another client, as an owner's answer is: 0x9F
                // masked with 0x7F gives 31, the selection notify. A refusal arrives as the same
                // event and counts as an answer too.
                const bool notified = (event->response_type & 0x7F) == XCB_SELECTION_NOTIFY;
                std::free(event);
                if (notified) {
                    xcb_delete_property(connection_, window_, property_);
                    xcb_flush(connection_);
                    return true;
                }
            }
            // Rounded down to whole milliseconds: with 0.6 ms left the count is 0 and the probe
            // gives up.
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() <= 0 || xcb_connection_has_error(connection_) != 0) {
                return false;
            }
            // The queue is drained before this wait because xcb may already have read the event
            // from the socket while fetching a reply, and poll() would not see it. Its result is
            // not needed: the loop checks events and time again.
            pollfd wait{xcb_get_file_descriptor(connection_), POLLIN, 0};
            poll(&wait, 1, static_cast<int>(left.count()));
        }
    }

private:
    xcb_atom_t atom(const char* name) {
        auto* reply = xcb_intern_atom_reply(
            connection_, xcb_intern_atom(connection_, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
        const xcb_atom_t a = reply != nullptr ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
        std::free(reply);
        return a;
    }

    xcb_connection_t* connection_;
    xcb_window_t window_ = 0;
    xcb_atom_t targets_ = XCB_ATOM_NONE;
    xcb_atom_t property_ = XCB_ATOM_NONE;
    xcb_atom_t clipboard_ = XCB_ATOM_NONE;
    bool usable_ = false;
};

} // namespace

bool selectionAnswers(QClipboard::Mode mode, std::chrono::milliseconds patience) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        return true;
    }
    const QClipboard* clipboard = QGuiApplication::clipboard();
    if ((mode == QClipboard::Clipboard && clipboard->ownsClipboard()) ||
        (mode == QClipboard::Selection && clipboard->ownsSelection())) {
        return true; // Qt answers itself, without the X server
    }
    // Made once and kept even if connecting failed; later probes then return true at once.
    static const auto connection = std::make_unique<ProbeConnection>();
    return connection->answers(mode, patience);
}

} // namespace desktop
