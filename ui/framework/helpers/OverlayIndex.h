#pragma once
#include "engine/scene/Behaviour.h"

#include <cstdint>

// The order index of an overlay or a list cell: the board screen gives each entry
// of its scrolling grid its place in the board list and reads it back from the
// centred entry.
class OverlayIndex : public engine::Behaviour {
public:
    OverlayIndex() = default;
    OverlayIndex(const OverlayIndex&) = default;

    int32_t index() const { return _index; }
    void SetIndex(int32_t value) { _index = value; }

private:
    int32_t _index = 0;
};
