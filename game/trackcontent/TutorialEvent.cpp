/*
 * Leaving the volume drives the work here: OnTriggerExit filters the collider,
 * ExecuteTutorialAction runs the one action set in the scene, then the board permission and the
 * tutorial's end follow. Awake takes the game and the board; Initialize adds the character as soon
 * as a game exists, and both Start and OnTriggerExit call it. The arrow animation is a coroutine
 * that goes on after the trigger call has returned, so it checks its object and the game again at
 * each step.
 */
#include "game/trackcontent/TutorialEvent.h"

#include "analytics/facade/Flurry.h"
#include "engine/loop/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "foundation/logging/SDebug.h"
#include "game/character/Character.h"
#include "game/hooks/OnboardingTracking.h"
#include "game/hooks/RunInterface.h"
#include "game/powerups/Hoverboard.h"
#include "game/run/Game.h"
#include "localization/Localized.h"
#include "storage/save/facades/OnboardingSave.h"

using VARNOK::Orvane::Game;

namespace {

// Where the arrow slides: 10 units along its own up direction, 20 ahead of the camera.
constexpr engine::Vector3 kArrowCentre{0, 0, 20};
// Half of the slide: it is subtracted from the centre for the start and added for the end.
constexpr float kArrowTravel = 5.0f;
constexpr engine::Vector2 kArrowTextureEnd{0, -0.035f};
// Out of sight once the run is over.
constexpr engine::Vector3 kArrowAway{2000, 2000, 0};

engine::Material* ArrowMaterial(engine::GameObject& arrow) {
    auto* renderer = arrow.GetComponent<engine::MeshRenderer>();
    if (!renderer || renderer->materials().empty()) return nullptr;
    return renderer->materials().front().get();
}

} // namespace

void TutorialEvent::Awake() {
    game = engine::Ref<Game>(Game::Instance());
    hoverboard = engine::Ref<Hoverboard>(Hoverboard::Instance());
}

void TutorialEvent::Start() {
    Initialize();
}

// Without a game the flag stays false, so a later call tries again; once a game was found, further
// calls return at once.
void TutorialEvent::Initialize() {
    if (_initialized) return;
    if (!game) game = engine::Ref<Game>(Game::Instance());
    const Game* run = game.get();
    if (!run) return;
    character = engine::Ref<Character>(run->Character());
    _initialized = true;
}

void TutorialEvent::OnDisable() {
    // Reads `_mesh` rather than calling arrow(), so a volume that never looked the arrow up does
    // not search for it while being disabled.
    if (engine::GameObject* mesh = _mesh.get()) mesh->SetActive(false);
}

void TutorialEvent::OnTriggerExit(engine::Collider& other) {
    Initialize();
    // Tested before the name, so no collider triggers the step while the character has its
    // collisions stopped. Without a character the test is passed over and the name alone decides.
    if (const Character* runner = character.get(); runner && runner->StopColliding) return;
    if (other.gameObject()->name() != "Character") return;
    ExecuteTutorialAction();
    if (allowHoverboard) {
        // A board that did not exist yet at Awake is asked for again here.
        Hoverboard* board = hoverboard ? hoverboard.get() : Hoverboard::Instance();
        if (board) board->SetIsAllowed(true);
    }
    if (endTutorial) EndTutorial();
}

// The completed flag is saved and the tracking enabled even when there is no game to take off the
// tutorial track.
void TutorialEvent::EndTutorial() {
    Flurry::LogEventWithSeveralParameters("Tutorial exit", {});
    if (Game* run = game.get()) run->SetIsRunningOnTutorialTrack(false);
    OnboardingSave::SetIsTutorialCompleted(true);
    if (IOnboardingTracking* tracking = OnboardingTracking::instance()) {
        tracking->EnableOnboardingTracking(IOnboardingTracking::ScreenType::Gameover);
        tracking->EnableOnboardingTracking(IOnboardingTracking::ScreenType::FrontScreen);
    }
}

void TutorialEvent::ExecuteTutorialAction() {
    switch (_tutorialAction) {
    case TutorialAction::ShowArrow:
        StartCoroutine(ShowArrow());
        return;
    case TutorialAction::ShowHoverboardClickAnimation:
        if (IRunInterface* ui = RunInterface::instance()) ui->CheckIfShouldShowClickAnimation();
        return;
    case TutorialAction::ShowText:
        if (IRunInterface* ui = RunInterface::instance()) ui->QueueMessage(GetStringForTutorial());
        return;
    }
    // Each known action returns from the switch, so this is reached by a stored number outside the
    // enum, such as 3.
    SDebug::LogError("Couldn't execute tutorial action : " + std::to_string(static_cast<int32_t>(_tutorialAction)));
}

std::string TutorialEvent::GetStringForTutorial() const {
    std::string_view key;
    switch (tutorialText) {
    case TutorialText::FreshMoves:
        key = "TUTORIAL_FRESH_MOVES";
        break;
    case TutorialText::YouRock:
        key = "TUTORIAL_YOU_ROCK";
        break;
    case TutorialText::None:
        break;
    }
    return Localization::Localized(key);
}

engine::GameObject* TutorialEvent::arrow() {
    if (!_mesh) {
        engine::GameObject* camera = engine::GameObject::Find("Main Camera");
        engine::Transform* child = camera ? camera->transform()->Find("arrow") : nullptr;
        _mesh = engine::Ref<engine::GameObject>(child ? child->gameObject() : nullptr);
    }
    return _mesh.get();
}

engine::Routine TutorialEvent::ShowArrow() {
    engine::GameObject* mesh = arrow();
    if (!mesh) co_return;
    engine::Ref<engine::GameObject> held(mesh);
    // The half turn about up applies first and leaves the up axis as it was; the turn by
    // `direction` then tilts that axis, and with it the line the arrow slides along.
    mesh->transform()->SetRotation(engine::Quaternion::AngleAxis(direction, engine::Vector3::forward()) *
                                   engine::Quaternion::AngleAxis(180.0f, engine::Vector3::up()));
    mesh->SetActive(true);
    const float start = engine::Time::time();
    const float duration = time;
    // A duration of zero or less starts at t = 1, which avoids the division and makes the first
    // step the last. With a duration of 2 and direction 0, half a second gives t = 0.25 and a
    // height of -5 + 0.25 * 10 = -2.5.
    for (float t = duration > 0 ? 0.0f : 1.0f;; t = (engine::Time::time() - start) / duration) {
        // The object can be gone after a yield, so it is fetched from the reference in each step
        // instead of reusing `mesh`.
        engine::GameObject* shown = held.get();
        if (!shown) co_return;
        const bool last = !(t < 1.0f);
        // A late frame can overshoot, for example t = 1.07; the clamp puts the last step exactly
        // on the end of the slide.
        if (last) t = 1.0f;
        engine::Transform* transform = shown->transform();
        const engine::Vector3 up = transform->up();
        transform->SetLocalPosition(
            engine::Vector3::Lerp(kArrowCentre - up * kArrowTravel, kArrowCentre + up * kArrowTravel, t));
        if (engine::Material* material = ArrowMaterial(*shown))
            material->SetMainTextureOffset(engine::Vector2::Lerp(engine::Vector2{}, kArrowTextureEnd, t));
        // Must follow the slide's own SetLocalPosition, which would otherwise bring the arrow back
        // into view. The loop still runs to its end, so the arrow is also deactivated.
        if (const Game* run = game.get(); !run || !run->IsInGame.Value()) transform->SetLocalPosition(kArrowAway);
        if (last) break;
        co_yield {};
    }
    if (engine::GameObject* shown = held.get()) shown->SetActive(false);
}
