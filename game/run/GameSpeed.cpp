// The run controller's speed ramp, run clocks and per-frame work, and the speed
// boosts of special boards.
#include "engine/loop/Time.h"
#include "engine/math/Mathf.h"
#include "engine/rendering/Camera.h"
#include "game/camera/CharacterCamera.h"
#include "game/character/Character.h"
#include "game/hooks/RunInterface.h"
#include "game/hooks/RunPickups.h"
#include "game/hooks/RunStats.h"
#include "game/powerups/CharacterModifierCollection.h"
#include "game/run/Game.h"
#include "game/run/GameStateMachine.h"

#include <cmath>

namespace VARNOK::Orvane {

namespace {
// The resting field of view: boosts widen from it, a return to normal ends at it, and it stands in
// when there is no camera to read.
constexpr float kRunningFieldOfView = 68.0f;

// Gives null when there is no follow camera, so callers have to test the result each time.
engine::Camera* FollowCamera() {
    CharacterCamera* camera = CharacterCamera::Instance();
    return camera ? camera->Camera() : nullptr;
}
} // namespace

// A straight line from min to max. With a duration of 50, a min of 100 and a max of 200, time 25
// gives 150. A duration of zero returns max here, before the division. A negative time is not
// clamped and would give less than min.
float Game::Speed(float time, const SpeedInfo& speedInfo) const {
    // The duration is always the base ramp's; the ends are the table's.
    if (time >= speed.rampUpDuration) return speedInfo.max;
    return speedInfo.min + time / speed.rampUpDuration * (speedInfo.max - speedInfo.min);
}

// Restarts the ramp clock, but leaves _currentSpeed alone and tells no handler. ResetGameSpeed
// does the reverse: it announces the start speed and leaves the clock running.
void Game::SetInitialSpeed() {
    _currentLevelSpeed = Speed(0, _currentSpeedInfo);
    _offsetGameStartTime = engine::Time::time();
}

void Game::ResetGameSpeed() {
    _currentSpeed = _currentLevelSpeed = Speed(0, _currentSpeedInfo);
    RegisterSpeedChange(_currentSpeed);
}

// Sets no lock, so while the ramp clock is running the next Update overwrites _currentLevelSpeed
// with the ramp's value.
void Game::SetGameSpeed(float gameSpeed) {
    _currentSpeed = _currentLevelSpeed = gameSpeed;
    RegisterSpeedChange(gameSpeed);
}

void Game::LockGameSpeedTo(float gameSpeed) {
    // This flag makes AdvanceSpeedRamp hold the clock, which keeps the level speed as set.
    _isLockedGameSpeed = true;
    _currentSpeed = _currentLevelSpeed = gameSpeed;
    RegisterSpeedChange(gameSpeed);
}

float Game::OffsetGameStartTime() const {
    return engine::Time::time() - _offsetGameStartTime;
}

// Handlers are kept and called in the order they were added, and whatever they capture must live
// as long as they can be called.
void Game::RegisterSpeedChangeHandler(std::function<void(float)> handler) {
    _speedChangeHandlers.push_back(std::move(handler));
}

void Game::RegisterSpeedChange(float newSpeed) {
    // A handler must not register another one from inside this call: growing the list can
    // invalidate the loop.
    for (const auto& handler : _speedChangeHandlers)
        handler(newSpeed);
}

// Eight units make one metre. At z = 20 the result is 2.5 and rounds to 2; at z = 28 it is 3.5 and
// rounds to 4.
void Game::UpdateMeters() {
    const ::Character* character = _character.get();
    IRunStats* stats = RunStats::instance();
    if (!character || !stats) return;
    // Halves go to the even metre.
    stats->SetMetersInCurrentGame(static_cast<int32_t>(std::nearbyint(character->GamePosition().z * 0.125f)));
}

void Game::Update() {
    const float dt = engine::Time::deltaTime();
    AdvanceRunClocks(dt);
    AdvanceSpeedRamp(dt);
    UpdateRunServices(dt);
}

void Game::AdvanceRunClocks(float dt) {
    if (!IsInGame.Value()) return;
    _elapsedGameDuration += dt;
    _elapsedRunDuration += dt;
}

// Holds the ramp by moving its start along with the time. At time 30 with a start of 10 the ramp
// is at 20; after a held frame of 0.5 it is 30.5 less 10.5, still 20, so it later goes on without
// a jump.
void Game::AdvanceSpeedRamp(float dt) {
    const IRunInterface* ui = RunInterface::instance();
    if ((ui && ui->IsPurchaseRunningIngame()) || IsInTopMenu.Value() || _isRunningOnTutorialTrack || _isLockedGameSpeed)
        _offsetGameStartTime += dt; // the ramp clock stands still
    else
        _currentLevelSpeed = Speed(engine::Time::time() - _offsetGameStartTime, _currentSpeedInfo);
}

// The power-ups tick only in a run's states; the power-up clocks and the pickups every frame.
void Game::UpdateRunServices(float dt) {
    CharacterModifierCollection* powerups = _modifiers.get();
    if (powerups && IsInGameState()) powerups->Update();
    if (IRunStats* stats = RunStats::instance()) stats->UpdatePowerupTimes(dt);
    if (IRunPickups* pickups = RunPickups::instance()) pickups->Update();
}

void Game::SetIsPausedPowerups(bool value) {
    _isPausedPowerups = value;
    if (IRunStats* stats = RunStats::instance()) stats->SetIsPausedPowerups(value);
    if (CharacterModifierCollection* powerups = _modifiers.get()) {
        if (value)
            powerups->Pause();
        else
            powerups->Resume();
    }
}

void Game::ActivateHighSpeed(SpeedBoostType speedBoostType) {
    float increase = 0;
    switch (speedBoostType) {
    case SpeedBoostType::Normal:
        // Chosen before the tween is started, because SpeedTween copies the selected table when it
        // first runs.
        _selectedBoardSpeedInfo = &hotrodSpeedInfo;
        increase = speedFOVIncrease;
        break;
    case SpeedBoostType::High:
        _selectedBoardSpeedInfo = &highSpeedInfo;
        increase = highSpeedFOVIncrease;
        break;
    }
    const engine::Camera* camera = FollowCamera();
    // Starts from the camera's present angle, so a boost begun in the middle of another change of
    // view does not jump.
    const float startFov = camera ? camera->fieldOfView() : kRunningFieldOfView;
    StartCoroutine(SpeedTween(startFov, kRunningFieldOfView + increase, false));
}

// The selected board's table is left in place, as the tween back starts from it.
void Game::DeactivateHighSpeed() {
    const engine::Camera* camera = FollowCamera();
    const float startFov = camera ? camera->fieldOfView() : kRunningFieldOfView;
    StartCoroutine(SpeedTween(startFov, kRunningFieldOfView, true));
}

// A tween on game time: t = elapsed / duration each frame from 0, finally exactly 1.
engine::Routine Game::SpeedTween(float startFov, float endFov, bool ending) {
    const float duration = _speedChangeTransitionTime;
    const float start = engine::Time::time();
    // A copy, so choosing another board later does not alter a tween under way. With no board
    // selected, both ends are the base table.
    const SpeedInfo selected = _selectedBoardSpeedInfo ? *_selectedBoardSpeedInfo : speed;
    // A duration of zero or less gives t = 1 at once: one pass with the final values and no
    // division.
    for (float t = duration > 0 ? 0.0f : 1.0f;; t = duration > 0 ? (engine::Time::time() - start) / duration : 1.0f) {
        const bool last = !(t < 1.0f);
        if (last) t = 1.0f;
        // Looked up again on every pass, since the camera may have gone or changed while the
        // routine was suspended.
        engine::Camera* camera = FollowCamera();
        if (!ending) {
            // Both ends of the ramp move together: a base max of 200 and a board max of 240 give
            // 220 at t = 0.5. The handlers then hear the speed for the current ramp time, while
            // _currentSpeed is left as it was.
            _currentSpeedInfo.min = engine::Mathf::Lerp(speed.min, selected.min, t);
            _currentSpeedInfo.max = engine::Mathf::Lerp(speed.max, selected.max, t);
            RegisterSpeedChange(Speed(OffsetGameStartTime(), _currentSpeedInfo));
            if (camera) camera->SetFieldOfView(engine::Mathf::Lerp(startFov, endFov, t));
        } else if (IsInGameState()) {
            _currentSpeedInfo.min = engine::Mathf::Lerp(selected.min, speed.min, t);
            _currentSpeedInfo.max = engine::Mathf::Lerp(selected.max, speed.max, t);
            RegisterSpeedChange(Speed(OffsetGameStartTime(), _currentSpeedInfo));
            if (camera) camera->SetFieldOfView(engine::Mathf::Lerp(startFov, endFov, t));
        } else {
            // Once the run has been left there is nothing to ease: the base table, its start speed
            // and the resting view apply at once, and again on each pass until the time is up.
            _currentSpeedInfo.min = speed.min;
            _currentSpeedInfo.max = speed.max;
            RegisterSpeedChange(Speed(0, _currentSpeedInfo));
            if (camera) camera->SetFieldOfView(kRunningFieldOfView);
        }
        // Tested after the values are applied and before the yield, so the pass at exactly 1
        // always takes effect and no extra frame follows it.
        if (last) break;
        co_yield {};
    }
}

} // namespace VARNOK::Orvane
