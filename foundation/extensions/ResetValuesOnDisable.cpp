/*
 * Captures a transform's pose in Start and writes it back in OnDisable, through one resetter for
 * position and one for rotation. The base resetter picks the hook by its space type, the same way
 * for capture and for restore, so a value goes back through the space it was read from.
 */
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
    // Clearing first keeps a repeated Start from stacking resetters.
    m_resetters.valueResetters.clear();
    m_resetters.valueResetters.push_back(std::make_unique<PositionValueResetter>(_positionSpaceType));
    m_resetters.valueResetters.push_back(std::make_unique<RotationValueResetter>(_rotationSpaceType));
    for (auto& resetter : m_resetters.valueResetters)
        resetter->Init(*transform());
}

void ResetValuesOnDisable::OnDisable() {
    // Before Start the list is empty, so an early disable changes nothing.
    for (auto& resetter : m_resetters.valueResetters)
        resetter->ResetValues(*transform());
}

} // namespace Tessal
