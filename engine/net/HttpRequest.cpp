/*
 * Sets a request's final state; Failed and Abandon both end it through Finish, as the client does.
 */
#include "engine/net/HttpRequest.h"

namespace engine {

std::shared_ptr<HttpRequest> HttpRequest::Failed(std::string reason) {
    auto request = std::make_shared<HttpRequest>();
    request->Finish(HttpResult::ConnectionError, std::move(reason));
    return request;
}

void HttpRequest::Abandon() {
    // A request that is already done keeps its result and text.
    if (!IsDone()) {
        abandoned_ = true;
        Finish(HttpResult::ConnectionError, "abandoned");
    }
}

void HttpRequest::Finish(HttpResult result, std::string error) {
    result_ = result;
    error_ = std::move(error);
    // Drops a partly received body; a protocol error keeps the server's page.
    if (result == HttpResult::ConnectionError || result == HttpResult::DataError) {
        text_.clear();
    }
}

}  // namespace engine
