#pragma once
#include "engine/Forward.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"

#include <cstdint>
#include <vector>

// Every frame, a widget as wide as the widest of a set plus an offset.

class AnchorWidthResizerHelper : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Widget> _myWidget;
    std::vector<engine::Ref<engine::ui::Widget>> _allWidgets;
    int32_t _offset = 0;

    AnchorWidthResizerHelper() = default;
    AnchorWidthResizerHelper(const AnchorWidthResizerHelper&) = default;

    void Update() override;

protected:
    ENGINE_REFERENCES(AnchorWidthResizerHelper, _myWidget, _allWidgets);
};
