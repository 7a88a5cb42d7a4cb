#pragma once
#include "engine/Forward.h"
#include "engine/math/Color.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"

#include <string>

// The coloured bar with a title that opens a section of the store-style lists (the
// store, the upgrades and the free-stuff screens). Main thread only.

class SegmentDivider : public engine::Behaviour {
public:
    struct SegmentDividerPayload {
        std::string headerText;
        engine::Color backgroundColor;
        engine::Color textColor;
        engine::Color textShadowColor;
    };

    // ---- template values
    engine::Ref<engine::ui::Sprite> _background;
    engine::Ref<engine::ui::Sprite> _backgroundShadow;
    engine::Ref<engine::ui::Label> _headerLabel;

    SegmentDivider() = default;
    SegmentDivider(const SegmentDivider&) = default;

    void Setup(const SegmentDividerPayload& payload);

protected:
    ENGINE_REFERENCES(SegmentDivider, _background, _backgroundShadow, _headerLabel);
};
