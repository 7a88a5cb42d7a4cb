#pragma once
// The runner's contacts: tunnel volumes, pickups, ground and pass triggers and obstacles.
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Object.h"
#include "game/character/CharacterEnums.h"

#include <cstdint>
#include <string>
#include <vector>

class CharacterLanes;
class CharacterVerticalMotion;
struct CharacterValues;
class ICharacterHost;
class Layers;

// Every trigger contact of the runner's capsule, and the stumble it leads to. A solid obstacle is classed by where it
// touches the capsule and by what the runner is doing: nothing, a bounce back to the previous lane, a stumble, a
// critical hit or the hit-by-train sequence.
class CharacterCollisions {
public:
    CharacterCollisions(CharacterValues& values, ICharacterHost& host, CharacterLanes& lanes,
                        CharacterVerticalMotion& vertical)
        : _values(values), _host(host), _lanes(lanes), _vertical(vertical) {}

    void Initialize(const Layers* layers) { _layers = layers; }
    void Reset();

    void OnCharacterTriggerEnter(engine::Collider& collider);
    void OnCharacterTriggerExit(engine::Collider& collider);
    static ObstacleType GetObstacleTypeFromTag(const engine::Collider& collider);
    static ObstaclePassType GetPassTypeFromCollider(const engine::Collider& collider);
    ImpactX GetObstacleImpactX(const engine::Collider& collider) const;
    ImpactY GetCharacterImpactY(const engine::Collider& collider) const;
    ImpactZ GetObstacleImpactZ(const engine::Collider& collider) const;
    bool EnteredColliderFromBelow(const engine::Collider& collider) const;
    void SetLastObstacleType(ObstacleType type);
    void ClearLastObstacleType();
    void HandleStumble(StumbleType stumbleType, StumbleHorizontalHit horizontalHit, StumbleVerticalHit verticalHit,
                       const std::string& colliderName, bool safeStumble, bool isCriticalHit);
    void RequestSafeStumble(StumbleType type, StumbleHorizontalHit horizontal, StumbleVerticalHit vertical,
                            const std::string& colliderName);
    void EndLaneChangeAtRoadEdge(int32_t newTrackIndex, int32_t movement);
    void NotifyCriticalHit();
    void HitByTrainSequence();
    void ForceLeaveOrvane();
    // The fixed step's sample of the runner's position, after it moved since the last.
    void SampleFixedStep(engine::Vector3 position);
    void NoteMoved() { _movedSinceLastFixedUpdate = true; }

    bool IsStumbling() const { return _isStumbling; }
    void SetIsStumbling(bool value) { _isStumbling = value; }
    StumbleState CurrentStumbleState() const { return _stumbleState; }
    void SetCurrentStumbleState(StumbleState value) { _stumbleState = value; }
    ObstacleType LastObstacleType() const { return _lastObstacleType; }
    bool IsInsideOrvane() const { return _isInsideOrvane; }

private:
    void RequestStumble(StumbleType type, StumbleHorizontalHit horizontal, StumbleVerticalHit vertical,
                        const std::string& colliderName) {
        HandleStumble(type, horizontal, vertical, colliderName, false, false);
    }
    void TouchNonSolid(engine::Collider& collider, int32_t layer);
    void SolidObstacleHit(engine::Collider& collider);
    void HitWhileChangingLanes(engine::Collider& collider, ImpactX impactX, ImpactZ impactZ, bool sideFlag);
    void HitFromBefore(engine::Collider& collider, ImpactY impactY, bool upperRecordedBefore);
    void EnterOrvane(engine::Collider& collider);
    void ExitOrvane(engine::Collider& collider);

    CharacterValues& _values;
    ICharacterHost& _host;
    CharacterLanes& _lanes;
    CharacterVerticalMotion& _vertical;
    const Layers* _layers = nullptr;
    bool _isStumbling = false;
    bool _isInsideOrvane = false;
    StumbleState _stumbleState = StumbleState::Standard;
    ObstacleType _lastObstacleType = ObstacleType::None;
    // What the last solid hit was, read when it proves critical; kept as its kind so
    // that a hit copies no tag text.
    CriticalHitType _lastHitCriticalType = CriticalHitType::None;
    ObstaclePassType _lastObstaclePassType = ObstaclePassType::None;
    int32_t _lastObstaclePassTrackIndex = 0;
    std::vector<engine::Ref<engine::Collider>> orvaneColliders;
    bool _movedSinceLastFixedUpdate = true;
    engine::Vector3 _posFixedUpdateLast;
    engine::Vector3 _posFixedUpdatePrevious;
};
