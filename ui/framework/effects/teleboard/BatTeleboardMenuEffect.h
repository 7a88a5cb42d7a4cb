#pragma once
#include "engine/Forward.h"
#include "engine/loop/Routine.h"
#include "engine/scene/References.h"
#include "engine/scene/Subscription.h"
#include "ui/framework/effects/teleboard/ATeleboardMenuEffect.h"

#include <vector>

// The bat teleport of the menus: the character vanishes in a puff of smoke and comes
// back in another. Starting hides the character's renderers (those enabled at the
// first start, kept from then on) and shows a puff; ending shows the other puff and
// the character again `_reappearDelay` seconds later. A puff appears at the
// character's hip, moved `_offsetDistance` along the line from the menu's 3D camera
// (one unit towards it by default; not moved for a board on its own). Switching the
// effect off stops it and shows the character at once.
class EffectPlayer;

namespace UI::Effects {

class BatTeleboardMenuEffect : public ATeleboardMenuEffect {
public:
    engine::Ref<EffectPlayer> _poof1;
    engine::Ref<EffectPlayer> _poof2;
    float _reappearDelay = 0.2f;
    float _offsetDistance = -1.0f;
    float _scale = 0.9f;

    BatTeleboardMenuEffect() = default;

    void Initialize(engine::Transform* root, bool boardOnly) override;
    void StartTeleboardEffect(float duration, CharacterModel* characterModel) override;
    void EndTeleboardEffect(float duration, CharacterModel* characterModel) override;

    bool lastWas1() const { return _hidden._lastWas1; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    ENGINE_REFERENCES(BatTeleboardMenuEffect, _poof1, _poof2);
    // Stops the routines and shows the hidden character again.
    void StopAndShowCharacter();

private:
    void HideCharacter(CharacterModel* characterModel);
    void ShowCharacter();
    void HidePoofs();
    void PlacePoof(CharacterModel* characterModel);
    static engine::Routine Reappear(engine::Ref<BatTeleboardMenuEffect> self, float delay);

    // What it hid and the camera it found; a copy starts with none.
    struct Hidden {
        bool _lastWas1 = false;
        std::vector<engine::Ref<engine::Renderer>> _cachedRenderers;
        bool _cached = false;
        engine::Ref<engine::Camera> _camera;
    };
    engine::FreshInCopies<Hidden> _hidden;
};

} // namespace UI::Effects
