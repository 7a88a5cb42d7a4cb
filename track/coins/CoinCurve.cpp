/*
 * Lays coins along a curve and moves them when the speed changes. Activation of the track object
 * fixes the number of indices and raises a flag; Update then works through one index per frame
 * until Finish settles whether top-level coins are visible. Count and positions both derive from
 * the same scaled spacing and length, so a change to one of these helpers affects the others.
 * Placed coins are held as plain pointers beside a list of indices; a coin reports to
 * DeactivateCoin when it leaves or is destroyed, which takes its pointer out.
 */
#include "track/coins/CoinCurve.h"

#include "game/character/Character.h"
#include "game/hooks/FloatingOrigin.h"
#include "game/run/Game.h"
#include "game/run/GameStateMachine.h"
#include "game/run/states/FlyingState.h"
#include "game/run/states/PogostickState.h"
#include "track/TrackObject.h"
#include "track/coins/Coin.h"
#include "track/coins/CoinManager.h"

#include <algorithm>
#include <cmath>

ENGINE_REMAP_REFERENCES(CoinCurve, engine::Behaviour)

using VARNOK::Orvane::Game;
using VARNOK::Orvane::StateSystem::GameStateMachine;
using VARNOK::Orvane::StateSystem::States::FlyingState;
using VARNOK::Orvane::StateSystem::States::PogostickState;

namespace {

Game* RunController() {
    return Game::IsInstantiated() ? Game::Instance() : nullptr;
}

} // namespace

void CoinCurve::Awake() {
    if (_placed._initialized) return;
    _placed._initialized = true;
    if (CurveParent* parent = _curveParent.get()) parent->ForceLinearZ(true);
    // Room for the most coins the curve lays, at the top of the speed ramp, so that
    // laying them during the run takes nothing from the heap.
    const Game* run = RunController();
    // When only the length scales, the count rises with speed, so the top speed gives the largest
    // number. Without a run the reference speed stands in.
    const size_t room = static_cast<size_t>(std::max(NumberOfCoins(run ? run->speed.max : ReferenceSpeed), 0));
    _placed._placedCoins.reserve(room);
    _placed._placedIndices.reserve(room);
    transform()->ReserveChildren(transform()->childCount() + static_cast<int32_t>(room));
    _placed._trackObject = engine::Ref<TrackObject>(GetComponent<TrackObject>());
    if (TrackObject* track = _placed._trackObject.get()) {
        m_activate = track->OnActivate.Subscribe([this] { OnActivated(); });
        track->SetPropagateActivationStateToChildren(true);
    }
    // The registries keep their handlers for good, so they hold a handle that reads
    // empty once this curve is gone.
    const engine::Ref<CoinCurve> self(this);
    if (Game* game = RunController())
        game->RegisterSpeedChangeHandler([self](float speed) {
            if (CoinCurve* curve = self.get()) curve->SpeedChanged(speed);
        });
    GameStateMachine& machine = GameStateMachine::Instance();
    for (int32_t id : {GameStateMachine::HeadstartStateId, GameStateMachine::JetpackStateId})
        if (auto* flight = machine.GetState<FlyingState>(id))
            flight->RegisterStartHandler([self] {
                if (CoinCurve* curve = self.get()) curve->JetpackStart();
            });
    if (auto* pogo = machine.GetState<PogostickState>(GameStateMachine::PogostickStateId))
        pogo->RegisterStartHandler([self] {
            if (CoinCurve* curve = self.get()) curve->PogostickStart();
        });
}

float CoinCurve::SpeedForCurve() const {
    const Game* game = RunController();
    if (!game) return ReferenceSpeed;
    // Outside a game the minimum speed is used, so curves activated before the run are spaced for
    // its slowest pace.
    return game->IsInGame.Value() ? game->CurrentLevelSpeed() : game->speed.min;
}

bool CoinCurve::IsOnTopLevel() const {
    return transform()->position().y > TOP_LEVEL_HEIGHT_THRESHOLD;
}

float CoinCurve::CoinSpacing(float speed) const {
    return _scaleMode == ScaleMode::ScaleSpacing ? UnscaledCoinSpacing() * Scale(speed) : UnscaledCoinSpacing();
}

// Measures the extent along z only, so sideways or upward bends add no length. The result can be
// negative, which is why the count takes its absolute value.
float CoinCurve::LengthOfCurve(float speed) {
    CurveParent* parent = _curveParent.get();
    if (!parent) return 0;
    const float length = parent->GetLocalPositionForTime(1).z - parent->GetLocalPositionForTime(0).z;
    return Stretches() ? length * Scale(speed) : length;
}

// Both ends get a coin, hence the added one. A length of 90 with spacing 15 gives 7 coins at speed
// 110. At 220, PreserveSpacing gives 180 / 15 + 1 = 13, while ScaleSpacing gives 180 / 30 + 1 and
// stays at 7.
int32_t CoinCurve::NumberOfCoinsIgnoringSkip(float speed) {
    const float spacing = CoinSpacing(speed);
    // ScaleSpacing at speed 0 makes the spacing 0; returning here avoids the division.
    if (spacing <= 0) return 1;
    return static_cast<int32_t>(std::floor(std::fabs(LengthOfCurve(speed)) / spacing)) + 1;
}

bool CoinCurve::IsSkippingCoin(float speed) {
    // A skip index beyond the last coin removes nothing, so it must not lower the count.
    return _coinIndexToSkip >= 0 && _coinIndexToSkip < NumberOfCoinsIgnoringSkip(speed);
}

int32_t CoinCurve::NumberOfCoins(float speed) {
    return NumberOfCoinsIgnoringSkip(speed) - (IsSkippingCoin(speed) ? 1 : 0);
}

// Takes x and y from the curve's shape at t, held between 0 and 1, but computes z separately so
// that the row can stretch beyond the curve's own end.
engine::Vector3 CoinCurve::EvaluateCurve(float t, float speed) {
    CurveParent* parent = _curveParent.get();
    if (!parent) return transform()->position();
    const float z0 = parent->GetWorldPositionForTime(parent->MinTime()).z;
    const float z1 = parent->GetWorldPositionForTime(parent->MaxTime()).z;
    const float time = parent->GetTimeForWorldZ(z0 + (z1 - z0) * std::clamp(t, 0.0f, 1.0f), true);
    engine::Vector3 position = parent->GetWorldPositionForTime(time);
    // Multiplying by the scale undoes the division by the scaled length in GetCoinPosition. With
    // length 90, speed 220 and PreserveSpacing, index 1 has t = 15 / 180, and 90 * t * 2 puts it
    // 15 units along. The curve offset shifts z alone, not the x and y found above.
    position.z = z0 + (z1 - z0) * (t - _curveOffset) * (Stretches() ? Scale(speed) : 1.0f);
    return position;
}

engine::Vector3 CoinCurve::GetCoinPosition(int32_t index, float speed, bool speedChanged) {
    if (!_curveParent || NumberOfCoinsIgnoringSkip(speed) < 2) return transform()->position();
    float t;
    // Spreads the indices over the whole curve by the count fixed at activation, so the last one
    // reaches the end: with 7 indices, index 3 gets t = 0.5. The other branch keeps the exact
    // spacing and may leave a remainder at the end.
    if (speedChanged && _placed._redistributeAlongCurveOnSpeedChange) {
        // A curve that placed one coin has nothing to spread: it stays at the start.
        t = _placed._coinsAtSpawn > 1 ? static_cast<float>(index) / static_cast<float>(_placed._coinsAtSpawn - 1)
                                      : 0.0f;
    } else {
        const float length = LengthOfCurve(speed);
        t = length != 0 ? static_cast<float>(index) * CoinSpacing(speed) / length : 0.0f;
    }
    return EvaluateCurve(t, speed);
}

void CoinCurve::OnActivated() {
    _placed._coinsAtSpawn = 0;
    _placed._allCoinsActive = false;
    _placed._activating = false;
    const FlyingState* flight = GameStateMachine::Instance().TryGetCurrentState<FlyingState>();
    const float gameZ = FloatingOrigin::GetGamePosition(transform()->position()).z;
    // The state was cleared above, so returning here leaves Update idle and the curve empty.
    if (flight && gameZ <= static_cast<float>(flight->TargetGamePositionZ())) return;
    // Counts the skipped index as well, because Update walks through indices, not coins.
    _placed._coinsAtSpawn = NumberOfCoinsIgnoringSkip(SpeedForCurve());
    _placed.lastSpawnedCoinIndex = -1;
    _placed._activating = true;
}

void CoinCurve::Update() {
    if (!_placed._activating) return;
    // Starts from -1 and is raised before use. With 3 indices and index 1 skipped, the frames are:
    // place 0, nothing, place 2, finish.
    const int32_t index = ++_placed.lastSpawnedCoinIndex;
    if (index < _placed._coinsAtSpawn) {
        // The skipped index takes its frame too; the curve finishes in the frame after its last index.
        if (index == _coinIndexToSkip) return;
        CoinManager* manager = CoinManager::IsInstantiated() ? CoinManager::Instance() : nullptr;
        Coin* coin =
            manager ? manager->SpawnCoin(GetCoinPosition(index, SpeedForCurve(), false), transform()) : nullptr;
        // An index whose spawn fails is passed over and not tried again.
        if (coin) {
            // Gives the coin its way back to DeactivateCoin, without which the pointer stored next
            // would outlive the coin's run.
            coin->SetCurve(this);
            _placed._placedCoins.push_back(coin);
            _placed._placedIndices.push_back(index);
        }
    } else {
        Finish();
    }
}

// Coins come out of activation visible, so a top-level row is hidden here unless the runner is
// above the threshold and not in jetpack mode. Lower rows are left as they are.
void CoinCurve::Finish() {
    if (IsOnTopLevel()) {
        const Character* runner = Character::Instance();
        const Game* game = RunController();
        const bool show =
            runner && runner->GamePosition().y > TOP_LEVEL_HEIGHT_THRESHOLD && !(game && game->IsInJetpackMode());
        ToggleRenderers(show);
    }
    _placed._allCoinsActive = true;
    _placed._activating = false;
}

// A departure also ends any laying still in progress. An unknown coin returns before the index
// list is touched, so both lists keep the same length.
void CoinCurve::DeactivateCoin(Coin& coin) {
    _placed._allCoinsActive = false;
    _placed._activating = false;
    auto it = std::find(_placed._placedCoins.begin(), _placed._placedCoins.end(), &coin);
    if (it == _placed._placedCoins.end()) return;
    _placed._placedCoins.erase(it);
    if (!_placed._placedIndices.empty()) _placed._placedIndices.erase(_placed._placedIndices.begin());
}

void CoinCurve::RepositionCoins(float speed) {
    for (size_t i = 0; i < _placed._placedCoins.size() && i < _placed._placedIndices.size(); ++i)
        _placed._placedCoins[i]->transform()->SetPosition(GetCoinPosition(_placed._placedIndices[i], speed, true));
}

void CoinCurve::ToggleRenderers(bool doRender) {
    for (Coin* coin : _placed._placedCoins)
        coin->ToggleRenderer(doRender);
}

void CoinCurve::SpeedChanged(float newSpeed) {
    const TrackObject* track = _placed._trackObject.get();
    // Without scaling neither spacing nor length depends on speed, so there is nothing to move. An
    // inactive curve takes up the current speed at its next activation.
    if (!track || !track->Active() || _scaleMode == ScaleMode::NoScale) return;
    _placed._redistributeAlongCurveOnSpeedChange = true;
    RepositionCoins(newSpeed);
}

void CoinCurve::JetpackStart() {
    TrackObject* track = _placed._trackObject.get();
    if (track && track->Active() && IsOnTopLevel()) track->Deactivate();
}

void CoinCurve::PogostickStart() {
    const TrackObject* track = _placed._trackObject.get();
    // Shows a row that Finish may have hidden, without waiting for the runner to climb. If the row
    // is still being laid, Finish decides again at its end.
    if (track && track->Active() && IsOnTopLevel()) ToggleRenderers(true);
}
