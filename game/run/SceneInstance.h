#pragma once
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

// The scene's one component of a kind, as T::Instance() hands it out: found in the
// scene when first asked for, taken by the component's Awake, and let go by its
// OnDestroy only while it is the one held (a copy's end leaves the original's).
template <class T>
class SceneInstance {
public:
    static T* Instance() {
        if (!instance) instance = engine::Ref<T>(engine::FindObjectOfType<T>());
        return instance.get();
    }

protected:
    static void TakeInstance(T* self) { instance = engine::Ref<T>(self); }
    static void ReleaseInstance(const T* self) {
        if (instance.get() == self) instance.reset();
    }

private:
    static inline engine::Ref<T> instance;
};
