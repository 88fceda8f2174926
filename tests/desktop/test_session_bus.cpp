// Whether a session bus answers: the probe against sockets that never
// answer, refuse, hang up or are not there, a real dbus-daemon, and lists
// of addresses tried in order.
#include "desktop/core/SessionBusProbe.h"
#include "support/StubServer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstddef>
#include <cstring>
#include <string>
#include <thread>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;
using desktop::BusAnswer;
using testsupport::Server;
using testsupport::unixSocket;

// A TCP socket on a free port of the loopback address; `port` gets it.
int tcpSocket(int& port) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    EXPECT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    socklen_t length = sizeof(address);
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
    return fd;
}

using SessionBusProbe = testsupport::SocketFolderTest;

TEST_F(SessionBusProbe, TellsASilentBusFromOneThatAnswersOrIsNotThere) {
    Server silent(Server::Kind::Silent, unixSocket(path("silent"), false));
    Server refuses(Server::Kind::Refuses, unixSocket(path("refuses"), false));
    Server hangsUp(Server::Kind::HangsUp, unixSocket(path("hangs-up"), false));
    const std::string abstractName = "busprobe-" + std::to_string(getpid());
    Server abstractSilent(Server::Kind::Silent, unixSocket(abstractName, true));
    int port = 0;
    Server tcpSilent(Server::Kind::Silent, tcpSocket(port));
    // The path with its slashes escaped, as D-Bus allows.
    std::string escaped;
    for (char c : path("silent")) {
        escaped += c == '/' ? std::string("%2f") : std::string(1, c);
    }

    struct Case {
        const char* name;
        std::string address;
        BusAnswer answer;
    };
    const Case cases[] = {
        {"a bus that never answers", "unix:path=" + path("silent"), BusAnswer::Silent},
        {"one with a guid", "unix:path=" + path("silent") + ",guid=0123456789abcdef", BusAnswer::Silent},
        {"an escaped path", "unix:path=" + escaped, BusAnswer::Silent},
        {"an abstract socket", "unix:abstract=" + abstractName, BusAnswer::Silent},
        {"tcp", "tcp:host=127.0.0.1,port=" + std::to_string(port) + ",family=ipv4", BusAnswer::Silent},
        {"a bus that refuses the handshake", "unix:path=" + path("refuses"), BusAnswer::Answers},
        {"a bus that hangs up", "unix:path=" + path("hangs-up"), BusAnswer::Answers},
        {"no socket at the path", "unix:path=" + path("none"), BusAnswer::Unreachable},
        {"a missing address before a silent one", "unix:path=" + path("none") + ";unix:path=" + path("silent"),
         BusAnswer::Silent},
        {"the first that accepts decides", "unix:path=" + path("refuses") + ";unix:path=" + path("silent"),
         BusAnswer::Answers},
        {"a transport the probe does not know", "autolaunch:", BusAnswer::NotProbed},
        {"not an address", "garbage", BusAnswer::NotProbed},
    };
    for (const Case& c : cases) {
        // A short deadline where silence is expected; a long one where an
        // answer is, so that a loaded machine cannot make it look silent.
        const auto deadline = c.answer == BusAnswer::Silent ? 300ms : 5000ms;
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(desktop::probeBus(c.address, deadline), c.answer) << c.name << ": " << c.address;
        EXPECT_LT(std::chrono::steady_clock::now() - start, deadline + 2s) << c.name << ": the probe outlasted it";
    }
}

TEST_F(SessionBusProbe, KnowsWhenLibdbusWouldLaunchABusToFindOne) {
    // Runtime folders: one with the user's bus socket, one with a file of
    // that name, one with nothing.
    const std::string withSocket = path("with-socket");
    const std::string withFile = path("with-file");
    const std::string empty = path("empty");
    for (const std::string& folder : {withSocket, withFile, empty}) {
        ASSERT_EQ(mkdir(folder.c_str(), 0700), 0) << folder;
    }
    const int bus = unixSocket(withSocket + "/bus", false);
    const int file = open((withFile + "/bus").c_str(), O_CREAT | O_WRONLY, 0600);
    ASSERT_GE(file, 0);
    close(file);

    struct Case {
        const char* name;
        const char* address;
        const char* runtimeDir;
        bool launches;
    };
    const Case cases[] = {
        {"an address named", "unix:path=/nowhere", empty.c_str(), false},
        {"the user's bus socket in the runtime folder", nullptr, withSocket.c_str(), false},
        {"an empty address and the socket", "", withSocket.c_str(), false},
        {"no socket in the runtime folder", nullptr, empty.c_str(), true},
        {"a file, not a socket, in its place", nullptr, withFile.c_str(), true},
        {"no runtime folder named", nullptr, nullptr, true},
        {"a runtime folder that is not there", nullptr, "/nonexistent-runtime-folder", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(desktop::sessionBusOnlyByLaunching(c.address, c.runtimeDir), c.launches) << c.name;
    }
    close(bus);
}

TEST(SessionBusProbeOnARealBus, ADbusDaemonAnswersAndStartsNoLauncher) {
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    const pid_t daemon = fork();
    ASSERT_GE(daemon, 0);
    if (daemon == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        execlp("dbus-daemon", "dbus-daemon", "--session", "--nofork", "--nopidfile", "--print-address=1", nullptr);
        _exit(127);
    }
    close(out[1]);
    std::string address;
    char c = 0;
    while (read(out[0], &c, 1) == 1 && c != '\n') {
        address += c;
    }
    close(out[0]);
    EXPECT_FALSE(address.empty()) << "dbus-daemon printed no address";
    if (!address.empty()) {
        EXPECT_EQ(desktop::probeBus(address, 5s), BusAnswer::Answers) << address;
        // Its accessibility launcher can be started (the system's service
        // file) but is not running: asked, the bus answers at once that
        // nobody has the name, and starts nothing (a started launcher would
        // have handed out an address).
        std::string accessibility = "unasked";
        EXPECT_EQ(desktop::askAccessibilityBus(address, 5s, accessibility), BusAnswer::Answers);
        EXPECT_EQ(accessibility, "");
    }
    kill(daemon, SIGTERM);
    int status = 0;
    waitpid(daemon, &status, 0);
}

} // namespace
