#pragma once

namespace engine {

class GameObject;
class Transform;

// Copies the tree under `parent` switched off, so that nothing of the copy wakes
// (Awake, OnEnable) until it is first switched on. The original keeps its own
// active flag; a live original is switched off and on again around the copy, so
// this is meant for templates. Null (logged) for a null original.
GameObject* InstantiateAsleep(GameObject* original, Transform* parent);

} // namespace engine
