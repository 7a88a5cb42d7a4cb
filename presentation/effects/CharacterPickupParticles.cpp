/*
 * Turns pickups into a pitched sound and a short flash. A coin's height first sets the pitch range
 * stored in CoinPickup, then the sound is played with it and a Flash coroutine animates the effect
 * object. The counters behind the pitch live in m_climb, beside the hunt-token effect and the
 * jetpack subscription that Start fills in. Start therefore has to run before a hunt token is
 * reported.
 */
#include "presentation/effects/CharacterPickupParticles.h"

#include "engine/loop/RoutineFrames.h"
#include "engine/math/Color.h"
#include "engine/math/Random.h"
#include "engine/scene/GameObject.h"
#include "foundation/logging/SDebug.h"
#include "game/curves/ProgressTween.h"
#include "game/effects/HuntTokenCollectVFX.h"
#include "game/run/GameStateMachine.h"
#include "game/run/states/FlyingState.h"
#include "startup/sound/So.h"

#include <cmath>
#include <stdexcept>
#include <utility>

namespace {
// A row of coins keeps a few flashes (a few frames each) going at once, beside the
// run's other tweens.
constexpr size_t kFlashesAtOnce = 8;
} // namespace

// The result is cached once a renderer is found. With no target, or no renderer on it, the lookup
// is repeated on the next call.
engine::Renderer* CharacterPickupParticles::EffectDetails::Renderer() {
    if (!m_found.renderer) {
        engine::Transform* t = target.get();
        if (!t) {
            SDebug::LogError(std::string(kMissingTarget));
            return nullptr;
        }
        m_found.renderer = engine::Ref<engine::Renderer>(t->gameObject()->GetComponent<engine::Renderer>());
    }
    return m_found.renderer.get();
}

engine::Material* CharacterPickupParticles::EffectDetails::MaterialInstance() {
    // The material is a raw pointer, so it is trusted only while the renderer reference still
    // holds. Once that reference is empty, both are looked up again.
    if (!m_found.materialInstance || !m_found.renderer) {
        engine::Renderer* renderer = Renderer();
        m_found.materialInstance = renderer ? renderer->material() : nullptr;
    }
    return m_found.materialInstance;
}

ENGINE_REMAP_REFERENCES(CharacterPickupParticles, engine::Behaviour)

void CharacterPickupParticles::Start() {
    using VARNOK::Orvane::StateSystem::GameStateMachine;
    // Without a state machine or a jetpack state there is no subscription, and flyWay then
    // restarts only at the next coin at or below kAirCoinHeight.
    if (GameStateMachine::Exists())
        if (auto* jetpack = GameStateMachine::Instance().GetState<VARNOK::Orvane::StateSystem::States::FlyingState>(
                GameStateMachine::JetpackStateId))
            m_climb.jetpackStop = jetpack->OnStop.Subscribe([this] { OnJetpackStop(); });
    m_climb.huntTokenCollectVFXManager =
        engine::Ref<HuntTokenCollectVFXManager>(gameObject()->GetComponent<HuntTokenCollectVFXManager>());
    // Coin and power-up flashes overlap mid-run: the frames of several (each flash
    // with its tween) are kept from the start.
    engine::KeepRoutineFrames(kFlashesAtOnce, [this] { return std::pair(Flash(coinEffect), ProgressTween(0.0f, {})); });
}

bool CharacterPickupParticles::IsStandardHeight(float y) {
    struct Band {
        float low;
        float high;
    };
    if (y < 0.1f) return true;
    // Both ends of a band are excluded. The bands centre on 8.8, 10, 29 and 35, so 10.04 counts as
    // standard height and 10.05 does not.
    for (const Band& band : {Band{8.795f, 8.805f}, Band{9.95f, 10.05f}, Band{28.95f, 29.05f}, Band{34.95f, 35.05f}})
        if (band.low < y && y < band.high) return true;
    return false;
}

void CharacterPickupParticles::SetCoinPitch(float y) {
    if (y > kAirCoinHeight) {
        m_climb.coinStairway = 0;
        // The curve is read before the counter moves: the first air coin evaluates it at 0, the
        // 25th at 24/48 = 0.5. A curve value of 1 doubles the pitch.
        const float pitch = std::pow(2.0f, compressCurve.Evaluate(static_cast<float>(m_climb.flyWay) / 48.0f));
        CoinPickup.minPitch = CoinPickup.maxPitch = pitch;
        ++m_climb.flyWay;
        return;
    }
    m_climb.flyWay = 0;
    // A standard height returns to step 0, whose note 12 gives 0.5 * 2^(12/12) = 1, the clip's
    // normal pitch. The next arc coin takes step 1, note 13, about 1.06. From step 16, note 28,
    // the pitch stays at about 2.52.
    if (IsStandardHeight(y))
        m_climb.coinStairway = 0;
    else if (m_climb.coinStairway < static_cast<int32_t>(pentatonicScale.size()) - 1)
        ++m_climb.coinStairway;
    const int32_t note = pentatonicScale[static_cast<size_t>(m_climb.coinStairway) % pentatonicScale.size()];
    CoinPickup.minPitch = CoinPickup.maxPitch = 0.5f * std::pow(2.0f, static_cast<float>(note) / 12.0f);
}

void CharacterPickupParticles::PickedUpCoin(const engine::Transform& coinTransform) {
    // Must come before playSound, which is handed the CoinPickup this call modifies.
    SetCoinPitch(coinTransform.position().y);
    if (So* pool = So::Instance) pool->playSound(CoinPickup, false);
    StartCoroutine(Flash(coinEffect));
}

void CharacterPickupParticles::PickedUpPowerUp() {
    if (So* pool = So::Instance) pool->playSound(PowerUpPickup, false);
    StartCoroutine(Flash(powerupEffect));
}

void CharacterPickupParticles::PickedUpDefaultPowerUp() {
    // Plays no sound here, unlike PickedUpPowerUp.
    StartCoroutine(Flash(powerupEffect));
}

void CharacterPickupParticles::PickedUpHuntToken() {
    HuntTokenCollectVFXManager* effect = m_climb.huntTokenCollectVFXManager.get();
    if (!effect) throw std::logic_error(std::string(kHuntTokenTooEarly));
    effect->PlayEffect();
}

void CharacterPickupParticles::ResetCoinEffect() {
    if (engine::Transform* coin = CoinEFX.get()) coin->SetLocalPosition(coinEfxOffset);
}

// The coroutine keeps a reference to the details across frames, so they must outlive the flash;
// the callers pass members of this component.
engine::Routine CharacterPickupParticles::Flash(EffectDetails& details) {
    if (engine::Transform* target = details.target.get())
        target->Rotate(engine::Vector3(0.0f, 0.0f, engine::Random::Range(0.0f, 360.0f)));
    details.MaterialInstance();
    co_await ProgressTween(details.duration, [d = &details](float t) {
        // Flashes of the same details can overlap, and the one that ends first disables the shared
        // renderer. Enabling it on each step lets the later flash show again.
        if (engine::Renderer* renderer = d->Renderer()) renderer->SetEnabled(true);
        if (engine::Material* material = d->MaterialInstance())
            material->SetColor(kMainColor, engine::Color::Lerp(engine::Color::white(), engine::Color::black(), t));
        if (engine::Transform* target = d->target.get()) {
            const float scale = d->scaleCurve.Evaluate(t);
            target->SetLocalScale(engine::Vector3(scale, scale, scale));
        }
    });
    if (engine::Renderer* renderer = details.Renderer()) renderer->SetEnabled(false);
}
