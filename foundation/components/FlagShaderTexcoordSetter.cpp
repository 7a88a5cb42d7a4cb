#include "foundation/components/FlagShaderTexcoordSetter.h"

#include "engine/math/Vector2.h"
#include "engine/rendering/MeshFilter.h"
#include "engine/scene/GameObject.h"
#include "foundation/logging/SDebug.h"
#include "foundation/utilities/text/GameObjectUtil.h"

#include <algorithm>
#include <vector>

namespace VARNOK::Common::Components {

using VARNOK::Common::Utilities::GameObjectUtil;

void FlagShaderTexcoordSetter::Start() {
    const engine::MeshFilter* filter = GetComponent<engine::MeshFilter>();
    if (!filter) {
        SDebug::LogErrorFormat("FlagShaderTexcoordSetter missing MeshFilter on {0}",
                               GameObjectUtil::GetLongName(gameObject()));
        return;
    }
    engine::Mesh* mesh = filter->sharedMesh().get();
    if (!mesh) {
        SDebug::LogErrorFormat("FlagShaderTexcoordSetter missing a mesh on {0}",
                               GameObjectUtil::GetLongName(gameObject()));
        return;
    }
    // The mesh is shared by every copy of the flag: a later copy finds the coordinates in
    // place and leaves them, so that a copy first shown in the middle of a run takes
    // nothing from the heap.
    const std::vector<engine::Vector3>& vertices = mesh->vertices();
    const std::vector<engine::Vector2>& held = mesh->uv2();
    if (held.size() == vertices.size() && std::equal(vertices.begin(), vertices.end(), held.begin(),
                                                     [](const engine::Vector3& vertex, const engine::Vector2& pair) {
                                                         return pair.x == vertex.y && pair.y == vertex.z;
                                                     }))
        return;
    std::vector<engine::Vector2> texcoords;
    texcoords.reserve(mesh->vertices().size());
    for (const engine::Vector3& vertex : mesh->vertices())
        texcoords.push_back(engine::Vector2{vertex.y, vertex.z});
    mesh->SetUV2(std::move(texcoords));
}

} // namespace VARNOK::Common::Components
