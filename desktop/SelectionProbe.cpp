/*
 * Fetches another X client's selection as text over a private xcb connection, with a time limit on
 * each wait for the owner. fetchSelectionText first hands back the cases Qt can answer itself,
 * then passes the rest to one long-lived ProbeConnection. There fetch looks for an owner and has
 * convert try UTF-8, then Latin-1; convert sends the request, waitFor picks the matching event and
 * take empties the property. All exchanges share one window and one property, so they must run one
 * after another, each clearing what the last one left.
 */
#include "desktop/SelectionProbe.h"

#include <QGuiApplication>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include <poll.h>
#include <xcb/xcb.h>

namespace desktop {

namespace {

using Clock = std::chrono::steady_clock;

// The most a paste takes from an incremental transfer: far more than any
// practice line holds.
constexpr std::size_t kMostBytes = 1 << 20;

// xcb allocates replies and events with malloc and leaves freeing to the caller. The deleter is a
// plain function pointer, so even a null Reply has to be given &std::free.
template <typename T> using Reply = std::unique_ptr<T, decltype(&std::free)>;

// The probe's own connection and window, made at the first paste and kept.
class ProbeConnection {
public:
    ProbeConnection() : connection_(xcb_connect(nullptr, nullptr)) {
        // xcb_connect returns an object even on failure, and it still has to be disconnected. The
        // early return leaves usable_ false, so fetch answers LeaveToQt.
        if (xcb_connection_has_error(connection_) != 0) {
            return;
        }
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
        window_ = xcb_generate_id(connection_);
        // Property changes tell the chunks of an incremental transfer.
        const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
        // Never mapped, so nothing shows: the window is there to hold the property and receive the
        // events.
        xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window_, screen->root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
        property_ = atom("KEYTUTOR_SELECTION_PROBE");
        clipboard_ = atom("CLIPBOARD");
        utf8_ = atom("UTF8_STRING");
        incr_ = atom("INCR");
        usable_ = window_ != 0 && property_ != XCB_ATOM_NONE && utf8_ != XCB_ATOM_NONE && incr_ != XCB_ATOM_NONE;
    }
    ~ProbeConnection() { xcb_disconnect(connection_); }
    ProbeConnection(const ProbeConnection&) = delete;
    ProbeConnection& operator=(const ProbeConnection&) = delete;

    SelectionText fetch(QClipboard::Mode mode, std::chrono::milliseconds patience) {
        if (!usable_) {
            return {};
        }
        const xcb_atom_t selection =
            mode == QClipboard::Selection ? static_cast<xcb_atom_t>(XCB_ATOM_PRIMARY) : clipboard_;
        const Reply<xcb_get_selection_owner_reply_t> owner(
            xcb_get_selection_owner_reply(connection_, xcb_get_selection_owner(connection_, selection), nullptr),
            &std::free);
        if (owner == nullptr || owner->owner == XCB_NONE) {
            return {};
        }
        // UTF-8 goes first because STRING is Latin-1 and cannot carry other scripts. A refusal
        // moves on to the next format, but silence ends the loop, or a dead owner would cost the
        // patience twice.
        for (const xcb_atom_t target : {utf8_, static_cast<xcb_atom_t>(XCB_ATOM_STRING)}) {
            const std::optional<std::optional<std::string>> bytes = convert(selection, target, patience);
            if (!bytes) {
                return {SelectionText::Kind::Silent, {}};
            }
            if (*bytes) {
                const std::string& data = **bytes;
                const auto size = static_cast<qsizetype>(data.size());
                return {SelectionText::Kind::Text, target == utf8_ ? QString::fromUtf8(data.data(), size)
                                                                   : QString::fromLatin1(data.data(), size)};
            }
        }
        return {}; // an owner that answers, with neither format: Qt asks for what it has
    }

private:
    // The selection in `target`: nothing where the owner went silent, an
    // empty optional where it refused the format.
    std::optional<std::optional<std::string>> convert(xcb_atom_t selection, xcb_atom_t target,
                                                      std::chrono::milliseconds patience) {
        // A late answer to an abandoned request would otherwise pass for the answer to this one.
        drain();
        xcb_delete_property(connection_, window_, property_);
        xcb_convert_selection(connection_, window_, selection, target, property_, XCB_CURRENT_TIME);
        // Requests sit in xcb's buffer and waitFor does not send them; without the flush the owner
        // would not see the request.
        xcb_flush(connection_);
        Reply<xcb_generic_event_t> notified = waitFor(XCB_SELECTION_NOTIFY, patience);
        if (notified == nullptr) {
            return std::nullopt;
        }
        if (reinterpret_cast<xcb_selection_notify_event_t*>(notified.get())->property == XCB_NONE) {
            return std::optional<std::string>();
        }
        std::string data;
        xcb_atom_t type = XCB_ATOM_NONE;
        if (!take(data, type)) {
            return std::optional<std::string>();
        }
        // With INCR the property holds a size estimate, not text. Deleting it, as take has just
        // asked, is the owner's signal to send the first chunk.
        if (type != incr_) {
            return std::optional<std::string>(std::move(data));
        }
        // Incremental: the owner puts each chunk in the property once the
        // last is taken (deleted), and an empty one at the end.
        data.clear();
        for (;;) {
            // The patience starts afresh for each chunk, so a long transfer may take many times
            // that in total.
            if (waitFor(XCB_PROPERTY_NOTIFY, patience) == nullptr) {
                return std::nullopt;
            }
            std::string chunk;
            if (!take(chunk, type)) {
                return std::optional<std::string>();
            }
            if (chunk.empty()) {
                return std::optional<std::string>(std::move(data));
            }
            // Past the limit, chunks are still taken but dropped, so the owner can reach its
            // closing empty one. The test comes before the append: 1,048,575 bytes held plus a
            // full chunk of 1,048,576 gives 2,097,151, the largest result.
            if (data.size() < kMostBytes) {
                data += chunk;
            }
        }
    }

    // Reads and deletes the property (a request to the X server, not the owner).
    bool take(std::string& data, xcb_atom_t& type) {
        // The length is in 32-bit units: 262,144 of them make 1 MiB, and a longer value is cut
        // there. The server carries out the delete only when the read reaches the end of the
        // value.
        const Reply<xcb_get_property_reply_t> reply(
            xcb_get_property_reply(
                connection_,
                xcb_get_property(connection_, 1, window_, property_, XCB_GET_PROPERTY_TYPE_ANY, 0, kMostBytes / 4),
                nullptr),
            &std::free);
        if (reply == nullptr) {
            return false;
        }
        type = reply->type;
        data.assign(static_cast<const char*>(xcb_get_property_value(reply.get())),
                    static_cast<std::size_t>(xcb_get_property_value_length(reply.get())));
        return true;
    }

    // The next event of `type` (for a property change: a new value of the
    // probe's property), or null after `patience`.
    Reply<xcb_generic_event_t> waitFor(std::uint8_t type, std::chrono::milliseconds patience) {
        // Fixed once, so unrelated events cannot stretch the wait.
        const auto deadline = Clock::now() + patience;
        for (;;) {
            // The queue is emptied before sleeping, because xcb may have read events off the
            // socket while fetching a reply, and poll would not wake for those. Events of other
            // types are dropped, including the property change that precedes a selection notify.
            while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
                Reply<xcb_generic_event_t> owned(event, &std::free);
                // The top bit marks events sent by another client, as the owner's answer is: 31
                // arrives as 159, and the mask makes it 31 again.
                if ((event->response_type & 0x7F) != type) {
                    continue;
                }
                if (type == XCB_PROPERTY_NOTIFY) {
                    const auto* change = reinterpret_cast<const xcb_property_notify_event_t*>(event);
                    // The probe's own deletions come back as property changes too; taken for a
                    // chunk, they would read as the empty one that ends a transfer.
                    if (change->atom != property_ || change->state != XCB_PROPERTY_NEW_VALUE) {
                        continue;
                    }
                }
                return owned;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            // Less than a millisecond rounds down to 0 and counts as expired. The error check
            // keeps a broken connection from spinning here until the deadline.
            if (left.count() <= 0 || xcb_connection_has_error(connection_) != 0) {
                return {nullptr, &std::free};
            }
            pollfd wait{xcb_get_file_descriptor(connection_), POLLIN, 0};
            // The result is not needed: after any wake-up the loop looks at the queue and the
            // clock again.
            poll(&wait, 1, static_cast<int>(left.count()));
        }
    }

    // Drops what is left of an exchange given up on.
    void drain() {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
            std::free(event);
        }
    }

    // Creates the atom if the server lacks it, so XCB_ATOM_NONE means that the request itself
    // failed. Each call waits for the server's reply.
    xcb_atom_t atom(const char* name) {
        const Reply<xcb_intern_atom_reply_t> reply(
            xcb_intern_atom_reply(
                connection_, xcb_intern_atom(connection_, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr),
            &std::free);
        return reply != nullptr ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    }

    xcb_connection_t* connection_;
    xcb_window_t window_ = 0;
    xcb_atom_t property_ = XCB_ATOM_NONE;
    xcb_atom_t clipboard_ = XCB_ATOM_NONE;
    xcb_atom_t utf8_ = XCB_ATOM_NONE;
    xcb_atom_t incr_ = XCB_ATOM_NONE;
    bool usable_ = false;
};

} // namespace

SelectionText fetchSelectionText(QClipboard::Mode mode, std::chrono::milliseconds patience) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        return {};
    }
    const QClipboard* clipboard = QGuiApplication::clipboard();
    // Asking for Qt's own selection from here would block the very thread that has to answer, and
    // end as Silent.
    if ((mode == QClipboard::Clipboard && clipboard->ownsClipboard()) ||
        (mode == QClipboard::Selection && clipboard->ownsSelection())) {
        return {}; // Qt answers itself, without the X server
    }
    // Built by the first call that gets this far, so other platforms and pastes of the program's
    // own text open no second connection.
    static const auto connection = std::make_unique<ProbeConnection>();
    return connection->fetch(mode, patience);
}

} // namespace desktop
