#pragma once
#include "engine/loop/Routine.h"
#include "engine/physics/CharacterController.h"
#include "engine/scene/Object.h"
#include "game/character/CharacterEnums.h"
#include "presentation/run/Animations.h"

#include <cstdint>
#include <string>

class Character;

// The runner's basic movement as clips: running, lane changes, jumps and double
// jumps, hangtime, landings, rolls, grinds and wall rides, each mirrored on the
// mounted board where the board plays along. It keeps whether a roll or a double
// jump is under way and the grind clip last played. Part of the in-run driver;
// main thread only.
namespace VARNOK::Orvane::Characters {

class RunnerRenderingHost;

class RunnerMovementClips {
public:
    static constexpr float FaceLengthJumpAnimation = 0.15f;
    static constexpr float FadeLengthJumpAnimationAfterTuck = 1.0f;
    static constexpr int32_t GrindIndexCornerGrindLeft = 0;
    static constexpr int32_t GrindIndexOnRail = 1;
    static constexpr int32_t GrindIndexCornerGrindRight = 2;

    explicit RunnerMovementClips(RunnerRenderingHost& host) : m_host(host) {}
    RunnerMovementClips(const RunnerMovementClips&) = delete;
    RunnerMovementClips& operator=(const RunnerMovementClips&) = delete;

    // The runner's controller, whose ground the run clip waits for.
    void TakeController(engine::CharacterController* controller);

    void OnRun();
    void OnChangeTrack(OnChangeTrackDirection direction);
    void OnJump(float jumpHeight);
    void OnJump();
    void OnJumpWithIntensity();
    void OnDoubleJump();
    void Character_OnHangtime();
    void OnDoubleHangtime();
    void OnLanding(::Character& character);
    void OnRoll();
    void EndRollAnimation();
    void OverrideRollTransition();
    bool IsRolling() const { return m_isRolling; }
    void StartGrind(int32_t side);
    void EndGrind() { m_lastGrindAnimation.clear(); }
    void OnGrindExit(int32_t side);
    void StartWallRide(int32_t side);
    void StopWallRide(int32_t side);

private:
    engine::Routine RollRoutine();
    void SetSpeed(const std::string& clip, float speed);
    // Picks the jump clip: the board's jump while a board is mounted, else the runner's
    // own (`own`, asked only then); true with a board.
    template <typename Own>
    bool PickJump(std::string& jump, Own own);
    // Cross-fades to the clip named for the side: `right`'s for the right side's code,
    // `left`'s for the left's, no clip for another (only the chosen name is drawn).
    using ClipName = std::string (Animations::*)() const;
    void CrossFadeSided(int32_t side, int32_t rightSide, int32_t leftSide, ClipName right, ClipName left, float fade);

    RunnerRenderingHost& m_host;
    engine::Ref<engine::CharacterController> m_characterController;
    bool m_isDoublejump = false;
    bool m_isRolling = false;
    std::string m_lastGrindAnimation;
};

} // namespace VARNOK::Orvane::Characters
