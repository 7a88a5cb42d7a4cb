#pragma once
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"

// Places a copy of a template under a parent object, when it wakes (by default) or
// when asked; each request makes another copy.
namespace VARNOK::Common::Templates {

class InstantiatePrefabComponent : public engine::Behaviour {
public:
    InstantiatePrefabComponent() = default;
    InstantiatePrefabComponent(engine::GameObject* parent, engine::GameObject* prefab,
                               const engine::Vector3& prefabLocalPosition, bool willInstantiateOnAwake = true)
        : _parent(parent), _prefab(prefab), _prefabLocalPosition(prefabLocalPosition),
          _willInstantiateOnAwake(willInstantiateOnAwake) {}
    InstantiatePrefabComponent(const InstantiatePrefabComponent&) = default;

    void Awake() override {
        if (_willInstantiateOnAwake) InstantiatePrefab();
    }
    // A new copy under the parent at the local position; without a template, the
    // previous copy (or none).
    virtual engine::GameObject* InstantiatePrefab();
    engine::GameObject* PrefabInstance() const { return _prefabInstance.get(); }

protected:
    ENGINE_REFERENCES(InstantiatePrefabComponent, _parent, _prefab, _prefabInstance);

private:
    engine::Ref<engine::GameObject> _parent;
    engine::Ref<engine::GameObject> _prefab;
    engine::Vector3 _prefabLocalPosition{0, 0, 0};
    bool _willInstantiateOnAwake = true;
    engine::Ref<engine::GameObject> _prefabInstance;
};

} // namespace VARNOK::Common::Templates
