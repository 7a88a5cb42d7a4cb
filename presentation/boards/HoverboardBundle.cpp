#include "presentation/boards/HoverboardBundle.h"

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "foundation/logging/SDebug.h"
#include "foundation/utilities/text/Layers.h"
#include "presentation/boards/BoardThruster.h"
#include "presentation/character/CharacterModel.h"

#include <boost/describe/enum_from_string.hpp>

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
    engine::GameObject* instance = InstatiateAndParentModelPrefab(set->baseModelPrefab.get());
    engine::Renderer* renderer = instance->GetComponentInChildren<engine::Renderer>();
    if (isMenu && renderer) renderer->gameObject()->SetLayer(Layers::Instance()._3DGUI);
    if (CharacterModel* model = _charactermodel.get()) model->SetCurrentHoverboadBasemodel(renderer);
}

void HoverboardBundle::AddCustomSetModelAndEffect(int32_t customSet, bool isMenu, bool addEffect) {
    const CustomSet* set = Set(customSet);
    if (!set) return;
    const int32_t menuLayer = isMenu ? Layers::Instance()._3DGUI : 0;
    if (set->modelPrefab) {
        engine::GameObject* instance = InstatiateAndParentModelPrefab(set->modelPrefab.get());
        CharacterModel* model = _charactermodel.get();
        for (engine::Renderer* renderer : instance->GetComponentsInChildren<engine::Renderer>()) {
            if (model) model->CurrentHoverboardModelsRenderes().emplace_back(renderer);
            if (isMenu) renderer->gameObject()->SetLayer(menuLayer);
        }
    }
    if (!addEffect) return;
    if (isMenu) {
        if (set->VanityMenuFxPrefab) InstatiateAndParentModelPrefab(set->VanityMenuFxPrefab.get())->SetLayer(menuLayer);
    } else if (set->VanityFxPrefab) {
        InstatiateAndParentModelPrefab(set->VanityFxPrefab.get());
    }
}

const std::vector<IHoverboardBundle::CustomSet>& HoverboardBundle::customSets() const {
    _runSets.clear();
    for (const CustomSet& set : _customSets)
        _runSets.push_back(IHoverboardBundle::CustomSet{set.ability, static_cast<bool>(set.baseModelPrefab),
                                                        set.useDefaultmodel, set.useSuperSneakers});
    return _runSets;
}

void HoverboardBundle::SetOwnModelVisible(bool visible) {
    engine::GameObject* own = _ownModel.get();
    if (!own) return;
    for (engine::Renderer* renderer : own->GetComponentsInChildren<engine::Renderer>(true))
        renderer->SetEnabled(visible);
}

void HoverboardBundle::InitializeThruster(JumpStyle style) {
    playThruster* thruster = gameObject()->GetComponentInChildren<playThruster>(true);
    if (thruster && thruster->jumpStyle() == style) thruster->Initialize();
}

void HoverboardBundle::AddGliderAnimationEvents() {
    if (GliderAnimation* glider = gameObject()->GetComponentInChildren<GliderAnimation>(true)) glider->AddEvents();
}
