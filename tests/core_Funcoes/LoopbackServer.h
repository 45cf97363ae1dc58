#pragma once
// A small loopback server for the network tests: it listens on 127.0.0.1 at a free port and
// hands each accepted connection to a handler on its own thread. Every wait is bounded.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>

inline int ListenLoopback(int& port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return -1;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    socklen_t len = sizeof addr;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd, 4) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
        ::close(fd);
        return -1;
    }
    port = ntohs(addr.sin_port);
    return fd;
}

// Accepts one connection within timeoutMs; -1 when none came.
inline int AcceptWithin(int listenFd, int timeoutMs)
{
    pollfd p{listenFd, POLLIN, 0};
    if (::poll(&p, 1, timeoutMs) <= 0) return -1;
    return ::accept(listenFd, nullptr, nullptr);
}

// One line ending in CRLF (without it); false on time-out or a closed peer.
inline bool ReadLine(int fd, std::string& line, int timeoutMs = 10000)
{
    line.clear();
    for (;;) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, timeoutMs) <= 0) return false;
        char c;
        if (::recv(fd, &c, 1, 0) != 1) return false;
        if (c == '\n') {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            return true;
        }
        line += c;
    }
}

inline void SendAll(int fd, const std::string& data)
{
    size_t sent = 0;
    while (sent < data.size()) {
        const ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return;
        sent += size_t(n);
    }
}

class LoopbackServer {
public:
    using Handler = std::function<void(int fd)>;
    LoopbackServer(Handler handler, int connections = 1) : handler_(std::move(handler))
    {
        fd_ = ListenLoopback(port_);
        if (fd_ < 0) return;
        thread_ = std::thread([this, connections] {
            for (int i = 0; i < connections && !stop_; ++i) {
                const int client = AcceptWithin(fd_, 15000);
                if (client < 0) break;
                handler_(client);
                ::close(client);
            }
        });
    }
    ~LoopbackServer()
    {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        if (fd_ >= 0) ::close(fd_);
    }
    bool Ok() const { return fd_ >= 0; }
    int Port() const { return port_; }

private:
    Handler handler_;
    int fd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};
