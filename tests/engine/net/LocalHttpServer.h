#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A small HTTP/1.1 server on 127.0.0.1 and a free port, for the client's tests. Each
// connection gets one reply from the route function and is closed; replies may be delayed, may
// leave out their length, or be skipped (the connection just closes).
class LocalHttpServer {
public:
    struct Reply {
        int status = 200;
        std::string body;
        std::vector<std::string> headers;  // extra header lines, e.g. "Location: /next"
        std::chrono::milliseconds delay{0};
        bool sendLength = true;  // false: the body ends when the connection closes
    };
    using Route = std::function<Reply(const std::string& path)>;

    explicit LocalHttpServer(Route route);
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    int Port() const { return port_; }
    // "http://127.0.0.1:PORT" + path
    std::string Url(const std::string& path) const;
    // Replies fully sent so far, and the paths asked for (in order of arrival).
    int RepliesSent() const { return sent_; }
    std::vector<std::string> Paths() const;

    // A port on 127.0.0.1 that nothing listens on.
    static int ClosedPort();

private:
    void AcceptLoop();
    void Serve(int connection);
    void SendReply(int connection, const Reply& reply);

    Route route_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<int> sent_{0};
    mutable std::mutex mutex_;
    std::vector<std::string> paths_;
    std::vector<std::thread> workers_;
    std::thread acceptor_;
};
