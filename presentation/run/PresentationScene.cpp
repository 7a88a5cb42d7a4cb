/*
 * Builds the runner's presentation in code, from the character model, effects and warp to the
 * boards, sounds and clips. AttachToRunner is the way in: it registers the board templates, adds
 * the driver to the runner and hands it the clips and prefabs, which the driver copies into the
 * scene later. Boards are reached by a resource path and put together through a callback. Much of
 * the wiring goes by name, so an object's or clip's name has to match the string that looks it up.
 * The preview rig is a separate entry and shares the part names with the runner's rig.
 */
#include "presentation/run/PresentationScene.h"

#include "engine/animation/Animation.h"
#include "engine/audio/AudioClip.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/rendering/ParticleSystem.h"
#include "engine/rendering/SkinnedMeshRenderer.h"
#include "engine/rendering/TexturedMaterial.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "game/character/Character.h"
#include "game/effects/BatTeleboardEffect.h"
#include "game/effects/ColorTeleboardEffect.h"
#include "game/effects/HuntTokenCollectVFX.h"
#include "game/effects/LightningEffectTrigger.h"
#include "game/effects/MenuLightningEffect.h"
#include "presentation/animation/KeyframeBehaviour.h"
#include "presentation/animation/RunnerAnimPlayer.h"
#include "presentation/animation/RunnerAnimation.h"
#include "presentation/boards/BoardThruster.h"
#include "presentation/boards/HoverboardBundle.h"
#include "presentation/boards/HoverboardModelFactory.h"
#include "presentation/boards/HoverboardRendering.h"
#include "presentation/character/CharacterCustomization.h"
#include "presentation/character/CharacterModel.h"
#include "presentation/character/CharacterRig.h"
#include "presentation/character/JetpackModel.h"
#include "presentation/effects/CharacterPickupParticles.h"
#include "presentation/effects/CharacterRenderingEffects.h"
#include "presentation/effects/ParticleFollow.h"
#include "presentation/effects/PointConstraint.h"
#include "presentation/menu/AvatarAnimations.h"
#include "presentation/props/PropCompanions.h"
#include "presentation/run/CharacterRendering.h"
#include "progression/records/Boards.h"
#include "progression/records/HoverboardThemes.h"

#include <boost/describe/enum_to_string.hpp>

#include <memory>
#include <string>
#include <vector>

using VARNOK::Orvane::Characters::CharacterRendering;
using VARNOK::Orvane::Characters::ClipArray;

namespace {

using Clip = std::shared_ptr<engine::AnimationClip>;

// Makes a clip from just a name, a length and a wrap mode; no keyframes are set here. Clips play
// once unless the caller asks for another mode.
Clip MakeClip(const std::string& name, float seconds, engine::WrapMode mode = engine::WrapMode::Once) {
    return std::make_shared<engine::AnimationClip>(name, seconds, mode);
}

Clip Loop(const std::string& name, float seconds) {
    return MakeClip(name, seconds, engine::WrapMode::Loop);
}

// Passing false to SetParent keeps the child's local pose, so it sits at its parent's origin and
// moves with it.
engine::GameObject* Child(engine::GameObject* parent, const std::string& name) {
    engine::GameObject* child = engine::GameObject::CreateAsset(name);
    child->transform()->SetParent(parent->transform(), false);
    return child;
}

// The renderers and joints every rig of the game names alike: the shipped bundles'
// meshes and the menus' previews find them by these names.
constexpr const char* kRigRenderers[] = {"body", "outfit", "head", "sneakers", "jumpers", "skates"};

// The first six names must equal the entries of kRigRenderers, and the last four the bones made by
// FaceBones. The spine and the head joint are created by each rig builder itself. These are plain
// strings, so the compiler doesn't catch a mismatch.
void NameRigParts(CharacterRig& rig) {
    rig.modelName = "body";
    rig.outfitModelName = "outfit";
    rig.headModelName = "head";
    rig.meshSuperSneakerName = "sneakers";
    rig.doubleJumpersName = "jumpers";
    rig.rocketSkatesName = "skates";
    rig.spineTransformName = "spine";
    rig.headJointName = "headJoint";
    rig.eyeFocusPointOriginName = "eyeFocusOrigin";
    rig.eyeFocusPointTargetName = "eyeFocusTarget";
    rig.eyeSwitchName = "eyeSwitch";
    rig.blendShapeControllerName = "blendShapeController";
}

// The face's bones under the head: the ones a clip moves to take the eyes over, and
// the one whose pose carries the facial blend shapes.
void FaceBones(engine::GameObject* headJoint) {
    // These four names are repeated in NameRigParts; change them in both places.
    for (const char* name : {"eyeFocusOrigin", "eyeFocusTarget", "eyeSwitch", "blendShapeController"})
        Child(headJoint, name);
}

// The menus' idle player on the rig, with the idles a popup shows.
void AddIdlePlayer(engine::GameObject& rigObject) {
    auto* idles = rigObject.AddComponent<AvatarAnimations>();
    idles->IdlesPopup = {MakeClip("idlePopup01", 3.0f), MakeClip("idlePopup02", 3.0f)};
}

// The rig: renderers and bones by name, its animation on "root" with the clips the
// lists that no clip array fills expect by name.
engine::GameObject* RigTemplate() {
    // Skinned renderers hang directly under the rig object, while the joints form a tree under
    // "root": the spine below it, and the shoulder, hip, feet, hand and head joint below the
    // spine.
    engine::GameObject* rigObject = engine::GameObject::CreateAsset("RunnerRig");
    engine::GameObject* root = Child(rigObject, "root");
    auto* animation = root->AddComponent<engine::Animation>();
    // Automatic play is off, so no clip starts before code asks for one.
    animation->SetPlayAutomatically(false);
    // Each clip is added under its own name, which is the key it is found by later.
    for (const char* name : {"tuck", "grind", "getOnBoard"})
        animation->AddClip(MakeClip(name, 0.5f), name);
    animation->AddClip(MakeClip("death_movingTrain", 1.0f), "death_movingTrain");
    for (const char* name : kRigRenderers)
        Child(rigObject, name)->AddComponent<engine::SkinnedMeshRenderer>();
    engine::GameObject* spine = Child(root, "spine");
    Child(spine, "shoulder");
    for (const char* name : {"board", "hip", "footL", "footR", "handR"})
        Child(spine, name);
    FaceBones(Child(spine, "headJoint"));
    auto* rig = rigObject->AddComponent<CharacterRig>();
    NameRigParts(*rig);
    // These joints exist on the full rig alone. CreatePreviewRigTemplate doesn't make them and
    // leaves the names unset.
    rig->rightShoulderTransformName = "shoulder";
    rig->attachPoint1Name = "board";
    rig->hipName = "hip";
    rig->leftFootName = "footL";
    rig->rightFootName = "footR";
    rig->rightHandName = "handR";
    rig->powerupMaterial = std::make_shared<engine::TexturedMaterial>("powerup");
    rigObject->AddComponent<CharacterCustomization>();
    AddIdlePlayer(*rigObject);
    return rigObject;
}

// The renderer sits on the prop's root and not on a child, so a caller can get it straight from
// the returned object.
engine::GameObject* MeshProp(const std::string& name) {
    engine::GameObject* prop = engine::GameObject::CreateAsset(name);
    prop->AddComponent<engine::MeshRenderer>();
    return prop;
}

// The model component keeps references to the parts of this same template: the mesh on the root,
// two cloud positions and two thrusters.
engine::GameObject* JetpackTemplate() {
    engine::GameObject* jetpack = MeshProp("Jetpack");
    auto* model = jetpack->AddComponent<JetpackModel>();
    model->mesh = engine::Ref<engine::MeshRenderer>(jetpack->GetComponent<engine::MeshRenderer>());
    model->jetpackCloudPositionL = engine::Ref<engine::Transform>(Child(jetpack, "cloudL")->transform());
    model->jetpackCloudPositionR = engine::Ref<engine::Transform>(Child(jetpack, "cloudR")->transform());
    for (const char* name : {"thrusterL", "thrusterR"}) {
        engine::GameObject* thruster = Child(jetpack, name);
        // The renderer has to be on the thruster's own object, because
        // PowerupPresentation::SetJetpackThrustersEnabled looks for it there and skips a thruster
        // without one.
        thruster->AddComponent<engine::MeshRenderer>();
        model->jetpackThrusters.emplace_back(thruster->transform());
    }
    return jetpack;
}

} // namespace

// Puts together the model template. The rig controller and the focus point are children of the
// model, while the rig, shadow, spray can, magnet, jetpack and pogostick are separate templates
// that the model holds as prefabs.
engine::GameObject* PresentationScene::CreateCharacterModelTemplate() {
    engine::GameObject* modelObject = engine::GameObject::CreateAsset("CharacterModel");
    auto* model = modelObject->AddComponent<CharacterModel>();
    model->_rigPrefab = engine::Ref<engine::GameObject>(RigTemplate());
    model->_rigController = engine::Ref<engine::GameObject>(Child(modelObject, "RigController"));
    // The marker the eyes look at: the eye animation takes it out of the model into the
    // scene's dynamic folder, so the model destroys it with itself.
    engine::GameObject* focus = Child(modelObject, "FocusPoint");
    // Both fields refer to the same marker object and have to stay in step.
    model->focusPoint = engine::Ref<engine::GameObject>(focus);
    model->_focusPoint = engine::Ref<engine::GameObject>(focus);
    engine::GameObject* shadow = MeshProp("BlobShadow");
    // The constraint sits beside the mesh on the shadow's root, so each copy of the shadow brings
    // its own.
    shadow->AddComponent<PointConstraint>();
    model->_shadowPrefab = engine::Ref<engine::GameObject>(shadow);
    engine::GameObject* can = engine::GameObject::CreateAsset("SprayCan");
    Child(can, "spray")->AddComponent<engine::ParticleSystem>();
    // The menu idle's spray is heard on the front screen only.
    can->AddComponent<SprayDetectionAwaker>();
    model->_sprayCanPrefab = engine::Ref<engine::GameObject>(can);
    model->_coinMagnetPrefab = engine::Ref<engine::GameObject>(MeshProp("CoinMagnet"));
    model->_jetpackPrefab = engine::Ref<engine::GameObject>(JetpackTemplate());
    model->_pogostickPrefab = engine::Ref<engine::GameObject>(MeshProp("Pogostick"));
    // The spray of the menu idle starts and stops on its frames.
    auto* keyframes = modelObject->AddComponent<KeyframeBehaviour>();
    // The name has to match the "idlePaint" clip that FillClipArrays puts in the top menu list.
    // Frame 5 switches the spray on and frame 39 switches it off.
    keyframes->Actions = {{"idlePaint", 5, true}, {"idlePaint", 39, false}};
    modelObject->AddComponent<RunnerAnimation>();
    return modelObject;
}

namespace {

// Builds one jump thruster, with mesh and animation on the same object.
engine::GameObject* Thruster(engine::GameObject* parent, const std::string& name) {
    engine::GameObject* thruster = Child(parent, name);
    thruster->AddComponent<engine::MeshRenderer>();
    auto* animation = thruster->AddComponent<engine::Animation>();
    animation->SetPlayAutomatically(false);
    // The clip is called "POOF" but is added under kThrusterState, so it has to be looked up by
    // that constant and not by the clip's own name.
    animation->AddClip(MakeClip("POOF", 0.2f), CharacterRenderingEffects::kThrusterState);
    return thruster;
}

// Returns the follow component and not the object, since that is what the effects component refers
// to.
ParticleFollow* Cloud(engine::GameObject* parent, const std::string& name) {
    engine::GameObject* cloud = Child(parent, name);
    cloud->AddComponent<engine::ParticleSystem>();
    return cloud->AddComponent<ParticleFollow>();
}

engine::GameObject* EffectsTemplate() {
    engine::GameObject* fxObject = engine::GameObject::CreateAsset("CharacterRenderingEffects");
    auto* fx = fxObject->AddComponent<CharacterRenderingEffects>();
    // The references point at children of this template, so they belong to the same hierarchy as
    // the component that holds them.
    fx->leftJumpThruster =
        engine::Ref<engine::Renderer>(Thruster(fxObject, "thrusterL")->GetComponent<engine::MeshRenderer>());
    fx->rightJumpThruster =
        engine::Ref<engine::Renderer>(Thruster(fxObject, "thrusterR")->GetComponent<engine::MeshRenderer>());
    engine::GameObject* booster = Child(fxObject, "ScoreBooster");
    auto* boost = booster->AddComponent<engine::Animation>();
    boost->SetPlayAutomatically(false);
    boost->AddClip(MakeClip("ScoreBoosterFirst", 0.5f), "ScoreBoosterFirst");
    boost->AddClip(MakeClip("ScoreBooster", 0.5f), "ScoreBooster");
    // The booster's root, animation and particles are three references to one object, so moving
    // the root takes the burst along.
    fx->_scoreBoosterRoot = engine::Ref<engine::Transform>(booster->transform());
    fx->_scoreBoostAnimation = engine::Ref<engine::Animation>(boost);
    fx->_scoreBoostParticle = engine::Ref<engine::ParticleSystem>(booster->AddComponent<engine::ParticleSystem>());
    engine::GameObject* exhaust = Child(fxObject, "JetpackParticles");
    exhaust->AddComponent<engine::ParticleSystem>();
    // The exhaust starts inactive, as does the pogostick's below, so neither shows until its mode
    // switches it on.
    exhaust->SetActive(false);
    fx->jetpackParticles = engine::Ref<engine::GameObject>(exhaust);
    engine::GameObject* pogo = Child(fxObject, "PogostickParticles");
    pogo->AddComponent<engine::ParticleSystem>();
    pogo->SetActive(false);
    fx->pogostickParticles = engine::Ref<engine::GameObject>(pogo);
    fx->jetpackParticleCloudL = engine::Ref<ParticleFollow>(Cloud(fxObject, "CloudL"));
    fx->jetpackParticleCloudR = engine::Ref<ParticleFollow>(Cloud(fxObject, "CloudR"));
    fx->pogostickParticleCloud = engine::Ref<ParticleFollow>(Cloud(fxObject, "PogoCloud"));
    // The dust is a template of its own and not a child, so it can be copied apart from the
    // effects object.
    engine::GameObject* dust = engine::GameObject::CreateAsset("Dust");
    Child(dust, "particles")->AddComponent<engine::ParticleSystem>();
    fx->dustPrefab = engine::Ref<engine::GameObject>(dust);
    return fxObject;
}

// Gives the driver its clips, mostly one per list. States that last, such as run, hangtime and the
// idles, loop; moves with an end, such as jumps, dodges and hits, play once.
void FillClipArrays(CharacterRendering& driver) {
    const Clip run = Loop("run", 0.5f);
    // This one clip object serves both hangtime and doubleHangtime below, so a change to it shows
    // after single and double jumps alike.
    const Clip hangtime = Loop("hangtime", 0.5f);
    VARNOK::Orvane::Characters::AnimationClipLists& d = driver.defaultAnimations;
    d.topMenu = {Loop("idle", 2.0f), Loop("idlePaint", 20.0f)};
    // The length comes from a shared constant, so code that times the intro can use the same value
    // as the clip.
    d.introRun = {MakeClip("introRun", PresentationScene::kIntroRunSeconds)};
    d.run = {run};
    d.jump = {MakeClip("jump", 0.6f)};
    d.hangtime = {hangtime};
    d.doubleJump = {MakeClip("jump_salto", 0.6f)};
    d.doubleHangtime = {hangtime};
    d.landing = {MakeClip("landing", 0.3f)};
    d.dodgeLeft = {MakeClip("dodgeLeft", 0.4f)};
    d.dodgeRight = {MakeClip("dodgeRight", 0.4f)};
    d.roll = {MakeClip("roll", 0.6f)};
    d.hitMid = {MakeClip("hitMid", 0.5f)};
    d.hitUpper = {MakeClip("hitUpper", 0.5f)};
    d.hitLower = {MakeClip("hitLower", 0.5f)};
    d.hitMoving = {MakeClip("hitMoving", 0.5f)};
    d.stumble = {MakeClip("stumble_low", 0.5f)};
    d.stumbleMix = {MakeClip("stumble", 0.5f)};
    d.stumbleDeath = {MakeClip("stumbleFall", 1.0f)};
    d.stumbleLeftSide = {MakeClip("stumbleLeftSide", 0.5f)};
    d.stumbleRightSide = {MakeClip("stumbleRightSide", 0.5f)};
    d.stumbleLeftCorner = {MakeClip("stumbleCornerLeft", 0.5f)};
    d.stumbleRightCorner = {MakeClip("stumbleCornerRight", 0.5f)};
    d.holdMagnet = {MakeClip("hold_magnet", 0.5f)};
    // The super sneakers get a run clip of their own here; their other lists are left as they
    // were.
    driver.SuperSneaksAnimations.run = {Loop("superRun", 0.5f)};
    // The groups are matched by position: run, left, right, then the turbo clips for versions 1
    // and 2. Swapping two rows would still compile and play the wrong move.
    driver.jetpackAnimations = {{Loop("jetpack", 0.5f)},
                                {MakeClip("jetpackLeft", 0.4f)},
                                {MakeClip("jetpackRight", 0.4f)},
                                {MakeClip("jetpackTurbo1", 1.0f)},
                                {MakeClip("jetpackTurbo2", 1.0f)}};
    // Also matched by position: run, hangtime, left, right.
    driver.pogostickClips = {{Loop("pogoRun", 0.5f)},
                             {MakeClip("pogoHangtime", 1.0f)},
                             {MakeClip("pogoLeft", 0.4f)},
                             {MakeClip("pogoRight", 0.4f)}};
    // Starts at 0 and ends at 1. At the end of a fly-ahead this gives the exhaust its full
    // stretch, which adds 2 to its z scale.
    driver.jetpackParticleOffsetCurve = engine::AnimationCurve({{0.0f, 0.0f}, {1.0f, 1.0f}});
}

// The board's clip carries the character clip's name: that is how a mirrored call finds it.
HoverboardRendering::Pairs Pair(const std::string& name, float seconds,
                                engine::WrapMode mode = engine::WrapMode::Once) {
    // Makes two separate clip objects with the same name, length and wrap mode, one for each side,
    // so neither side depends on the other's clip.
    return {{MakeClip(name, seconds, mode), MakeClip(name, seconds, mode)}};
}

// The powers whose presentation moves parts of the board (the super jump's thrusters,
// the glider's wings), by the text key of the power a board's catalogue row names.
BoardAbility PowerWithMovingParts(const std::string& description) {
    // The comparison is exact. A key that isn't listed gives None, and BuildBoard then adds no
    // moving parts and no lightning for the board itself.
    if (description == "HOVERBOARD_ABILITY_SUPER_JUMP_DESCRIPTION") return BoardAbility::Jumper;
    if (description == "HOVERBOARD_ABILITY_SMOOTH_DRIFT_DESCRIPTION") return BoardAbility::Glider;
    if (description == "HOVERBOARD_ABILITY_ZAP_SIDEWAYS_DESCRIPTION") return BoardAbility::Teleport;
    return BoardAbility::None;
}

// Bolts that flash on a zapping board: a few children, switched off until their flash.
void AddBolts(engine::GameObject* effect) {
    for (const char* name : {"boltL", "boltR", "boltTail"})
        Child(effect, name)->AddComponent<engine::MeshRenderer>();
}

// The zapping board's lightning on the ride: it flashes when the runner lands.
engine::GameObject* RideLightning() {
    engine::GameObject* lightning = engine::GameObject::CreateAsset("Lightning");
    AddBolts(lightning);
    lightning->AddComponent<LightningEffectTrigger>();
    return lightning;
}

// The same bolts on the board shown in a menu, flashing now and then.
engine::GameObject* MenuLightning() {
    engine::GameObject* lightning = engine::GameObject::CreateAsset("MenuLightning");
    AddBolts(lightning);
    auto* flashes = lightning->AddComponent<MenuLightningEffect>();
    flashes->_duration = 0.3f;
    flashes->_minDelay = 1.5f;
    flashes->_maxDelay = 4.0f;
    return lightning;
}

// A teleport theme's own hop: a flight with its left and right clips and the puff where
// the runner shows again. The colour splash also recolours itself and the board, from a
// sheet of four colour columns.
engine::GameObject* TeleportHop(bool colourSplash) {
    // The name of the object differs by kind, but both kinds share the clips, the flight mesh and
    // the puff; the effect component is what sets them apart.
    engine::GameObject* hop = engine::GameObject::CreateAsset(colourSplash ? "ColorTeleboardFX" : "BatTeleboardFX");
    auto* animation = hop->AddComponent<engine::Animation>();
    animation->SetPlayAutomatically(false);
    for (const char* name : {"teleHopLeft", "teleHopRight"})
        animation->AddClip(MakeClip(name, 0.3f), name);
    engine::GameObject* flight = Child(hop, "flight");
    flight->AddComponent<engine::MeshRenderer>()->SetMaterial(std::make_shared<engine::TexturedMaterial>("teleHop"));
    engine::GameObject* poof = Child(hop, "endPoof");
    poof->AddComponent<engine::ParticleSystem>();
    // A pointer to the base type lets the fields that both kinds have be filled once, after the
    // branch.
    BatTeleboardEffect* effect = nullptr;
    if (colourSplash) {
        auto* colour = hop->AddComponent<ColorTeleboardEffect>();
        // The column count exists on the colour effect alone, so it is set before the pointer is
        // narrowed to the base type.
        colour->colorNumber = 4;
        effect = colour;
    } else {
        effect = hop->AddComponent<BatTeleboardEffect>();
    }
    effect->_animation = engine::Ref<engine::Animation>(animation);
    // These names must equal the ones the clips were added under above, or the effect would ask
    // for a clip that isn't there.
    effect->_leftAnimationName = "teleHopLeft";
    effect->_rightAnimationName = "teleHopRight";
    effect->_endPoof = engine::Ref<engine::Transform>(poof->transform());
    return hop;
}

// A jumping board's thrusters: two meshes that flash through a short clip, and the
// trail that streams behind on a jump in the run.
engine::GameObject* ThrusterSet(playThruster::JumpStyle style) {
    engine::GameObject* set = engine::GameObject::CreateAsset("Thrusters");
    auto* thruster = set->AddComponent<playThruster>();
    thruster->_jumpStyle = style;
    // One clip object serves both meshes, and its name is the key under which each mesh's
    // animation holds it.
    thruster->_clip = MakeClip("thrusterFlash", 0.2f);
    for (const char* name : {"thrusterL", "thrusterR"}) {
        engine::GameObject* mesh = Child(set, name);
        auto* renderer = mesh->AddComponent<engine::MeshRenderer>();
        // Off at first, so the thrusters can't be seen before their first flash.
        renderer->SetEnabled(false);
        auto* animation = mesh->AddComponent<engine::Animation>();
        animation->SetPlayAutomatically(false);
        animation->AddClip(thruster->_clip, thruster->_clip->name());
        thruster->_renderes.emplace_back(renderer);
    }
    thruster->_particles =
        engine::Ref<engine::ParticleSystem>(Child(set, "trail")->AddComponent<engine::ParticleSystem>());
    return set;
}

// The glider's wings, held closed until the runner is in the air.
engine::GameObject* WingSet() {
    engine::GameObject* set = engine::GameObject::CreateAsset("Wings");
    set->AddComponent<engine::MeshRenderer>();
    auto* animation = set->AddComponent<engine::Animation>();
    animation->SetPlayAutomatically(false);
    auto* wings = set->AddComponent<GliderAnimation>();
    // ClampForever holds the last frame once the clip has run out, so the wings stay shut or
    // spread without a looping clip.
    wings->_clipClose = MakeClip("wingsClose", 0.3f, engine::WrapMode::ClampForever);
    wings->_clipOpen = MakeClip("wingsOpen", 0.3f, engine::WrapMode::ClampForever);
    // Each clip is registered under its own name, so code holding the clip can find its state
    // through name().
    for (const auto& clip : {wings->_clipClose, wings->_clipOpen})
        animation->AddClip(clip, clip->name());
    return set;
}

// A board's bundle: its model, its own set (the power and moving parts of a jumping or
// gliding board) and the riding clips every board shares.
void BuildBoard(engine::GameObject& root, const std::string& id, const std::string& model, BoardAbility power) {
    auto* bundle = root.AddComponent<HoverboardBundle>();
    // Stored first, because the theme lookup further down asks the bundle for its board id.
    bundle->_serializedBoardId = id;
    HoverboardBundle::CustomSet own;
    own.ability = power;
    if (power == BoardAbility::Jumper)
        own.modelPrefab = engine::Ref<engine::GameObject>(ThrusterSet(playThruster::JumpStyle::Super));
    if (power == BoardAbility::Glider) own.modelPrefab = engine::Ref<engine::GameObject>(WingSet());
    // A teleporting board gets two kinds of lightning, one for the ride and one for the menus. It
    // gets no ExtraFXPrefab of its own, so without a theme it hops with the standard warp.
    if (power == BoardAbility::Teleport) {
        own.VanityFxPrefab = engine::Ref<engine::GameObject>(RideLightning());
        own.VanityMenuFxPrefab = engine::Ref<engine::GameObject>(MenuLightning());
    }
    // The board's own set has to be the first entry: the themes are appended after it, and
    // CharacterRendering::FindExtraTeleportFx starts at index 1. A board with two themes ends up
    // with three sets, the theme of slot 0 at index 1 and that of slot 1 at index 2.
    bundle->_customSets = {own};
    // Set k is the theme in slot k - 1, with the power it gives; a teleporting theme
    // brings its own hop in place of the warp.
    if (const auto* themes = HoverboardThemes::TryGetCustomThemesForBoard(bundle->boardId()))
        for (const HoverboardThemes::HoverboardTheme& theme : *themes) {
            // A theme's set carries its power and, for a teleport, its hop. The colour splash is
            // told apart by its title key, and other teleporting themes get the bat hop.
            HoverboardBundle::CustomSet set;
            set.ability = theme.power;
            if (theme.power == BoardAbility::Teleport)
                set.ExtraFXPrefab = engine::Ref<engine::GameObject>(
                    TeleportHop(theme.title == "HOVERBOARD_ABILITY_COLOR_SPLASH_DESCRIPTION"));
            bundle->_customSets.push_back(set);
        }
    bundle->modelPrefab = engine::Ref<engine::GameObject>(MeshProp(model));
    auto* animation = root.AddComponent<engine::Animation>();
    // The board's animation waits to be told what to play, like the runner's.
    animation->SetPlayAutomatically(false);
    auto* rendering = root.AddComponent<HoverboardRendering>();
    rendering->defaultHoverboardAnimation = Loop("hb_idle", 1.0f);
    // Clips that last as long as the state does, for running, hanging and grinding, loop. Landing,
    // jumping, rolling, dodging and getting on play once.
    rendering->runAnimations = Pair("h_run", 0.5f, engine::WrapMode::Loop);
    rendering->landAnimations = Pair("h_landing", 0.3f);
    rendering->jumpAnimations = Pair("h_jump", 0.6f);
    rendering->hangtimeAnimations = Pair("h_hangtime", 0.5f, engine::WrapMode::Loop);
    rendering->rollAnimations = Pair("h_roll", 0.6f);
    rendering->dodgeLeftAnimations = Pair("h_dodgeLeft", 0.4f);
    rendering->dodgeRightAnimations = Pair("h_dodgeRight", 0.4f);
    rendering->grindAnimations = Pair("h_Grind1", 0.5f, engine::WrapMode::Loop);
    rendering->grindLandAnimations = Pair("h_Grind1_land", 0.3f);
    rendering->getOnBoardAnimations = Pair("h_getOnBoard", 0.3f);
}

} // namespace

// Builds a slimmer rig for previews, with the same renderers and face bones, so code that finds
// parts by name works on both rigs. Its animation has no clips yet, and it has no idle player,
// feet, hand or board joint.
engine::GameObject* PresentationScene::CreatePreviewRigTemplate() {
    engine::GameObject* rigObject = engine::GameObject::CreateAsset("CharacterPreview");
    engine::GameObject* root = Child(rigObject, "root");
    root->AddComponent<engine::Animation>()->SetPlayAutomatically(false);
    for (const char* name : kRigRenderers)
        Child(rigObject, name)->AddComponent<engine::SkinnedMeshRenderer>();
    // The nested calls make the spine first and then the head joint below it, the same order of
    // parents as in the full rig.
    FaceBones(Child(Child(root, "spine"), "headJoint"));
    NameRigParts(*rigObject->AddComponent<CharacterRig>());
    rigObject->AddComponent<CharacterCustomization>();
    return rigObject;
}

void PresentationScene::RegisterBoards() {
    for (const auto& [id, board] : Info::Boards::boardData()) {
        // The enumerator's own name serves as the board's id, as the last part of its path and as
        // the string the normal board is recognised by.
        const std::string name = boost::describe::enum_to_string(id, "");
        const std::string path = std::string(HoverboardModelFactory::kBundleFolder) + name;
        // Skips boards that already have a template, so this can run again for each runner without
        // replacing them.
        if (engine::Resources::HasTemplate(path)) continue;
        // The normal board has a fixed model name; the others take theirs from the catalogue row.
        const std::string model = name == CharacterRendering::kNormalBoard ? "normalBoard" : board.boardModelName;
        const BoardAbility power = PowerWithMovingParts(board.description);
        // The callback copies the name, model and power, since the locals of this loop are gone by
        // the time it may be called. A reference capture would dangle.
        engine::Resources::RegisterTemplate(
            path, [name, model, power](engine::GameObject& root) { BuildBoard(root, name, model, power); });
    }
}

namespace {

// The teleport's warp: its clip plays backwards where the runner arrives.
engine::GameObject* WarpTemplate() {
    engine::GameObject* warp = engine::GameObject::CreateAsset("TeleboardWarp");
    auto* animation = warp->AddComponent<engine::Animation>();
    animation->SetPlayAutomatically(false);
    // The clip's name and its key are both kTeleboardWarpState, the constant
    // CharacterRendering::WarpState searches for. The clip lasts 0.5 seconds at normal speed, and
    // a game speed of 100 plays it backwards at just that rate.
    animation->AddClip(MakeClip(CharacterRendering::kTeleboardWarpState, 0.5f),
                       CharacterRendering::kTeleboardWarpState);
    // The mesh is on a child, with the animation on the root. PrepareWarpForBoard searches the
    // children for this renderer to hide it between hops.
    Child(warp, "warpMesh")->AddComponent<engine::MeshRenderer>();
    return warp;
}

// The pickup feedback with its two flash objects in front of the runner.
void AddPickupFeedback(engine::GameObject& runner) {
    auto* pickups = runner.AddComponent<CharacterPickupParticles>();
    pickups->CoinPickup.Clip = std::make_shared<engine::AudioClip>("coinPickup", 4410);
    pickups->PowerUpPickup.Clip = std::make_shared<engine::AudioClip>("powerupPickup", 4410);
    pickups->compressCurve = engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 2.0f);
    // Each pair holds a pointer to the effect's details, so the loop writes into the pickup
    // component itself even though the pair is a copy.
    for (auto [details, name] :
         {std::pair{&pickups->coinEffect, "CoinEFX"}, std::pair{&pickups->powerupEffect, "PowerupEFX"}}) {
        // Made with Create and not CreateAsset, because the flash goes straight onto the live
        // runner and is not a template to copy from.
        engine::GameObject* flash = engine::GameObject::Create(name);
        flash->transform()->SetParent(runner.transform(), false);
        // The renderer starts switched off, so the flash stays unseen until a pickup.
        flash->AddComponent<engine::MeshRenderer>()->SetEnabled(false);
        details->target = engine::Ref<engine::Transform>(flash->transform());
        details->scaleCurve = engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 1.5f);
    }
    // Has to follow the loop, which is where the target is set; before it, this would copy an
    // empty reference.
    pickups->CoinEFX = pickups->coinEffect.target;
    // Comes last, once the effect has its target and its curve.
    pickups->ResetCoinEffect();

    // The hunt-token burst, played by its manager beside the feedback, which finds it there.
    engine::GameObject* burst = engine::GameObject::Create("HuntTokenCollectVFX");
    burst->transform()->SetParent(runner.transform(), false);
    burst->AddComponent<engine::ParticleSystem>();
    auto* colours = burst->AddComponent<HuntTokenCollectVFXColorCycle>();
    // Each entry is a pair of colours for one burst: gold to orange, light to deep blue, then pink
    // to violet.
    colours->_colorEntries = {{engine::Color(1.0f, 0.85f, 0.1f), engine::Color(1.0f, 0.5f, 0.0f)},
                              {engine::Color(0.2f, 0.9f, 1.0f), engine::Color(0.1f, 0.4f, 1.0f)},
                              {engine::Color(1.0f, 0.3f, 0.9f), engine::Color(0.6f, 0.1f, 1.0f)}};
    // The manager goes on the runner's own object, beside the pickup component, while the burst it
    // plays is a child.
    runner.AddComponent<HuntTokenCollectVFXManager>()->_effect = colours;
}

// The runner's keyframe sounds, each named after its role.
void AddRunnerSounds(engine::GameObject& runner) {
    auto* sounds = runner.AddComponent<RunnerAnimPlayer>();
    // A table of member pointers, with each clip named exactly like its field. A new sound needs a
    // row here, or this function leaves its clip unset.
    const std::pair<AudioClipInfo RunnerAnimPlayer::*, const char*> named[] = {
        {&RunnerAnimPlayer::run__LeftFoot, "run__LeftFoot"},
        {&RunnerAnimPlayer::run__RightFoot, "run__RightFoot"},
        {&RunnerAnimPlayer::superRun__LeftFoot, "superRun__LeftFoot"},
        {&RunnerAnimPlayer::superRun__RightFoot, "superRun__RightFoot"},
        {&RunnerAnimPlayer::groundLeft, "groundLeft"},
        {&RunnerAnimPlayer::groundRight, "groundRight"},
        {&RunnerAnimPlayer::jump, "jump"},
        {&RunnerAnimPlayer::superJump, "superJump"},
        {&RunnerAnimPlayer::roll, "roll"},
        {&RunnerAnimPlayer::landing, "landing"},
        {&RunnerAnimPlayer::h_roll, "h_roll"},
        {&RunnerAnimPlayer::h_kick, "h_kick"},
        {&RunnerAnimPlayer::h_miniKick, "h_miniKick"},
        {&RunnerAnimPlayer::h_long, "h_long"},
        {&RunnerAnimPlayer::h_mid, "h_mid"},
        {&RunnerAnimPlayer::h_short, "h_short"},
        {&RunnerAnimPlayer::h_landingGrind, "h_landingGrind"},
        {&RunnerAnimPlayer::idlePaintSpray, "idlePaintSpray"},
        {&RunnerAnimPlayer::idlePaintSprayHigh, "idlePaintSprayHigh"},
        {&RunnerAnimPlayer::idlePaintShake, "idlePaintShake"},
        {&RunnerAnimPlayer::deathMovingTrain, "deathMovingTrain"},
        {&RunnerAnimPlayer::deathBodyfall, "deathBodyfall"},
    };
    // The same 22 steps by hand would be easy to get wrong; here the name and the field can't
    // drift apart within a row.
    for (const auto& [field, name] : named)
        (sounds->*field).Clip = std::make_shared<engine::AudioClip>(name, 4410);
}

} // namespace

CharacterRendering* PresentationScene::AttachToRunner(Character& runner) {
    // Boards come first, so their templates exist before there is a driver that could ask for one.
    RegisterBoards();
    // Clips and prefabs are assigned after the component has been added, so the driver can count
    // on them only once this function has returned. A second call for the same runner would add
    // another driver, sound player and pickup component.
    auto* driver = runner.gameObject()->AddComponent<CharacterRendering>();
    FillClipArrays(*driver);
    driver->characterModelPrefab = engine::Ref<engine::GameObject>(CreateCharacterModelTemplate());
    driver->effectsPrefab = engine::Ref<engine::GameObject>(EffectsTemplate());
    driver->warpEffectPrefab = engine::Ref<engine::GameObject>(WarpTemplate());
    // One material object for the whole runner: the teleport compares pointers to tell whether a
    // part already wears it, so it must not be replaced during a hop.
    driver->teleboardFXMaterial = std::make_shared<engine::TexturedMaterial>("teleboardFX");
    AddRunnerSounds(*runner.gameObject());
    AddPickupFeedback(*runner.gameObject());
    return driver;
}
