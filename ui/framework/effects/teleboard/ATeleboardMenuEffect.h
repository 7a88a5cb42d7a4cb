#pragma once
#include "engine/Forward.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"

// The effect a special board plays in the menus when it changes under a preview
// character (teleport boards): the board preview initialises it with the preview's
// root, or a board entry of a bundle with the board's own root and boardOnly set,
// and starts and ends it around the change.
class CharacterModel;

namespace UI::Effects {

class ATeleboardMenuEffect : public engine::Behaviour {
public:
    virtual void Initialize(engine::Transform* root, bool boardOnly) {
        _rootTransform = engine::Ref<engine::Transform>(root);
        _boardOnly = boardOnly;
    }
    // The character may be none (a board shown on its own).
    virtual void StartTeleboardEffect(float duration, CharacterModel* characterModel) = 0;
    virtual void EndTeleboardEffect(float duration, CharacterModel* characterModel) = 0;

protected:
    ATeleboardMenuEffect() = default;
    ATeleboardMenuEffect(const ATeleboardMenuEffect&) = default;
    ENGINE_REFERENCES(ATeleboardMenuEffect, _rootTransform);

    engine::Ref<engine::Transform> _rootTransform;
    bool _boardOnly = false;
};

} // namespace UI::Effects
