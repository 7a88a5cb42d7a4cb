#pragma once
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

// Holds the two curve parents of an authored camera path (aim point and
// position); nothing reads them while the game runs.
class CameraDataCurves : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> _targetPositionCurveParent;
    engine::Ref<engine::GameObject> _cameraPositionCurveParent;
};
