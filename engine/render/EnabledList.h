#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace engine {

// The enabled components of one kind, in the order they were enabled: what the renderer draws.
// Each drawable kind keeps one list for the process; components join it in OnEnable and leave
// it in OnDisable, so the list only ever holds live components.
template <class T>
class EnabledList {
public:
    // Room for a level's worth (every platform's pieces and effects) made with the list, so a
    // component enabled mid-level does not grow it.
    static constexpr std::size_t kReserved = 4096;

    EnabledList() { items_.reserve(kReserved); }

    void Add(T* item) { items_.push_back(item); }
    void Remove(T* item) { std::erase(items_, item); }
    const std::vector<T*>& Items() const { return items_; }

private:
    std::vector<T*> items_;
};

}  // namespace engine
