#pragma once

#include <array>
#include <cstring>

namespace engine {

// Identifies a member function by the bytes of its pointer, so that a delayed call or an event
// subscription can be found again by the method that made it.
struct MethodKey {
    std::array<unsigned char, 16> bytes{};
    bool operator==(const MethodKey&) const = default;

    template <class Method>
    static MethodKey Of(Method method) {
        static_assert(sizeof(Method) <= 16, "member function pointer too large");
        MethodKey key;
        std::memcpy(key.bytes.data(), &method, sizeof(Method));
        return key;
    }
};

}  // namespace engine
