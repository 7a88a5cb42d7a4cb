#pragma once
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Subscription.h"
#include "engine/scene/Transform.h"

#include <cstdint>
#include <memory>
#include <vector>

// Remembers its object's position and rotation when it starts and puts them back
// whenever it is disabled (also when its object is deactivated), so a moved or
// animated object is back in its authored pose each time it is hidden. The pose is
// taken once; later enables do not refresh it.
//
// Note the space meaning of the position resetter: with Local it keeps the world
// position, with World the local one (the rotation resetter keeps the space it
// names). Scenes rely on this: Local puts the object back at the same place in the
// world even when its parent has moved.
namespace Tessal {

enum class SpaceType : int32_t { World = 0, Local = 1 };

template <class T>
class IValueResetter {
public:
    virtual ~IValueResetter() = default;
    virtual void Init(T& value) = 0;
    virtual void ResetValues(T& value) = 0;
};

class BaseTransformValueResetter : public IValueResetter<engine::Transform> {
public:
    explicit BaseTransformValueResetter(SpaceType spaceType) : _spaceType(spaceType) {}

    void Init(engine::Transform& transform) override;
    void ResetValues(engine::Transform& transform) override;

protected:
    virtual void OnInitWorldSpace(engine::Transform& transform) = 0;
    virtual void OnInitLocalSpace(engine::Transform& transform) = 0;
    virtual void OnResetWorldSpace(engine::Transform& transform) = 0;
    virtual void OnResetLocalSpace(engine::Transform& transform) = 0;

    SpaceType _spaceType;
};

class PositionValueResetter : public BaseTransformValueResetter {
public:
    using BaseTransformValueResetter::BaseTransformValueResetter;

protected:
    void OnInitWorldSpace(engine::Transform& transform) override { _startPosition = transform.localPosition(); }
    void OnInitLocalSpace(engine::Transform& transform) override { _startPosition = transform.position(); }
    void OnResetWorldSpace(engine::Transform& transform) override { transform.SetLocalPosition(_startPosition); }
    void OnResetLocalSpace(engine::Transform& transform) override { transform.SetPosition(_startPosition); }

private:
    engine::Vector3 _startPosition;
};

class RotationValueResetter : public BaseTransformValueResetter {
public:
    using BaseTransformValueResetter::BaseTransformValueResetter;

protected:
    void OnInitWorldSpace(engine::Transform& transform) override { _startRotation = transform.eulerAngles(); }
    void OnInitLocalSpace(engine::Transform& transform) override { _startRotation = transform.localEulerAngles(); }
    void OnResetWorldSpace(engine::Transform& transform) override { transform.SetEulerAngles(_startRotation); }
    void OnResetLocalSpace(engine::Transform& transform) override { transform.SetLocalEulerAngles(_startRotation); }

private:
    engine::Vector3 _startRotation;
};

class ResetValuesOnDisable : public engine::Behaviour {
public:
    SpaceType _positionSpaceType = SpaceType::World;
    SpaceType _rotationSpaceType = SpaceType::World;

    void Start() override;
    void OnDisable() override;

private:
    // A copy takes the settings; its resetters are made when it starts.
    struct Resetters {
        std::vector<std::unique_ptr<IValueResetter<engine::Transform>>> valueResetters;
    };
    engine::FreshInCopies<Resetters> m_resetters;
};

} // namespace Tessal
