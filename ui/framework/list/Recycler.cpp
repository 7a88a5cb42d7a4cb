/*
 * Passes cells between the live list and one free list per model type. A requested cell leaves its
 * free list and belongs to the caller, who puts it into the live list or recycles it again. Clear
 * sends the live cells through the free lists first, so one loop destroys them all.
 */
#include "ui/framework/list/Recycler.h"

#include "engine/rendering/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <algorithm>

namespace UI::TScrollView {

Recycler::ContainerPtr Recycler::RequestContainer(int32_t modelType) {
    if (_recycledContainers.empty()) return nullptr;
    auto found = _recycledContainers.find(modelType);
    if (found == _recycledContainers.end()) {
        _recycledContainers.emplace(modelType, std::vector<ContainerPtr>());
        return nullptr;
    }
    std::vector<ContainerPtr>& free = found->second;
    if (free.empty()) return nullptr;
    ContainerPtr oldest = std::move(free.front());
    free.erase(free.begin());
    return oldest;
}

// Also takes a cell that was never live, such as one borrowed for measuring. Its modelType picks
// the free list, so that must be set beforehand. The local copy matters too when the argument is
// an element of the live list, since erasing shifts the next cell into that slot.
void Recycler::RecycleContainer(const ContainerPtr& container) {
    if (!container) return;
    // Held here: the live list may hold the only other reference.
    ContainerPtr cell = container;
    auto live = std::find(activeContainers.begin(), activeContainers.end(), cell);
    if (live != activeContainers.end()) activeContainers.erase(live);
    if (cell->onRecycleContainer) cell->onRecycleContainer();
    _recycledContainers[cell->modelType].push_back(cell);
    if (engine::Transform* t = cell->modelTransform())
        t->SetLocalPosition({2.0f * static_cast<float>(engine::Screen::width()),
                             2.0f * static_cast<float>(engine::Screen::height()), 0.0f});
}

// The live list is emptied before the loop, so RecycleContainer erases nothing from a list being
// walked. An onRecycleContainer callback must not call this method, as it would overwrite _scratch
// during the loop.
void Recycler::RecycleActiveContainers() {
    _scratch.assign(activeContainers.begin(), activeContainers.end());
    activeContainers.clear();
    for (const ContainerPtr& cell : _scratch)
        RecycleContainer(cell);
    _scratch.clear();
}

void Recycler::Clear() {
    RecycleActiveContainers();
    for (auto& [type, free] : _recycledContainers) {
        for (const ContainerPtr& cell : free)
            if (engine::GameObject* instance = cell->prefabInstance.get()) engine::Destroy(instance);
        free.clear();
    }
    _recycledContainers.clear();
}

void Recycler::SetActiveContainerPositions() {
    for (const ContainerPtr& cell : activeContainers)
        cell->SetPosition();
}

void Recycler::AddToBeginningOfActiveContainers(ContainerPtr container) {
    activeContainers.insert(activeContainers.begin(), std::move(container));
}

void Recycler::AddToEndOfActiveContainers(ContainerPtr container) {
    activeContainers.push_back(std::move(container));
}

size_t Recycler::RecycledCount(int32_t modelType) const {
    auto found = _recycledContainers.find(modelType);
    return found == _recycledContainers.end() ? 0 : found->second.size();
}

size_t Recycler::RecycledCount() const {
    size_t total = 0;
    for (const auto& [type, free] : _recycledContainers)
        total += free.size();
    return total;
}

} // namespace UI::TScrollView
