#include "engine/net/HttpClient.h"

#include <algorithm>

// The parts of HttpClient that do not depend on how the bytes travel; each platform's
// HttpClient.cpp (curl on a desktop or phone, fetch in the browser) defines the rest.

namespace engine {

HttpClient* HttpClient::current_ = nullptr;

HttpClient* HttpClient::Current() {
    return current_;
}

bool HttpClient::FinishingBeforeQuit() const {
    return std::any_of(transfers_.begin(), transfers_.end(),
                       [](const std::unique_ptr<Transfer>& transfer) {
                           const HttpRequest& request = RequestOf(*transfer);
                           return request.FinishesBeforeQuit() && !request.IsDone();
                       });
}

void HttpClient::CancelAbandoned() {
    std::vector<Transfer*> abandoned;
    for (const std::unique_ptr<Transfer>& transfer : transfers_) {
        if (RequestOf(*transfer).IsAbandoned()) {
            abandoned.push_back(transfer.get());
        }
    }
    for (Transfer* transfer : abandoned) {
        Remove(*transfer);
    }
}

std::shared_ptr<HttpRequest> HttpGet(const std::string& url) {
    if (HttpClient* client = HttpClient::Current()) {
        return client->Get(url);
    }
    return HttpRequest::Failed("no HTTP client is running");
}

}  // namespace engine
