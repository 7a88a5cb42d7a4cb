#pragma once
#include "engine/rendering/Material.h"
#include "engine/rendering/Renderer.h"

// A renderer that draws a mesh with its materials.
namespace engine {

class MeshRenderer : public Renderer {
public:
    MeshRenderer() = default;
    MeshRenderer(const MeshRenderer&) = default;
};

} // namespace engine
