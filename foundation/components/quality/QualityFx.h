#pragma once
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "foundation/components/quality/QualityManager.h"
#include "foundation/logging/SDebug.h"

#include <typeinfo>

// A stored choice between two effect templates: the supported one where the
// feature is supported, else the fallback. Instantiating copies the chosen
// template's object and returns the copy's matching component as a T; a template
// of another type is a programming error (std::bad_cast). A missing template is
// logged and nothing is made.
namespace VARNOK::Common::Visuals {

struct QualityFx {
    QualityFeature _feature = QualityFeature::None;
    engine::Ref<engine::Component> _unsupportedPrefab;
    engine::Ref<engine::Component> _supportedPrefab;

    template <class T>
    T* InstantiateEffect() const {
        return InstantiateEffect<T>(engine::Vector3{0, 0, 0}, engine::Quaternion::identity());
    }

    template <class T>
    T* InstantiateEffect(const engine::Vector3& position, const engine::Quaternion& rotation) const {
        QualityManager* manager = QualityManager::Instance();
        const bool supported = manager && manager->IsSupported(_feature);
        engine::Component* prefab = (supported ? _supportedPrefab : _unsupportedPrefab).get();
        if (!prefab) {
            SDebug::LogError("Could not instantiate effect: null");
            return nullptr;
        }
        engine::Component* copy = CopyOf(*prefab, position, rotation);
        T* typed = dynamic_cast<T*>(copy);
        if (!typed) throw std::bad_cast();
        return typed;
    }

private:
    // The copy of the template component, found at the same place on the copied object.
    static engine::Component* CopyOf(const engine::Component& prefab, const engine::Vector3& position,
                                     const engine::Quaternion& rotation);
};

} // namespace VARNOK::Common::Visuals
