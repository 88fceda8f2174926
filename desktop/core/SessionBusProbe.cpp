#include "desktop/core/SessionBusProbe.h"

#include "desktop/core/LeftBehindThread.h"

#include <dbus/dbus.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace desktop {

namespace {

using Clock = std::chrono::steady_clock;

// The addresses of a list whose transports the probe connects with itself
// (unix, tcp), in order; nothing when the list is not an address list.
// Others (autolaunch, launchd, unixexec, ...) would start or run programs
// to find a bus: they are not probed.
std::optional<std::vector<std::string>> probedAddresses(std::string_view list) {
    DBusAddressEntry** entries = nullptr;
    int count = 0;
    DBusError error;
    dbus_error_init(&error);
    if (!dbus_parse_address(std::string(list).c_str(), &entries, &count, &error)) {
        dbus_error_free(&error);
        return std::nullopt;
    }
    dbus_address_entries_free(entries);
    // The entries again as text, in order (libdbus gives no text of an entry).
    std::vector<std::string> probed;
    std::size_t start = 0;
    while (start <= list.size()) {
        const std::size_t end = list.find(';', start);
        const std::string one(list.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        const std::string method = one.substr(0, one.find(':'));
        if (method == "unix" || method == "tcp") {
            probed.push_back(one);
        }
        if (end == std::string_view::npos) {
            break;
        }
        start = end + 1;
    }
    return probed;
}

int remainingMs(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

struct ConnectionDeleter {
    void operator()(DBusConnection* connection) const {
        dbus_connection_close(connection);
        dbus_connection_unref(connection);
    }
};
using Connection = std::unique_ptr<DBusConnection, ConnectionDeleter>;
struct MessageDeleter {
    void operator()(DBusMessage* message) const { dbus_message_unref(message); }
};
using Message = std::unique_ptr<DBusMessage, MessageDeleter>;

enum class Call { Replied, Failed, Silent };

// Sends `message` and waits for its reply until the deadline. A reply or an
// error reply is the bus answering; so is a refused handshake or a
// connection the bus closed (Failed); no reply in time is Silent.
Call call(DBusConnection* connection, DBusMessage* message, Clock::time_point deadline, Message* reply = nullptr) {
    DBusError error;
    dbus_error_init(&error);
    const int timeout = std::max(1, remainingMs(deadline));
    DBusMessage* answer = dbus_connection_send_with_reply_and_block(connection, message, timeout, &error);
    if (answer != nullptr) {
        if (reply != nullptr) {
            reply->reset(answer);
        } else {
            dbus_message_unref(answer);
        }
        return Call::Replied;
    }
    // libdbus says NoReply also for a bus that closed the connection (as
    // after a refused handshake): only one still connected is silent.
    const bool silent =
        (dbus_error_has_name(&error, DBUS_ERROR_NO_REPLY) || dbus_error_has_name(&error, DBUS_ERROR_TIMEOUT) ||
         dbus_error_has_name(&error, DBUS_ERROR_TIMED_OUT)) &&
        dbus_connection_get_is_connected(connection) == TRUE;
    dbus_error_free(&error);
    return silent ? Call::Silent : Call::Failed;
}

Message hello() {
    return Message(dbus_message_new_method_call(DBUS_SERVICE_DBUS, DBUS_PATH_DBUS, DBUS_INTERFACE_DBUS, "Hello"));
}

// The result of talking to the first address that takes a connection.
struct Outcome {
    BusAnswer answer = BusAnswer::Unreachable;
    std::string address;
};

struct Talk {
    std::vector<std::string> addresses;
    Clock::time_point deadline;
    std::function<Outcome(DBusConnection*, Clock::time_point)> conversation;
    std::promise<Outcome> outcome;
};

void talkOnce(Talk& talk) {
    for (const std::string& address : talk.addresses) {
        DBusError error;
        dbus_error_init(&error);
        Connection connection(dbus_connection_open_private(address.c_str(), &error));
        dbus_error_free(&error);
        if (connection == nullptr) {
            continue; // nobody there: the next address
        }
        // The probe's connection must not end the program when the bus
        // hangs up (libdbus's default for a connection).
        dbus_connection_set_exit_on_disconnect(connection.get(), FALSE);
        talk.outcome.set_value(talk.conversation(connection.get(), talk.deadline));
        return;
    }
    talk.outcome.set_value(Outcome{});
}

// Talks to the first address of `list` that takes a connection, within
// `timeout`. libdbus's connect has no bound of its own (a TCP address of a
// host that drops packets), so the exchange runs on a thread that is left
// behind if it outlasts the timeout.
Outcome talkToBus(std::string_view list, std::chrono::milliseconds timeout,
                  std::function<Outcome(DBusConnection*, Clock::time_point)> conversation) {
    const auto addresses = probedAddresses(list);
    if (!addresses || addresses->empty()) {
        return Outcome{BusAnswer::NotProbed, {}};
    }
    auto talk = std::make_shared<Talk>();
    talk->addresses = *addresses;
    talk->deadline = Clock::now() + timeout;
    talk->conversation = std::move(conversation);
    std::future<Outcome> outcome = talk->outcome.get_future();
    // Without a thread to be had it runs here, bounded by libdbus's own
    // timeouts but for its connect.
    runLeftBehind([talk] { talkOnce(*talk); });
    // A little past the deadline: the calls inside end at it themselves.
    if (outcome.wait_until(talk->deadline + std::chrono::milliseconds(200)) != std::future_status::ready) {
        return Outcome{BusAnswer::Silent, {}};
    }
    return outcome.get();
}

} // namespace

BusAnswer probeBus(std::string_view addresses, std::chrono::milliseconds timeout) {
    return talkToBus(addresses, timeout,
                     [](DBusConnection* connection, Clock::time_point deadline) {
                         // The handshake and the bus's first reply: any answer,
                         // even a refusal, means it is alive.
                         const Message message = hello();
                         return Outcome{call(connection, message.get(), deadline) == Call::Silent ? BusAnswer::Silent
                                                                                                  : BusAnswer::Answers,
                                        {}};
                     })
        .answer;
}

BusAnswer askAccessibilityBus(std::string_view sessionAddresses, std::chrono::milliseconds timeout,
                              std::string& address) {
    const Outcome outcome =
        talkToBus(sessionAddresses, timeout, [](DBusConnection* connection, Clock::time_point deadline) {
            const Message greeting = hello();
            switch (call(connection, greeting.get(), deadline)) {
            case Call::Silent:
                return Outcome{BusAnswer::Silent, {}};
            case Call::Failed:
                return Outcome{BusAnswer::Answers, {}}; // refused: a client fails at once
            case Call::Replied:
                break;
            }
            const Message ask(
                dbus_message_new_method_call("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress"));
            // Not where the launcher would have to be started for it: Qt's
            // bridge asks without waiting for the answer, and so the window
            // does not wait for the launcher either.
            dbus_message_set_auto_start(ask.get(), FALSE);
            Message reply;
            const Call asked = call(connection, ask.get(), deadline, &reply);
            if (asked == Call::Silent) {
                return Outcome{BusAnswer::Silent, {}};
            }
            const char* text = nullptr;
            if (asked == Call::Replied &&
                dbus_message_get_args(reply.get(), nullptr, DBUS_TYPE_STRING, &text, DBUS_TYPE_INVALID) &&
                text != nullptr) {
                return Outcome{BusAnswer::Answers, text};
            }
            return Outcome{BusAnswer::Answers, {}}; // no launcher running, or an error reply
        });
    address = outcome.address;
    return outcome.answer;
}

bool sessionBusOnlyByLaunching(const char* sessionAddresses, const char* runtimeDir) {
    if (sessionAddresses != nullptr && *sessionAddresses != '\0') {
        return false;
    }
    if (runtimeDir == nullptr || *runtimeDir == '\0') {
        return true;
    }
    // As libdbus takes it: a socket, owned by this user.
    struct stat status {};
    const std::string socket = std::string(runtimeDir) + "/bus";
    return ::stat(socket.c_str(), &status) != 0 || !S_ISSOCK(status.st_mode) || status.st_uid != getuid();
}

} // namespace desktop
