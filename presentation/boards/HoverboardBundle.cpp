/*
 * Builds what a mounted board shows by instantiating prefabs under the bundle and telling the
 * character model which renderers are the board's. For a board kept between rides, PlaceSetAhead
 * fills hidden slots, the run-side Add calls find them through Waiting and switch them on, and
 * PutAway hides them until the next ride, when TakeOut brings back the own model.
 * SetCharactermodel has to come before the Add calls, since without a model they place objects but
 * register no renderers.
 */
#include "presentation/boards/HoverboardBundle.h"

#include "engine/animation/Animation.h"
#include "engine/loop/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "foundation/logging/SDebug.h"
#include "foundation/utilities/text/Layers.h"
#include "presentation/boards/BoardThruster.h"
#include "presentation/character/CharacterModel.h"

#include <boost/describe/enum_from_string.hpp>

// The authored name is parsed once and cached. The flag is set before parsing, so an unknown name
// logs one error and later reads quietly return normal.
Info::Boards::BoardId HoverboardBundle::boardId() const {
    if (!converted) {
        converted = true;
        if (!boost::describe::enum_from_string(_serializedBoardId.c_str(), _boardId)) {
            SDebug::LogError("[HoverboardBundle] '" + _serializedBoardId + "' is no board id");
            _boardId = Info::Boards::BoardId::normal;
        }
    }
    return _boardId;
}

CharacterModel* HoverboardBundle::Charactermodel() const {
    return _charactermodel.get();
}

void HoverboardBundle::SetCharactermodel(CharacterModel* model) {
    _charactermodel = engine::Ref<CharacterModel>(model);
}

// Clears the local pose after parenting, so an instance sits exactly on the bundle's root whatever
// offset, turn or scale its prefab was saved with.
engine::GameObject* HoverboardBundle::InstatiateAndParentModelPrefab(const engine::GameObject* prefab) {
    engine::GameObject* instance = engine::Instantiate(prefab, transform());
    engine::Transform* t = instance->transform();
    t->SetLocalPosition(engine::Vector3::zero());
    t->SetLocalRotation(engine::Quaternion::identity());
    t->SetLocalScale(engine::Vector3::one());
    return instance;
}

void HoverboardBundle::AddModel(bool isMenu) {
    const engine::GameObject* prefab = modelPrefab.get();
    if (!prefab) return;
    engine::GameObject* instance = InstatiateAndParentModelPrefab(prefab);
    // Kept for SetOwnModelVisible, PutAway and TakeOut, which act on this instance; preview and
    // set models are not recorded here.
    _ownModel = engine::Ref<engine::GameObject>(instance);
    if (isMenu) {
        const int32_t menuLayer = Layers::Instance()._3DGUI;
        for (engine::Renderer* renderer : instance->GetComponentsInChildren<engine::Renderer>(true))
            renderer->gameObject()->SetLayer(menuLayer);
    }
    if (CharacterModel* model = _charactermodel.get())
        model->SetCurrentHoverboadBasemodel(instance->GetComponent<engine::Renderer>());
}

void HoverboardBundle::AddCustomPreviewModel() {
    const engine::GameObject* prefab = previewModelPrefab.get();
    if (!prefab) return AddModel(true);
    engine::GameObject* instance = InstatiateAndParentModelPrefab(prefab);
    instance->SetLayer(Layers::Instance()._3DGUI);
    if (CharacterModel* model = _charactermodel.get())
        model->SetCurrentHoverboadBasemodel(instance->GetComponent<engine::Renderer>());
}

// The sign is tested before the cast because a negative index would turn into a huge size_t. With
// three sets, 0 to 2 are valid, and 3 logs an error and gives null.
const HoverboardBundle::CustomSet* HoverboardBundle::Set(int32_t index) const {
    if (index < 0 || static_cast<size_t>(index) >= _customSets.size()) {
        SDebug::LogError("[HoverboardBundle] no custom set " + std::to_string(index) + " on board '" +
                         _serializedBoardId + "'");
        return nullptr;
    }
    return &_customSets[static_cast<size_t>(index)];
}

void HoverboardBundle::AddCustomBaseModel(int32_t customSet, bool isMenu) {
    const CustomSet* set = Set(customSet);
    if (!set || !set->baseModelPrefab) return;
    // A menu skips the placed instances, which keep their run layer. A part that already shows is
    // not waiting either, so asking for it again makes another instance.
    engine::GameObject* instance = isMenu ? nullptr : Waiting(customSet, &PlacedSet::baseModel);
    if (instance)
        instance->SetActive(true);
    else
        instance = InstatiateAndParentModelPrefab(set->baseModelPrefab.get());
    engine::Renderer* renderer = instance->GetComponentInChildren<engine::Renderer>();
    if (isMenu && renderer) renderer->gameObject()->SetLayer(Layers::Instance()._3DGUI);
    if (CharacterModel* model = _charactermodel.get()) model->SetCurrentHoverboadBasemodel(renderer);
}

void HoverboardBundle::AddCustomSetModelAndEffect(int32_t customSet, bool isMenu, bool addEffect) {
    const CustomSet* set = Set(customSet);
    if (!set) return;
    const int32_t menuLayer = isMenu ? Layers::Instance()._3DGUI : 0;
    if (engine::GameObject* placed = isMenu ? nullptr : Waiting(customSet, &PlacedSet::model)) {
        placed->SetActive(true);
        if (CharacterModel* model = _charactermodel.get())
            for (const auto& renderer : _placedSets[static_cast<size_t>(customSet)].renderers)
                model->CurrentHoverboardModelsRenderes().push_back(renderer);
    } else if (set->modelPrefab) {
        engine::GameObject* instance = InstatiateAndParentModelPrefab(set->modelPrefab.get());
        CharacterModel* model = _charactermodel.get();
        for (engine::Renderer* renderer : instance->GetComponentsInChildren<engine::Renderer>()) {
            if (model) model->CurrentHoverboardModelsRenderes().emplace_back(renderer);
            if (isMenu) renderer->gameObject()->SetLayer(menuLayer);
        }
    }
    if (!addEffect) return;
    // The menu and the run have separate effect prefabs, with no fallback from one to the other.
    if (isMenu) {
        if (set->VanityMenuFxPrefab) InstatiateAndParentModelPrefab(set->VanityMenuFxPrefab.get())->SetLayer(menuLayer);
    } else if (engine::GameObject* placed = Waiting(customSet, &PlacedSet::effect)) {
        placed->SetActive(true);
    } else if (set->VanityFxPrefab) {
        InstatiateAndParentModelPrefab(set->VanityFxPrefab.get());
    }
}

// The member pointer picks which slot of a set to look at. _placedSets stays empty until
// PlaceSetAhead runs, so until then the callers get null and instantiate instead.
engine::GameObject* HoverboardBundle::Waiting(int32_t setIndex,
                                              engine::Ref<engine::GameObject> PlacedSet::*part) const {
    if (setIndex < 0 || static_cast<size_t>(setIndex) >= _placedSets.size()) return nullptr;
    engine::GameObject* placed = (_placedSets[static_cast<size_t>(setIndex)].*part).get();
    return placed && !placed->activeSelf() ? placed : nullptr;
}

void HoverboardBundle::PlaceSetAhead(int32_t setIndex) {
    const CustomSet* set = Set(setIndex);
    if (!set) return;
    // Sized to all sets at once so both vectors share an index, and before the reference below is
    // taken, since a resize could move the elements.
    if (_placedSets.size() < _customSets.size()) _placedSets.resize(_customSets.size());
    PlacedSet& placed = _placedSets[static_cast<size_t>(setIndex)];
    const auto place = [&](engine::Ref<engine::GameObject>& slot, const engine::Ref<engine::GameObject>& prefab) {
        if (slot || !prefab) return;
        engine::GameObject* instance = InstatiateAndParentModelPrefab(prefab.get());
        slot = engine::Ref<engine::GameObject>(instance);
        // Collected before the instance is hidden, because this search passes over inactive
        // objects.
        if (&slot == &placed.model)
            for (engine::Renderer* renderer : instance->GetComponentsInChildren<engine::Renderer>())
                placed.renderers.emplace_back(renderer);
        instance->SetActive(false);
    };
    place(placed.baseModel, set->baseModelPrefab);
    place(placed.model, set->modelPrefab);
    place(placed.effect, set->VanityFxPrefab);
    // Every set's renderers may go to the model's list at once.
    size_t renderers = 0;
    // Two placed sets with 3 and 4 renderers reserve room for 7, so showing both need not grow a
    // list that starts empty.
    for (const PlacedSet& each : _placedSets)
        renderers += each.renderers.size();
    if (CharacterModel* model = _charactermodel.get()) model->CurrentHoverboardModelsRenderes().reserve(renderers);
}

// What shows is hidden; the root stays active, its animation stopped, so that taking
// the board out again wakes nothing on it.
void HoverboardBundle::PutAway() {
    for (PlacedSet& placed : _placedSets)
        for (auto* part : {&placed.baseModel, &placed.model, &placed.effect})
            if (engine::GameObject* object = part->get()) object->SetActive(false);
    // A custom set may have left the own model's renderers off. They are enabled again here, so
    // TakeOut only has to activate the object.
    SetOwnModelVisible(true);
    if (engine::GameObject* own = _ownModel.get()) own->SetActive(false);
    if (auto* animation = GetComponent<engine::Animation>()) animation->Stop();
    _putAway = true;
    _putAwayFrame = engine::Time::frameCount();
}

void HoverboardBundle::TakeOut() {
    _putAway = false;
    engine::GameObject* own = _ownModel.get();
    if (own) own->SetActive(true);
    // The base model may still be a custom set's renderer from the last ride, so it is set again,
    // to null when there is no own model.
    if (CharacterModel* model = _charactermodel.get())
        model->SetCurrentHoverboadBasemodel(own ? own->GetComponent<engine::Renderer>() : nullptr);
}

bool HoverboardBundle::IsPutAway() const {
    return _putAway;
}

bool HoverboardBundle::IsGone() const {
    // Put away in frame 100, the board reads as gone from frame 101, until TakeOut clears the
    // flag.
    return _putAway && engine::Time::frameCount() > _putAwayFrame;
}

// Rebuilt on each call in the order of _customSets, so an index here fits the Add methods. The
// next call overwrites what an earlier returned reference shows.
const std::vector<IHoverboardBundle::CustomSet>& HoverboardBundle::customSets() const {
    _runSets.clear();
    for (const CustomSet& set : _customSets)
        _runSets.push_back(IHoverboardBundle::CustomSet{set.ability, static_cast<bool>(set.baseModelPrefab),
                                                        set.useDefaultmodel, set.useSuperSneakers});
    return _runSets;
}

// Switches the renderers and leaves the object's active flag alone, so hiding the own model does
// not deactivate other components beneath it.
void HoverboardBundle::SetOwnModelVisible(bool visible) {
    engine::GameObject* own = _ownModel.get();
    if (!own) return;
    _renderers.clear();
    own->GetComponentsInChildren(_renderers, true);
    for (engine::Renderer* renderer : _renderers)
        renderer->SetEnabled(visible);
}

void HoverboardBundle::InitializeThruster(JumpStyle style) {
    playThruster* thruster = gameObject()->GetComponentInChildren<playThruster>(true);
    if (thruster && thruster->jumpStyle() == style) thruster->Initialize();
}

void HoverboardBundle::AddGliderAnimationEvents() {
    if (GliderAnimation* glider = gameObject()->GetComponentInChildren<GliderAnimation>(true)) glider->AddEvents();
}
