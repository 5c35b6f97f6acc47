#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/MethodKey.h"

namespace engine {

// A multicast event. It starts out holding only the empty handler, so raising it never needs a
// check. Handlers added while it is being raised are first called by the next raise; handlers
// removed while it is being raised are not called again.
//
//     static inline Event<IngameState> IngameStateChanged;
//     IngameStateChanged.Subscribe(this, &PlayerController::IngameManager_IngameStateChanged);
//     IngameStateChanged.Raise(IngameState::Ingame_Playing);
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;
    using SubscriptionId = uint64_t;

    SubscriptionId Subscribe(Handler handler) {
        handlers_.push_back({nextId_, nullptr, {}, std::move(handler)});
        return nextId_++;
    }

    // A member function of an object, removed again with the same pair.
    template <class T>
    void Subscribe(T* target, void (T::*method)(Args...)) {
        handlers_.push_back({nextId_++, target, MethodKey::Of(method),
                             [target, method](Args... args) { (target->*method)(args...); }});
    }

    void Unsubscribe(SubscriptionId id) {
        RemoveIf([id](const Entry& entry) { return entry.id == id; });
    }

    template <class T>
    void Unsubscribe(T* target, void (T::*method)(Args...)) {
        MethodKey key = MethodKey::Of(method);
        RemoveIf([&](const Entry& entry) { return entry.target == target && entry.method == key; });
    }

    void Raise(Args... args) {
        ++raising_;
        for (std::size_t i = 0, count = handlers_.size(); i < count; ++i) {
            if (handlers_[i].handler) {
                handlers_[i].handler(args...);
            }
        }
        if (--raising_ == 0 && removedDuringRaise_) {
            std::erase_if(handlers_, [](const Entry& entry) { return !entry.handler; });
            removedDuringRaise_ = false;
        }
    }

    void operator()(Args... args) { Raise(args...); }

    // The subscribed handlers (not counting the empty one).
    std::size_t HandlerCount() const {
        std::size_t count = 0;
        for (const Entry& entry : handlers_) {
            count += entry.handler ? 1 : 0;
        }
        return count;
    }

    void Clear() {
        RemoveIf([](const Entry&) { return true; });
    }

private:
    struct Entry {
        SubscriptionId id;
        const void* target;
        MethodKey method;
        Handler handler;
    };

    template <class Predicate>
    void RemoveIf(Predicate predicate) {
        if (raising_ > 0) {
            for (Entry& entry : handlers_) {
                if (entry.handler && predicate(entry)) {
                    entry.handler = nullptr;
                    removedDuringRaise_ = true;
                }
            }
        } else {
            std::erase_if(handlers_, predicate);
        }
    }

    std::vector<Entry> handlers_;
    SubscriptionId nextId_ = 1;
    int raising_ = 0;
    bool removedDuringRaise_ = false;
};

}  // namespace engine
