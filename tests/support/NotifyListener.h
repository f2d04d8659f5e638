/*
 * Binds a Unix datagram socket in /tmp, points NOTIFY_SOCKET at it and records on a reader thread
 * what arrives, so that a test can ask for the messages or count them by text and time. A mutex
 * guards the list that the thread and the test share. The listener must exist before the code
 * under test looks up the variable.
 */
#pragma once

#include <QtGlobal>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace roadkiosk::testing {

// Where the service manager's socket would be: every message with the time it arrived.
class NotifyListener {
public:
    NotifyListener()
    {
        path_ = "/tmp/roadkiosk-notify-" + std::to_string(::getpid());
        socket_ = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path_.c_str(), sizeof(address.sun_path) - 1);
        ::unlink(path_.c_str());
        bound_ = ::bind(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
        // The receive gives up after 20 ms, so the loop sees stop_ soon after it is set; a receive
        // without a timeout could leave the destructor waiting in join when no message comes.
        timeval wait{0, 20'000};
        ::setsockopt(socket_, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof(wait));
        qputenv("NOTIFY_SOCKET", path_.c_str());
        reader_ = std::thread([this] {
            char buffer[512];
            while (!stop_) {
                const ssize_t size = ::recv(socket_, buffer, sizeof(buffer), 0);
                if (size > 0) {
                    const std::lock_guard lock(mutex_);
                    messages_.push_back({std::chrono::steady_clock::now(), std::string(buffer, static_cast<std::size_t>(size))});
                }
            }
        });
    }
    ~NotifyListener()
    {
        stop_ = true;
        reader_.join();
        ::close(socket_);
        ::unlink(path_.c_str());
        qunsetenv("NOTIFY_SOCKET");
        qunsetenv("WATCHDOG_USEC");
    }
    bool bound() const { return bound_; }

    struct Message {
        std::chrono::steady_clock::time_point at;
        std::string text;
    };
    std::vector<Message> messages()
    {
        const std::lock_guard lock(mutex_);
        return messages_;
    }
    int count(const std::string& text, std::chrono::steady_clock::time_point from = {},
              std::chrono::steady_clock::time_point to = std::chrono::steady_clock::time_point::max())
    {
        int n = 0;
        // Both bounds are exclusive and the text must match in full: from 5 s to 10 s, a message
        // at exactly 5 s is not counted.
        for (const Message& m : messages())
            n += m.text == text && m.at > from && m.at < to ? 1 : 0;
        return n;
    }

private:
    std::string path_;
    int socket_ = -1;
    bool bound_ = false;
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::vector<Message> messages_;
    std::thread reader_;
};

} // namespace roadkiosk::testing
