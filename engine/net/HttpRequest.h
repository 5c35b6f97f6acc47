#pragma once

#include <memory>
#include <string>

namespace engine {

enum class HttpResult {
    InProgress,
    Success,
    ConnectionError,  // no reply: refused, timed out, bad redirect, TLS failure, abandoned
    ProtocolError,    // the server answered with HTTP status 400 or above
    DataError,        // the reply could not be taken: larger than the limit, bad encoding
};

// One GET request, shared between the caller and the HTTP client. The client fills it in from
// its poll at the start of a frame, on the main thread; the caller reads it whenever it likes.
class HttpRequest {
public:
    // A request that has already ended as a connection error, for `reason`.
    static std::shared_ptr<HttpRequest> Failed(std::string reason);

    bool IsDone() const { return result_ != HttpResult::InProgress; }
    HttpResult Result() const { return result_; }
    // The reply's HTTP status; 0 when no reply came.
    long StatusCode() const { return statusCode_; }
    // The reply body: on success, and on a protocol error (the server's error page).
    const std::string& Text() const { return text_; }
    // A short reason for a failure, for logs; never holds the address.
    const std::string& Error() const { return error_; }

    // The caller stops caring: the request ends at once as a connection error ("abandoned") and
    // the client cancels the transfer at its next poll. A reply that comes later is dropped.
    void Abandon();
    bool IsAbandoned() const { return abandoned_; }

    // The request matters for what it does on the server (a post whose reply nobody reads):
    // when the program quits while it is under way, the client keeps the loop running until it
    // has finished, for at most Engine::kQuitGraceSeconds.
    void FinishBeforeQuit() { finishBeforeQuit_ = true; }
    bool FinishesBeforeQuit() const { return finishBeforeQuit_; }

private:
    friend class HttpClient;
    void Finish(HttpResult result, std::string error);

    HttpResult result_ = HttpResult::InProgress;
    long statusCode_ = 0;
    std::string text_;
    std::string error_;
    bool abandoned_ = false;
    bool finishBeforeQuit_ = false;
};

}  // namespace engine
