/*
 * Turns events raised by the runner into calls on GameStats, and stumbles and landings into direct
 * calls on MissionsManager. Start finds both partners and makes the subscriptions; from then on
 * each handler sorts its event by track, obstacle, hit type or collider name and passes it on. No
 * counts are kept here, so totals and their mission reports stay in GameStats.
 */
#include "progression/stats/CharacterStats.h"

#include <string_view>

#include "engine/scene/GameObject.h"
#include "game/character/Character.h"
#include "progression/missions/MissionsManager.h"
#include "progression/stats/GameStats.h"
#include "storage/save/facades/SaturatingMath.h"

// Without a Character on the same object it returns before subscribing, so no handler can run with
// a null character.
void CharacterStats::Start() {
    stats = &GameStats::Instance();
    character = gameObject()->GetComponent<Character>();
    if (!character) return;
    m_jump = character->OnJump.Subscribe([this](float, bool) { stats->JumpCountIncrement(); });
    m_roll = character->OnRoll.Subscribe([this] { OnRoll(); });
    m_passedObstacle = character->OnPassedObstacle.Subscribe([this](ObstaclePassType t) { OnPassedObstacle(t); });
    m_jumpOverTrain = character->OnJumpOverTrain.Subscribe([this] { stats->JumpsOverTrainsCountIncrement(); });
    m_criticalHit = character->OnCriticalHit.Subscribe([this](CriticalHitType t) { OnCriticalHit(t); });
    // Captures nothing, since ReportStumble is static and needs only the collider's name.
    m_stumble = character->OnStumble.Subscribe([](StumbleType, StumbleHorizontalHit, StumbleVerticalHit,
                                                  const std::string& name, bool) { ReportStumble(name); });
    // The runner's own subscription of the engine's landing handler, made here
    // because the run cannot see the mission engine.
    m_landing = character->OnLanding.Subscribe([](Character& runner) {
        MissionsManager::Instance().OnChangeIsCharacterOnGround(runner.TransformPosition().y);
    });
}

void CharacterStats::OnRoll() {
    stats->RollCountIncrement();
    // A roll counts once in the total and once more for its lane: on track 2 it raises the total
    // and the right-lane count. An index outside 0 to 2 raises the total alone.
    if (character->TrackIndexCurrent() == 0) stats->RollsLeftTrackCountIncrement();
    if (character->TrackIndexCurrent() == 1) stats->RollsCenterTrackCountIncrement();
    if (character->TrackIndexCurrent() == 2) stats->RollsRightTrackCountIncrement();
}

void CharacterStats::OnPassedObstacle(ObstaclePassType type) {
    switch (type) {
    case ObstaclePassType::Roll:
        stats->DodgeBarrierCountIncrement();
        break;
    case ObstaclePassType::Jump:
        stats->JumpBarrierCountIncrement();
        break;
    // A high jump is also a barrier jump: three plain and two high ones give 5 barrier jumps, 2 of
    // them high.
    case ObstaclePassType::JumpHigh:
        stats->JumpBarrierCountIncrement();
        stats->JumpHighBarrierCountIncrement();
        break;
    case ObstaclePassType::None:
        break;
    }
}

void CharacterStats::OnCriticalHit(CriticalHitType type) {
    switch (type) {
    case CriticalHitType::Train:
        stats->TrainHitCountIncrement();
        break;
    case CriticalHitType::Barrier:
        stats->BarrierHitCountIncrement();
        break;
    case CriticalHitType::MovingTrain:
        stats->SetMovingTrainHitCount(SaturatingAdd(stats->MovingTrainHitCount(), 1));
        break;
    case CriticalHitType::None:
        break;
    }
}

void CharacterStats::ReportStumble(const std::string& colliderName) {
    const std::string_view name = colliderName;
    auto has = [name](std::string_view part) { return name.find(part) != std::string_view::npos; };
    // A name that matches none of the parts below counts as a train bump.
    MissionTarget target = MissionTarget::BumpTrain;
    // The tests are case-sensitive and their order matters: a name with both "lightSignal" and
    // "bush" is a light signal.
    if (has("lightSignal"))
        target = MissionTarget::BumpLightSignal;
    else if (has("bush") || has("powerbox"))
        target = MissionTarget::BumpBush;
    else if (has("ramp_side"))
        target = MissionTarget::BumpTrain;
    else if (has("blocker_jump") || has("blocker_roll") || has("blocker_standard"))
        target = MissionTarget::BumpBarrier;
    MissionsManager::Instance().PlayerDidThis(target, 1, -1);
}
