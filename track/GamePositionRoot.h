#pragma once
#include "engine/scene/Object.h"
#include "engine/scene/Subscription.h"
#include "engine/scene/Transform.h"
#include "foundation/Event.h"
#include "foundation/scheduling/singletons/SingletonBehaviour.h"
#include "game/hooks/FloatingOrigin.h"

#include <cstdint>
#include <vector>

class Character;

// The floating origin. Track positions are game z (the distance run); scene
// positions are world z = game z - the offset, a whole number that only grows
// during a run. After all per-frame work, when the runner's world z has reached
// 50000 and no lock is held, the origin moves: every registered transform goes back
// by floor(z) - 1000 at once, so the runner stands at world z 1000 and a fraction
// and every game z is unchanged. When the game ends the offset returns to 0, the
// registered transforms to the world origin and every lock is released.
// Conversions are single precision, the offset converted to float first. It
// installs itself as the game's floating origin. Main thread only.
class GamePositionRoot : public VARNOK::Components::Utilities::SingletonBehaviour<GamePositionRoot>,
                         public IFloatingOrigin {
public:
    static constexpr int32_t ZDistanceThreshold = 50000;
    static constexpr int32_t ZDistanceTargetPosition = 1000;

    float CurrentGameOffsetZ() const { return static_cast<float>(_origin._currentGameOffsetZ); }
    float GetWorldPositionZ(float gamePositionZ) const { return gamePositionZ - CurrentGameOffsetZ(); }
    engine::Vector3 GetWorldPosition(engine::Vector3 gamePosition) const override;
    engine::Vector3 GetGamePosition(const engine::Transform& transform) const {
        return GetGamePosition(transform.position());
    }
    engine::Vector3 GetGamePosition(engine::Vector3 worldPosition) const override;
    static int32_t GetZDistanceTargetPosition() { return ZDistanceTargetPosition; }

    // A transform registered twice is moved once; removing an unknown one does nothing.
    void AddOffsetTransform(engine::Transform* transform) override;
    void RemoveOffsetTransform(engine::Transform* transform) override;
    // Locks are a set: one remove releases any number of adds by one holder.
    void AddLock(const void* lockObject) override;
    void RemoveLock(const void* lockObject) override;
    bool IsLocked() const { return !_origin._locks.empty(); }
    // Room for `count` more registered transforms than there are now.
    void ReserveOffsetTransforms(int32_t count);
    void ResetGamePosition();

    void SubclassInitialize() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void MoveOrigin();

    // The run states that hold the origin still are few, each holding one lock.
    static constexpr size_t LockRoom = 4;

    // Where the origin stands and what it moves; a copy starts at 0 with nothing registered.
    struct Origin {
        int32_t _currentGameOffsetZ = 0;
        engine::Ref<Character> _character;
        std::vector<engine::Ref<engine::Transform>> _offsetTransforms;
        std::vector<const void*> _locks;
    };
    engine::FreshInCopies<Origin> _origin;
    engine::Subscription m_gameEnded;
};
