#pragma once
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

#include <stdexcept>

namespace VARNOK::Common::Utilities {

// A component paired with the world position its object had when the pair was made,
// for sorting by place.
template <class T>
struct ComponentPositionWrapper {
    T Component;
    engine::Vector3 Position;

    explicit ComponentPositionWrapper(T component) : Component(component), Position(PositionOf(component)) {}

private:
    static engine::Vector3 PositionOf(const T& component) {
        if (!component) throw std::invalid_argument("ComponentPositionWrapper needs a component");
        return component->transform()->position();
    }
};

} // namespace VARNOK::Common::Utilities
