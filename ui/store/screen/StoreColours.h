#pragma once
// The store's colours written as RRGGBBAA, and the fill, frame and value shades a small cell's payload takes from them.
#include "engine/math/Color.h"
#include "ui/store/screen/cells/StoreContainerSmall.h"

#include <cstdint>

namespace UI::Store {

// 0xRRGGBBAA in float channels.
engine::Color Rgba(uint32_t rrggbbaa);

// A small cell's fill, frame and value colours, each as 0xRRGGBBAA.
struct CellShades {
    uint32_t fillTop;
    uint32_t fillBottom;
    uint32_t frameTop;
    uint32_t frameBottom;
    uint32_t value;
};

// The fill, then the frame, then the value colour.
void Shade(StoreContainerSmall::StoreContainerSmallPayload& payload, const CellShades& shades);

} // namespace UI::Store
