/*
 * Runs GET requests as libcurl transfers on one multi handle. Get ties an easy handle to a shared
 * HttpRequest in a Transfer. Each Poll cancels abandoned transfers and lets curl advance the rest,
 * during which Receive collects the body; finished ones go to Complete, which sets the outcome,
 * and then to Remove, which frees them. The request itself lives on for as long as the caller
 * holds it.
 */
#include "engine/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

CURLM* Multi(void* multi) {
    return static_cast<CURLM*>(multi);
}

// A write error counts as a data error only when Receive caused it by refusing bytes.
// CURLE_FILESIZE_EXCEEDED comes from curl's own size limit, without tooLarge being set.
bool IsDataError(CURLcode code, bool tooLarge) {
    return code == CURLE_FILESIZE_EXCEEDED || code == CURLE_BAD_CONTENT_ENCODING ||
           (code == CURLE_WRITE_ERROR && tooLarge);
}

}  // namespace

// One transfer in flight: the curl handle and the request it fills.
struct HttpClient::Transfer {
    CURL* easy = nullptr;
    std::shared_ptr<HttpRequest> request;
    bool tooLarge = false;
};

const HttpRequest& HttpClient::RequestOf(const Transfer& transfer) {
    return *transfer.request;
}

HttpClient::HttpClient() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    multi_ = curl_multi_init();
    if (!multi_) {
        LogError("http: cannot start the HTTP client; every request will fail");
    }
    current_ = this;
}

HttpClient::~HttpClient() {
    // Easy handles leave the multi handle and are cleaned up before it is, the order libcurl asks
    // for. Callers may still hold the requests, so unfinished ones get a final result here.
    for (const std::unique_ptr<Transfer>& transfer : transfers_) {
        curl_multi_remove_handle(Multi(multi_), transfer->easy);
        curl_easy_cleanup(transfer->easy);
        if (!transfer->request->IsDone()) {
            transfer->request->Finish(HttpResult::ConnectionError, "the HTTP client shut down");
        }
    }
    transfers_.clear();
    curl_multi_cleanup(Multi(multi_));
    curl_global_cleanup();
    // A client created later may have taken over as current; it must stay so.
    if (current_ == this) {
        current_ = nullptr;
    }
}

std::shared_ptr<HttpRequest> HttpClient::Get(const std::string& url) {
    // Without a multi handle no easy handle is made, so the one check below covers both failures.
    CURL* easy = multi_ ? curl_easy_init() : nullptr;
    if (!easy) {
        return HttpRequest::Failed("the HTTP client is not running");
    }
    auto request = std::make_shared<HttpRequest>();
    auto transfer = std::make_unique<Transfer>();
    transfer->easy = easy;
    transfer->request = request;
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, kConnectTimeoutMs);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, kStallSeconds);
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(kMaxReplyBytes));
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &HttpClient::Receive);
    // Receive gets the Transfer through WRITEDATA, Poll through PRIVATE. The pointer stays valid
    // when the unique_ptr moves into transfers_, since the Transfer itself does not move.
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
    if (!certificateAuthorityFile_.empty()) {
        curl_easy_setopt(easy, CURLOPT_CAINFO, certificateAuthorityFile_.c_str());
    }
    // A transfer that cannot be added never enters transfers_, so its handle is freed here and the
    // caller gets a request that is already done.
    if (curl_multi_add_handle(Multi(multi_), easy) != CURLM_OK) {
        curl_easy_cleanup(easy);
        request->Finish(HttpResult::ConnectionError, "cannot start the transfer");
        return request;
    }
    transfers_.push_back(std::move(transfer));
    return request;
}

std::size_t HttpClient::Receive(char* data, std::size_t size, std::size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    std::string& text = transfer.request->text_;
    std::size_t bytes = size * count;
    // The text never grows past the limit, so the subtraction cannot wrap. With 1048000 of 1048576
    // bytes held, a block of 576 still fits and one of 577 ends the transfer.
    if (bytes > kMaxReplyBytes - text.size()) {
        transfer.tooLarge = true;
        return 0;  // ends the transfer with CURLE_WRITE_ERROR
    }
    text.append(data, bytes);
    return bytes;
}

void HttpClient::BeginFrame() {
    // Returns early when there is network activity; in ordinary frames this wait is skipped.
    if (multi_ && Engine::Exists() && Engine::Get().Quitting() && FinishingBeforeQuit()) {
        curl_multi_poll(Multi(multi_), nullptr, 0, kQuitWaitMs, nullptr);
    }
    Poll();
}

void HttpClient::Poll() {
    if (!multi_) {
        return;
    }
    // Goes first, so that no work is spent on transfers nobody wants and Receive adds nothing to
    // their cleared text.
    CancelAbandoned();
    if (transfers_.empty()) {
        return;
    }
    int running = 0;
    curl_multi_perform(Multi(multi_), &running);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(Multi(multi_), &queued)) {
        if (message->msg != CURLMSG_DONE) {
            continue;
        }
        Transfer* transfer = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
        CURLcode code = message->data.result;  // read before the handle goes
        // Complete must come before Remove: it reads the status from the easy handle, which Remove
        // frees along with the Transfer.
        Complete(*transfer, code);
        Remove(*transfer);
    }
}

void HttpClient::Complete(Transfer& transfer, int result) {
    HttpRequest& request = *transfer.request;
    if (request.IsDone()) {
        return;  // abandoned meanwhile: the late reply is dropped
    }
    auto code = static_cast<CURLcode>(result);
    long status = 0;
    curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
    request.statusCode_ = status;
    // Curl reports CURLE_OK for error pages too, so a 404 is told apart by its status and keeps
    // its body as the text.
    if (code == CURLE_OK && status >= 400) {
        request.Finish(HttpResult::ProtocolError, "HTTP status " + std::to_string(status));
    } else if (code == CURLE_OK) {
        request.Finish(HttpResult::Success, "");
    } else if (IsDataError(code, transfer.tooLarge)) {
        request.Finish(HttpResult::DataError,
                       transfer.tooLarge ? "the reply is too large" : curl_easy_strerror(code));
    } else {
        request.Finish(HttpResult::ConnectionError, curl_easy_strerror(code));
    }
}

void HttpClient::Remove(Transfer& transfer) {
    curl_multi_remove_handle(Multi(multi_), transfer.easy);
    curl_easy_cleanup(transfer.easy);
    // Erasing destroys the Transfer, so the caller's reference dangles from here on.
    std::erase_if(transfers_,
                  [&](const std::unique_ptr<Transfer>& t) { return t.get() == &transfer; });
}

}  // namespace engine
