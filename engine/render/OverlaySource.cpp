/*
 * Keeps one shared list of overlay sources that it does not own, so a source must be removed
 * before it is destroyed. Sorting happens on adding, which is when a source's order counts.
 */
#include "engine/render/OverlaySource.h"

#include <algorithm>

namespace engine {

namespace {

std::vector<OverlaySource*>& Sources() {
    static std::vector<OverlaySource*> sources;
    return sources;
}

}  // namespace

void AddOverlaySource(OverlaySource& source) {
    auto& sources = Sources();
    sources.push_back(&source);
    std::stable_sort(sources.begin(), sources.end(), [](OverlaySource* a, OverlaySource* b) {
        return a->OverlayOrder() < b->OverlayOrder();
    });
}

void RemoveOverlaySource(OverlaySource& source) {
    std::erase(Sources(), &source);
}

const std::vector<OverlaySource*>& OverlaySources() {
    return Sources();
}

}  // namespace engine
