#pragma once
#include "engine/loop/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "foundation/Event.h"

#include <string>

class Character;
class Hoverboard;
enum class StumbleType : int32_t;
enum class StumbleHorizontalHit : int32_t;
enum class StumbleVerticalHit : int32_t;
enum class CriticalHitType : int32_t;
namespace VARNOK::Orvane {
class Game;
}

// Short particle effects on the runner: leaves when it stumbles through a bush,
// dizzy stars after a side stumble (one set at a time; a critical hit takes them
// away), dust when it lands in a roll on the ground and sparks while it grinds on
// a train roof with a board. Each is a pooled template spawned under this object
// and returned to its pool by a routine on the shared runner, which ends it when
// its time is up or the run moves on (death, a board, another state).
class CharacterFXController : public engine::Behaviour {
public:
    void Awake() override;
    void OnDestroy() override;

    // ---- scene values
    engine::Ref<engine::GameObject> _dizzyStarsPrefab;
    float _starHeightOffset = 10.0f;
    float _dizzyDuration = 2.0f; // seconds
    engine::Ref<engine::GameObject> _bushLeavesPrefab;
    float _leavesDuration = 0; // seconds, given by the scene
    engine::Ref<engine::GameObject> _jumpRollPrefab;
    float _jmupRollDespawnAddedDelay = 0.2f; // seconds
    engine::Ref<engine::GameObject> _grindSparkPrefab;

    // The dizzy stars now shown, if any.
    engine::Transform* DizzyStars() const { return _dizzyStarsInstance.get(); }

private:
    void OnStumble(StumbleType type, StumbleHorizontalHit horizontal, StumbleVerticalHit vertical);
    void SideStumble();
    void OnCriticalHit();
    void OnLanding(Character& character);
    engine::Transform* Spawn(const engine::Ref<engine::GameObject>& prefab, bool atOrigin);
    static void Despawn(const engine::Ref<engine::Transform>& instance);
    void ForgetStars();
    bool HoverboardActive() const;
    bool InRunningState() const;
    bool InGame() const;
    static bool Grinding(const Character& character, bool inGame);

    static engine::Routine TimedDespawn(engine::Ref<CharacterFXController> self,
                                        engine::Ref<engine::Transform> instance, float delay, bool keptDuringHoverboard,
                                        bool cutShortByDeath);
    static engine::Routine RollDespawn(engine::Ref<CharacterFXController> self,
                                       engine::Ref<engine::Transform> instance);
    static engine::Routine SparksDespawn(engine::Ref<CharacterFXController> self,
                                         engine::Ref<engine::Transform> instance);

    engine::Ref<VARNOK::Orvane::Game> _game;
    engine::Ref<Hoverboard> _hoverboard;
    engine::Ref<Character> _character;
    bool _dizzyStarsHeightOffsetSet = false;
    engine::Ref<engine::Transform> _dizzyStarsInstance;
    engine::RoutineHandle _dizzyStarsDespawn;
    Connection m_stumble;
    Connection m_landing;
    Connection m_criticalHit;
};
