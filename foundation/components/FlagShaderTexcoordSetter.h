#pragma once
#include "engine/scene/Behaviour.h"

// Just before its first frame, writes each vertex's object-space y and z into the
// second texture-coordinate set of its object's shared mesh, for the flag shader's
// wave. Every object drawing that mesh gets the coordinates. A missing mesh filter or
// mesh is logged and the mesh is left alone.
namespace VARNOK::Common::Components {

class FlagShaderTexcoordSetter : public engine::Behaviour {
public:
    void Start() override;
};

} // namespace VARNOK::Common::Components
