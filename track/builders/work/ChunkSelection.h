#pragma once
#include "engine/loop/Routine.h"
#include "track/builders/work/SelectionLists.h"

#include <cstddef>
#include <memory>
#include <vector>

class RouteChunk;
class Selector;

// Selects what a built chunk shows (its selectors, then its environment's, each with
// what their selections spawned a level deeper) and activates the chosen objects one
// a step, as a routine for the builder's worker. Holds the spare selection lists the
// routines lease. Part of RouteBuilder; main thread only.
class ChunkSelection {
public:
    ChunkSelection() = default;
    ChunkSelection(const ChunkSelection&) = delete;
    ChunkSelection& operator=(const ChunkSelection&) = delete;

    engine::Routine SelectAndActivate(RouteChunk* chunk);
    // Room made before the first selection (see SelectionLists::Prepare).
    void Prepare(size_t sets, const SelectionLists::Sizes& sizes) { SelectionLists::Prepare(*m_spare, sets, sizes); }

private:
    // Selects `lists->selectors` and, a level deeper, what their selections spawned.
    engine::Routine RunSelection(SelectionLists::Lease lists, std::vector<const Selector*>& processed);

    std::shared_ptr<SelectionLists::Spare> m_spare = std::make_shared<SelectionLists::Spare>();
};
