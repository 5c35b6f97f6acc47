#pragma once

#include <algorithm>
#include <vector>

namespace engine {

// The enabled components of one kind, in the order they were enabled: what the renderer draws.
// Each drawable kind keeps one list for the process; components join it in OnEnable and leave
// it in OnDisable, so the list only ever holds live components.
template <class T>
class EnabledList {
public:
    void Add(T* item) { items_.push_back(item); }
    void Remove(T* item) { std::erase(items_, item); }
    const std::vector<T*>& Items() const { return items_; }

private:
    std::vector<T*> items_;
};

}  // namespace engine
