#pragma once
#include "engine/rendering/SkinnedMeshRenderer.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

#include <array>

// A bare rig for a preview: when created it places the rig template under itself
// and keeps the rig's body, outfit and head renderers, in that order.
class CharacterModelPreview : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> _rigPrefab;

    void Awake() override;
    const std::array<engine::Ref<engine::SkinnedMeshRenderer>, 3>& Renderes() const { return _renderes; }

private:
    std::array<engine::Ref<engine::SkinnedMeshRenderer>, 3> _renderes;
};
