#pragma once
#include "engine/scene/Object.h"

#include <memory>
#include <utility>
#include <vector>

namespace engine {
class GameObject;
}
class Selector;

// The lists one level of a chunk's selection works with. A chunk is selected every
// few frames, a level nested in another for each spawned placeholder; kept between
// selections, the lists stop taking from the heap once they have grown to the
// route's largest chunk.
struct SelectionLists {
    std::vector<engine::Ref<Selector>> selectors;
    std::vector<engine::GameObject*> objectsToVisit;
    std::vector<engine::Ref<engine::GameObject>> toActivate;
    std::vector<Selector*> subSelectors;
    std::vector<const Selector*> processed;

    using Spare = std::vector<std::unique_ptr<SelectionLists>>;

    // A set of lists on loan from the spare ones, given back when the lease ends
    // (also when a selection routine is destroyed half way). The lease shares the
    // spare sets, so it may outlive the builder that lent it.
    class Lease {
    public:
        explicit Lease(std::shared_ptr<Spare> spare) : m_spare(std::move(spare)) {
            if (m_spare->empty()) {
                m_lists = std::make_unique<SelectionLists>();
            } else {
                m_lists = std::move(m_spare->back());
                m_spare->pop_back();
            }
        }
        Lease(Lease&&) noexcept = default;
        Lease& operator=(Lease&&) = delete;
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        ~Lease() {
            if (m_lists) m_spare->push_back(std::move(m_lists));
        }
        SelectionLists* operator->() const { return m_lists.get(); }

    private:
        std::shared_ptr<Spare> m_spare;
        std::unique_ptr<SelectionLists> m_lists;
    };
};
