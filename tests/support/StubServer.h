// StubServer: server sockets that stand in for a desktop service that is
// stuck, refuses or hangs up, for the probes' tests. Plain C++ and POSIX.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace testsupport {

// A server socket. Silent ones only listen: connections wait in the backlog
// and are never answered, as with a bus that is stuck. The others accept on
// a thread of their own and reply to the first line, or hang up at once.
class Server {
public:
    enum class Kind { Silent, Refuses, HangsUp };

    Server(Kind kind, int fd) : fd_(fd) {
        EXPECT_EQ(listen(fd_, 16), 0);
        if (kind != Kind::Silent) {
            thread_ = std::thread([this, kind] { serve(kind); });
        }
    }
    ~Server() {
        stop_ = true;
        if (thread_.joinable()) {
            thread_.join();
        }
        close(fd_);
    }
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

private:
    void serve(Kind kind) {
        while (!stop_) {
            pollfd p{fd_, POLLIN, 0};
            if (poll(&p, 1, 20) <= 0) {
                continue;
            }
            const int client = accept(fd_, nullptr, nullptr);
            if (client < 0) {
                continue;
            }
            if (kind == Kind::Refuses) {
                char line[256];
                if (read(client, line, sizeof(line)) > 0) {
                    const char reply[] = "REJECTED EXTERNAL\r\n";
                    (void)!write(client, reply, sizeof(reply) - 1);
                }
            }
            close(client);
        }
    }

    int fd_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// A unix socket bound at `name` (in the abstract namespace with `abstract`).
inline int unixSocket(const std::string& name, bool abstract) {
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::size_t offset = abstract ? 1 : 0;
    std::memcpy(address.sun_path + offset, name.data(), name.size());
    const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset + name.size());
    EXPECT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), length), 0) << name;
    return fd;
}

// A fixture with a fresh folder of its own for the stand-ins' sockets,
// removed with what is in it after the test.
class SocketFolderTest : public testing::Test {
protected:
    void SetUp() override {
        std::string folder = (std::filesystem::temp_directory_path() / "probe-XXXXXX").string();
        ASSERT_NE(mkdtemp(folder.data()), nullptr);
        dir = folder;
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string path(const char* name) const { return dir + "/" + name; }

    std::string dir;
};

} // namespace testsupport
