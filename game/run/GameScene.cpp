/*
 * Builds the run's scene by creating game objects, hanging components on them and writing the
 * references between them by hand. Build runs the steps in order, and the order counts:
 * CreateRevive and CreateCharacterEffects find the runner through Character::Instance() rather
 * than by argument, so CreateRunner has to come first. The file-local helpers each make one child
 * object or clip and hand it back for the caller to wire up. Where a component reads its fields on
 * waking, its object is kept switched off until those fields are filled.
 */
#include "game/run/GameScene.h"

#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/rendering/ParticleSystem.h"
#include "engine/rendering/Renderer.h"
#include "engine/scene/Transform.h"
#include "foundation/components/CollisionNotifier.h"
#include "foundation/utilities/text/Layers.h"
#include "game/camera/CharacterCamera.h"
#include "game/camera/MainCamera.h"
#include "game/character/Character.h"
#include "game/effects/CharacterFXController.h"
#include "game/effects/DizzyStarsHeightControl.h"
#include "game/effects/RunVisuals.h"
#include "game/effects/SpeedStripes.h"
#include "game/guard/EnemiesRig.h"
#include "game/guard/FollowingGuard.h"
#include "game/powerups/CoinMagnet.h"
#include "game/powerups/DoubleCoins.h"
#include "game/powerups/DoubleJump.h"
#include "game/powerups/DoubleScoreMultiplier.h"
#include "game/powerups/Hoverboard.h"
#include "game/powerups/LongMagnet.h"
#include "game/powerups/PlusMultiplier.h"
#include "game/powerups/SuperSneakers.h"
#include "game/revive/Revive.h"
#include "game/revive/ReviveFX.h"
#include "game/run/Game.h"

#include <memory>
#include <string>

namespace {

// Three stripe quads in front of the camera with the stripes' material, whose full
// colour is a pale white, and the controller's "Active" switch.
engine::GameObject* CreateSpeedStripes(engine::Transform* camera) {
    engine::GameObject* stripesObject = engine::GameObject::Create("SpeedStripes");
    // The object is handed back still switched off; whoever shows the stripes has to activate it.
    stripesObject->SetActive(false);
    stripesObject->transform()->SetParent(camera, false);
    stripesObject->transform()->SetLocalPosition({0, 0, 2});
    // The parameter is declared before SpeedStripes is added, so it already exists when that
    // controller joins the object.
    stripesObject->AddComponent<engine::Animator>()->AddBool("Active");
    auto material = std::make_shared<engine::Material>("SpeedStripes");
    material->SetName("SpeedStripes");
    material->SetColor("_MainColor", engine::Color{1, 1, 1, 0.6f});
    auto* stripes = stripesObject->AddComponent<SpeedStripes>();
    // The material goes to the controller only. The quads made below get none here.
    stripes->_OriginalMaterial = material;
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* quad = engine::GameObject::Create("Stripe" + std::to_string(i));
        quad->transform()->SetParent(stripesObject->transform(), false);
        // The renderer is told its bounds directly, since no mesh is attached to measure: a strip
        // 2 wide, 0.05 high and with no depth.
        auto* renderer = quad->AddComponent<engine::Renderer>(engine::Bounds({0, 0, 0}, {2, 0.05f, 0}));
        // Filled in creation order, so index i in the list is the object named "Stripe" plus i.
        stripes->_renderers.emplace_back(renderer);
    }
    return stripesObject;
}

// The burst a flight plays when it breaks out of a tunnel's roof: one short
// emission, only when asked.
engine::ParticleSystem* CreateRoofBurst(engine::Transform* runner) {
    engine::GameObject* burst = engine::GameObject::Create("TurboHeadstartParticles");
    // Kept off while the particle settings are written. With playOnAwake and loop cleared first,
    // switching the object on at the end starts no emission.
    burst->SetActive(false);
    burst->transform()->SetParent(runner, false);
    auto* particles = burst->AddComponent<engine::ParticleSystem>();
    particles->main.duration = 1.0f;
    particles->main.loop = false;
    particles->main.playOnAwake = false;
    // The object stays active but silent, so playing the particle system is enough to show the
    // burst.
    burst->SetActive(true);
    return particles;
}

// A particle effect under `parent`, shown only when asked, with a material of its own.
engine::ParticleSystem* CreateOverlayParticles(const char* name, engine::Transform* parent) {
    engine::GameObject* effect = engine::GameObject::Create(name);
    // Stays off after this function, unlike the roof burst. To show the effect the object must be
    // activated and, because playOnAwake is cleared, the particles must be started as well.
    effect->SetActive(false);
    effect->transform()->SetParent(parent, false);
    auto* particles = effect->AddComponent<engine::ParticleSystem>();
    particles->main.duration = 1.0f;
    particles->main.loop = false;
    particles->main.playOnAwake = false;
    effect->AddComponent<engine::Renderer>()->SetSharedMaterial(std::make_shared<engine::Material>("Particles"));
    return particles;
}

// The position is local to the parent and defaults to its origin, so the child moves and turns
// with the camera.
engine::GameObject* CameraChild(const char* name, engine::Transform* parent, engine::Vector3 at = {}) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform()->SetParent(parent, false);
    go->transform()->SetLocalPosition(at);
    return go;
}

// Makes a new material on every call, so a change to one object's material does not reach
// another's. The text is only the material's name; nothing else is set on it.
engine::MeshRenderer* AddRenderer(engine::GameObject& go, const char* material) {
    auto* renderer = go.AddComponent<engine::MeshRenderer>();
    auto shared = std::make_shared<engine::Material>();
    shared->SetName(material);
    renderer->SetSharedMaterial(std::move(shared));
    return renderer;
}

// What the camera carries besides: a switched camera effect (off until it is turned
// on), the clouds that scroll below it and the wind whose speed follows the run.
void CreateCameraEffects(engine::Transform* camera) {
    engine::GameObject* fx = CameraChild("CameraFX", camera);
    // The two children sit at the same place, 2 units in front of the camera. Only the "On" child
    // gets a renderer, so the "Off" child draws nothing when it is the one shown.
    engine::GameObject* on = CameraChild("CameraFX On", fx->transform(), {0, 0, 2});
    AddRenderer(*on, "CameraFXOn");
    engine::GameObject* off = CameraChild("CameraFX Off", fx->transform(), {0, 0, 2});
    auto* switcher = fx->AddComponent<BaseCameraFX>();
    // Both references are set while the main camera above is still switched off, so the switcher
    // has them when it wakes.
    switcher->_onGameObject = engine::Ref<engine::GameObject>(on);
    switcher->_offGameObject = engine::Ref<engine::GameObject>(off);
    // Local to the camera: 60 units below it and 150 ahead. As the camera is pitched down, these
    // offsets tilt with it.
    engine::GameObject* clouds = CameraChild("JetpackClouds", camera, {0, -60, 150});
    AddRenderer(*clouds, "JetpackClouds");
    clouds->AddComponent<JetPackCloud>();
    engine::GameObject* wind = CameraChild("Wind", camera, {0, 0, 40});
    wind->AddComponent<engine::ParticleSystem>();
    wind->AddComponent<SetParticleZVelo>()->_speedMultiplier = 1.5f;
}

} // namespace

void GameScene::CreateCameras() {
    // Set up inactive: the camera's behaviours wake with their scene values in place.
    engine::GameObject* main = engine::GameObject::Create("Main Camera");
    main->SetActive(false);
    // A start pose for a runner at the origin. From 33 up and 33 back, a pitch of about 21.5
    // degrees brings the centre of the view to height zero some 84 units ahead, near z = 51.
    main->transform()->SetPosition({0, 33, -33});
    main->transform()->SetEulerAngles({21.50143f, 0, 0});
    // The engine camera goes on first, so it is already on the object when MainCamera and
    // CharacterCamera join it.
    main->AddComponent<engine::Camera>();
    auto* companion = main->AddComponent<MainCamera>();
    // Both transforms belong to child objects that start switched off; the references let
    // MainCamera reach them without a search by name.
    companion->_reviveEffectTransform =
        engine::Ref<engine::Transform>(CreateOverlayParticles("ReviveParticles", main->transform())->transform());
    companion->_speedStripesTransform =
        engine::Ref<engine::Transform>(CreateSpeedStripes(main->transform())->transform());
    auto* follow = main->AddComponent<CharacterCamera>();
    // The running preset: behind and above the runner at the running field of view.
    follow->_defaultCameraData = CharacterCamera::GetDefaultCameraData();
    follow->_defaultCameraData->SetCameraDataMode(CameraDataMode::CameraUpdateEnabled_UseMyCameraData);
    // Target and current value get the same figure, so the field of view starts at rest. With only
    // the target set, the view could open with a change from some other value.
    follow->_defaultCameraData->FieldOfView()->SetTarget(CharacterCamera::DefaultFieldOfView);
    follow->_defaultCameraData->FieldOfView()->SetValue(CharacterCamera::DefaultFieldOfView);
    // The tutorial's swipe arrow, shown in front of the camera by the tutorial track's volumes.
    engine::GameObject* arrow = engine::GameObject::Create("arrow");
    arrow->transform()->SetParent(main->transform(), false);
    arrow->SetActive(false);
    arrow->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(std::make_shared<engine::Material>("TutorialArrow"));
    CreateCameraEffects(main->transform());
    // Switched on only after the last child is attached, so the whole camera tree wakes together.
    // Anything new that is read on waking has to be set above this line.
    main->SetActive(true);
    // A root object of its own, not a child of the main camera, so the follow camera's moves do
    // not carry it along.
    engine::GameObject* menu = engine::GameObject::Create("1normal 2D Camera");
    auto* ui = menu->AddComponent<engine::Camera>();
    ui->SetOrthographic(true);
    ui->SetOrthographicSize(1);
}

namespace {

// A switched-off box trigger around the runner that reaches ahead of it.
VARNOK::Common::Components::CollisionNotifier* CreateMagnetTrigger(const char* name, engine::Transform* runner,
                                                                   engine::Vector3 size) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform()->SetParent(runner, false);
    // A negative layer number means there is no such layer to apply; the object then keeps the
    // layer it was created with.
    if (Layers::Instance().Default >= 0) go->SetLayer(Layers::Instance().Default);
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->SetIsTrigger(true);
    // Places the box with its floor at the runner's feet and three quarters of its length ahead.
    // The default magnet size of 80, 40, 120 gives a centre of 0, 20, 30, so it spans 0 to 40 in
    // height and -30 to 90 along the track. The long one, 240 deep, spans -60 to 180.
    box->center = {0, size.y / 2, size.z / 4};
    box->size = size;
    // Only the collider is off; the object and its notifier stay active. Starting a magnet
    // therefore means enabling the box, not activating the object.
    box->SetEnabled(false);
    return go->AddComponent<VARNOK::Common::Components::CollisionNotifier>();
}

} // namespace

Character* GameScene::CreateRunner(const RunnerShape& shape) {
    const Layers& layers = Layers::Instance();
    // Both layers must exist before the pair can be ignored; a negative number would name no
    // layer.
    if (layers.Character >= 0 && layers.Hit >= 0) engine::Physics::IgnoreLayerCollision(layers.Character, layers.Hit);
    engine::GameObject* runner = engine::GameObject::Create("Character");
    if (layers.Character >= 0) runner->SetLayer(layers.Character);
    auto* controller = runner->AddComponent<engine::CharacterController>();
    // By default the controller's centre is at 5 with a height of 10, and the trigger's at 6 with
    // a height of 12. Both start at the feet, and the trigger reaches 2 units higher. If a height
    // changes, its centre must move by half as much to keep the feet at zero.
    controller->center = shape.controllerCenter;
    controller->height = shape.controllerHeight;
    controller->radius = shape.controllerRadius;
    controller->skinWidth = shape.skinWidth;

    // The trigger needs an object of its own because a layer belongs to a whole object: the runner
    // is on Character, which ignores Hit, while this child is on Default.
    engine::GameObject* triggerObject = engine::GameObject::Create("CharacterTrigger");
    triggerObject->transform()->SetParent(runner->transform(), false);
    triggerObject->SetTag("Player");
    if (layers.Default >= 0) triggerObject->SetLayer(layers.Default);
    auto* trigger = triggerObject->AddComponent<engine::CapsuleCollider>();
    trigger->SetIsTrigger(true);
    trigger->center = shape.triggerCenter;
    trigger->height = shape.triggerHeight;
    trigger->radius = shape.triggerRadius;
    // Placed on the same object as the capsule, whose contacts it is there to report.
    auto* notifier = triggerObject->AddComponent<VARNOK::Common::Components::CollisionNotifier>();

    // Added after the controller and the trigger exist. The runner is not switched off during
    // setup, so the references below are written only after Character has joined an active object;
    // code that runs at the moment it is added cannot count on them.
    Character* character = runner->AddComponent<Character>();
    character->CharacterTriggerNotifier = engine::Ref<VARNOK::Common::Components::CollisionNotifier>(notifier);
    character->CoinMagnetCollider = engine::Ref<VARNOK::Common::Components::CollisionNotifier>(
        CreateMagnetTrigger("CoinMagnetTrigger", runner->transform(), shape.magnetSize));
    character->CoinMagnetLongCollider = engine::Ref<VARNOK::Common::Components::CollisionNotifier>(
        CreateMagnetTrigger("CoinMagnetLongTrigger", runner->transform(), shape.longMagnetSize));
    character->TurboHeadstartParticleSystem = engine::Ref<engine::ParticleSystem>(CreateRoofBurst(runner->transform()));
    // This effect's object is left switched off, while the roof burst's is left on, so the two are
    // shown in different ways.
    character->HoverboardCrashParticleSystem =
        engine::Ref<engine::ParticleSystem>(CreateOverlayParticles("HoverboardCrashParticles", runner->transform()));
    return character;
}

VARNOK::Orvane::Game* GameScene::CreateRunController(const MenuFactoryTemplates& menus) {
    // Inactive until the templates are set: the controller copies them when it wakes.
    engine::GameObject* object = engine::GameObject::Create("Game");
    object->SetActive(false);
    auto* game = object->AddComponent<VARNOK::Orvane::Game>();
    game->characterModelPreviewFactoryPrefab = engine::Ref<engine::GameObject>(menus.characterPreviews);
    game->hoverboardFactoryPrefab = engine::Ref<engine::GameObject>(menus.boardPreviews);
    object->SetActive(true);
    // The controller is already awake when it is returned, so a template set on it afterwards
    // comes too late to be copied.
    return game;
}

// All eight components share one object, so switching it off or destroying it affects them
// together.
engine::GameObject* GameScene::CreatePowerups() {
    engine::GameObject* powerups = engine::GameObject::Create("Powerups");
    powerups->AddComponent<LongMagnet>();
    powerups->AddComponent<CoinMagnet>();
    powerups->AddComponent<Hoverboard>();
    powerups->AddComponent<SuperSneakers>();
    powerups->AddComponent<DoubleJump>();
    powerups->AddComponent<DoubleCoins>();
    powerups->AddComponent<DoubleScoreMultiplier>();
    powerups->AddComponent<PlusMultiplier>();
    return powerups;
}

namespace {

using Clip = std::shared_ptr<engine::AnimationClip>;

// Every call makes a separate clip, even for a name used before. Clips play once unless a mode is
// given.
Clip MakeClip(const char* name, float seconds, engine::WrapMode mode = engine::WrapMode::Once) {
    return std::make_shared<engine::AnimationClip>(name, seconds, mode);
}

// One chaser of the guard's model: an animated object with a drawn mesh under it.
engine::Animation* CreateChaser(const char* name, engine::Transform* parent, engine::Vector3 position) {
    engine::GameObject* chaser = engine::GameObject::Create(name);
    chaser->transform()->SetParent(parent, false);
    chaser->transform()->SetLocalPosition(position);
    // The mesh sits on a child, apart from the animated object. Its bounds are centred at height 4
    // and are 8 high, so they stand on the chaser's own origin.
    engine::GameObject* mesh = engine::GameObject::Create(std::string(name) + "Mesh");
    mesh->transform()->SetParent(chaser->transform(), false);
    mesh->AddComponent<engine::Renderer>(engine::Bounds({0, 4, 0}, {4, 8, 6}));
    // Returned without clips; CreateGuard puts those in the FollowingGuard's sets.
    return chaser->AddComponent<engine::Animation>();
}

} // namespace

engine::GameObject* GameScene::CreateGuard() {
    engine::GameObject* guardObject = engine::GameObject::Create("Guard");
    auto* loop = guardObject->AddComponent<engine::AudioSource>();
    // The length is given in samples: four times 44100, or four seconds at that rate.
    loop->SetClip(std::make_shared<engine::AudioClip>("guard_proximity_loop", 44100 * 4));
    loop->SetLoop(true);
    // Full spatial blend, so the loop's loudness depends on how near the guard is to the listener.
    // Nothing here starts it playing.
    loop->SetSpatialBlend(1.0f);
    engine::GameObject* model = engine::GameObject::Create("Enemies");
    model->transform()->SetParent(guardObject->transform(), false);
    auto* rig = model->AddComponent<EnemiesRig>();
    // The dog stands 6 units to the guard's left and 4 ahead of him. The guard's chaser has the
    // same name as the root object, so a search for "Guard" by name could find either; the rig's
    // references avoid that.
    rig->_dogAnimation = engine::Ref<engine::Animation>(CreateChaser("Dog", model->transform(), {-6, 0, 4}));
    rig->_guardAnimation = engine::Ref<engine::Animation>(CreateChaser("Guard", model->transform(), {0, 0, 0}));

    auto* guard = guardObject->AddComponent<FollowingGuard>();
    // Must stay a reference: the assignments below write into the component, and a copy would lose
    // them all.
    FollowingGuard::DefaultAnimations& d = guard->defaultAnimations;
    d.introGuard = {MakeClip("Guard_Intro", 1.0f)};
    d.introDog = {MakeClip("Dog_Intro", 1.0f)};
    // The two run clips are the only ones that loop, since running lasts for as long as nothing
    // interrupts it.
    d.runGuard = {MakeClip("Guard_Run", 0.6f, engine::WrapMode::Loop)};
    d.runDog = {MakeClip("Dog_Run", 0.5f, engine::WrapMode::Loop)};
    d.jumpGuard = {MakeClip("Guard_Jump", 0.8f)};
    d.jumpDog = {MakeClip("Dog_Jump", 0.8f)};
    d.landingGuard = {MakeClip("Guard_Landing", 0.3f)};
    d.landingDog = {MakeClip("Dog_Landing", 0.3f)};
    d.dodgeLeftGuard = {MakeClip("Guard_DodgeLeft", 0.4f)};
    d.dodgeLeftDog = {MakeClip("Dog_DodgeLeft", 0.4f)};
    d.dodgeRigthGuard = {MakeClip("Guard_DodgeRight", 0.4f)};
    d.dodgeRightDog = {MakeClip("Dog_DodgeRight", 0.4f)};
    d.rollGuard = {MakeClip("Guard_Roll", 0.6f)};
    d.rollDog = {MakeClip("Dog_Roll", 0.6f)};
    // Only the guard has a catch-up clip; there is no matching one for the dog.
    d.catchupGuard = {MakeClip("Guard_Catchup", 0.5f)};
    d.deathByTrainGuard = {MakeClip("Guard_DeathByTrain", 1.0f)};
    d.deathByTrainDog = {MakeClip("Dog_DeathByTrain", 1.0f)};
    // Each side gets a list with a single catch set. The three clips in a set all last 1.5
    // seconds, so clips started together also end together; keep the lengths equal when changing
    // one.
    guard->caughtLeft = {{MakeClip("caught_left", 1.5f), MakeClip("Guard_Catch_Left", 1.5f),
                          MakeClip("Dog_Catch_Left", 1.5f), 10.0f, 1.0f}};
    guard->caughtRight = {{MakeClip("caught_right", 1.5f), MakeClip("Guard_Catch_Right", 1.5f),
                           MakeClip("Dog_Catch_Right", 1.5f), 10.0f, 1.0f}};
    return guardObject;
}

engine::GameObject* GameScene::CreateRevive() {
    // Without a runner the effect is skipped, but the Revive component below is still created.
    if (Character* runner = Character::Instance()) {
        engine::GameObject* fx = engine::GameObject::Create("ReviveFX");
        fx->transform()->SetParent(runner->transform(), false);
        auto* effect = fx->AddComponent<ReviveFX>();
        auto* animation = fx->AddComponent<engine::Animation>();
        // Turned off before a clip is assigned, so the effect does not play by itself when the
        // scene starts.
        animation->SetPlayAutomatically(false);
        animation->AddClip(MakeClip("revive", 1.0f), "revive");
        // The clip has to be added under its name first, as GetClip looks it up by that name to
        // make it the default.
        animation->SetClip(animation->GetClip("revive"));
        effect->ReviveAnimation = engine::Ref<engine::Animation>(animation);
        runner->ReviveFX = engine::Ref<ReviveFX>(effect);
    }
    engine::GameObject* reviveObject = engine::GameObject::Create("Revive");
    auto* revive = reviveObject->AddComponent<Revive>();
    // A second clip with the same name and length as the one in the effect's animation, not the
    // same object. A change of length has to be made in both places.
    revive->ReviveAnimationClip = MakeClip("revive", 1.0f);
    return reviveObject;
}

engine::GameObject* GameScene::CreateCharacterEffects() {
    engine::GameObject* fxObject = engine::GameObject::Create("CharacterFX");
    // Woken once its templates are set, as a scene object is.
    fxObject->SetActive(false);
    // Without a runner the object stays at the root of the scene and is still set up in full.
    if (Character* runner = Character::Instance()) fxObject->transform()->SetParent(runner->transform(), false);
    auto* fx = fxObject->AddComponent<CharacterFXController>();
    // CreateAsset makes templates to copy from, not objects of the scene. The height control is
    // put on the template, so copies made from it carry the component too.
    engine::GameObject* stars = engine::GameObject::CreateAsset("DizzyStars");
    stars->AddComponent<DizzyStarsHeightControl>();
    fx->_dizzyStarsPrefab = engine::Ref<engine::GameObject>(stars);
    fx->_bushLeavesPrefab = engine::Ref<engine::GameObject>(engine::GameObject::CreateAsset("BushLeaves"));
    fx->_leavesDuration = 1.0f;
    fx->_jumpRollPrefab = engine::Ref<engine::GameObject>(engine::GameObject::CreateAsset("JumpRollDust"));
    fx->_grindSparkPrefab = engine::Ref<engine::GameObject>(engine::GameObject::CreateAsset("GrindSparks"));
    fxObject->SetActive(true);
    return fxObject;
}

// Leaves out the power-ups, the guard, the revive and the runner's effects, so code run on this
// smaller scene has to cope without them.
VARNOK::Orvane::Game* GameScene::BuildCore() {
    CreateCameras();
    CreateRunner();
    return CreateRunController();
}

VARNOK::Orvane::Game* GameScene::Build() {
    CreateCameras();
    CreateRunner();
    CreatePowerups();
    CreateGuard();
    CreateRevive();
    // Comes after the objects it wires and before the effects, which follow it. A new step that
    // the controller should find belongs above this line.
    VARNOK::Orvane::Game* game = CreateRunController();
    CreateCharacterEffects();
    return game;
}
