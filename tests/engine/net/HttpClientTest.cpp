/*
 * Runs the HTTP client against a small local server whose routes answer with set replies, delays
 * and redirects. A request makes progress only while its client is polled, so the tests either
 * poll in a loop or add the client to an engine and step frames. The results tell apart a reply
 * with an error status, a reply over the size limit, and a fetch that got no usable reply. Some
 * tests rely on real delays, so the routes' times must stay well apart from the waiting limits.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "LocalHttpServer.h"
#include "engine/core/Harness.h"
#include "engine/net/HttpClient.h"

using namespace engine;
using namespace std::chrono_literals;
using Reply = LocalHttpServer::Reply;

namespace {

// Gives results as words, so a failed comparison reads well. The return after the switch covers
// values outside the enum.
const char* Name(HttpResult result) {
    switch (result) {
        case HttpResult::InProgress:
            return "in progress";
        case HttpResult::Success:
            return "success";
        case HttpResult::ConnectionError:
            return "connection error";
        case HttpResult::ProtocolError:
            return "protocol error";
        case HttpResult::DataError:
            return "data error";
    }
    return "?";
}

// The routes of the test server.
Reply Route(const std::string& path) {
    // The values are the status, the body, extra headers, the delay before answering and whether
    // the length is announced.
    if (path == "/board/pipe") {
        return {200, "ann|12\nbob|7\n", {}, 0ms, true};
    }
    if (path == "/slow") {
        return {200, "late", {}, 600ms, true};
    }
    if (path == "/post") {
        return {200, "OK", {}, 100ms, true};
    }
    if (path == "/stuck") {
        return {200, "too late", {}, 2000ms, true};
    }
    if (path == "/broken") {
        return {500, "oops", {}, 0ms, true};
    }
    // Exactly the limit, which is still allowed, and without a length, so the client has to count
    // the bytes itself.
    if (path == "/1mib") {
        return {200, std::string(HttpClient::kMaxReplyBytes, 'x'), {}, 0ms, false};
    }
    if (path == "/2mib") {
        return {200, std::string(2 * HttpClient::kMaxReplyBytes, 'x'), {}, 0ms, true};
    }
    if (path == "/2mib-unsized") {
        return {200, std::string(2 * HttpClient::kMaxReplyBytes, 'x'), {}, 0ms, false};
    }
    if (path == "/loop") {
        return {302, "", {"Location: /loop"}, 0ms, true};
    }
    // "/hops/N" redirects N more times, then answers
    if (path.starts_with("/hops/")) {
        // Skips the six characters of "/hops/" and reads the number: "/hops/3" leads to 2, 1 and
        // 0, which is three redirects before the answer.
        int left = std::stoi(path.substr(6));
        if (left == 0) {
            return {200, "arrived", {}, 0ms, true};
        }
        return {302, "", {"Location: /hops/" + std::to_string(left - 1)}, 0ms, true};
    }
    if (path == "/to-file") {
        return {302, "", {"Location: file:///etc/hostname"}, 0ms, true};
    }
    if (path == "/to-ftp") {
        return {302, "", {"Location: ftp://127.0.0.1/x"}, 0ms, true};
    }
    return {404, "no such board", {}, 0ms, true};
}

class HttpClientTest : public ::testing::Test {
protected:
    // Polls as the frames would, until the request is done or `limit` has passed.
    void PollUntilDone(const HttpRequest& request, std::chrono::milliseconds limit = 5000ms) {
        // A steady clock, so a change of the system time can't stretch or cut the wait. Running
        // out of time isn't a failure here; callers check the request afterwards.
        auto until = std::chrono::steady_clock::now() + limit;
        while (!request.IsDone() && std::chrono::steady_clock::now() < until) {
            client.Poll();
            std::this_thread::sleep_for(1ms);
        }
    }
    std::shared_ptr<HttpRequest> Fetch(const std::string& url) {
        std::shared_ptr<HttpRequest> request = client.Get(url);
        PollUntilDone(*request);
        return request;
    }

    // Declared before the client, so it is destroyed after it and is still there while the client
    // ends its transfers.
    LocalHttpServer server{Route};
    HttpClient client;
};

struct FetchCase {
    const char* name;
    std::string path;
    HttpResult result;
    // The status of the last reply received: a refused redirect keeps its 302, though the result
    // is a connection error.
    long status;
    std::string text;
};

class HttpFetchTest : public HttpClientTest, public ::testing::WithParamInterface<FetchCase> {};

TEST_P(HttpFetchTest, EndsWithTheRightResult) {
    const FetchCase& c = GetParam();
    std::shared_ptr<HttpRequest> request = Fetch(server.Url(c.path));
    EXPECT_STREQ(Name(request->Result()), Name(c.result)) << request->Error();
    EXPECT_EQ(request->StatusCode(), c.status);
    // Compares the size first and then only the truth of equality, so a mismatch doesn't print a
    // megabyte of text.
    EXPECT_EQ(request->Text().size(), c.text.size());
    EXPECT_TRUE(request->Text() == c.text);
    EXPECT_EQ(client.ActiveCount(), 0u);
}

// Three redirects are followed and a fourth is refused, as is a redirect that leaves HTTP. A reply
// over the limit leaves no text, whether its length was announced or found out while reading.
INSTANTIATE_TEST_SUITE_P(
    Replies, HttpFetchTest,
    ::testing::Values(
        FetchCase{"Success", "/board/pipe", HttpResult::Success, 200, "ann|12\nbob|7\n"},
        FetchCase{"NotFound", "/missing", HttpResult::ProtocolError, 404, "no such board"},
        FetchCase{"ServerError", "/broken", HttpResult::ProtocolError, 500, "oops"},
        FetchCase{"OneMiBIsAllowed", "/1mib", HttpResult::Success, 200,
                  std::string(HttpClient::kMaxReplyBytes, 'x')},
        FetchCase{"TwoMiBWithLength", "/2mib", HttpResult::DataError, 200, ""},
        FetchCase{"TwoMiBWithoutLength", "/2mib-unsized", HttpResult::DataError, 200, ""},
        FetchCase{"ThreeRedirects", "/hops/3", HttpResult::Success, 200, "arrived"},
        FetchCase{"FourRedirects", "/hops/4", HttpResult::ConnectionError, 302, ""},
        FetchCase{"RedirectLoop", "/loop", HttpResult::ConnectionError, 302, ""},
        FetchCase{"RedirectToFile", "/to-file", HttpResult::ConnectionError, 302, ""},
        FetchCase{"RedirectToFtp", "/to-ftp", HttpResult::ConnectionError, 302, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HttpClientTest, ARefusedConnectionIsAConnectionError) {
    auto request =
        Fetch("http://127.0.0.1:" + std::to_string(LocalHttpServer::ClosedPort()) + "/board/pipe");
    EXPECT_EQ(request->Result(), HttpResult::ConnectionError);
    // No reply arrived, so there is no status to report.
    EXPECT_EQ(request->StatusCode(), 0);
    EXPECT_FALSE(request->Error().empty());
}

TEST_F(HttpClientTest, OnlyHttpAndHttpsAreFetched) {
    auto request = Fetch("file:///etc/hostname");
    EXPECT_EQ(request->Result(), HttpResult::ConnectionError);
    EXPECT_TRUE(request->Text().empty());
}

TEST_F(HttpClientTest, AnAbandonedRequestIgnoresItsLateReply) {
    std::shared_ptr<HttpRequest> request = client.Get(server.Url("/slow"));
    // 100 ms is well short of the route's 600 ms, so the request is still under way when it is
    // abandoned.
    PollUntilDone(*request, 100ms);
    ASSERT_FALSE(request->IsDone());
    request->Abandon();
    EXPECT_EQ(request->Result(), HttpResult::ConnectionError);
    // Abandon settles the result at once; after this poll the client no longer counts the request
    // as active.
    client.Poll();
    EXPECT_EQ(client.ActiveCount(), 0u);
    // The server answers after the caller stopped waiting; nothing changes.
    while (server.RepliesSent() == 0) {
        std::this_thread::sleep_for(5ms);
        client.Poll();
    }
    EXPECT_EQ(request->Result(), HttpResult::ConnectionError);
    EXPECT_TRUE(request->Text().empty());
}

TEST_F(HttpClientTest, ARequestDroppedByItsCallerFinishesQuietly) {
    // The returned pointer is dropped at once, so the client has to keep the request alive by
    // itself until it ends.
    client.Get(server.Url("/slow"));
    auto until = std::chrono::steady_clock::now() + 5s;
    while (client.ActiveCount() > 0 && std::chrono::steady_clock::now() < until) {
        client.Poll();
        std::this_thread::sleep_for(2ms);
    }
    EXPECT_EQ(client.ActiveCount(), 0u);
    // The reply was sent in full count, so the transfer ran its course.
    EXPECT_EQ(server.RepliesSent(), 1);
}

TEST_F(HttpClientTest, RequestsRunSideBySide) {
    auto slow = client.Get(server.Url("/slow"));
    auto fast = client.Get(server.Url("/board/pipe"));
    PollUntilDone(*fast);
    EXPECT_EQ(fast->Result(), HttpResult::Success);
    // The slow request was started first, yet the fast one finished without waiting for it.
    EXPECT_FALSE(slow->IsDone());
    PollUntilDone(*slow);
    EXPECT_EQ(slow->Text(), "late");
}

TEST_F(HttpClientTest, DestroyingTheClientEndsUnfinishedRequests) {
    std::shared_ptr<HttpRequest> request;
    {
        HttpClient second;
        request = second.Get(server.Url("/slow"));
        // One poll, then the client goes away with the reply still outstanding. The request
        // outlives it through the shared pointer and must not stay in progress.
        second.Poll();
    }
    EXPECT_EQ(request->Result(), HttpResult::ConnectionError);
}

TEST(HttpEngineTest, TheClientPollsAtTheStartOfEachFrame) {
    LocalHttpServer server{Route};
    Harness harness;
    HttpClient client;
    harness.GetEngine().AddSystem(client);
    std::shared_ptr<HttpRequest> request = HttpGet(server.Url("/board/pipe"));
    int frames = 0;
    // Nothing here polls directly; stepping the engine is what moves the request on. The frame
    // limit keeps a lost reply from hanging the test.
    while (!request->IsDone() && frames < 5000) {
        harness.Step();
        std::this_thread::sleep_for(1ms);
        ++frames;
    }
    EXPECT_EQ(request->Result(), HttpResult::Success);
    EXPECT_EQ(request->Text(), "ann|12\nbob|7\n");
    EXPECT_GT(frames, 0);
}

struct QuitCase {
    const char* name;
    const char* path;
    bool finishBeforeQuit;
    bool doneAtTheEnd;  // the request has finished when the loop may end
};

// A quit right after a request to finish first keeps the frames running until its reply, for
// at most the engine's grace; the loop here runs its frames as fast as it can (as the headless
// program does), and the client's poll waits for the network meanwhile.
TEST(HttpEngineTest, AQuitWaitsUpToItsGraceForARequestToFinishFirst) {
    // The routes answer after 0.1 s and 2 s, one inside and one beyond the grace. The middle case
    // differs from the first only in not asking to be finished.
    const QuitCase cases[] = {
        {"a post answered in 0.1 s", "/post", true, true},
        {"a fetch nobody waits for", "/post", false, false},
        {"a post not answered within the grace", "/stuck", true, false},
    };
    LocalHttpServer server{Route};
    // Each case gets a new engine and client, since a quit can't carry over to the next; the
    // server is shared.
    for (const QuitCase& c : cases) {
        SCOPED_TRACE(c.name);
        Harness harness;
        HttpClient client;
        harness.GetEngine().AddSystem(client);
        std::shared_ptr<HttpRequest> request = HttpGet(server.Url(c.path));
        // Marked before Quit, so the request already counts as one to wait for when the quit is
        // asked for.
        if (c.finishBeforeQuit) {
            request->FinishBeforeQuit();
        }
        harness.GetEngine().Quit();
        int frames = 0;
        // The quit is reported only once there is nothing left to wait for or the grace is used
        // up, which is what ends this loop.
        while (!harness.GetEngine().QuitRequested()) {
            harness.Step();
            ++frames;
        }
        EXPECT_EQ(request->IsDone(), c.doneAtTheEnd);
        EXPECT_LE(frames, 60) << "one second of 1/60 s frames at most";
        if (c.doneAtTheEnd) {
            EXPECT_EQ(request->Result(), HttpResult::Success);
            EXPECT_EQ(request->Text(), "OK");
        }
    }
}

// HttpGet still returns a request, already finished with an error, so callers need no separate
// check for a missing client.
TEST(HttpEngineTest, WithoutAClientARequestFailsAtOnce) {
    auto request = HttpGet("http://127.0.0.1:1/");
    EXPECT_TRUE(request->IsDone());
    EXPECT_EQ(request->Result(), HttpResult::ConnectionError);
}

}  // namespace
