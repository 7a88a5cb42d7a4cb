/*
 * Fades a mesh in front of the skyline over queued stretches of game z. Initialize builds the mesh
 * object and leaves it hidden; after that an UpdateCulling call works out an alpha from the two
 * oldest blocks, places the mesh and drops the front block once it is past. Positions stay in game
 * z until the origin offset is subtracted for the transform.
 */
#include "track/scenery/BackgroundCulling.h"

#include "engine/rendering/MeshFilter.h"
#include "engine/scene/GameObject.h"
#include "track/GamePositionRoot.h"
#include "track/themes/ThemeManager.h"

#include <algorithm>

float BackgroundCulling::CullingOffset() {
    ThemeManager* manager = ThemeManager::Instance();
    Theme* theme = manager ? manager->GetTheme() : nullptr;
    return 1000 - (theme ? theme->_fogEndDistance : Theme()._fogEndDistance);
}

// With start 1000, end 2000 and o 400, z 1200 gives 0.5, z 1800 gives 2 and z 2300 gives (2500 -
// 2300) / 400 = 0.5. The result is not capped at 1; UpdateCulling clamps it.
float BackgroundCulling::CalculateCullingAlpha(float z, float start, float end, float o) {
    if (!(start < z && z < end + o + FadeOutOffset)) return 0;
    // A zero offset has no fade: the stretch is simply culled.
    if (o <= 0) return 1;
    if (z < end + FadeOutOffset) return (z - start) / o;
    return (end + o + FadeOutOffset - z) / o;
}

void BackgroundCulling::Initialize(std::shared_ptr<engine::Material> material, int32_t renderQueue) {
    if (_transform) engine::Destroy(_transform->gameObject());
    engine::GameObject* go = engine::GameObject::Create("BackgroundCulling");
    go->AddComponent<engine::MeshFilter>()->SetSharedMesh(CullingMesh);
    auto* renderer = go->AddComponent<engine::MeshRenderer>();
    renderer->SetSharedMaterial(std::move(material));
    if (engine::Material* own = renderer->material()) {
        own->SetRenderQueue(renderQueue);
        own->SetFloat(BackgroundCullingAlphaPropertyName, 0);
    }
    renderer->SetEnabled(false);
    _transform = go->transform();
    _renderer = renderer;
}

void BackgroundCulling::UpdateCulling(float gamePositionZ) {
    GamePositionRoot* origin = GamePositionRoot::Instance();
    UpdateCulling(gamePositionZ, CullingOffset(), origin ? origin->CurrentGameOffsetZ() : 0);
}

void BackgroundCulling::UpdateCulling(float z, float o, float originOffsetZ) {
    if (_cullingBlocks.empty()) {
        if (_renderer) _renderer->SetEnabled(false);
        return;
    }
    const CullingBlock& first = _cullingBlocks.front();
    const auto start = static_cast<float>(first.CullingStartGamePositionZ);
    const auto end = static_cast<float>(first.CullingEndGamePositionZ);
    float a = CalculateCullingAlpha(z, start, end, o);
    // The next block may start to fade in before the first has faded out, so the stronger alpha
    // wins.
    if (_cullingBlocks.size() > 1) {
        const CullingBlock& second = *std::next(_cullingBlocks.begin());
        a = std::max(a, CalculateCullingAlpha(z, static_cast<float>(second.CullingStartGamePositionZ),
                                              static_cast<float>(second.CullingEndGamePositionZ), o));
    }
    if (a > 0) {
        // The mesh trails z by o but is held to the first block: with start 1000, end 2000, o 400
        // and the default start offset, z 1200 puts it at 1090 and z 2450 at 2000.
        float p = z - o;
        if (p < start + CullingStartOffset)
            p = start + CullingStartOffset;
        else if (p > end)
            p = end;
        if (_transform) _transform->SetPosition({0, 0, p - originOffsetZ});
        if (_renderer) {
            _renderer->SetEnabled(true);
            if (engine::Material* own = _renderer->material())
                own->SetFloat(BackgroundCullingAlphaPropertyName, std::clamp(a, 0.0f, 1.0f));
        }
    } else if (_renderer) {
        _renderer->SetEnabled(false);
    }
    // The reference first dangles after the pop, so this has to stay the last step; end is a copy.
    if (z > end + o + FadeOutOffset) _cullingBlocks.pop_front();
}

void BackgroundCulling::Reset() {
    _cullingBlocks.clear();
    if (_renderer) _renderer->SetEnabled(false);
}
