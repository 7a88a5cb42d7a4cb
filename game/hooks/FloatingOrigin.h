#pragma once
#include "engine/Forward.h"
#include "engine/math/Vector3.h"
#include "foundation/HookSlot.h"

// The floating origin as the runner and the game states use it: game z = world z +
// the origin offset. The track's origin keeper (GamePositionRoot, track/) installs
// itself when it is created; until then game and world positions are the same and
// nothing is registered or locked.
class IFloatingOrigin {
public:
    virtual ~IFloatingOrigin() = default;
    virtual engine::Vector3 GetWorldPosition(engine::Vector3 gamePosition) const = 0;
    virtual engine::Vector3 GetGamePosition(engine::Vector3 worldPosition) const = 0;
    virtual void AddOffsetTransform(engine::Transform* transform) = 0;
    virtual void RemoveOffsetTransform(engine::Transform* transform) = 0;
    virtual void AddLock(const void* lockObject) = 0;
    virtual void RemoveLock(const void* lockObject) = 0;
};

class FloatingOrigin : public HookSlot<IFloatingOrigin> {
public:
    static engine::Vector3 GetWorldPosition(engine::Vector3 gamePosition) {
        return CallOr<&IFloatingOrigin::GetWorldPosition>(gamePosition, gamePosition);
    }
    static engine::Vector3 GetGamePosition(engine::Vector3 worldPosition) {
        return CallOr<&IFloatingOrigin::GetGamePosition>(worldPosition, worldPosition);
    }
};
