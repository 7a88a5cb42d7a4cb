#pragma once
#include "engine/rendering/Mesh.h"
#include "engine/rendering/Renderer.h"
#include "engine/rendering/TexturedMaterial.h"

#include <memory>
#include <vector>

// A renderer that draws a deformable mesh: the mesh it shows and its material
// slots, kept as data. Materials come in two kinds, as in
// component engines: shared ones (SetSharedMaterials; a change shows wherever they
// are used) and the renderer's own. Reading materials() turns every shared slot
// into a copy of its own first, so what the caller gets back may be changed freely;
// SetMaterials takes the given materials as the renderer's own, as they are.
namespace engine {

class SkinnedMeshRenderer : public Renderer {
public:
    using MaterialList = std::vector<std::shared_ptr<TexturedMaterial>>;

    SkinnedMeshRenderer() = default;
    SkinnedMeshRenderer(const SkinnedMeshRenderer& other) = default;

    const std::shared_ptr<Mesh>& sharedMesh() const { return m_mesh; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh) { m_mesh = std::move(mesh); }

    const MaterialList& sharedMaterials() const { return m_materials; }
    void SetSharedMaterials(MaterialList materials);
    // One slot's shared material, in place (the list grows to reach a slot past its end):
    // swapping a slot's material takes nothing from the heap.
    void SetSharedMaterialAt(size_t slot, std::shared_ptr<TexturedMaterial> material);
    // Room for that many material slots, so that filling them later takes nothing from the heap.
    void ReserveMaterialSlots(size_t count) {
        m_materials.reserve(count);
        m_owned.reserve(count);
    }
    // The renderer's own materials, copying each shared one on first read.
    const MaterialList& materials();
    void SetMaterials(MaterialList materials);

    // Blend-shape weights (0 to 100 by convention) by shape index; a shape never
    // set weighs 0. Indices outside the mesh's shapes are ignored.
    float GetBlendShapeWeight(int32_t index) const;
    void SetBlendShapeWeight(int32_t index, float weight);

private:
    std::shared_ptr<Mesh> m_mesh;
    MaterialList m_materials;
    std::vector<bool> m_owned; // per slot: a copy of this renderer's own
    std::vector<float> m_blendShapeWeights;
};

} // namespace engine
