#pragma once
#include "engine/Forward.h"
#include "ui/framework/effects/teleboard/BatTeleboardMenuEffect.h"

#include <cstdint>
#include <memory>
#include <vector>

// The colour teleport board of the menus: each start of the bat effect also moves
// the board's texture one column of `colorNumber` sideways (1 / colorNumber of its
// width, wrapping round after colorNumber starts), on the own materials of the mesh
// renderers under the effect, under the character's board attach point and, for a
// board on its own, under its root. Switching the effect off puts the textures back
// at their first column (and, as the bat effect does, shows the character again).

namespace UI::Effects {

class ColorTeleboardMenuEffect : public BatTeleboardMenuEffect {
public:
    int32_t colorNumber = 1;
    std::vector<std::shared_ptr<engine::Material>> materials;

    ColorTeleboardMenuEffect() = default;
    ColorTeleboardMenuEffect(const ColorTeleboardMenuEffect& other)
        : BatTeleboardMenuEffect(other), colorNumber(other.colorNumber) {}

    void StartTeleboardEffect(float duration, CharacterModel* characterModel) override;

    void OnDisable() override;

private:
    void CollectMaterials(CharacterModel* characterModel);
};

} // namespace UI::Effects
