/*
 * Checks that the client completes a TLS request when it is given the server's certificate as an
 * authority, and reports a connection error when it is not. Each test makes a throwaway
 * self-signed certificate, runs openssl as a child process on a local port, and fetches one page
 * through a retry loop, since a freshly forked child need not be listening yet. The server object
 * owns the child and the directory and clears both up at the end of the test.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "LocalHttpServer.h"
#include "engine/net/HttpClient.h"

using namespace engine;
using namespace std::chrono_literals;

namespace {

// An https server on 127.0.0.1: OpenSSL's test server with a certificate made for the test.
class LocalHttpsServer {
public:
    LocalHttpsServer() {
        std::string pattern = std::filesystem::temp_directory_path() / "tarnwick-tls-XXXXXX";
        // mkdtemp replaces the X's in place, so it needs a writable string.
        directory_ = mkdtemp(pattern.data());
        // -nodes leaves the key without a passphrase. The address goes in subjectAltName because
        // an IP address in a URL is matched against that, not the common name.
        std::string make =
            "openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=127.0.0.1"
            " -addext subjectAltName=IP:127.0.0.1 -keyout '" +
            Key() + "' -out '" + Certificate() + "' >/dev/null 2>&1";
        // On failure server_ stays -1, so Started() is false and the destructor only removes the
        // directory.
        if (std::system(make.c_str()) != 0) {
            return;
        }
        port_ = LocalHttpServer::ClosedPort();
        std::string accept = "127.0.0.1:" + std::to_string(port_);
        server_ = fork();
        if (server_ == 0) {
            execlp("openssl", "openssl", "s_server", "-quiet", "-www", "-accept", accept.c_str(),
                   "-cert", Certificate().c_str(), "-key", Key().c_str(), nullptr);
            // Reached only if exec fails; _exit skips the exit handlers and stdio buffers
            // inherited from the test process.
            _exit(127);
        }
    }
    ~LocalHttpsServer() {
        // Without this guard kill(-1) would signal every process this user may signal.
        if (server_ > 0) {
            kill(server_, SIGTERM);
            waitpid(server_, nullptr, 0);
        }
        std::filesystem::remove_all(directory_);
    }

    bool Started() const { return server_ > 0; }
    std::string Certificate() const { return directory_ / "cert.pem"; }
    std::string Url() const { return "https://127.0.0.1:" + std::to_string(port_) + "/"; }

private:
    std::string Key() const { return directory_ / "key.pem"; }

    std::filesystem::path directory_;
    int port_ = 0;
    pid_t server_ = -1;
};

// Polls a request to its end; the server may take a moment to start listening, so a refused
// connection is tried again.
std::shared_ptr<HttpRequest> Fetch(HttpClient& client, const std::string& url) {
    auto until = std::chrono::steady_clock::now() + 10s;
    while (true) {
        std::shared_ptr<HttpRequest> request = client.Get(url);
        while (!request->IsDone()) {
            client.Poll();
            std::this_thread::sleep_for(1ms);
        }
        // Other failures, such as a rejected certificate, are results the tests want to see, so
        // only a failed connect is retried.
        bool refused = request->Result() == HttpResult::ConnectionError &&
                       request->StatusCode() == 0 &&
                       request->Error().find("connect") != std::string::npos;
        if (!refused || std::chrono::steady_clock::now() > until) {
            return request;
        }
        std::this_thread::sleep_for(50ms);
    }
}

TEST(HttpsTest, FetchesOverTlsFromATrustedServer) {
    LocalHttpsServer server;
    ASSERT_TRUE(server.Started()) << "openssl could not make a certificate";
    HttpClient client;
    client.SetCertificateAuthorityFile(server.Certificate());
    auto request = Fetch(client, server.Url());
    EXPECT_EQ(request->Result(), HttpResult::Success) << request->Error();
    EXPECT_EQ(request->StatusCode(), 200);
    EXPECT_FALSE(request->Text().empty());
}

TEST(HttpsTest, AnUntrustedCertificateIsAConnectionError) {
    LocalHttpsServer server;
    ASSERT_TRUE(server.Started()) << "openssl could not make a certificate";
    HttpClient client;
    auto request = Fetch(client, server.Url());
    EXPECT_EQ(request->Result(), HttpResult::ConnectionError);
    EXPECT_TRUE(request->Text().empty());
}

}  // namespace
