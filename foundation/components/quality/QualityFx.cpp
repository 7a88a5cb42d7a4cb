/*
 * Copies a template's whole object and finds the copied component by its position among components
 * of the same exact type. A null result, from a failed copy or no match, makes InstantiateEffect
 * throw std::bad_cast.
 */
#include "foundation/components/quality/QualityFx.h"

#include <typeinfo>

namespace VARNOK::Common::Visuals {

engine::Component* QualityFx::CopyOf(const engine::Component& prefab, const engine::Vector3& position,
                                     const engine::Quaternion& rotation) {
    // The template is the n-th component of its type on its object; so is its copy.
    const std::type_info& type = typeid(prefab);
    size_t sameTypeBefore = 0;
    for (const auto& component : prefab.gameObject()->components()) {
        if (component.get() == &prefab) break;
        const engine::Component& other = *component;
        if (typeid(other) == type) ++sameTypeBefore;
    }
    engine::GameObject* copy = engine::Instantiate(prefab.gameObject(), position, rotation);
    if (!copy) return nullptr;
    for (const auto& component : copy->components()) {
        const engine::Component& candidate = *component;
        // The count drops on type matches alone. With one earlier match it goes from 1 to 0 at the
        // first, and the second is returned.
        if (typeid(candidate) == type && sameTypeBefore-- == 0) return component.get();
    }
    return nullptr;
}

} // namespace VARNOK::Common::Visuals
