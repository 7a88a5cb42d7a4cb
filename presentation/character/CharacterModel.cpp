#include "presentation/character/CharacterModel.h"

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/rendering/ParticleSystem.h"
#include "foundation/logging/SDebug.h"
#include "foundation/utilities/text/Layers.h"
#include "game/powerups/CoinMagnet.h"
#include "game/powerups/Hoverboard.h"
#include "game/run/Game.h"
#include "presentation/animation/KeyframeBehaviour.h"
#include "presentation/animation/RunnerAnimPlayer.h"
#include "presentation/boards/HoverboardBundle.h"
#include "presentation/boards/HoverboardModelFactory.h"
#include "presentation/character/CharacterAssetFactory.h"
#include "presentation/character/CharacterCustomization.h"
#include "presentation/character/CharacterRig.h"
#include "presentation/character/JetpackModel.h"
#include "presentation/effects/PointConstraint.h"
#include "storage/save/facades/PlayerSave.h"

namespace {

using VARNOK::Orvane::Game;

void ResetLocalPose(engine::Transform* t) {
    t->SetLocalPosition(engine::Vector3::zero());
    t->SetLocalRotation(engine::Quaternion::identity());
    t->SetLocalScale(engine::Vector3::one());
}

void SetLayerOfRenderers(engine::GameObject* root, int32_t layer) {
    for (engine::Renderer* renderer : root->GetComponentsInChildren<engine::Renderer>(true))
        renderer->gameObject()->SetLayer(layer);
}

template <class T>
void Remap(const engine::CloneMap& map, std::initializer_list<engine::Ref<T>*> refs) {
    for (engine::Ref<T>* ref : refs)
        map.Remap(*ref);
}

// The saved selection, not the character shown, decides where the can sits: the
// one outfit that holds it differently keeps its grip in every preview.
bool SavedSelectionHoldsCanDifferently() {
    return PlayerSave::currentCharacterId() == Characters::CharacterId::vidoza && PlayerSave::currentOutfitIndex() == 1;
}

} // namespace

CharacterModel::CharacterModel(const CharacterModel& other)
    : engine::Behaviour(other), _rigPrefab(other._rigPrefab), focusPoint(other.focusPoint),
      _shadowPrefab(other._shadowPrefab), _rigController(other._rigController), _focusPoint(other._focusPoint),
      _sprayCanPrefab(other._sprayCanPrefab), _coinMagnetPrefab(other._coinMagnetPrefab),
      _jetpackPrefab(other._jetpackPrefab), _pogostickPrefab(other._pogostickPrefab),
      animationsIgnorePause(other.animationsIgnorePause) {}

void CharacterModel::OnInstantiated(const engine::CloneMap& map) {
    Remap<engine::GameObject>(map, {&focusPoint, &_rigController, &_focusPoint});
}

void CharacterModel::Awake() {
    BuildRig();
    BuildShadow();
    BuildSprayCan();
}

void CharacterModel::BuildRig() {
    const engine::GameObject* prefab = _rigPrefab.get();
    if (!prefab) {
        SDebug::LogError("[CharacterModel] no rig template", gameObject());
        return;
    }
    engine::Transform* parent = _rigController ? _rigController->transform() : transform();
    engine::GameObject* rigObject = engine::Instantiate(prefab, parent);
    ResetLocalPose(rigObject->transform());
    CharacterRig* rig = rigObject->GetComponent<CharacterRig>();
    if (!rig) {
        SDebug::LogError("[CharacterModel] the rig template carries no rig", gameObject());
        return;
    }
    _characterRig = engine::Ref<CharacterRig>(rig);
    for (int32_t i = 0; i < 9; ++i)
        _attachPoints[i] = engine::Ref<engine::Transform>(rig->AttachPoint(i + 1));
    _model = engine::Ref<engine::SkinnedMeshRenderer>(rig->Model());
    // Shown once an outfit or a power-up asks for them.
    for (auto [slot, renderer] :
         {std::pair{&_outfitModel, rig->OutfitModel()}, std::pair{&_headModel, rig->HeadModel()},
          std::pair{&_meshSuperSneaker, rig->MeshSuperSneaker()}, std::pair{&_doubleJumpers, rig->DoubleJumpers()},
          std::pair{&_rocketSkates, rig->RocketSkates()}}) {
        *slot = engine::Ref<engine::SkinnedMeshRenderer>(renderer);
        if (renderer) renderer->SetEnabled(false);
    }
    _characterAnimation = engine::Ref<engine::Animation>(rig->CharacterAnimation());
    _spineTransform = engine::Ref<engine::Transform>(rig->SpineTransform());
    _shoulderTransform = engine::Ref<engine::Transform>(rig->ShoulderTransform());
    _hip = engine::Ref<engine::Transform>(rig->Hip());
    _leftFoot = engine::Ref<engine::Transform>(rig->LeftFoot());
    _rightFoot = engine::Ref<engine::Transform>(rig->RightFoot());
    _headJoint = engine::Ref<engine::Transform>(rig->HeadJoint());
    _rightHand = engine::Ref<engine::Transform>(rig->RightHand());
}

void CharacterModel::BuildShadow() {
    const engine::GameObject* prefab = _shadowPrefab.get();
    if (!prefab) return;
    engine::GameObject* shadow = engine::Instantiate(prefab);
    shadow->transform()->SetParent(transform(), true);
    _meshBlobShadow = engine::Ref<engine::MeshRenderer>(shadow->GetComponent<engine::MeshRenderer>());
    SetIsVisibleShadow(true);
    if (PointConstraint* constraint = shadow->GetComponent<PointConstraint>()) constraint->Setmaster(_hip.get());
}

void CharacterModel::BuildSprayCan() {
    const engine::GameObject* prefab = _sprayCanPrefab.get();
    engine::Transform* hand = _rightHand.get();
    if (!prefab || !hand) return;
    engine::GameObject* can = engine::Instantiate(prefab, hand);
    _sprayCanModel = engine::Ref<engine::GameObject>(can);
    PoseSprayCan();
    can->transform()->SetLocalScale(engine::Vector3::one());
    if (KeyframeBehaviour* keyframes = gameObject()->GetComponentInChildren<KeyframeBehaviour>(true)) {
        keyframes->TargetObjects.clear();
        for (engine::ParticleSystem* particles : can->GetComponentsInChildren<engine::ParticleSystem>(true))
            keyframes->TargetObjects.emplace_back(particles);
    }
    can->SetActive(false);
}

void CharacterModel::PoseSprayCan() {
    engine::GameObject* can = _sprayCanModel.get();
    if (!can) return;
    engine::Transform* t = can->transform();
    if (SavedSelectionHoldsCanDifferently()) {
        t->SetLocalPosition(engine::Vector3(1.56f, -0.4f, 0.2f));
        t->SetLocalRotation(engine::Quaternion::Euler(engine::Vector3(-8.92f, 5.71f, 70.91f)));
    } else {
        t->SetLocalPosition(engine::Vector3::zero());
        t->SetLocalRotation(engine::Quaternion::identity());
    }
}

engine::GameObject* CharacterModel::PlaceProp(const engine::GameObject* prefab, engine::Transform* parent) {
    if (!prefab || !parent) return nullptr;
    engine::GameObject* prop = engine::Instantiate(prefab, parent);
    ResetLocalPose(prop->transform());
    return prop;
}

engine::MeshRenderer* CharacterModel::MeshCoinMagnet() {
    if (_coinMagnetModel) return _meshCoinMagnet.get();
    engine::GameObject* prop = PlaceProp(_coinMagnetPrefab.get(), _rightHand.get());
    if (!prop) return nullptr;
    _coinMagnetModel = engine::Ref<engine::GameObject>(prop);
    // The magnet binds to this model's hold clip and shoulder.
    if (CoinMagnet* magnet = CoinMagnet::Instance()) magnet->Initialize();
    _meshCoinMagnet = engine::Ref<engine::MeshRenderer>(prop->GetComponentInChildren<engine::MeshRenderer>());
    if (_meshCoinMagnet) _meshCoinMagnet->SetEnabled(false);
    return _meshCoinMagnet.get();
}

engine::MeshRenderer* CharacterModel::MeshJetpack() {
    if (_jetpackModel) return _meshJetpack.get();
    engine::GameObject* prop = PlaceProp(_jetpackPrefab.get(), _spineTransform.get());
    if (!prop) return nullptr;
    _jetpackModel = engine::Ref<engine::GameObject>(prop);
    const JetpackModel* jetpack = prop->GetComponentInChildren<JetpackModel>();
    if (!jetpack) {
        SDebug::LogError("[CharacterModel] the jetpack template carries no jetpack model", gameObject());
        return nullptr;
    }
    _meshJetpack = engine::Ref<engine::MeshRenderer>(jetpack->Mesh());
    if (_meshJetpack) _meshJetpack->SetEnabled(false);
    _jetpackCloudPositionL = engine::Ref<engine::Transform>(jetpack->JetpackCloudPositionL());
    _jetpackCloudPositionR = engine::Ref<engine::Transform>(jetpack->JetpackCloudPositionR());
    _jetpackThrusters = jetpack->JetpackThrusters();
    return _meshJetpack.get();
}

engine::MeshRenderer* CharacterModel::MeshPogostick() {
    if (_pogostickModel) return _meshPogostick.get();
    engine::GameObject* prop = PlaceProp(_pogostickPrefab.get(), _attachPoints[0].get());
    if (!prop) return nullptr;
    _pogostickModel = engine::Ref<engine::GameObject>(prop);
    _meshPogostick = engine::Ref<engine::MeshRenderer>(prop->GetComponent<engine::MeshRenderer>());
    if (_meshPogostick) _meshPogostick->SetEnabled(false);
    return _meshPogostick.get();
}

void CharacterModel::HideAllPowerups() {
    if (engine::GameObject* board = _currentHoverboard.get()) board->SetActive(false);
    for (engine::Renderer* renderer :
         {static_cast<engine::Renderer*>(_meshJetpack.get()), static_cast<engine::Renderer*>(_meshSuperSneaker.get()),
          static_cast<engine::Renderer*>(_meshCoinMagnet.get())})
        if (renderer) renderer->SetEnabled(false);
    if (engine::GameObject* can = _sprayCanModel.get()) {
        can->SetActive(false);
        for (engine::ParticleSystem* particles : can->GetComponentsInChildren<engine::ParticleSystem>(true))
            particles->emission.enabled = false;
    }
}

bool CharacterModel::IsVisibleShadow() const {
    return _meshBlobShadow && _meshBlobShadow->enabled();
}

void CharacterModel::SetIsVisibleShadow(bool visible) {
    if (engine::MeshRenderer* shadow = _meshBlobShadow.get()) shadow->SetEnabled(visible);
}

engine::Transform* CharacterModel::AttachPoint(int32_t number) const {
    return number >= 1 && number <= 9 ? _attachPoints[number - 1].get() : nullptr;
}

void CharacterModel::OnDestroy() {
    if (engine::GameObject* focus = focusPoint.get()) engine::Destroy(focus);
    if (engine::GameObject* eyeFocus = _focusPoint.get()) engine::Destroy(eyeFocus);
}

void CharacterModel::InitializeCharacter() {
    const Characters::CharacterId id = PlayerSave::currentCharacterId();
    const auto& catalogue = Characters::characterData();
    const auto entry = catalogue.find(id);
    if (entry == catalogue.end()) {
        SDebug::LogErrorFormat(kMissingCharacterError, static_cast<int32_t>(id));
        return;
    }
    SetCharacterModel(entry->second.modelName, PlayerSave::currentOutfitIndex(), false, true);
    if (_characterRig) _outfitModel = engine::Ref<engine::SkinnedMeshRenderer>(_characterRig->OutfitModel());
    if (Hoverboard* hoverboard = Hoverboard::Instance()) hoverboard->intialize();
    InitializeKeyframes();
}

void CharacterModel::InitializeKeyframes() {
    // The runner's sound player comes first: the keyframe events follow its list.
    if (auto* sounds = gameObject()->GetComponentInParent<RunnerAnimPlayer>(true))
        sounds->Initialize(CharacterAnimation());
    if (KeyframeBehaviour* keyframes = gameObject()->GetComponentInChildren<KeyframeBehaviour>(true))
        keyframes->Initialize();
}

void CharacterModel::RecreateCharacter() {
    const Characters::CharacterId id = PlayerSave::currentCharacterId();
    const auto& catalogue = Characters::characterData();
    const auto entry = catalogue.find(id);
    if (entry == catalogue.end()) {
        SDebug::LogErrorFormat(kMissingCharacterError, static_cast<int32_t>(id));
        return;
    }
    ChangeCharacterModel(entry->second.modelName, PlayerSave::currentOutfitIndex(), false, true);
    if (_characterRig) _outfitModel = engine::Ref<engine::SkinnedMeshRenderer>(_characterRig->OutfitModel());
    InitializeKeyframes();
}

void CharacterModel::ChangeCharacterModel(const std::string& name, int32_t outfitIndex, bool useSpecialAsset,
                                          bool deleteSpecialAsset) {
    // The idles of the character shown so far are not the new one's.
    StopIdleAnimations();
    if (CharacterAssetsBundle* previous = _currentModelBundle.get()) engine::Destroy(previous->gameObject());
    _currentModelBundle.reset();
    SetCharacterModel(name, outfitIndex, useSpecialAsset, deleteSpecialAsset);
    PoseSprayCan();
    if (Game* game = Game::Instance()) game->InvokeOnStageMenuSequence();
}

void CharacterModel::SetCharacterModel(const std::string& name, int32_t outfitIndex, bool useSpecialAsset,
                                       bool deleteSpecialAsset) {
    engine::Ref<CharacterModel> self(this);
    CharacterAssetFactory::GetAssetPrefab(name, false, [=](CharacterAssetsBundle* bundle) {
        if (CharacterModel* model = self.get())
            model->SetupModel(bundle, name, outfitIndex, useSpecialAsset, deleteSpecialAsset);
        else if (bundle)
            engine::Destroy(bundle->gameObject());
    });
}

void CharacterModel::SetupModel(CharacterAssetsBundle* characterAssetBundle, const std::string& name,
                                int32_t outfitIndex, bool useSpecialAsset, bool deleteSpecialAsset) {
    if (!characterAssetBundle) return;
    _currentModelBundle = engine::Ref<CharacterAssetsBundle>(characterAssetBundle);
    engine::GameObject* bundleObject = characterAssetBundle->gameObject();
    bundleObject->SetName(name);
    bundleObject->transform()->SetParent(transform(), true);
    if (engine::SkinnedMeshRenderer* body = _model.get()) body->SetSharedMesh(characterAssetBundle->MainMesh);
    if (engine::SkinnedMeshRenderer* head = _headModel.get()) {
        head->SetEnabled(false);
        head->SetSharedMesh(nullptr);
        head->SetSharedMesh(characterAssetBundle->HeadMesh);
        head->SetEnabled(true);
    }
    CharacterRig* rig = _characterRig.get();
    InitializeMenuAnimations(characterAssetBundle, outfitIndex);
    CharacterCustomization* customization = rig ? rig->GetCharacterCustomization() : nullptr;
    if (!customization) return;
    // The runner's outfit version is its outfit index.
    customization->Customize(name, outfitIndex, _model.get(), _outfitModel.get(), _headModel.get(), rig,
                             useSpecialAsset, deleteSpecialAsset, false, false, nullptr);
}

void CharacterModel::PrepareEquippedHoverboard() {
    // Making the board names its base model: the mounted board's stays.
    const engine::Ref<engine::Renderer> basemodel = currentHoverboadBasemodel;
    HoverboardBundle* kept = _keptHoverboard.get();
    if (kept && kept->boardId() != PlayerSave::currentBoardId()) {
        if (currentHoverboard.get() == kept->gameObject()) RemoveCurrentHoverboard();
        engine::Destroy(kept->gameObject());
        _keptHoverboard.reset();
        kept = nullptr;
    }
    if (!kept) {
        kept = HoverboardModelFactory::Instance()->RequestEquippedHoverboardInstance();
        if (!kept) return;
        _keptHoverboard = engine::Ref<HoverboardBundle>(kept);
        kept->SetCharactermodel(this);
        kept->AddModel(false);
        engine::Transform* mount = _attachPoints[0].get();
        kept->transform()->SetParent(mount ? mount : transform(), false);
        ResetLocalPose(kept->transform());
    }
    const Hoverboard::AppliedSets applied = Hoverboard::SetsApplied(*kept);
    for (int32_t set = 0; set < static_cast<int32_t>(applied.size()); ++set)
        if (applied[static_cast<size_t>(set)]) kept->PlaceSetAhead(set);
    if (currentHoverboard.get() != kept->gameObject() && !kept->IsPutAway()) kept->PutAway();
    currentHoverboadBasemodel = basemodel;
}

HoverboardBundle* CharacterModel::KeptHoverboard() const {
    return _keptHoverboard.get();
}

void CharacterModel::MountKeptHoverboard() {
    RemoveCurrentHoverboard();
    HoverboardBundle* kept = _keptHoverboard.get();
    kept->SetCharactermodel(this);
    kept->TakeOut();
    kept->gameObject()->SetActive(true); // hidden while mounted, it shows on its next mount as a new board would
    currentHoverboard = engine::Ref<engine::GameObject>(kept->gameObject());
}

HoverboardBundle* CharacterModel::AddEquippedHoverboard() {
    if (HoverboardBundle* kept = _keptHoverboard.get(); kept && kept->boardId() == PlayerSave::currentBoardId()) {
        MountKeptHoverboard();
        return kept;
    }
    HoverboardBundle* board = HoverboardModelFactory::Instance()->RequestEquippedHoverboardInstance();
    SetupBoard(board, false);
    return board;
}

HoverboardBundle* CharacterModel::AddRandomHoverboard() {
    HoverboardBundle* board = HoverboardModelFactory::Instance()->RequestRandomHoverboardInstance();
    SetupBoard(board, false);
    return board;
}

HoverboardBundle* CharacterModel::AddHoverboard(const std::string& name, bool isMenu) {
    HoverboardBundle* board = HoverboardModelFactory::Instance()->RequestHoverboardInstance(name);
    SetupBoard(board, isMenu);
    return board;
}

void CharacterModel::SetupBoard(HoverboardBundle* board, bool isMenu) {
    RemoveCurrentHoverboard();
    if (!board) return;
    board->SetCharactermodel(this);
    board->AddModel(isMenu);
    currentHoverboard = engine::Ref<engine::GameObject>(board->gameObject());
    engine::Transform* mount = _attachPoints[0].get();
    board->transform()->SetParent(mount ? mount : transform(), false);
    ResetLocalPose(board->transform());
}

void CharacterModel::RemoveCurrentHoverboard() {
    currentCustomBoardModelsRenderes.clear();
    if (engine::GameObject* board = currentHoverboard.get()) {
        HoverboardBundle* kept = _keptHoverboard.get();
        if (kept && kept->gameObject() == board) {
            kept->PutAway();
            currentHoverboadBasemodel.reset();
        } else {
            engine::Destroy(board);
        }
    }
    currentHoverboard.reset();
}

void CharacterModel::ShowCurrentHoverboard() {
    if (engine::GameObject* board = currentHoverboard.get()) board->SetActive(true);
}

void CharacterModel::HideCurrentHoverboard() {
    if (engine::GameObject* board = currentHoverboard.get()) board->SetActive(false);
}

engine::GameObject* CharacterModel::GetHoverboardGameObject() const {
    const engine::Transform* mount = _attachPoints[0].get();
    return mount ? mount->gameObject() : nullptr;
}

engine::GameObject* CharacterModel::SetNewHoverboard(engine::Transform* root, const engine::GameObject* newBoard,
                                                     const std::string& boardName) {
    if (engine::GameObject* previous = _currentHoverboard.get()) engine::Destroy(previous);
    _currentHoverboard.reset();
    DeleteBoardModels();
    if (!newBoard) return nullptr;
    engine::GameObject* board = engine::Instantiate(newBoard, root);
    ResetLocalPose(board->transform());
    board->SetName(boardName);
    SetLayerOfRenderers(board, Layers::Instance()._3DGUI);
    _currentHoverboard = engine::Ref<engine::GameObject>(board);
    return board;
}

engine::Renderer* CharacterModel::AddCustomHoverboardModel(const engine::GameObject* modelPrefab, bool isMenu,
                                                           engine::Transform* parent) {
    if (!modelPrefab) return nullptr;
    engine::GameObject* model = engine::Instantiate(modelPrefab, parent);
    ResetLocalPose(model->transform());
    _currentCustomBoardModels.emplace_back(model);
    engine::Renderer* renderer = model->GetComponentInChildren<engine::Renderer>();
    _currentCustomBoardModelsRenderes.emplace_back(renderer);
    if (isMenu) {
        const int32_t menuLayer = Layers::Instance()._3DGUI;
        model->SetLayer(menuLayer);
        SetLayerOfRenderers(model, menuLayer);
    }
    return renderer;
}

void CharacterModel::AddCustomHoverboardVanityMenuFX(const engine::GameObject* modelPrefab, engine::Transform* parent) {
    if (!modelPrefab) return;
    engine::GameObject* effect = engine::Instantiate(modelPrefab, parent);
    ResetLocalPose(effect->transform());
    _currentCustomBoardModels.emplace_back(effect);
}

void CharacterModel::DeleteBoardModels() {
    if (_currentCustomBoardModels.empty()) return;
    for (auto& model : _currentCustomBoardModels)
        if (engine::GameObject* object = model.get()) engine::Destroy(object);
    _currentCustomBoardModels.clear();
    _currentCustomBoardModelsRenderes.clear();
}
