#pragma once
#include "engine/Forward.h"
#include "engine/scene/Object.h"

#include <memory>
#include <utility>
#include <vector>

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

    // The most a selection of one of the route's chunks holds in a level's lists.
    struct Sizes {
        size_t selectors = 0; // selectors in one level
        size_t objects = 0;   // objects one selector picks
        size_t processed = 0; // selectors in a chunk and all it fills
    };
    // Makes `sets` spare sets ready with room for `sizes`, so that selections which
    // nest no deeper and stay within them take nothing from the heap.
    static void Prepare(Spare& spare, size_t sets, const Sizes& sizes) {
        while (spare.size() < sets)
            spare.push_back(std::make_unique<SelectionLists>());
        for (const std::unique_ptr<SelectionLists>& lists : spare) {
            lists->selectors.reserve(sizes.selectors);
            lists->subSelectors.reserve(sizes.selectors);
            lists->objectsToVisit.reserve(sizes.objects);
            lists->toActivate.reserve(sizes.objects);
            lists->processed.reserve(sizes.processed);
        }
    }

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
