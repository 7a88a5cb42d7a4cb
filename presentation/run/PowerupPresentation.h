#pragma once
#include "engine/animation/AnimationCurve.h"
#include "engine/loop/Routine.h"
#include "engine/math/Vector3.h"

#include <cstdint>

// The power-up modes on the runner: the flights (jetpack and headstart) with their
// exhaust and the turbo headstart's thrusters and camera shake, the pogostick, the
// super sneakers and the score booster's burst. Each mode fills its clip set and,
// when it ends, hands the runner back to the board, the sneakers or the run. It
// keeps the exhaust's pose at the start of a fly-ahead. Part of the in-run driver;
// main thread only.
namespace VARNOK::Orvane::Characters {

class RunnerRenderingHost;
class RunnerClipSets;

class PowerupPresentation {
public:
    static constexpr float CameraShakeAmountForTurboHeadstart = 20.0f;

    PowerupPresentation(RunnerRenderingHost& host, RunnerClipSets& clips,
                        const engine::AnimationCurve& jetpackParticleOffsetCurve)
        : m_host(host), m_clips(clips), m_jetpackParticleOffsetCurve(jetpackParticleOffsetCurve) {}
    PowerupPresentation(const PowerupPresentation&) = delete;
    PowerupPresentation& operator=(const PowerupPresentation&) = delete;

    void OnSwitchToJetpack();
    void JetpackOnFlyAheadStart();
    void JetpackOnFlyAheadUpdate(float ratio);
    void JetpackOnStop();
    void HandleOnTurboHeadstart(int32_t version);
    void HandleOnScorebooster(int32_t tier);
    void PogostickOnStart();
    void PogostickOnHangtime();
    void PogostickOnStop();
    void IsInGame_OnChange(bool isInGame);
    void OnSwitchToSuperSneakers();
    void SuperSneakersOnStop();
    void SetJetpackThrustersEnabled(bool enabled);

private:
    engine::Routine TurboRoutine(float duration);
    void TurboStep(float t);

    RunnerRenderingHost& m_host;
    RunnerClipSets& m_clips;
    const engine::AnimationCurve& m_jetpackParticleOffsetCurve;
    engine::Vector3 m_initRot = engine::Vector3::zero();
    engine::Vector3 m_initScale = engine::Vector3::one();
};

} // namespace VARNOK::Orvane::Characters
