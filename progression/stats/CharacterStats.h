#pragma once
#include <string>

#include "engine/scene/Behaviour.h"
#include "foundation/Event.h"

class Character;
class GameStats;
enum class CriticalHitType : int32_t;
enum class ObstaclePassType : int32_t;

// Sits on the runner's object and turns the runner's jumps, rolls, passed
// obstacles, crashes and stumbles into run statistics and bump reports. Its landing
// handler also tells the mission engine when the runner is back on the ground. It
// subscribes once when it starts and lives as long as the runner.
class CharacterStats : public engine::Behaviour {
public:
    void Start() override;

    // The first match of the collider name decides the bump reported.
    static void ReportStumble(const std::string& colliderName);

private:
    void OnRoll();
    void OnPassedObstacle(ObstaclePassType type);
    void OnCriticalHit(CriticalHitType type);

    GameStats* stats = nullptr;
    Character* character = nullptr;
    Connection m_jump;
    Connection m_roll;
    Connection m_passedObstacle;
    Connection m_jumpOverTrain;
    Connection m_criticalHit;
    Connection m_stumble;
    Connection m_landing;
};
