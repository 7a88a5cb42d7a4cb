#pragma once
// The runner's lanes: the lane it is in, the change in progress and the one queued after it.
#include "engine/loop/Routine.h"
#include "engine/math/Vector3.h"
#include "game/character/CharacterEnums.h"

#include <cstdint>

struct CharacterValues;
class ICharacterHost;

// Lanes 0, 1, 2 lie at route x 0, 20, 40; a change is a routine on the runner with
// one queued change behind it, and the model leans while it runs.
class CharacterLanes {
public:
    CharacterLanes(CharacterValues& values, ICharacterHost& host) : _values(values), _host(host) {}

    static TrackLane GetLaneFromIndex(int32_t laneIndex);
    void Reset();
    void ChangeTrackBy(int32_t trackDelta);
    void ChangeTrackBy(int32_t trackDelta, float duration);
    void ChangeTrackCenter();
    void ForceChangeTrack(int32_t movement, float duration);
    void Teleboard(engine::Vector3 offset);

    int32_t TrackMovement() const { return _trackMovement; }
    void SetTrackMovement(int32_t value) { _trackMovement = value; }
    int32_t TrackMovementNext() const { return _trackMovementNext; }
    void SetTrackMovementNext(int32_t value) { _trackMovementNext = value; }
    int32_t IgnoredMovement() const { return _ignoredMovement; }
    void SetIgnoredMovement(int32_t value) { _ignoredMovement = value; }
    int32_t TrackIndexTarget() const { return _trackIndexTarget; }
    void SetTrackIndexTarget(int32_t value) { _trackIndexTarget = value; }
    float TrackIndexPosition() const { return _trackIndexPosition; }
    void SetTrackIndexPosition(float value) { _trackIndexPosition = value; }
    int32_t TrackIndexPrevious() const { return _trackIndexPrevious; }
    void SetTrackIndexPrevious(int32_t value) { _trackIndexPrevious = value; }
    int32_t TrackIndexCurrent() const { return _trackIndex; }
    void SetTrackIndexCurrent(int32_t value);
    float CharacterRotation() const { return _characterRotation; }

private:
    engine::Routine ChangeTrackRoutine(int32_t movement, float duration);

    CharacterValues& _values;
    ICharacterHost& _host;
    int32_t _trackIndex = 0;
    int32_t _trackIndexPrevious = 0;
    int32_t _trackMovement = 0;
    int32_t _trackMovementNext = 0;
    int32_t _ignoredMovement = 0;
    float _characterRotation = 0;
    int32_t _trackIndexTarget = 0;
    float _trackIndexPosition = 0;
};
