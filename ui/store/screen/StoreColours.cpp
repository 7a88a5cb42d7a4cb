/*
 * Turns packed RRGGBBAA numbers into float colours and fills a small cell's payload with them.
 */
#include "ui/store/screen/StoreColours.h"

namespace UI::Store {

engine::Color Rgba(uint32_t rrggbbaa) {
    // 0xFF800000 gives red 1.0, green 128 / 255 or about 0.502, blue 0 and alpha 0.
    return {static_cast<float>((rrggbbaa >> 24) & 0xFF) / 255.0f, static_cast<float>((rrggbbaa >> 16) & 0xFF) / 255.0f,
            static_cast<float>((rrggbbaa >> 8) & 0xFF) / 255.0f, static_cast<float>(rrggbbaa & 0xFF) / 255.0f};
}

void Shade(StoreContainerSmall::StoreContainerSmallPayload& payload, const CellShades& shades) {
    payload.fillTopColor = Rgba(shades.fillTop);
    payload.fillBottomColor = Rgba(shades.fillBottom);
    payload.frameTopColor = Rgba(shades.frameTop);
    payload.frameBottomColor = Rgba(shades.frameBottom);
    payload.valueColor = Rgba(shades.value);
}

} // namespace UI::Store
