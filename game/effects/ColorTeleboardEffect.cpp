/*
 * Runs the base teleport effect, then shifts the main texture of the gathered materials sideways
 * to one randomly picked colour column. The materials come from the renderers under this object
 * and, when there is one, under the hoverboard attach point. They all get the same offset, so
 * effect and board match.
 */
#include "game/effects/ColorTeleboardEffect.h"

#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/hooks/RunPresentation.h"

#include <cmath>
#include <memory>
#include <vector>

void ColorTeleboardEffect::StartTeleBoardEffect() {
    BatTeleboardEffect::StartTeleBoardEffect();
    std::vector<std::shared_ptr<engine::Material>> materials;
    auto collect = [&](const engine::GameObject* root) {
        if (!root) return;
        for (const engine::MeshRenderer* renderer : root->GetComponentsInChildren<engine::MeshRenderer>(true))
            for (const auto& material : renderer->materials())
                if (material) materials.push_back(material);
    };
    collect(gameObject());
    IRunPresentation* presentation = RunPresentation::instance();
    if (engine::Transform* attach = presentation ? presentation->HoverboardAttachPoint() : nullptr)
        collect(attach->gameObject());
    // The first material is read below without another check, and colorNumber is a divisor there.
    if (materials.empty() || colorNumber < 1) return; // no columns to choose from
    const int32_t a = engine::Random::Range(0, colorNumber);
    // With 4 colours a column is 0.25 wide, so a pick of 2 gives offset 0.5.
    const float w = 1.0f / static_cast<float>(colorNumber);
    float u = w * static_cast<float>(a);
    if (engine::Mathf::Approximately(u, materials.front()->mainTextureOffset().x)) {
        // The next column, wrapped into [0, 1 - w).
        const float span = 1.0f - w;
        u += w;
        // With a single column the span is 0; the test avoids dividing by it and the offset stays
        // 0.
        u = span > 0 ? u - std::floor(u / span) * span : 0.0f;
    }
    for (const auto& material : materials)
        material->SetMainTextureOffset({u, 0});
}
