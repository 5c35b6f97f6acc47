/*
 * Serves replies from threads: one accepts connections, and each connection gets a worker that
 * reads the request head, records the path, asks the route, waits out the delay, replies and
 * closes. mutex_ guards the paths and the worker list, while stopping_ and sent_ are atomics. The
 * route is called outside the lock, so calls may run at the same time on several workers.
 */
#include "LocalHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace {

int ListenOnLoopback(int& port) {
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel choose; getsockname reads the choice back once the socket is bound.
    address.sin_port = 0;
    if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(fd, 64) != 0) {
        throw std::runtime_error("cannot listen on 127.0.0.1");
    }
    socklen_t length = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
    return fd;
}

void SendAll(int connection, const std::string& bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        // MSG_NOSIGNAL makes a closed peer an error return instead of a SIGPIPE, which would end
        // the test process. send may take only part of the bytes, so the loop goes on from `sent`.
        ssize_t n = send(connection, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) {
            return;  // the client went away
        }
        sent += static_cast<std::size_t>(n);
    }
}

}  // namespace

LocalHttpServer::LocalHttpServer(Route route) : route_(std::move(route)) {
    listener_ = ListenOnLoopback(port_);
    acceptor_ = std::thread([this] { AcceptLoop(); });
}

LocalHttpServer::~LocalHttpServer() {
    // The flag goes first, so that when shutdown makes accept4 fail the acceptor leaves its loop.
    // The listener is closed after the join, and workers_ needs no lock by then, since only the
    // acceptor adds to it.
    stopping_ = true;
    shutdown(listener_, SHUT_RDWR);
    acceptor_.join();
    close(listener_);
    for (std::thread& worker : workers_) {
        worker.join();
    }
}

std::string LocalHttpServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::vector<std::string> LocalHttpServer::Paths() const {
    std::lock_guard lock(mutex_);
    return paths_;
}

int LocalHttpServer::ClosedPort() {
    int port = 0;
    close(ListenOnLoopback(port));
    return port;
}

void LocalHttpServer::AcceptLoop() {
    while (!stopping_) {
        int connection = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0) {
            continue;
        }
        std::lock_guard lock(mutex_);
        workers_.emplace_back([this, connection] { Serve(connection); });
    }
}

void LocalHttpServer::Serve(int connection) {
    std::string request;
    char buffer[4096];
    while (request.find("\r\n\r\n") == std::string::npos) {
        ssize_t n = recv(connection, buffer, sizeof buffer, 0);
        if (n <= 0) {
            close(connection);
            return;
        }
        request.append(buffer, static_cast<std::size_t>(n));
    }
    // "GET /path HTTP/1.1"
    std::size_t start = request.find(' ') + 1;
    // For "GET /a HTTP/1.1" start is 4 and the next space is at 6, so the path is "/a".
    std::string path = request.substr(start, request.find(' ', start) - start);
    {
        std::lock_guard lock(mutex_);
        paths_.push_back(path);
    }
    Reply reply = route_(path);
    auto wakeAt = std::chrono::steady_clock::now() + reply.delay;
    // Sleeping in 5 ms slices lets the destructor cut a long delay short; the reply is still sent.
    while (!stopping_ && std::chrono::steady_clock::now() < wakeAt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    SendReply(connection, reply);
    close(connection);
}

void LocalHttpServer::SendReply(int connection, const Reply& reply) {
    std::string head = "HTTP/1.1 " + std::to_string(reply.status) + " Status\r\n";
    head += "Connection: close\r\nContent-Type: text/plain\r\n";
    if (reply.sendLength) {
        head += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n";
    }
    for (const std::string& header : reply.headers) {
        head += header + "\r\n";
    }
    SendAll(connection, head + "\r\n");
    SendAll(connection, reply.body);
    ++sent_;
}
