#pragma once
#include "engine/rendering/Renderer.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "game/hooks/RunPresentation.h"
#include "game/records/BoardAbility.h"
#include "progression/records/Boards.h"

#include <cstdint>
#include <string>
#include <vector>

class CharacterModel;

// The root of a board's template: its id, its plain model and menu preview model,
// and its custom sets (set 0 the board's own ability set, set k the board's theme
// in slot k - 1). Mounted on a character model, it places what a caller asks for
// as its own children; in a menu those go on the menu layer, in the run they keep
// theirs. The run's hoverboard dresses it through IHoverboardBundle, which also
// starts the thruster or glider the bundle's model carries.
class HoverboardBundle : public engine::Behaviour, public IHoverboardBundle {
public:
    struct CustomSet {
        BoardAbility ability = BoardAbility::None;
        engine::Ref<engine::GameObject> baseModelPrefab;
        engine::Ref<engine::GameObject> modelPrefab;
        engine::Ref<engine::GameObject> VanityFxPrefab;
        engine::Ref<engine::GameObject> VanityMenuFxPrefab;
        bool useDefaultmodel = true;
        bool useSuperSneakers = true;
        engine::Ref<engine::GameObject> ExtraFXPrefab;
        engine::Ref<engine::GameObject> ExtraMenuFXPrefab;
    };

    std::vector<CustomSet> _customSets;
    std::string _serializedBoardId;
    engine::Ref<engine::GameObject> modelPrefab;
    engine::Ref<engine::GameObject> previewModelPrefab;

    // Parsed from the authored name on the first read; a name that is no board id
    // reads as the normal board.
    Info::Boards::BoardId boardId() const override;
    const std::vector<CustomSet>& CustomSets() const { return _customSets; }
    engine::GameObject* GetPrefab() const { return modelPrefab.get(); }
    CharacterModel* Charactermodel() const;
    void SetCharactermodel(CharacterModel* model);

    void AddModel(bool isMenu);
    void AddCustomPreviewModel();
    void AddCustomBaseModel(int32_t customSet, bool isMenu);
    void AddCustomSetModelAndEffect(int32_t customSet, bool isMenu, bool addEffect);
    engine::GameObject* InstatiateAndParentModelPrefab(const engine::GameObject* prefab);

    // ---- the run's hoverboard (in the run: nothing goes on the menu layer)
    const std::vector<IHoverboardBundle::CustomSet>& customSets() const override;
    void SetOwnModelVisible(bool visible) override;
    // The first thruster in the bundle, when it is of that style.
    void InitializeThruster(JumpStyle style) override;
    // The first glider in the bundle follows the runner.
    void AddGliderAnimationEvents() override;
    void AddCustomBaseModel(int32_t setIndex) override { AddCustomBaseModel(setIndex, false); }
    void AddCustomSetModelAndEffect(int32_t setIndex, bool addEffect) override {
        AddCustomSetModelAndEffect(setIndex, false, addEffect);
    }

    // ---- a board the run keeps from ride to ride instead of making one per mount
    // Places a set's base model, model and in-run effect now, hidden: its later
    // AddCustomBaseModel and AddCustomSetModelAndEffect show them instead of placing
    // new ones. A set placed already is left alone.
    void PlaceSetAhead(int32_t setIndex);
    // Back to how it was placed, hidden: set models, effects and its own model hidden,
    // its clips stopped. To the driver it reads as gone from the next frame on, as a
    // destroyed bundle would.
    void PutAway();
    // Shows its own model again, the character model's base model once more.
    void TakeOut();
    bool IsPutAway() const;
    bool IsGone() const;

private:
    struct PlacedSet {
        engine::Ref<engine::GameObject> baseModel;
        engine::Ref<engine::GameObject> model;
        engine::Ref<engine::GameObject> effect;
        // The renderers of the model that were active when it was placed.
        std::vector<engine::Ref<engine::Renderer>> renderers;
    };

    const CustomSet* Set(int32_t index) const;
    // The placed part of a set when it is hidden, waiting to be shown; else none.
    engine::GameObject* Waiting(int32_t setIndex, engine::Ref<engine::GameObject> PlacedSet::*part) const;

    mutable bool converted = false;
    mutable Info::Boards::BoardId _boardId = Info::Boards::BoardId::normal;
    mutable std::vector<IHoverboardBundle::CustomSet> _runSets;
    // What AddModel placed: the board's own model.
    engine::Ref<engine::GameObject> _ownModel;
    engine::Ref<CharacterModel> _charactermodel;
    std::vector<PlacedSet> _placedSets;
    bool _putAway = false;
    int32_t _putAwayFrame = 0;
    // Cleared, not freed: showing the own model again takes nothing from the heap.
    std::vector<engine::Renderer*> _renderers;
};
