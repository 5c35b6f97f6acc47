/*
 * Checks how an event calls its handlers, drops them by object and method or by id, and copes with
 * a handler that changes the list during a raise.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Event.h"

using namespace engine;

namespace {

struct Listener {
    std::vector<int> heard;
    void OnValue(int value) { heard.push_back(value); }
    // Negated, so the list shows which of the two methods ran.
    void OnOther(int value) { heard.push_back(-value); }
};

TEST(EventTest, RaisingWithNoSubscribersIsSafe) {
    Event<int> event;
    event.Raise(1);
    EXPECT_EQ(event.HandlerCount(), 0u);
}

TEST(EventTest, MemberHandlersComeAndGoByObjectAndMethod) {
    Event<int> event;
    Listener a;
    Listener b;
    event.Subscribe(&a, &Listener::OnValue);
    event.Subscribe(&a, &Listener::OnOther);
    event.Subscribe(&b, &Listener::OnValue);
    event.Raise(1);
    event.Unsubscribe(&a, &Listener::OnOther);
    event.Raise(2);
    event.Unsubscribe(&b, &Listener::OnValue);
    event.Raise(3);
    EXPECT_EQ(a.heard, (std::vector<int>{1, -1, 2, 3}));
    EXPECT_EQ(b.heard, (std::vector<int>{1, 2}));
}

TEST(EventTest, ChangesDuringARaiseTakeEffectForTheNextOne) {
    Event<int> event;
    std::vector<std::string> calls;
    // Declared ahead because the first handler captures it by reference before the second
    // subscription supplies the id.
    Event<int>::SubscriptionId second = 0;
    event.Subscribe([&](int) {
        calls.push_back("first");
        event.Unsubscribe(second);
        event.Subscribe([&](int) { calls.push_back("added"); });
    });
    second = event.Subscribe([&](int) { calls.push_back("second"); });
    event.Raise(0);
    // The removed handler is skipped even in this raise, while the added one waits for the next.
    // Two handlers remain: the first and the added one.
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    EXPECT_EQ(event.HandlerCount(), 2u);
}

}  // namespace
