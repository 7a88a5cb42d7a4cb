#include "foundation/extensions/ResetValuesOnDisable.h"

namespace Tessal {

void BaseTransformValueResetter::Init(engine::Transform& transform) {
    switch (_spaceType) {
    case SpaceType::Local:
        OnInitLocalSpace(transform);
        break;
    case SpaceType::World:
        OnInitWorldSpace(transform);
        break;
    }
}

void BaseTransformValueResetter::ResetValues(engine::Transform& transform) {
    switch (_spaceType) {
    case SpaceType::Local:
        OnResetLocalSpace(transform);
        break;
    case SpaceType::World:
        OnResetWorldSpace(transform);
        break;
    }
}

void ResetValuesOnDisable::Start() {
    _valueResetters.clear();
    _valueResetters.push_back(std::make_unique<PositionValueResetter>(_positionSpaceType));
    _valueResetters.push_back(std::make_unique<RotationValueResetter>(_rotationSpaceType));
    for (auto& resetter : _valueResetters)
        resetter->Init(*transform());
}

void ResetValuesOnDisable::OnDisable() {
    for (auto& resetter : _valueResetters)
        resetter->ResetValues(*transform());
}

} // namespace Tessal
