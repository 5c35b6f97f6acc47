#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/net/HttpRequest.h"

namespace engine {

// GET requests over http and https, driven by libcurl's multi interface: the client polls its
// transfers once per frame from BeginFrame on the main thread and never starts a thread.
//
//     std::shared_ptr<HttpRequest> request = HttpGet("https://example.org/lb/code/pipe");
//     ... in later frames: if (request->IsDone() && request->Result() == HttpResult::Success)
//
// Replies are untrusted input: a reply over kMaxReplyBytes ends as a data error; redirects are
// followed only to http or https and at most kMaxRedirects times (more is a connection error);
// connecting gives up after kConnectTimeoutMs, and a transfer that stalls (under one byte a
// second for kStallSeconds) is dropped. Addresses are never logged: a secret code may travel in
// the path.
//
// Tests and headless runs use the same client against a local server on 127.0.0.1.
class HttpClient : public EngineSystem {
public:
    static constexpr std::size_t kMaxReplyBytes = 1024 * 1024;
    static constexpr long kMaxRedirects = 3;
    static constexpr long kConnectTimeoutMs = 10000;
    static constexpr long kStallSeconds = 30;

    // The new client becomes the current one until it is destroyed.
    HttpClient();
    // Ends every unfinished request as a connection error.
    ~HttpClient() override;
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // The client in force, or nullptr when none runs.
    static HttpClient* Current();

    // Trusts the certificates in this PEM file instead of the system's for https requests made
    // from now on (a local test server with a certificate of its own); empty restores the
    // system's. Certificates are always checked.
    void SetCertificateAuthorityFile(std::string path) {
        certificateAuthorityFile_ = std::move(path);
    }

    // Starts a GET of `url` (http or https); the transfer begins at the next poll.
    std::shared_ptr<HttpRequest> Get(const std::string& url);

    // While the program quits with a request to finish first, a frame's poll waits up to this
    // long for the network, so that the quit's grace is real waiting even in a headless loop
    // that runs its frames as fast as it can.
    static constexpr int kQuitWaitMs = 16;

    // Advances every transfer without blocking and finishes those that completed.
    void Poll();
    void BeginFrame() override;
    // A request marked HttpRequest::FinishBeforeQuit is still under way.
    bool FinishingBeforeQuit() const override;

    // Transfers not yet finished or cancelled.
    std::size_t ActiveCount() const { return transfers_.size(); }

private:
    // One transfer under way; each platform's HttpClient.cpp defines it.
    struct Transfer;
    // The request a transfer serves (defined beside Transfer).
    static const HttpRequest& RequestOf(const Transfer& transfer);
    static std::size_t Receive(char* data, std::size_t size, std::size_t count, void* transfer);
    void Complete(Transfer& transfer, int code);
    void Remove(Transfer& transfer);
    void CancelAbandoned();

    void* multi_ = nullptr;  // CURLM*, kept out of this header so users need no curl header
    std::vector<std::unique_ptr<Transfer>> transfers_;
    std::string certificateAuthorityFile_;

    static HttpClient* current_;
};

// A GET through the current client; without one, a request that has already failed.
std::shared_ptr<HttpRequest> HttpGet(const std::string& url);

}  // namespace engine
