#pragma once
#include "engine/scene/Object.h"
#include "track/chunks/RouteChunk.h"

#include <string>

// The chunks at the runner: the one it is in and the next, and the reported name
// of the one it left. Builders never despawn a chunk this holds.
struct CharacterChunks {
    std::string PreviousChunkReportedName;
    engine::Ref<RouteChunk> Current;
    engine::Ref<RouteChunk> Next;

    bool Contains(const RouteChunk* chunk) const { return chunk && (Current.get() == chunk || Next.get() == chunk); }
    void Reset() {
        PreviousChunkReportedName.clear();
        Current = nullptr;
        Next = nullptr;
    }
};
