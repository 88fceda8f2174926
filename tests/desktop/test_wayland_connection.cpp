// The program's own Wayland connection: its first roundtrip against sockets
// that never answer, hang up or are not there, and against a real
// compositor (weston, headless), where the bell finds none to ring.
#include "desktop/core/CompositorBell.h"
#include "desktop/core/WaylandConnection.h"
#include "support/StubServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;
using desktop::WaylandConnection;
using Outcome = WaylandConnection::Outcome;
using testsupport::Server;
using testsupport::unixSocket;

using WaylandConnectionTest = testsupport::SocketFolderTest;

TEST_F(WaylandConnectionTest, TellsASilentCompositorFromOneThatHangsUpOrIsNotThere) {
    Server silent(Server::Kind::Silent, unixSocket(path("silent"), false));
    Server hangsUp(Server::Kind::HangsUp, unixSocket(path("hangs-up"), false));
    struct Case {
        const char* name;
        std::string socket;
        Outcome outcome;
    };
    const Case cases[] = {
        {"a compositor that never answers", path("silent"), Outcome::Silent},
        {"one that hangs up", path("hangs-up"), Outcome::Answers},
        {"no socket at the path", path("none"), Outcome::Absent},
    };
    for (const Case& c : cases) {
        // A short patience where silence is expected, a long one elsewhere.
        const auto patience = c.outcome == Outcome::Silent ? 300ms : 5000ms;
        const auto start = std::chrono::steady_clock::now();
        const WaylandConnection connection(c.socket, patience);
        EXPECT_EQ(connection.outcome(), c.outcome) << c.name;
        EXPECT_TRUE(connection.globals().empty()) << c.name;
        EXPECT_LT(std::chrono::steady_clock::now() - start, patience + 2s) << c.name << ": it outlasted its patience";
    }
}

TEST_F(WaylandConnectionTest, ARealCompositorAnswersWithItsGlobals) {
    const pid_t weston = fork();
    ASSERT_GE(weston, 0);
    if (weston == 0) {
        setenv("XDG_RUNTIME_DIR", dir.c_str(), 1);
        execlp("weston", "weston", "--backend=headless-backend.so", "--socket=wayland-probe", "--idle-time=0", nullptr);
        _exit(127);
    }
    const std::string socket = path("wayland-probe");
    for (int i = 0; i < 200 && !std::filesystem::exists(socket); ++i) {
        std::this_thread::sleep_for(50ms);
    }
    ASSERT_TRUE(std::filesystem::exists(socket)) << "weston made no socket";
    {
        const WaylandConnection connection(socket, 5s);
        EXPECT_EQ(connection.outcome(), Outcome::Answers);
        EXPECT_TRUE(connection.offers("wl_compositor"));
        EXPECT_TRUE(connection.offers("xdg_wm_base"));
        // Weston offers no bell: none is opened, and the learner hears why.
        setenv("XDG_RUNTIME_DIR", dir.c_str(), 1);
        setenv("WAYLAND_DISPLAY", "wayland-probe", 1);
        EXPECT_EQ(desktop::CompositorBell::open(5s), nullptr);
    }
    kill(weston, SIGTERM);
    int status = 0;
    waitpid(weston, &status, 0);
}

} // namespace
