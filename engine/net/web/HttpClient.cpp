#include "engine/net/HttpClient.h"

#include <emscripten/fetch.h>

#include <algorithm>
#include <cstring>

#include "engine/core/Log.h"

namespace engine {

// The browser's HttpClient: each GET is one fetch of the page (emscripten's fetch API). The
// browser calls back between frames; the client keeps what it heard and finishes the request
// at its next poll, as the desktop client does. The browser follows redirects itself (its own
// limit, http and https only) and gives no separate connect and stall timeouts: the whole
// transfer is given kConnectTimeoutMs plus kStallSeconds. Replies over kMaxReplyBytes are cut
// off as they arrive.

namespace {

enum class Heard { Nothing, Reply, Failure, TooLarge };

// What the browser's callbacks said about one transfer, kept for the next poll.
struct FetchState {
    Heard heard = Heard::Nothing;
    long status = 0;
    std::string body;
};

FetchState& StateOf(emscripten_fetch_t* fetch) {
    return *static_cast<FetchState*>(fetch->userData);
}

void Keep(emscripten_fetch_t* fetch, Heard heard) {
    FetchState& transfer = StateOf(fetch);
    if (transfer.heard != Heard::Nothing) {
        return;
    }
    transfer.heard = heard;
    transfer.status = fetch->status;
    if (fetch->data != nullptr && fetch->numBytes > 0) {
        transfer.body.assign(fetch->data, static_cast<std::size_t>(fetch->numBytes));
    }
}

void OnSuccess(emscripten_fetch_t* fetch) {
    Keep(fetch, fetch->numBytes > static_cast<uint64_t>(HttpClient::kMaxReplyBytes)
                    ? Heard::TooLarge
                    : Heard::Reply);
}

// A status of 400 or more also comes here, with the server's page.
void OnError(emscripten_fetch_t* fetch) {
    Keep(fetch, fetch->status >= 400 ? Heard::Reply : Heard::Failure);
}

void OnProgress(emscripten_fetch_t* fetch) {
    const uint64_t bytes = std::max(fetch->totalBytes, fetch->dataOffset + fetch->numBytes);
    if (bytes > HttpClient::kMaxReplyBytes && StateOf(fetch).heard == Heard::Nothing) {
        StateOf(fetch).heard = Heard::TooLarge;
    }
}

}  // namespace

struct HttpClient::Transfer : FetchState {
    emscripten_fetch_t* fetch = nullptr;
    std::shared_ptr<HttpRequest> request;
};

const HttpRequest& HttpClient::RequestOf(const Transfer& transfer) {
    return *transfer.request;
}

HttpClient::HttpClient() {
    current_ = this;
}

HttpClient::~HttpClient() {
    for (const std::unique_ptr<Transfer>& transfer : transfers_) {
        emscripten_fetch_close(transfer->fetch);
        if (!transfer->request->IsDone()) {
            transfer->request->Finish(HttpResult::ConnectionError, "the HTTP client shut down");
        }
    }
    transfers_.clear();
    if (current_ == this) {
        current_ = nullptr;
    }
}

std::shared_ptr<HttpRequest> HttpClient::Get(const std::string& url) {
    if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) {
        return HttpRequest::Failed("only http and https addresses are fetched");
    }
    auto request = std::make_shared<HttpRequest>();
    auto transfer = std::make_unique<Transfer>();
    transfer->request = request;
    emscripten_fetch_attr_t attributes;
    emscripten_fetch_attr_init(&attributes);
    std::strcpy(attributes.requestMethod, "GET");
    attributes.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attributes.timeoutMSecs = static_cast<uint32_t>(kConnectTimeoutMs + kStallSeconds * 1000);
    attributes.onsuccess = &OnSuccess;
    attributes.onerror = &OnError;
    attributes.onprogress = &OnProgress;
    attributes.userData = static_cast<FetchState*>(transfer.get());
    transfer->fetch = emscripten_fetch(&attributes, url.c_str());
    if (!transfer->fetch) {
        request->Finish(HttpResult::ConnectionError, "cannot start the transfer");
        return request;
    }
    transfers_.push_back(std::move(transfer));
    return request;
}

// The browser delivers replies between frames, so a quit's grace frames wait without blocking.
void HttpClient::BeginFrame() {
    Poll();
}

void HttpClient::Poll() {
    CancelAbandoned();
    std::vector<Transfer*> heard;
    for (const std::unique_ptr<Transfer>& transfer : transfers_) {
        if (transfer->heard != Heard::Nothing) {
            heard.push_back(transfer.get());
        }
    }
    for (Transfer* transfer : heard) {
        Complete(*transfer, static_cast<int>(transfer->heard));
        Remove(*transfer);
    }
}

void HttpClient::Complete(Transfer& transfer, int heard) {
    HttpRequest& request = *transfer.request;
    request.statusCode_ = transfer.status;
    switch (static_cast<Heard>(heard)) {
        case Heard::TooLarge:
            request.Finish(HttpResult::DataError, "the reply is too large");
            break;
        case Heard::Reply:
            request.text_ = std::move(transfer.body);
            if (transfer.status >= 400) {
                request.Finish(HttpResult::ProtocolError,
                               "HTTP status " + std::to_string(transfer.status));
            } else {
                request.Finish(HttpResult::Success, "");
            }
            break;
        default:
            request.Finish(HttpResult::ConnectionError, "the browser's fetch failed");
            break;
    }
}

void HttpClient::Remove(Transfer& transfer) {
    emscripten_fetch_close(transfer.fetch);
    std::erase_if(transfers_,
                  [&](const std::unique_ptr<Transfer>& t) { return t.get() == &transfer; });
}

}  // namespace engine
