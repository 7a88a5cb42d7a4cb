/*
 * Builds the runner's rig, shadow and spray can on waking, dresses the rig in a character and
 * outfit, and looks after the props and hoverboards it carries. Awake must come first: BuildRig
 * fills the references in m_built that the later steps read, and a missing template or joint
 * leaves its reference empty. A character change goes through ChangeCharacterModel,
 * SetCharacterModel and SetupModel, the last run from the asset callback. Power-up props are built
 * on first request and then reused, while boards are tracked separately as mounted, kept ready or
 * current.
 */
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

// Only objects that carry a renderer change layer; others under the root, and the root itself
// unless it has one, keep theirs.
void SetLayerOfRenderers(engine::GameObject* root, int32_t layer) {
    for (engine::Renderer* renderer : root->GetComponentsInChildren<engine::Renderer>(true))
        renderer->gameObject()->SetLayer(layer);
}

// The saved selection, not the character shown, decides where the can sits: the
// one outfit that holds it differently keeps its grip in every preview.
bool SavedSelectionHoldsCanDifferently() {
    return PlayerSave::currentCharacterId() == Characters::CharacterId::vidoza && PlayerSave::currentOutfitIndex() == 1;
}

// The model of the saved character; none, with the error logged, for a character the
// catalogue lacks.
const std::string* SavedCharacterModelName() {
    const Characters::CharacterId id = PlayerSave::currentCharacterId();
    const auto& catalogue = Characters::characterData();
    const auto entry = catalogue.find(id);
    if (entry == catalogue.end()) {
        SDebug::LogErrorFormat(CharacterModel::kMissingCharacterError, static_cast<int32_t>(id));
        return nullptr;
    }
    return &entry->second.modelName;
}

} // namespace

ENGINE_REMAP_REFERENCES(CharacterModel, engine::Behaviour)

void CharacterModel::Awake() {
    // The rig goes first: the shadow follows its hip and the can hangs from its right hand, and
    // both joints are known only after BuildRig.
    BuildRig();
    BuildShadow();
    BuildSprayCan();
}

// Both early returns leave the rig references in m_built empty, which is why code that reads them
// later checks for null. With no rig controller set, the rig goes under this object itself.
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
    m_built.characterRig = engine::Ref<CharacterRig>(rig);
    // The rig numbers its attach points from 1 and the array from 0, so point 1, where boards and
    // the pogo stick mount, is attachPoints[0], and point 9 is attachPoints[8].
    for (int32_t i = 0; i < 9; ++i)
        m_built.attachPoints[i] = engine::Ref<engine::Transform>(rig->AttachPoint(i + 1));
    m_built.model = engine::Ref<engine::SkinnedMeshRenderer>(rig->Model());
    // Shown once an outfit or a power-up asks for them.
    for (auto [slot, renderer] :
         {std::pair{&m_built.outfitModel, rig->OutfitModel()}, std::pair{&m_built.headModel, rig->HeadModel()},
          std::pair{&m_built.meshSuperSneaker, rig->MeshSuperSneaker()},
          std::pair{&m_built.doubleJumpers, rig->DoubleJumpers()},
          std::pair{&m_built.rocketSkates, rig->RocketSkates()}}) {
        *slot = engine::Ref<engine::SkinnedMeshRenderer>(renderer);
        if (renderer) renderer->SetEnabled(false);
    }
    m_built.characterAnimation = engine::Ref<engine::Animation>(rig->CharacterAnimation());
    m_built.spineTransform = engine::Ref<engine::Transform>(rig->SpineTransform());
    m_built.shoulderTransform = engine::Ref<engine::Transform>(rig->ShoulderTransform());
    m_built.hip = engine::Ref<engine::Transform>(rig->Hip());
    m_built.leftFoot = engine::Ref<engine::Transform>(rig->LeftFoot());
    m_built.rightFoot = engine::Ref<engine::Transform>(rig->RightFoot());
    m_built.headJoint = engine::Ref<engine::Transform>(rig->HeadJoint());
    m_built.rightHand = engine::Ref<engine::Transform>(rig->RightHand());
}

void CharacterModel::BuildShadow() {
    const engine::GameObject* prefab = _shadowPrefab.get();
    if (!prefab) return;
    engine::GameObject* shadow = engine::Instantiate(prefab);
    shadow->transform()->SetParent(transform(), true);
    m_built.meshBlobShadow = engine::Ref<engine::MeshRenderer>(shadow->GetComponent<engine::MeshRenderer>());
    SetIsVisibleShadow(true);
    if (PointConstraint* constraint = shadow->GetComponent<PointConstraint>()) constraint->Setmaster(m_built.hip.get());
}

void CharacterModel::BuildSprayCan() {
    const engine::GameObject* prefab = _sprayCanPrefab.get();
    engine::Transform* hand = m_built.rightHand.get();
    if (!prefab || !hand) return;
    engine::GameObject* can = engine::Instantiate(prefab, hand);
    m_built.sprayCanModel = engine::Ref<engine::GameObject>(can);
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
    engine::GameObject* can = m_built.sprayCanModel.get();
    if (!can) return;
    engine::Transform* t = can->transform();
    // Both branches write position and rotation in full, so posing again after a change of
    // selection leaves nothing of the other grip behind.
    if (SavedSelectionHoldsCanDifferently()) {
        t->SetLocalPosition(engine::Vector3(1.56f, -0.4f, 0.2f));
        t->SetLocalRotation(engine::Quaternion::Euler(engine::Vector3(-8.92f, 5.71f, 70.91f)));
    } else {
        t->SetLocalPosition(engine::Vector3::zero());
        t->SetLocalRotation(engine::Quaternion::identity());
    }
}

engine::GameObject* CharacterModel::PlaceProp(const engine::GameObject* prefab, engine::Transform* parent) {
    // Null for either argument gives no prop; the getters below then record nothing, so they try
    // again on the next call.
    if (!prefab || !parent) return nullptr;
    engine::GameObject* prop = engine::Instantiate(prefab, parent);
    ResetLocalPose(prop->transform());
    return prop;
}

// Builds the magnet on first use, then hands back the same mesh. The test is on the prop and not
// on its mesh, so a template without a mesh renderer gives null each time but is not instantiated
// again.
engine::MeshRenderer* CharacterModel::MeshCoinMagnet() {
    if (m_built.coinMagnetModel) return m_built.meshCoinMagnet.get();
    engine::GameObject* prop = PlaceProp(_coinMagnetPrefab.get(), m_built.rightHand.get());
    if (!prop) return nullptr;
    // Recorded before the magnet is initialised, so a call back into this getter from there would
    // stop at the test above and not make a second prop.
    m_built.coinMagnetModel = engine::Ref<engine::GameObject>(prop);
    // The magnet binds to this model's hold clip and shoulder.
    if (CoinMagnet* magnet = CoinMagnet::Instance()) magnet->Initialize();
    m_built.meshCoinMagnet = engine::Ref<engine::MeshRenderer>(prop->GetComponentInChildren<engine::MeshRenderer>());
    if (m_built.meshCoinMagnet) m_built.meshCoinMagnet->SetEnabled(false);
    return m_built.meshCoinMagnet.get();
}

engine::MeshRenderer* CharacterModel::MeshJetpack() {
    if (m_built.jetpackModel) return m_built.meshJetpack.get();
    engine::GameObject* prop = PlaceProp(_jetpackPrefab.get(), m_built.spineTransform.get());
    if (!prop) return nullptr;
    // Recorded before the jetpack model is looked up: if that lookup fails, later calls return the
    // empty mesh at the top, without another instance or another logged error.
    m_built.jetpackModel = engine::Ref<engine::GameObject>(prop);
    const JetpackModel* jetpack = prop->GetComponentInChildren<JetpackModel>();
    if (!jetpack) {
        SDebug::LogError("[CharacterModel] the jetpack template carries no jetpack model", gameObject());
        return nullptr;
    }
    m_built.meshJetpack = engine::Ref<engine::MeshRenderer>(jetpack->Mesh());
    if (m_built.meshJetpack) m_built.meshJetpack->SetEnabled(false);
    m_built.jetpackCloudPositionL = engine::Ref<engine::Transform>(jetpack->JetpackCloudPositionL());
    m_built.jetpackCloudPositionR = engine::Ref<engine::Transform>(jetpack->JetpackCloudPositionR());
    m_built.jetpackThrusters = jetpack->JetpackThrusters();
    return m_built.meshJetpack.get();
}

engine::MeshRenderer* CharacterModel::MeshPogostick() {
    if (m_built.pogostickModel) return m_built.meshPogostick.get();
    engine::GameObject* prop = PlaceProp(_pogostickPrefab.get(), m_built.attachPoints[0].get());
    if (!prop) return nullptr;
    m_built.pogostickModel = engine::Ref<engine::GameObject>(prop);
    m_built.meshPogostick = engine::Ref<engine::MeshRenderer>(prop->GetComponent<engine::MeshRenderer>());
    if (m_built.meshPogostick) m_built.meshPogostick->SetEnabled(false);
    return m_built.meshPogostick.get();
}

void CharacterModel::HideAllPowerups() {
    if (engine::GameObject* board = m_built.currentHoverboard.get()) board->SetActive(false);
    // Reads the stored references and not the building getters, so hiding the power-ups does not
    // create a prop just to hide it.
    for (engine::Renderer* renderer : {static_cast<engine::Renderer*>(m_built.meshJetpack.get()),
                                       static_cast<engine::Renderer*>(m_built.meshSuperSneaker.get()),
                                       static_cast<engine::Renderer*>(m_built.meshCoinMagnet.get())})
        if (renderer) renderer->SetEnabled(false);
    if (engine::GameObject* can = m_built.sprayCanModel.get()) {
        // Switching the can off hides it, and stopping emission as well means that making it
        // active again does not by itself start the spray.
        can->SetActive(false);
        for (engine::ParticleSystem* particles : can->GetComponentsInChildren<engine::ParticleSystem>(true))
            particles->emission.enabled = false;
    }
}

bool CharacterModel::IsVisibleShadow() const {
    return m_built.meshBlobShadow && m_built.meshBlobShadow->enabled();
}

void CharacterModel::SetIsVisibleShadow(bool visible) {
    if (engine::MeshRenderer* shadow = m_built.meshBlobShadow.get()) shadow->SetEnabled(visible);
}

engine::Transform* CharacterModel::AttachPoint(int32_t number) const {
    // Callers count from 1: 3 reads attachPoints[2], while 0 and 10 are out of range and give
    // null.
    return number >= 1 && number <= 9 ? m_built.attachPoints[number - 1].get() : nullptr;
}

void CharacterModel::OnDestroy() {
    if (engine::GameObject* focus = focusPoint.get()) engine::Destroy(focus);
    if (engine::GameObject* eyeFocus = _focusPoint.get()) engine::Destroy(eyeFocus);
}

// Suits a model with no asset bundle yet: SetCharacterModel leads to the bundle reference being
// overwritten without the old bundle being destroyed, which ChangeCharacterModel takes care of. A
// character missing from the catalogue ends it here, before the hoverboard or keyframes are set
// up.
void CharacterModel::InitializeCharacter() {
    const std::string* modelName = SavedCharacterModelName();
    if (!modelName) return;
    SetCharacterModel(*modelName, PlayerSave::currentOutfitIndex(), false, true);
    KeepRigOutfitModel();
    if (Hoverboard* hoverboard = Hoverboard::Instance()) hoverboard->intialize();
    InitializeKeyframes();
}

void CharacterModel::KeepRigOutfitModel() {
    if (m_built.characterRig)
        m_built.outfitModel = engine::Ref<engine::SkinnedMeshRenderer>(m_built.characterRig->OutfitModel());
}

void CharacterModel::InitializeKeyframes() {
    // The runner's sound player comes first: the keyframe events follow its list.
    if (auto* sounds = gameObject()->GetComponentInParent<RunnerAnimPlayer>(true))
        sounds->Initialize(CharacterAnimation());
    if (KeyframeBehaviour* keyframes = gameObject()->GetComponentInChildren<KeyframeBehaviour>(true))
        keyframes->Initialize();
}

void CharacterModel::RecreateCharacter() {
    const std::string* modelName = SavedCharacterModelName();
    if (!modelName) return;
    ChangeCharacterModel(*modelName, PlayerSave::currentOutfitIndex(), false, true);
    KeepRigOutfitModel();
    InitializeKeyframes();
}

void CharacterModel::ChangeCharacterModel(const std::string& name, int32_t outfitIndex, bool useSpecialAsset,
                                          bool deleteSpecialAsset) {
    // The idles of the character shown so far are not the new one's.
    StopIdleAnimations();
    // The old bundle goes before the new one is asked for, and the reference is cleared, so a load
    // that yields nothing leaves no bundle recorded instead of one already destroyed.
    if (CharacterAssetsBundle* previous = m_built.currentModelBundle.get()) engine::Destroy(previous->gameObject());
    m_built.currentModelBundle.reset();
    SetCharacterModel(name, outfitIndex, useSpecialAsset, deleteSpecialAsset);
    // The grip depends on the saved selection, not on name or outfitIndex, and that selection may
    // have changed since the can was last posed.
    PoseSprayCan();
    if (Game* game = Game::Instance()) game->InvokeOnStageMenuSequence();
}

void CharacterModel::SetCharacterModel(const std::string& name, int32_t outfitIndex, bool useSpecialAsset,
                                       bool deleteSpecialAsset) {
    // The callback holds a reference and not a bare this, since the model may be gone by the time
    // the assets arrive.
    engine::Ref<CharacterModel> self(this);
    // The capture copies the name, so the callback does not depend on the caller's string. A
    // bundle that arrives after this model has gone would have no owner, so the callback destroys
    // it.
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
    m_built.currentModelBundle = engine::Ref<CharacterAssetsBundle>(characterAssetBundle);
    engine::GameObject* bundleObject = characterAssetBundle->gameObject();
    bundleObject->SetName(name);
    bundleObject->transform()->SetParent(transform(), true);
    if (engine::SkinnedMeshRenderer* body = m_built.model.get()) body->SetSharedMesh(characterAssetBundle->MainMesh);
    if (engine::SkinnedMeshRenderer* head = m_built.headModel.get()) {
        // The head is switched off and its mesh cleared before the new one goes in, so the
        // renderer is not showing while it holds no mesh. It ends enabled even when the bundle has
        // no head mesh.
        head->SetEnabled(false);
        head->SetSharedMesh(nullptr);
        head->SetSharedMesh(characterAssetBundle->HeadMesh);
        head->SetEnabled(true);
    }
    CharacterRig* rig = m_built.characterRig.get();
    InitializeMenuAnimations(characterAssetBundle, outfitIndex);
    CharacterCustomization* customization = rig ? rig->GetCharacterCustomization() : nullptr;
    // The outfit goes over the base meshes set above, so it has to come last. Of the arguments
    // below, the two literal false values force no level of detail and ask for a load that is not
    // asynchronous.
    if (!customization) return;
    // The runner's outfit version is its outfit index.
    customization->Customize(name, outfitIndex, m_built.model.get(), m_built.outfitModel.get(), m_built.headModel.get(),
                             rig, useSpecialAsset, deleteSpecialAsset, false, false, nullptr);
}

// Keeps one copy of the equipped board ready, so that AddEquippedHoverboard can mount it instead
// of building one. When the save names a different board, the kept one is unmounted if need be,
// destroyed and replaced; when the ids agree it is reused and only its applied sets are placed.
void CharacterModel::PrepareEquippedHoverboard() {
    // Making the board names its base model: the mounted board's stays.
    const engine::Ref<engine::Renderer> basemodel = m_built.currentHoverboadBasemodel;
    HoverboardBundle* kept = m_built.keptHoverboard.get();
    if (kept && kept->boardId() != PlayerSave::currentBoardId()) {
        // Unmounting must come before the destruction, because RemoveCurrentHoverboard still
        // compares with the kept board and puts it away.
        if (m_built.mountedHoverboard.get() == kept->gameObject()) RemoveCurrentHoverboard();
        engine::Destroy(kept->gameObject());
        m_built.keptHoverboard.reset();
        kept = nullptr;
    }
    if (!kept) {
        kept = HoverboardModelFactory::Instance()->RequestEquippedHoverboardInstance();
        if (!kept) return;
        m_built.keptHoverboard = engine::Ref<HoverboardBundle>(kept);
        kept->SetCharactermodel(this);
        kept->AddModel(false);
        engine::Transform* mount = m_built.attachPoints[0].get();
        kept->transform()->SetParent(mount ? mount : transform(), false);
        ResetLocalPose(kept->transform());
    }
    const Hoverboard::AppliedSets applied = Hoverboard::SetsApplied(*kept);
    // A set's number is its position in the list: with values true, false, true, sets 0 and 2 are
    // placed ahead.
    for (int32_t set = 0; set < static_cast<int32_t>(applied.size()); ++set)
        if (applied[static_cast<size_t>(set)]) kept->PlaceSetAhead(set);
    // A mounted board must stay out, and one already put away is not put away twice.
    if (m_built.mountedHoverboard.get() != kept->gameObject() && !kept->IsPutAway()) kept->PutAway();
    m_built.currentHoverboadBasemodel = basemodel;
}

HoverboardBundle* CharacterModel::KeptHoverboard() const {
    return m_built.keptHoverboard.get();
}

// Expects a kept board, as AddEquippedHoverboard has checked. Removing the current board first
// covers both cases: another board is destroyed, while the kept one, if already mounted, is put
// away and then taken out afresh.
void CharacterModel::MountKeptHoverboard() {
    RemoveCurrentHoverboard();
    HoverboardBundle* kept = m_built.keptHoverboard.get();
    kept->SetCharactermodel(this);
    kept->TakeOut();
    kept->gameObject()->SetActive(true); // hidden while mounted, it shows on its next mount as a new board would
    m_built.mountedHoverboard = engine::Ref<engine::GameObject>(kept->gameObject());
}

HoverboardBundle* CharacterModel::AddEquippedHoverboard() {
    // A kept board serves only while its id matches the saved one; otherwise a new board is built
    // and the kept one stays recorded until PrepareEquippedHoverboard replaces it.
    if (HoverboardBundle* kept = m_built.keptHoverboard.get();
        kept && kept->boardId() == PlayerSave::currentBoardId()) {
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
    // Comes before the null check, so when the factory gives no board the old one is still taken
    // off and the model ends with none mounted.
    RemoveCurrentHoverboard();
    if (!board) return;
    board->SetCharactermodel(this);
    board->AddModel(isMenu);
    m_built.mountedHoverboard = engine::Ref<engine::GameObject>(board->gameObject());
    engine::Transform* mount = m_built.attachPoints[0].get();
    board->transform()->SetParent(mount ? mount : transform(), false);
    ResetLocalPose(board->transform());
}

// Takes the mounted board off. The kept board is only put away, since it can be mounted again; any
// other board is destroyed. The base model is cleared along with the kept board because that board
// lives on, and the reference would otherwise still find its renderer.
void CharacterModel::RemoveCurrentHoverboard() {
    m_built.mountedBoardModelsRenderes.clear();
    if (engine::GameObject* board = m_built.mountedHoverboard.get()) {
        HoverboardBundle* kept = m_built.keptHoverboard.get();
        if (kept && kept->gameObject() == board) {
            kept->PutAway();
            m_built.currentHoverboadBasemodel.reset();
        } else {
            engine::Destroy(board);
        }
    }
    m_built.mountedHoverboard.reset();
}

void CharacterModel::ShowCurrentHoverboard() {
    if (engine::GameObject* board = m_built.mountedHoverboard.get()) board->SetActive(true);
}

void CharacterModel::HideCurrentHoverboard() {
    if (engine::GameObject* board = m_built.mountedHoverboard.get()) board->SetActive(false);
}

// Returns the object of the mount point, not of a board, so it is there even with no board
// mounted, and null only when the first attach point is empty.
engine::GameObject* CharacterModel::GetHoverboardGameObject() const {
    const engine::Transform* mount = m_built.attachPoints[0].get();
    return mount ? mount->gameObject() : nullptr;
}

engine::GameObject* CharacterModel::SetNewHoverboard(engine::Transform* root, const engine::GameObject* newBoard,
                                                     const std::string& boardName) {
    // The old board and its custom models go before newBoard is checked, so passing null simply
    // clears the board. This board is currentHoverboard, which HideAllPowerups hides, and not
    // mountedHoverboard, which the show and hide methods above act on.
    if (engine::GameObject* previous = m_built.currentHoverboard.get()) engine::Destroy(previous);
    m_built.currentHoverboard.reset();
    DeleteBoardModels();
    if (!newBoard) return nullptr;
    engine::GameObject* board = engine::Instantiate(newBoard, root);
    ResetLocalPose(board->transform());
    board->SetName(boardName);
    SetLayerOfRenderers(board, Layers::Instance()._3DGUI);
    m_built.currentHoverboard = engine::Ref<engine::GameObject>(board);
    return board;
}

engine::Renderer* CharacterModel::AddCustomHoverboardModel(const engine::GameObject* modelPrefab, bool isMenu,
                                                           engine::Transform* parent) {
    if (!modelPrefab) return nullptr;
    engine::GameObject* model = engine::Instantiate(modelPrefab, parent);
    ResetLocalPose(model->transform());
    // Models and renderers go in separate lists that do not share indices, because menu effects
    // add only to the first: after a model, an effect and another model there are three objects
    // and two renderers, and renderer 1 belongs to object 2. A model without a renderer still adds
    // an empty entry to the second list.
    m_built.currentCustomBoardModels.emplace_back(model);
    engine::Renderer* renderer = model->GetComponentInChildren<engine::Renderer>();
    m_built.currentCustomBoardModelsRenderes.emplace_back(renderer);
    if (isMenu) {
        const int32_t menuLayer = Layers::Instance()._3DGUI;
        // The root gets the layer too, because SetLayerOfRenderers reaches only objects that carry
        // a renderer.
        model->SetLayer(menuLayer);
        SetLayerOfRenderers(model, menuLayer);
    }
    return renderer;
}

void CharacterModel::AddCustomHoverboardVanityMenuFX(const engine::GameObject* modelPrefab, engine::Transform* parent) {
    if (!modelPrefab) return;
    engine::GameObject* effect = engine::Instantiate(modelPrefab, parent);
    ResetLocalPose(effect->transform());
    // Listed with the models so that DeleteBoardModels destroys the effect along with them.
    m_built.currentCustomBoardModels.emplace_back(effect);
}

void CharacterModel::DeleteBoardModels() {
    if (m_built.currentCustomBoardModels.empty()) return;
    // An entry's object may already be gone, so each reference is tested before the destroy; both
    // lists are then emptied together, so no renderer entry outlives its model.
    for (auto& model : m_built.currentCustomBoardModels)
        if (engine::GameObject* object = model.get()) engine::Destroy(object);
    m_built.currentCustomBoardModels.clear();
    m_built.currentCustomBoardModelsRenderes.clear();
}
