#include "desktop/core/SessionBusProbe.h"

#include <cctype>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace desktop {

namespace {

using Clock = std::chrono::steady_clock;

// One address of a D-Bus address list: "transport:key=value,key=value".
struct Address {
    std::string transport;
    std::vector<std::pair<std::string, std::string>> keys;

    std::optional<std::string> value(std::string_view key) const {
        for (const auto& [k, v] : keys) {
            if (k == key) {
                return v;
            }
        }
        return std::nullopt;
    }
};

// Values escape bytes as %XX.
std::string unescape(std::string_view text) {
    const auto isHex = [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; };
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && isHex(text[i + 1]) && isHex(text[i + 2])) {
            out += static_cast<char>(std::stoi(std::string(text.substr(i + 1, 2)), nullptr, 16));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::vector<Address> parse(std::string_view list) {
    std::vector<Address> addresses;
    while (!list.empty()) {
        const std::size_t semicolon = list.find(';');
        const std::string_view one = list.substr(0, semicolon);
        list = semicolon == std::string_view::npos ? std::string_view() : list.substr(semicolon + 1);
        const std::size_t colon = one.find(':');
        if (colon == std::string_view::npos) {
            continue;
        }
        Address address;
        address.transport = std::string(one.substr(0, colon));
        std::string_view pairs = one.substr(colon + 1);
        while (!pairs.empty()) {
            const std::size_t comma = pairs.find(',');
            const std::string_view pair = pairs.substr(0, comma);
            pairs = comma == std::string_view::npos ? std::string_view() : pairs.substr(comma + 1);
            const std::size_t equals = pair.find('=');
            if (equals != std::string_view::npos) {
                address.keys.emplace_back(std::string(pair.substr(0, equals)), unescape(pair.substr(equals + 1)));
            }
        }
        addresses.push_back(std::move(address));
    }
    return addresses;
}

int remainingMs(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

// Waits for `events` on `fd` until the deadline; true when they came.
bool waitFor(int fd, short events, Clock::time_point deadline) {
    pollfd p{fd, events, 0};
    for (;;) {
        const int ready = poll(&p, 1, remainingMs(deadline));
        if (ready > 0) {
            return true;
        }
        if (ready == 0 || errno != EINTR) {
            return false;
        }
    }
}

class Socket {
public:
    explicit Socket(int fd) : fd_(fd) {}
    ~Socket() {
        if (fd_ >= 0) {
            close(fd_);
        }
    }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    int fd() const { return fd_; }

private:
    int fd_;
};

enum class Reached { Connected, Refused, TimedOut };

// Connects without blocking past the deadline.
Reached connectBefore(int fd, const sockaddr* to, socklen_t length, Clock::time_point deadline) {
    if (connect(fd, to, length) == 0) {
        return Reached::Connected;
    }
    if (errno == EAGAIN) {
        // A unix socket whose backlog is full: a blocking client would wait
        // here for as long as the server does not accept.
        return Reached::TimedOut;
    }
    if (errno != EINPROGRESS) {
        return Reached::Refused;
    }
    if (!waitFor(fd, POLLOUT, deadline)) {
        return Reached::TimedOut;
    }
    int error = 0;
    socklen_t size = sizeof(error);
    if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) != 0 || error != 0) {
        return Reached::Refused;
    }
    return Reached::Connected;
}

// Sends all of `data` before the deadline; false when it could not (no
// room until the deadline, or the other side hung up).
bool sendAll(int fd, std::string_view data, Clock::time_point deadline) {
    while (!data.empty()) {
        const ssize_t n = send(fd, data.data(), data.size(), MSG_NOSIGNAL);
        if (n > 0) {
            data.remove_prefix(static_cast<std::size_t>(n));
        } else if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
            if (!waitFor(fd, POLLOUT, deadline)) {
                return false;
            }
        } else {
            return false;
        }
    }
    return true;
}

// The opening of the handshake: the NUL byte and "AUTH EXTERNAL <uid in hex>".
std::string authExternal() {
    std::string hex;
    for (char c : std::to_string(getuid())) {
        char two[3];
        std::snprintf(two, sizeof(two), "%02x", static_cast<unsigned char>(c));
        hex += two;
    }
    return std::string(1, '\0') + "AUTH EXTERNAL " + hex + "\r\n";
}

// The opening of the handshake, then the first reply.
BusAnswer handshake(int fd, Clock::time_point deadline) {
    if (!sendAll(fd, authExternal(), deadline)) {
        // No room before the deadline: silent; hung up: a client fails at once.
        return remainingMs(deadline) == 0 ? BusAnswer::Silent : BusAnswer::Answers;
    }
    if (!waitFor(fd, POLLIN, deadline)) {
        return BusAnswer::Silent;
    }
    return BusAnswer::Answers;
}

// What is said over a connected socket, until the deadline.
using Conversation = std::function<BusAnswer(int fd, Clock::time_point deadline)>;

// The outcome of one socket address; nullopt when it accepted no connection.
std::optional<BusAnswer> probeSocket(int family, const sockaddr* to, socklen_t length, Clock::time_point deadline,
                                     const Conversation& talk) {
    Socket s(socket(family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (s.fd() < 0) {
        return std::nullopt;
    }
    switch (connectBefore(s.fd(), to, length, deadline)) {
    case Reached::Connected:
        return talk(s.fd(), deadline);
    case Reached::TimedOut:
        return BusAnswer::Silent;
    case Reached::Refused:
        break;
    }
    return std::nullopt;
}

std::optional<BusAnswer> probeUnix(const Address& address, Clock::time_point deadline, const Conversation& talk) {
    sockaddr_un to{};
    to.sun_family = AF_UNIX;
    std::string name;
    std::size_t offset = 0;
    if (const auto path = address.value("path")) {
        name = *path;
    } else if (const auto abstract = address.value("abstract")) {
        name = *abstract;
        offset = 1; // the abstract namespace: a leading NUL
    } else {
        return std::nullopt;
    }
    if (name.empty() || offset + name.size() > sizeof(to.sun_path)) {
        return std::nullopt;
    }
    std::memcpy(to.sun_path + offset, name.data(), name.size());
    const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset + name.size());
    return probeSocket(AF_UNIX, reinterpret_cast<const sockaddr*>(&to), length, deadline, talk);
}

std::optional<BusAnswer> probeTcp(const Address& address, Clock::time_point deadline, const Conversation& talk) {
    const auto port = address.value("port");
    if (!port) {
        return std::nullopt;
    }
    const std::string host = address.value("host").value_or("localhost");
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICSERV;
    const auto family = address.value("family");
    hints.ai_family = family == "ipv4" ? AF_INET : family == "ipv6" ? AF_INET6 : AF_UNSPEC;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), port->c_str(), &hints, &found) != 0) {
        return std::nullopt;
    }
    std::optional<BusAnswer> answer;
    for (const addrinfo* a = found; a != nullptr && !answer; a = a->ai_next) {
        answer = probeSocket(a->ai_family, a->ai_addr, a->ai_addrlen, deadline, talk);
    }
    freeaddrinfo(found);
    return answer;
}

// Tries the addresses in order with `talk`, until one accepts a connection.
BusAnswer talkToBus(std::string_view addresses, std::chrono::milliseconds timeout, const Conversation& talk) {
    const Clock::time_point deadline = Clock::now() + timeout;
    bool probed = false;
    for (const Address& address : parse(addresses)) {
        std::optional<BusAnswer> answer;
        if (address.transport == "unix") {
            probed = true;
            answer = probeUnix(address, deadline, talk);
        } else if (address.transport == "tcp") {
            probed = true;
            answer = probeTcp(address, deadline, talk);
        }
        if (answer) {
            return *answer;
        }
    }
    return probed ? BusAnswer::Unreachable : BusAnswer::NotProbed;
}

// ---- a method call: what the accessibility bus launcher says its bus is

// Appends `n` bytes of nought until `out` is a multiple of `alignment` long.
void pad(std::string& out, std::size_t alignment) {
    while (out.size() % alignment != 0) {
        out += '\0';
    }
}

void appendUint32(std::string& out, std::uint32_t value) {
    pad(out, 4);
    out.append(reinterpret_cast<const char*>(&value), 4);
}

// A header field: its code, the signature of its one value, the value.
void appendField(std::string& out, char code, char type, std::string_view value) {
    pad(out, 8);
    out += code;
    out += '\x01';
    out += type;
    out += '\0';
    appendUint32(out, static_cast<std::uint32_t>(value.size()));
    out.append(value);
    out += '\0';
}

// A method call without arguments, in this machine's byte order (x86 and
// the other little-endian machines: 'l').
// The header's flags: the bus starts no service to answer a call with this.
constexpr char kNoAutoStart = '\x02';

std::string methodCall(std::uint32_t serial, std::string_view path, std::string_view destination,
                       std::string_view interface, std::string_view member, char flags = '\0') {
    std::string fields;
    appendField(fields, 1, 'o', path);
    appendField(fields, 6, 's', destination);
    appendField(fields, 2, 's', interface);
    appendField(fields, 3, 's', member);
    std::string message{'l', '\x01', flags, '\x01'};
    appendUint32(message, 0); // no body
    appendUint32(message, serial);
    appendUint32(message, static_cast<std::uint32_t>(fields.size()));
    message += fields;
    pad(message, 8);
    return message;
}

std::uint32_t readUint32(std::string_view data, std::size_t at) {
    std::uint32_t value = 0;
    std::memcpy(&value, data.data() + at, 4);
    return value;
}

// The string that the reply to `serial` carries, once `data` holds it
// whole: nullopt while it does not; an empty string for an error or a
// reply of another form.
std::optional<std::string> replyString(std::string_view data, std::uint32_t serial) {
    std::size_t at = 0;
    while (data.size() - at >= 16) {
        const std::string_view m = data.substr(at);
        if (m[0] != 'l') {
            return std::string(); // a byte order this does not read
        }
        const std::uint32_t bodyLength = readUint32(m, 4);
        const std::uint32_t fieldsLength = readUint32(m, 12);
        std::size_t bodyAt = 16 + fieldsLength;
        bodyAt += (8 - bodyAt % 8) % 8;
        if (m.size() < bodyAt + bodyLength) {
            return std::nullopt;
        }
        // The REPLY_SERIAL field (code 5, a uint32).
        std::optional<std::uint32_t> replyTo;
        for (std::size_t f = 16; f + 8 <= 16 + fieldsLength;) {
            f += (8 - f % 8) % 8;
            const char code = m[f];
            const std::size_t signatureLength = static_cast<unsigned char>(m[f + 1]);
            const char type = m[f + 2];
            std::size_t value = f + 2 + signatureLength + 1;
            if (type == 'u' || type == 's' || type == 'o') {
                value += (4 - value % 4) % 4;
                if (code == 5 && type == 'u') {
                    replyTo = readUint32(m, value);
                }
                f = value + 4 + (type == 'u' ? 0 : readUint32(m, value) + 1);
            } else if (type == 'g') {
                f = value + 1 + static_cast<unsigned char>(m[value]) + 1;
            } else {
                break; // a field of a type this does not read: the reply serial came first anyway
            }
        }
        if (replyTo == serial) {
            const bool isReturn = m[1] == '\x02';
            if (!isReturn || bodyLength < 5) {
                return std::string();
            }
            const std::uint32_t length = readUint32(m, bodyAt);
            return bodyLength >= 4 + length ? std::string(m.substr(bodyAt + 4, length)) : std::string();
        }
        at += bodyAt + bodyLength;
    }
    return std::nullopt;
}

// Reads what comes until `done` says it is enough; false at the deadline
// or when the other side hangs up.
template <class Done> bool readUntil(int fd, std::string& data, Clock::time_point deadline, Done done) {
    while (!done(data)) {
        if (!waitFor(fd, POLLIN, deadline)) {
            return false;
        }
        char chunk[4096];
        const ssize_t n = recv(fd, chunk, sizeof(chunk), 0);
        if (n > 0) {
            data.append(chunk, static_cast<std::size_t>(n));
        } else if (n == 0 || (errno != EAGAIN && errno != EINTR)) {
            return false;
        }
    }
    return true;
}

} // namespace

BusAnswer probeBus(std::string_view addresses, std::chrono::milliseconds timeout) {
    return talkToBus(addresses, timeout, handshake);
}

BusAnswer askAccessibilityBus(std::string_view sessionAddresses, std::chrono::milliseconds timeout,
                              std::string& address) {
    address.clear();
    return talkToBus(sessionAddresses, timeout, [&address](int fd, Clock::time_point deadline) {
        std::string said;
        if (!sendAll(fd, authExternal(), deadline) ||
            !readUntil(fd, said, deadline, [](const std::string& d) { return d.find("\r\n") != std::string::npos; })) {
            return BusAnswer::Silent;
        }
        if (said.rfind("OK ", 0) != 0) {
            return BusAnswer::Answers; // refused: a client fails at once
        }
        const std::string calls =
            std::string("BEGIN\r\n") +
            methodCall(1, "/org/freedesktop/DBus", "org.freedesktop.DBus", "org.freedesktop.DBus", "Hello") +
            // Not where the launcher would have to be started for it: Qt's
            // bridge asks without waiting for the answer, and so the
            // window does not wait for the launcher either.
            methodCall(2, "/org/a11y/bus", "org.a11y.Bus", "org.a11y.Bus", "GetAddress", kNoAutoStart);
        std::string replies;
        std::optional<std::string> reply;
        if (!sendAll(fd, calls, deadline) || !readUntil(fd, replies, deadline, [&reply](const std::string& d) {
                return (reply = replyString(d, 2)).has_value();
            })) {
            return BusAnswer::Silent;
        }
        address = *reply;
        return BusAnswer::Answers;
    });
}

} // namespace desktop
