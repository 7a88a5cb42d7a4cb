#pragma once
#include "engine/animation/AnimationCurve.h"
#include "engine/loop/Routine.h"
#include "engine/math/Vector3.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Renderer.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/References.h"
#include "engine/scene/Subscription.h"
#include "engine/scene/Transform.h"
#include "foundation/Event.h"
#include "presentation/animation/KeyFrameAudio.h"

#include <array>
#include <cstdint>
#include <string_view>

class HuntTokenCollectVFXManager;

// The runner's feedback on a pickup: the coin sound climbs a semitone per coin laid
// along an arc and starts again at the bottom for a coin at a standard height; coins
// high in the air during a jetpack flight climb on a curve of their own. Coins and
// power-ups flash an effect object; hunt tokens play their collect effect.
class CharacterPickupParticles : public engine::Behaviour {
public:
    // A flash: the target turns, scales by the curve and fades white to black.
    struct EffectDetails {
        static constexpr std::string_view kMissingTarget =
            "A EffectDetails.target of CharacterPickupParticles is null, please fix!";

        engine::Ref<engine::Transform> target;
        float duration = 0.05f;
        engine::AnimationCurve scaleCurve;

        // Looked up on first use; none (and the error logged) without a target.
        engine::Renderer* Renderer();
        engine::Material* MaterialInstance();

    private:
        // A copy looks its own up.
        struct Found {
            engine::Ref<engine::Renderer> renderer;
            engine::Material* materialInstance = nullptr;
        };
        engine::FreshInCopies<Found> m_found;
    };

    static constexpr std::string_view kMainColor = "_MainColor";
    static constexpr std::string_view kHuntTokenTooEarly =
        "PickedUpHuntToken is called before the m_climb.huntTokenCollectVFXManager is set!";
    // Where other parts put the coin effect object in front of the runner.
    static constexpr engine::Vector3 coinEfxOffset{0.0f, 0.0f, 1.2f};
    static constexpr float kAirCoinHeight = 80.0f;
    static constexpr std::array<int32_t, 17> pentatonicScale = {12, 13, 14, 15, 16, 17, 18, 19, 20,
                                                                21, 22, 23, 24, 25, 26, 27, 28};

    engine::Ref<engine::Transform> CoinEFX;
    AudioClipInfo CoinPickup;
    AudioClipInfo PowerUpPickup;
    engine::AnimationCurve compressCurve;
    EffectDetails coinEffect;
    EffectDetails powerupEffect;

    void Start() override;

    void PickedUpCoin(const engine::Transform& coinTransform);
    void PickedUpPowerUp();
    void PickedUpDefaultPowerUp();
    // Throws std::logic_error before the component has started.
    void PickedUpHuntToken();
    void OnJetpackStop() { m_climb.flyWay = 0; }
    // Back at its rest offset in front of the runner.
    void ResetCoinEffect();

    int32_t CoinStairway() const { return m_climb.coinStairway; }
    int32_t FlyWay() const { return m_climb.flyWay; }
    // A coin at this height restarts the stairway (the ground and the laid-out rows).
    static bool IsStandardHeight(float y);

protected:
    ENGINE_REFERENCES(CharacterPickupParticles, CoinEFX, coinEffect, powerupEffect);

private:
    void SetCoinPitch(float y);
    engine::Routine Flash(EffectDetails& details);

    // Where the coins' notes stand and what the pickups follow; a copy takes the
    // authored values only, and its stairway starts at the bottom.
    struct Climb {
        int32_t coinStairway = 0;
        int32_t flyWay = 0;
        engine::Ref<HuntTokenCollectVFXManager> huntTokenCollectVFXManager;
        Connection jetpackStop;
    };
    engine::FreshInCopies<Climb> m_climb;
};

// The effect's authored target; the renderer and material it finds are its own.
BOOST_DESCRIBE_STRUCT(CharacterPickupParticles::EffectDetails, (), (target))
