#pragma once
#include "ui/framework/list/Container.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

// The live cells of a list view in list order and the free cells per model type,
// oldest first. It owns every cell it was handed; free cells stay active and are
// parked out of sight (twice the screen size away) rather than deactivated, so
// reuse costs only a refill and a move. Clear destroys every instance.
namespace UI::TScrollView {

class Recycler {
public:
    using ContainerPtr = std::shared_ptr<Container>;

    std::vector<ContainerPtr> activeContainers;

    // The oldest free cell of the model type, or none.
    ContainerPtr RequestContainer(int32_t modelType);
    void RecycleContainer(const ContainerPtr& container);
    void RecycleActiveContainers();
    void Clear();
    void SetActiveContainerPositions();

    Container* FirstContainer() const { return activeContainers.empty() ? nullptr : activeContainers.front().get(); }
    Container* LastContainer() const { return activeContainers.empty() ? nullptr : activeContainers.back().get(); }
    bool HasActiveContainers() const { return !activeContainers.empty(); }
    void AddToBeginningOfActiveContainers(ContainerPtr container);
    void AddToEndOfActiveContainers(ContainerPtr container);

    // Free cells of the model type (tests and the text dump).
    size_t RecycledCount(int32_t modelType) const;
    size_t RecycledCount() const;

private:
    std::map<int32_t, std::vector<ContainerPtr>> _recycledContainers;
    std::vector<ContainerPtr> _scratch;
};

} // namespace UI::TScrollView
