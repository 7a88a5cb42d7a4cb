#pragma once
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

#include <vector>

// Content built when first shown: the first time its object is enabled, one
// instance of each template, in order, becomes a child of it.
class UIDynamicContent : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> PanelElements;

    UIDynamicContent() = default;
    UIDynamicContent(const UIDynamicContent&) = default;

    void InitElements();
    void OnEnable() override;

private:
    bool _initialized = false;
};
