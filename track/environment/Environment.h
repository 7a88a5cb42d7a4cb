#pragma once
#include "track/environment/EnvironmentKind.h"
#include "track/environment/EnvironmentObject.h"

#include <cstdint>

// Forces its environment kind on BlockCount blocks of its chunk, starting at the
// block its own position lies in.
class Environment : public EnvironmentObject {
public:
    Environment() = default;
    Environment(EnvironmentKind kind, int32_t blockCount) : _environmentKind(kind), _blockCount(blockCount) {}
    Environment(const Environment&) = default;

    const EnvironmentKind& GetEnvironmentKind() const { return _environmentKind; }
    int32_t BlockCount() const { return _blockCount; }

private:
    EnvironmentKind _environmentKind;
    int32_t _blockCount = 0;
};
