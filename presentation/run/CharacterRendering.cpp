/*
 * Drives the runner's presentation: it builds the character model and the effects from templates,
 * subscribes to the events of the runner, the game, the power-ups, the guard and the revive, and
 * passes them to its parts or handles them itself. RunHook answers what the run asks, through the
 * driver and its current model. PartsHost lets the parts (board, movement, stumbles, routes,
 * teleport, power-ups) reach one another through the driver. Awake installs the hook, and
 * Initialize then builds the model and effects before it subscribes. A model change replaces the
 * model and its clips but keeps the subscriptions.
 */
#include "presentation/run/CharacterRendering.h"

#include "engine/math/Quaternion.h"
#include "foundation/logging/SDebug.h"
#include "foundation/scheduling/singletons/HierarchyUtility.h"
#include "game/character/Character.h"
#include "game/guard/FollowingGuard.h"
#include "game/hooks/AlternateRoutes.h"
#include "game/powerups/Hoverboard.h"
#include "game/powerups/SuperSneakers.h"
#include "game/revive/Revive.h"
#include "game/run/Game.h"
#include "game/run/GameStateMachine.h"
#include "game/run/states/FlyingState.h"
#include "game/run/states/PogostickState.h"
#include "presentation/animation/RunnerAnimation.h"
#include "presentation/boards/HoverboardBundle.h"
#include "presentation/boards/HoverboardModelFactory.h"
#include "presentation/character/CharacterModel.h"
#include "presentation/effects/CharacterPickupParticles.h"
#include "presentation/effects/CharacterRenderingEffects.h"
#include "presentation/hooks/ScoreBoostEvents.h"
#include "presentation/run/RegisteredDriver.h"

#include <boost/describe/enum_to_string.hpp>

#include <stdexcept>

namespace VARNOK::Orvane::Characters {

namespace {

// An implicit upcast in which null stays null, so a model without a blob shadow gives an empty
// shadow reference.
engine::Renderer* AsRenderer(engine::MeshRenderer* renderer) {
    return renderer;
}

} // namespace

// What the run asks of its presentation, answered by the driver and its model.
class CharacterRendering::RunHook : public IRunPresentation {
public:
    explicit RunHook(CharacterRendering& driver) : m_driver(driver) {}

    void Initialize() override {
        m_driver.Initialize();
        // Looked up only now, because the driver's Initialize is what creates the model. Without a
        // template there may be none, and the step is skipped.
        if (CharacterModel* model = Model()) model->InitializeCharacter();
    }
    // The requests here that need a model answer null or do nothing while there is none, so the
    // run can call them at any stage.
    engine::Transform* CharacterModelRoot() override {
        CharacterModel* model = Model();
        return model ? model->transform() : nullptr;
    }
    engine::Animation* CharacterAnimation() override { return m_driver.CharacterAnimation(); }
    void RecreateCharacterModel() override {
        // The runner drops its model; the driver builds the next one.
        if (CharacterModel* old = Model()) engine::Destroy(old->gameObject());
        // CreateModel, reached from here, replaces the model, shadow and animation references that
        // were taken from the old model.
        m_driver.RecreateCharacterModel();
    }
    void SetShadowVisible(bool visible) override {
        if (CharacterModel* model = Model()) model->SetIsVisibleShadow(visible);
    }
    void StopSprayCanParticles() override {
        CharacterModel* model = Model();
        engine::GameObject* can = model ? model->SprayCanModel() : nullptr;
        if (!can) return;
        // The can may carry several particle systems on its children, and each one is stopped; the
        // can itself stays as it is.
        for (engine::ParticleSystem* particles : can->GetComponentsInChildren<engine::ParticleSystem>(true))
            particles->Stop();
    }
    void EnsureHoverboardModelFactory() override { HoverboardModelFactory::Instance(); }
    engine::Transform* ShoulderTransform() override {
        CharacterModel* model = Model();
        return model ? model->ShoulderTransform() : nullptr;
    }
    Connection SubscribeExtraTeleboardEffectEnd(std::function<void()> handler) override {
        return m_driver.OnExtraTeleboardEffectEnd.Subscribe(std::move(handler));
    }
    Connection SubscribeTeleportFxReset(std::function<void()> handler) override {
        return m_driver.OnResetCharacterTeleportFX.Subscribe(std::move(handler));
    }
    IHoverboardBundle* AddEquippedHoverboard() override {
        CharacterModel* model = Model();
        return model ? model->AddEquippedHoverboard() : nullptr;
    }
    IHoverboardBundle* AddRandomHoverboard() override {
        CharacterModel* model = Model();
        return model ? model->AddRandomHoverboard() : nullptr;
    }
    IHoverboardBundle* AddHoverboard(Info::Boards::BoardId board) override {
        CharacterModel* model = Model();
        // Boost.Describe turns the enumerator into its name. An id with no described enumerator
        // gives the fallback passed as the second argument, not a null name.
        return model ? model->AddHoverboard(boost::describe::enum_to_string(board, ""), false) : nullptr;
    }
    void RemoveCurrentHoverboard() override {
        if (CharacterModel* model = Model()) model->RemoveCurrentHoverboard();
    }
    engine::Transform* HoverboardAttachPoint() override {
        CharacterModel* model = Model();
        return model ? model->AttachPoint(1) : nullptr;
    }
    void SetSuperSneakerMeshVisible(bool visible) override {
        CharacterModel* model = Model();
        // The condition covers two cases at once: no model, and a model that has no such mesh.
        if (engine::SkinnedMeshRenderer* mesh = model ? model->MeshSuperSneaker() : nullptr) mesh->SetEnabled(visible);
    }
    void SetCoinMagnetMeshVisible(bool visible) override {
        CharacterModel* model = Model();
        if (engine::MeshRenderer* mesh = model ? model->MeshCoinMagnet() : nullptr) mesh->SetEnabled(visible);
    }
    engine::Transform* CoinMagnetMesh() override {
        CharacterModel* model = Model();
        engine::MeshRenderer* mesh = model ? model->MeshCoinMagnet() : nullptr;
        return mesh ? mesh->transform() : nullptr;
    }
    engine::Transform* SuperSneakerMesh() override {
        CharacterModel* model = Model();
        engine::SkinnedMeshRenderer* mesh = model ? model->MeshSuperSneaker() : nullptr;
        return mesh ? mesh->transform() : nullptr;
    }
    void SetDoubleJumpersVisible(bool visible) override {
        CharacterModel* model = Model();
        if (engine::SkinnedMeshRenderer* mesh = model ? model->DoubleJumpers() : nullptr) mesh->SetEnabled(visible);
    }
    void StartEyeAnimations() override {
        if (CharacterModel* model = Model()) model->StartEyeAnimations(ModelScreen::Character);
    }
    void ResetTeleportFx() override { m_driver.ResetTeleportFx(); }
    void ResetCoinEffect() override {
        if (CharacterPickupParticles* pickups = Pickups()) pickups->ResetCoinEffect();
    }
    engine::Transform* CoinEffect() override {
        CharacterPickupParticles* pickups = Pickups();
        return pickups ? pickups->CoinEFX.get() : nullptr;
    }
    void PlayPowerUpPickupEffect() override {
        if (CharacterPickupParticles* pickups = Pickups()) pickups->PickedUpDefaultPowerUp();
    }
    void PickedUpCoin(const engine::Transform& coin) override {
        if (CharacterPickupParticles* pickups = Pickups()) pickups->PickedUpCoin(coin);
    }
    void PickedUpPowerUp() override {
        if (CharacterPickupParticles* pickups = Pickups()) pickups->PickedUpPowerUp();
    }
    void PickedUpHuntToken() override {
        CharacterPickupParticles* pickups = Pickups();
        if (!pickups) return;
        // The token is already counted; a feedback set up too late must not end the run.
        try {
            pickups->PickedUpHuntToken();
        } catch (const std::logic_error& error) {
            // Only std::logic_error and the types derived from it, such as std::out_of_range, end
            // here as a log entry. Another exception, such as a std::runtime_error, still passes
            // on to the caller.
            SDebug::LogError(error.what());
        }
    }
    void OnRun() override { m_driver.OnRun(); }
    void OnHangtime() override { m_driver.Character_OnHangtime(); }

private:
    // Asked from the driver at each call and not kept, so that a recreated model is seen at once.
    CharacterModel* Model() const { return m_driver.GetCharacterModel(); }
    CharacterPickupParticles* Pickups() const {
        // The component sits on the driver's own object, not on the model, so replacing the model
        // leaves it in place. Null when the object lacks it.
        return m_driver.gameObject()->GetComponent<CharacterPickupParticles>();
    }

    CharacterRendering& m_driver;
};

// The parts' view of the driver: each reaches the others through it.
class CharacterRendering::PartsHost final : public RunnerRenderingHost {
public:
    explicit PartsHost(CharacterRendering& driver) : m_driver(driver) {}

    ::Character* Runner() const override { return m_driver.Runner(); }
    CharacterModel* Model() const override { return m_driver.GetCharacterModel(); }
    CharacterRenderingEffects* Effects() const override { return m_driver.Effects(); }
    const RunnerModes& Modes() const override { return m_driver.m_modes; }
    VARNOK::Common::SafeAnimation& CharacterClips() override { return m_driver._characterSafeAnimation; }
    Animations& Names() override { return m_driver.animations; }
    std::string& JumpClip() override { return m_driver.jumpAnimation; }
    std::string& HangtimeClip() override { return m_driver.hangtimeAnimation; }

    // Routines that the parts start run on the driver itself. StopRoutines therefore ends the
    // routines of all parts together, not just those of the part that asks, and so does the
    // StopAllCoroutines in OnStageMenuSequence.
    void StartRoutine(engine::Routine routine) override { m_driver.StartCoroutine(std::move(routine)); }
    void StopRoutines() override { m_driver.StopAllCoroutines(); }
    engine::Transform* Home() const override { return m_driver.transform(); }

    void MirrorCrossFade(const std::string& clip, float fade) override { m_driver.m_board.MirrorCrossFade(clip, fade); }
    void MirrorCrossFade(const std::string& clip) override { m_driver.m_board.MirrorCrossFade(clip); }
    void MirrorQueue(const std::string& clip, float fade) override { m_driver.m_board.MirrorQueue(clip, fade); }
    void MirrorQueue(const std::string& clip) override { m_driver.m_board.MirrorQueue(clip); }

    bool IsDeath() const override { return m_driver.m_stumbles.IsDeath(); }
    bool IsRolling() const override { return m_driver.m_movement.IsRolling(); }
    bool QueuedHangtime() const override { return m_driver.m_routes.QueuedHangtime(); }
    void OnRun() override { m_driver.m_movement.OnRun(); }
    void Character_OnHangtime() override { m_driver.m_movement.Character_OnHangtime(); }
    void EndRollAnimation() override { m_driver.m_movement.EndRollAnimation(); }
    void OverrideRollTransition() override { m_driver.m_movement.OverrideRollTransition(); }
    void OnSwitchToRunning() override { m_driver.OnSwitchToRunning(); }
    void OnSwitchToSuperSneakers() override { m_driver.m_powerups.OnSwitchToSuperSneakers(); }
    // Goes through the whole switch again with the board and abilities already held: the board is
    // not destroyed and the list keeps its content, but the board is mounted anew and the get-on
    // clip plays again. Without a mounted board the same path ends in a dismount.
    void RemountBoard() override {
        BoardMount& board = m_driver.m_board;
        board.OnSwitchToHoverboard(board.Mounted(), board.Abilities());
    }
    void ToggleCustomHoverboard(HoverboardBundle* bundle, const std::vector<BoardAbility>& abilities) override {
        m_driver.ToggleCustomHoverboard(bundle, abilities);
    }
    void ResetTeleportFx() override { m_driver.m_teleport.ResetTeleportFx(); }
    // A route that brings clip lists of its own implements the list interface too.
    void TakeRouteClips(IAlternateRoute& route) override {
        // The cast gives null for a route without lists of its own, and the names in use then stay
        // as they are.
        if (auto* custom = dynamic_cast<ICustomAnimationClipList*>(&route))
            custom->Initialize(m_driver.animations, m_driver);
    }

private:
    CharacterRendering& m_driver;
};

// The host keeps the driver by reference, so it must not outlive the driver. Callers get the
// interface type, as PartsHost is defined only in this file.
std::unique_ptr<RunnerRenderingHost> CharacterRendering::MakePartsHost(CharacterRendering& driver) {
    return std::make_unique<PartsHost>(driver);
}

// Copies the set-up data only: clip sets, curve, templates and material. The model, effects,
// connections and hook belong to one instance and start out unset in the copy. A new set-up field
// has to be added to this list, or a copied driver gets its default value.
CharacterRendering::CharacterRendering(const CharacterRendering& other)
    : engine::Behaviour(other), defaultAnimations(other.defaultAnimations), jetpackAnimations(other.jetpackAnimations),
      SuperSneaksAnimations(other.SuperSneaksAnimations), pogostickClips(other.pogostickClips),
      jetpackParticleOffsetCurve(other.jetpackParticleOffsetCurve), characterModelPrefab(other.characterModelPrefab),
      effectsPrefab(other.effectsPrefab), warpEffectPrefab(other.warpEffectPrefab),
      teleboardFXMaterial(other.teleboardFXMaterial) {}

CharacterRendering::CharacterRendering() = default;

CharacterRendering::~CharacterRendering() {
    // RunPresentation was given a raw pointer, so it is withdrawn before the hook is freed. A
    // driver that never went through Awake has no hook to withdraw.
    if (_hook) RunPresentation::Remove(_hook.get());
}

ENGINE_REMAP_REFERENCES(CharacterRendering, engine::Behaviour)

CharacterRendering* CharacterRendering::Instance() {
    // The scene is searched only while no driver is registered. As long as none is found, each
    // call searches again, so the result can be null.
    if (!_instance) _instance = engine::Ref<CharacterRendering>(engine::FindObjectOfType<CharacterRendering>());
    return _instance.get();
}

// The pointer leads into the driver itself and is good only as long as the driver lives. Null when
// there is no driver.
Animations* RegisteredDriverAnimations() {
    CharacterRendering* driver = CharacterRendering::Instance();
    return driver ? &driver->animations : nullptr;
}

engine::GameObject* RegisteredDriverObject() {
    CharacterRendering* driver = CharacterRendering::Instance();
    return driver ? driver->gameObject() : nullptr;
}

void CharacterRendering::Awake() {
    _instance = engine::Ref<CharacterRendering>(this);
    // The driver owns the hook and RunPresentation only borrows it, so it has to exist before the
    // install.
    _hook = std::make_unique<RunHook>(*this);
    RunPresentation::Install(_hook.get());
}

void CharacterRendering::OnDestroy() {
    // The handlers capture this driver, so their connections are dropped before the rest is taken
    // down.
    _connections.clear();
    m_routes.Forget();
    // Only the registered driver clears the registration. If a second driver has woken and taken
    // the place, destroying the first one leaves the second registered.
    if (_instance.get() == this) _instance.reset();
    if (_hook) RunPresentation::Remove(_hook.get());
}

// The order carries dependencies: the modes are found before Subscribe, which asks them for the
// board and the sneakers, and CreateModel comes before CreateEffects, which hands the model to the
// effects. Subscribing after both means that an event finds the model and effects in place.
void CharacterRendering::Initialize() {
    _instance = engine::Ref<CharacterRendering>(this);
    _character = engine::Ref<::Character>(::Character::Instance());
    m_movement.TakeController(Game::Charactercontroller());
    m_modes.Find();
    CreateModel();
    InitializeAnimations();
    CreateEffects();
    m_teleport.CreateWarp();
    Subscribe();
    m_board.ReadDefaultBoardClips();
}

void CharacterRendering::CreateModel() {
    const engine::GameObject* prefab = characterModelPrefab.get();
    // Without a template the log entry is all that happens: the model, shadow and animation
    // references stay as they were.
    if (!prefab) {
        SDebug::LogError("[CharacterRendering] no character model template", gameObject());
        return;
    }
    engine::GameObject* modelObject = engine::Instantiate(prefab, transform());
    modelObject->transform()->SetLocalPosition(engine::Vector3::zero());
    // Emptied first because a recreated model brings its own particle systems; OnIntroRun stops
    // the ones listed here.
    _killParticleSystem.clear();
    for (engine::ParticleSystem* particles : modelObject->GetComponentsInChildren<engine::ParticleSystem>(true))
        _killParticleSystem.emplace_back(particles);
    // The rig is in place now: its broadcaster can be found.
    if (auto* speed = modelObject->GetComponent<RunnerAnimation>()) speed->Bind();
    CharacterModel* model = modelObject->GetComponent<CharacterModel>();
    _characterModel = engine::Ref<CharacterModel>(model);
    _shadowMeshRenderer = engine::Ref<engine::Renderer>(model ? AsRenderer(model->MeshBlobShadow()) : nullptr);
    // With no model the clips are detached, which is why the handlers ask HasAnimation before they
    // play anything.
    _characterSafeAnimation.SetAnimation(model ? model->CharacterAnimation() : nullptr);
    // Nothing is mirrored to a board from here on, until the next Mount sets a board animation.
    m_board.Animation().SetAnimation(nullptr);
}

void CharacterRendering::CreateEffects() {
    const engine::GameObject* prefab = effectsPrefab.get();
    if (!prefab) {
        SDebug::LogError("[CharacterRendering] no effects template", gameObject());
        return;
    }
    // Made without the runner as its parent and placed elsewhere in the hierarchy, so it is not
    // destroyed along with a model. RecreateCharacterModel hands it the new model instead.
    engine::GameObject* effectsObject = engine::Instantiate(prefab);
    VARNOK::Common::Utilities::HierarchyUtility::ReparentByHierarchyPathType(
        effectsObject->transform(), VARNOK::Common::Utilities::HierarchyPathType::Dynamic, false);
    _characterRenderingEffects =
        engine::Ref<CharacterRenderingEffects>(effectsObject->GetComponent<CharacterRenderingEffects>());
    if (CharacterRenderingEffects* effects = _characterRenderingEffects.get()) effects->Initialize(GetCharacterModel());
}

// The handlers run in the order they are subscribed here.
void CharacterRendering::Subscribe() {
    // Dropping the earlier connections first keeps a repeated Initialize from subscribing a
    // handler twice, which would answer one jump with two.
    _connections.clear();
    _connections.push_back(AlternateRoutes::OnAlternateRouteCreated.Subscribe(
        [this](IAlternateRoute& r) { RouteManager_OnRouteCreated(r); }));
    // A source that is absent at this moment is passed over, and its events stay unheard until
    // Subscribe runs again. The same holds for the guard, the revive and the power-ups below.
    if (Game* game = Game::Instance()) {
        _connections.push_back(game->IsInGame.OnChange.Subscribe([this](const bool& v) { IsInGame_OnChange(v); }));
    }
    SubscribeRunner();
    SubscribeGameSequences();
    SubscribePowerups();
    SubscribeGuardAndRevive();
}

void CharacterRendering::SubscribeRunner() {
    ::Character* character = Runner();
    // The runner is read once, here; one that appears later gets no handlers from this call.
    if (!character) return;
    _connections.push_back(character->OnChangeTrack.Subscribe([this](OnChangeTrackDirection d) { OnChangeTrack(d); }));
    _connections.push_back(character->OnStumble.Subscribe(
        [this](StumbleType type, StumbleHorizontalHit h, StumbleVerticalHit v, const std::string& collider, bool safe) {
            OnStumble(type, h, v, collider, safe);
        }));
    _connections.push_back(character->OnRevive.Subscribe([this] { OnRevive(); }));
    _connections.push_back(character->OnResetTeleportFX.Subscribe([this] { ResetCharacterTeleportFX(); }));
    _connections.push_back(character->OnTutorialMoveBackToCheckPoint.Subscribe(
        [this](float duration) { OnTutorialMoveBackToCheckPoint(duration); }));
    _connections.push_back(
        character->OnTutorialStartFromCheckPoint.Subscribe([this] { OnTutorialStartFromCheckPoint(); }));
    _connections.push_back(character->OnHitByTrain.Subscribe([this] { OnHitByTrain(); }));
    _connections.push_back(character->OnJump.Subscribe([this](float h, bool sound) { OnJump(h, sound); }));
    _connections.push_back(character->OnDoubleJump.Subscribe([this] { OnDoubleJump(); }));
    // Calls OnJump without arguments, whereas the runner's own jump passes on the two values of
    // its event. The board's jump in SubscribePowerups does the same as this one.
    _connections.push_back(character->OnJumpIfHitByTrain.Subscribe([this] { OnJump(); }));
    _connections.push_back(character->OnRoll.Subscribe([this] { OnRoll(); }));
    _connections.push_back(character->OnLanding.Subscribe([this](::Character& c) { OnLanding(c); }));
    _connections.push_back(character->OnHangtime.Subscribe([this] { Character_OnHangtime(); }));
    _connections.push_back(character->IsGrounded.OnChange.Subscribe([this](const bool& g) { OnChangeIsGrounded(g); }));
    _connections.push_back(character->OnToggleDust.Subscribe([this](bool active) { ToggleDust(active); }));
    _connections.push_back(
        character->OnTeleboardStart.Subscribe([this](float duration, engine::Vector3 offset, float speed) {
            HandleOnTeleboardStart(duration, offset, speed);
        }));
    _connections.push_back(character->OnRouteDone.Subscribe([this](bool destructing) { OnRouteDone(destructing); }));
    _connections.push_back(character->OnEnterRouteEnd.Subscribe([this] { Character_OnEnterRouteEnd(); }));
}

void CharacterRendering::SubscribeGameSequences() {
    Game* game = Game::Instance();
    if (!game) return;
    _connections.push_back(game->OnStageMenuSequence.Subscribe([this] { OnStageMenuSequence(); }));
    _connections.push_back(game->OnIntroRun.Subscribe([this] { OnIntroRun(); }));
    _connections.push_back(game->OnTurboHeadstartInput.Subscribe([this](int32_t v) { HandleOnTurboHeadstart(v); }));
    _connections.push_back(game->OnEndStumbleDeathSequence.Subscribe([this] { Game_OnEndStumbleDeathSequence(); }));
}

void CharacterRendering::SubscribePowerups() {
    if (Hoverboard* board = m_modes.Board()) {
        _connections.push_back(board->OnSwitchToHoverboard.Subscribe(
            [this](IHoverboardBundle& bundle, const std::vector<BoardAbility>& abilities) {
                // The event carries the game's interface. The cast gives null for a bundle of
                // another class, so the handler has to accept a null board.
                OnSwitchToHoverboard(dynamic_cast<HoverboardBundle*>(&bundle), abilities);
            }));
        // The end of a ride goes to the same handler as the start of a run, and that handler is
        // what dismounts the board.
        _connections.push_back(board->OnEndHoverboard.Subscribe([this] { OnSwitchToRunning(); }));
        _connections.push_back(board->OnJump.Subscribe([this] { OnJump(); }));
        _connections.push_back(board->OnRun.Subscribe([this] { OnRun(); }));
    }
    using namespace VARNOK::Orvane::StateSystem;
    GameStateMachine& machine = GameStateMachine::Instance();
    // Jetpack and headstart are both flying states and share these handlers. A missing one is
    // passed over without losing the other.
    for (int32_t id : {GameStateMachine::JetpackStateId, GameStateMachine::HeadstartStateId}) {
        auto* flight = machine.GetState<States::FlyingState>(id);
        if (!flight) continue;
        _connections.push_back(flight->OnStart.Subscribe([this] { OnSwitchToJetpack(); }));
        _connections.push_back(flight->OnStop.Subscribe([this] { JetpackOnStop(); }));
        _connections.push_back(flight->OnFlyAheadStart.Subscribe([this] { JetpackOnFlyAheadStart(); }));
        _connections.push_back(flight->OnFlyAheadUpdate.Subscribe([this](float r) { JetpackOnFlyAheadUpdate(r); }));
    }
    _connections.push_back(
        ScoreBoostEvents::OnScoreBoostActivated.Subscribe([this](int32_t tier) { HandleOnScorebooster(tier); }));
    if (SuperSneakers* sneakers = m_modes.Sneakers()) {
        _connections.push_back(sneakers->OnSwitchToSuperSneakers.Subscribe([this] { OnSwitchToSuperSneakers(); }));
        _connections.push_back(sneakers->SuperSneakerOnStop.Subscribe([this] { SuperSneakersOnStop(); }));
    }
    if (auto* pogostick = machine.GetState<States::PogostickState>(GameStateMachine::PogostickStateId)) {
        _connections.push_back(pogostick->OnStart.Subscribe([this] { PogostickOnStart(); }));
        _connections.push_back(pogostick->OnHangtime.Subscribe([this] { PogostickOnHangtime(); }));
        _connections.push_back(pogostick->OnStop.Subscribe([this] { PogostickOnStop(); }));
    }
}

void CharacterRendering::SubscribeGuardAndRevive() {
    if (FollowingGuard* guard = FollowingGuard::Instance())
        _connections.push_back(guard->OnCatchPlayer.Subscribe(
            [this](const std::string& caught, float catchUp, float wait) { OnCatchPlayer(caught, catchUp, wait); }));
    if (Revive* revive = Revive::Instance()) {
        // OnRevive has two sources, this one and the runner's own event in SubscribeRunner, so the
        // handler must cope with a call from either.
        _connections.push_back(revive->OnRevive.Subscribe([this] { OnRevive(); }));
        _connections.push_back(revive->OnSwitchToRunning.Subscribe([this] { OnSwitchToRunning(); }));
    }
}

// Replaces the model and brings the driver back to its menu state. The subscriptions need no
// renewal, since the handlers capture the driver and not the model. The effects object is kept and
// only told of the new model. The result is null when there is still no model.
CharacterModel* CharacterRendering::RecreateCharacterModel() {
    CreateModel();
    InitializeAnimations();
    if (CharacterModel* model = GetCharacterModel()) {
        model->RecreateCharacter();
        if (CharacterRenderingEffects* effects = Effects()) effects->RecreateModel(model);
    }
    // Comes last because it poses the new model and plays the menu clip on it.
    OnStageMenuSequence();
    return GetCharacterModel();
}

CharacterRenderingEffects* CharacterRendering::Effects() const {
    return _characterRenderingEffects.get();
}

void CharacterRendering::OnStageMenuSequence() {
    // Stopped before the resets below, so that a routine still under way cannot change the pose
    // again afterwards.
    StopAllCoroutines();
    ResetTeleportFx();
    CharacterModel* model = GetCharacterModel();
    // The routines and the teleport effect are reset even without a model; only the posing needs
    // one.
    if (!model) return;
    const engine::SkinnedMeshRenderer* outfit = model->OutfitModel();
    // A model without an outfit mesh counts as not shown.
    m_teleport.RememberOutfitShown(outfit && outfit->enabled());
    model->transform()->SetLocalRotation(engine::Quaternion::identity());
    if (_characterSafeAnimation.HasAnimation()) {
        // The caught state ends before the menu clip starts. The model and its animation object
        // are both turned back to identity, so that a rotation left over from a run does not show
        // in the menu.
        m_stumbles.StopCaughtState();
        _characterSafeAnimation.SetLocalRotation(engine::Quaternion::identity());
        _characterSafeAnimation.Play(animations.TopMenu());
    }
    // Shown for the menu; OnIntroRun hides it again when the run begins.
    if (engine::GameObject* can = model->SprayCanModel()) can->SetActive(true);
    model->StartEyeAnimations(ModelScreen::Character);
    m_powerups.SetJetpackThrustersEnabled(false);
}

void CharacterRendering::OnIntroRun() {
    for (const auto& particles : _killParticleSystem)
        if (engine::ParticleSystem* p = particles.get()) p->Stop();
    if (engine::Animation* animation = CharacterAnimation()) {
        for (const char* clip : kSpeedEventClips) {
            // The receiver is found by the name in this string, so a renamed receiving method
            // needs the same change here.
            engine::AnimationEvent event(kSpeedEventTime, "SetAnimationSpeedEvent");
            event.requireReceiver = true;
            _characterSafeAnimation.TryAddAnimationEvent(*animation, clip, event);
        }
    }
    // Must come before the draw below, because it fills the running lists that Run() picks from.
    // It also dismounts a board left from before, ahead of the equipped one being prepared.
    OnSwitchToRunning();
    if (_characterSafeAnimation.HasAnimation()) _characterSafeAnimation.CrossFadeQueued(animations.Run(), 0.2f);
    if (CharacterModel* model = GetCharacterModel()) {
        if (engine::GameObject* can = model->SprayCanModel()) can->SetActive(false);
        model->StopEyeAnimations();
        // The power-up props are placed (hidden) before the run, not at their first pickup.
        model->MeshCoinMagnet();
        model->MeshPogostick();
        // Uses the same record of added clips that a later Mount is given, so preparation and ride
        // work on one account of what was added.
        m_board.PrepareEquippedBoard(*model, m_clips.Added());
        m_teleport.ReserveSwapSlots(*model);
    }
    // Done with or without a model: the parts ask IsDeath through the host, and a death from the
    // last run must not carry over into this one.
    m_stumbles.ClearDeath();
}

void CharacterRendering::OnSwitchToRunning() {
    m_clips.FillRunningSet();
    // Skipped when no board is mounted, so the teleport's state is left alone in that case.
    if (MountedHoverboardBundle()) ToggleCustomHoverboard(nullptr, {});
}

// A board change, step by step: the board's and the teleport's state in turn.
void CharacterRendering::ToggleCustomHoverboard(HoverboardBundle* newHoverboardBundle,
                                                const std::vector<BoardAbility>& abilities) {
    // Has to come before Take, which overwrites the reference by which the old board is found.
    // Going from board A to board B destroys A, unless the model keeps it for the run; going from
    // A to A destroys nothing.
    m_board.PutAwayMounted(newHoverboardBundle);
    m_teleport.DropExtraTeleportFx();
    m_board.Take(newHoverboardBundle, abilities);
    m_teleport.ForgetBoardMaterials();
    // Runs for both directions: true when a board is coming, false on a dismount.
    m_teleport.PrepareWarpForBoard(newHoverboardBundle != nullptr);
    // A dismount ends here, as the two steps below need a board to read from.
    if (!newHoverboardBundle) {
        m_board.Dismount();
        return;
    }
    m_teleport.FindExtraTeleportFx(*newHoverboardBundle);
    m_board.Mount(*newHoverboardBundle, m_clips.Added());
}

void CharacterRendering::OnChangeIsGrounded(bool isGrounded) {
    // The blob shadow shows only while the runner is on the ground. The reference dates from
    // CreateModel and is empty for a model without such a shadow.
    if (engine::Renderer* shadow = _shadowMeshRenderer.get()) shadow->SetEnabled(isGrounded);
}

void CharacterRendering::ToggleDust(bool active) {
    // A request made before the effects exist is dropped, not kept for later.
    if (CharacterRenderingEffects* effects = Effects()) effects->ToggleDust(active);
}

} // namespace VARNOK::Orvane::Characters
