/*
 * Runs a chunk's selectors depth first as nested routines, spreading the activations over many
 * steps. Both passes, the chunk's own selectors and the environment's, share one list of processed
 * selectors, while each level of nesting leases its own working lists.
 */
#include "track/builders/work/ChunkSelection.h"

#include "engine/scene/GameObject.h"
#include "track/chunks/RouteChunk.h"
#include "track/selectors/Selector.h"

#include <algorithm>

engine::Routine ChunkSelection::SelectAndActivate(RouteChunk* chunk) {
    // This lease lives in the routine's frame until the end, which keeps the `processed` reference
    // valid in all nested routines.
    SelectionLists::Lease top(m_spare);
    std::vector<const Selector*>& processed = top->processed;
    processed.clear();
    {
        SelectionLists::Lease level(m_spare);
        level->selectors.assign(chunk->Selectors().begin(), chunk->Selectors().end());
        co_await RunSelection(std::move(level), processed);
    }
    {
        SelectionLists::Lease level(m_spare);
        level->selectors.assign(chunk->EnvironmentSelectors().begin(), chunk->EnvironmentSelectors().end());
        co_await RunSelection(std::move(level), processed);
    }
    co_await chunk->ActivateTrackObjectsASync();
}

engine::Routine ChunkSelection::RunSelection(SelectionLists::Lease lists, std::vector<const Selector*>& processed) {
    for (size_t i = 0; i < lists->selectors.size(); ++i) {
        Selector* selector = lists->selectors[i].get();
        if (!selector || std::find(processed.begin(), processed.end(), selector) != processed.end()) continue;
        // Marked before the active check, so a selector skipped as inactive is not tried again if
        // it turns up later.
        processed.push_back(selector);
        if (!selector->gameObject()->activeInHierarchy()) continue;
        lists->objectsToVisit.clear();
        lists->subSelectors.clear();
        selector->PerformSelection(lists->objectsToVisit, lists->subSelectors);
        // Copied from raw pointers into refs, because an object may be destroyed during the yields
        // below; the null check then skips it.
        lists->toActivate.assign(lists->objectsToVisit.begin(), lists->objectsToVisit.end());
        SelectionLists::Lease nested(m_spare);
        nested->selectors.assign(lists->subSelectors.begin(), lists->subSelectors.end());
        for (const engine::Ref<engine::GameObject>& object : lists->toActivate) {
            if (engine::GameObject* go = object.get()) go->SetActive(true);
            co_yield {};
        }
        // Spawned selectors run after this selector's objects are active and before the next
        // selector of this level.
        if (!nested->selectors.empty()) co_await RunSelection(std::move(nested), processed);
    }
}
