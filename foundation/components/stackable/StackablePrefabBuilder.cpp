/*
 * Lays out copies of three templates between two world positions. BuildAndAttach creates the
 * container and picks the axis; the direction method then places the start and end pieces and
 * fills in middle pieces at whole multiples of their size from the start. Offsets are measured on
 * the placed copies, so a piece is created first and moved afterwards.
 */
#include "foundation/components/stackable/StackablePrefabBuilder.h"

#include "engine/math/Quaternion.h"
#include "engine/rendering/Renderer.h"
#include "engine/scene/Transform.h"
#include "foundation/components/DeselectMeComponent.h"
#include "foundation/components/SwitchDefaultException.h"
#include "foundation/logging/SDebug.h"

#include <cmath>

namespace VARNOK::Common::Builders {

using Data::StackableBuildDirection;

namespace {

// World-space size of the first renderer on the piece or below it.
engine::Vector3 SizeInChildren(const engine::GameObject& piece) {
    // Without a renderer the size is zero, which the callers take as a piece that needs no room.
    const engine::Renderer* renderer = piece.GetComponentInChildren<engine::Renderer>(true);
    return renderer ? renderer->bounds().size() : engine::Vector3{0, 0, 0};
}

// World-space size of the piece's own renderer.
engine::Vector3 OwnSize(const engine::GameObject& piece) {
    const engine::Renderer* renderer = piece.GetComponent<engine::Renderer>();
    return renderer ? renderer->bounds().size() : engine::Vector3{0, 0, 0};
}

// A copy with no rotation at a world position, put under the container in place.
engine::GameObject* Place(const engine::GameObject& source, engine::GameObject& container,
                          const engine::Vector3& position) {
    engine::GameObject* copy = engine::Instantiate(&source, position, engine::Quaternion::identity());
    copy->transform()->SetParent(container.transform(), true);
    return copy;
}

// Both fill loops count down by this size, so a size of 0 would keep them running forever. NaN
// fails the comparison as well and is rejected.
bool UsableMiddle(const engine::GameObject& middle, float size) {
    if (size > 0) return true;
    // A piece without extent would never cover the distance.
    SDebug::LogError("[StackablePrefabBuilder] middle piece " + middle.name() + " has no size; no middle pieces built");
    return false;
}

} // namespace

engine::GameObject* StackablePrefabBuilder::BuildAndAttach(engine::GameObject& parent,
                                                           const engine::Vector3& startWorldPosition,
                                                           const engine::Vector3& endWorldPosition) const {
    engine::GameObject* container = engine::GameObject::Create(std::string(_STACKABLE_PREFAB_BUILDER_NAME));
    container->AddComponent<Components::DeselectMeComponent>(Components::DeselectMeMode::EnabledRedirectToParent);
    container->transform()->SetPosition(parent.transform()->position());
    container->transform()->SetParent(parent.transform(), true);

    const auto& prefabs = _stackablePrefabData._prefabs;
    if (prefabs.size() != 3) {
        SDebug::LogError("Stackabel system CURRENTLY requires 3 Prefabs. Has : " + std::to_string(prefabs.size()));
        // A list longer than three is logged too, but the build goes on with its first three
        // entries. A shorter one ends here, because indexes 0 to 2 are read below.
        if (prefabs.size() < 3) return container;
    }
    // The middle template may be missing: the direction methods then place the end pieces alone.
    if (!prefabs[0] || !prefabs[2]) return container;

    switch (_stackablePrefabData._stackableBuildDirection) {
    case StackableBuildDirection::ZOnly:
        BuildZDirection(*container, startWorldPosition, endWorldPosition);
        break;
    case StackableBuildDirection::YDownToFloor:
        BuildYDirection(*container, startWorldPosition, endWorldPosition);
        break;
    default:
        Exceptions::SwitchDefaultException::Throw(_stackablePrefabData._stackableBuildDirection);
    }
    return container;
}

void StackablePrefabBuilder::BuildZDirection(engine::GameObject& container, const engine::Vector3& start,
                                             const engine::Vector3& end) const {
    const auto& prefabs = _stackablePrefabData._prefabs;
    engine::GameObject* startPiece = Place(*prefabs[0], container, start);
    const float startSize = SizeInChildren(*startPiece).z;
    // Twice the start size stands for the room both end pieces need. With a start size of 2 the
    // end must lie more than 4 further along z; otherwise the start piece stays alone.
    if (!(end.z - start.z > 2.0f * startSize)) return;

    engine::GameObject* endPiece = Place(*prefabs[2], container, end);
    // The end piece is pulled back by its own depth: with an end at z = 20 and a depth of 2 its
    // origin lands at 18.
    endPiece->transform()->SetPosition(end - engine::Vector3{0, 0, SizeInChildren(*endPiece).z});
    const engine::GameObject* middle = prefabs[1].get();
    if (!middle) return;

    // This is the distance between the two origins, so it includes the start piece's own length.
    // From 0 to 18 with a middle size of 4 it runs 18, 14, 10, 6, 2 and gives pieces at 4, 8, 12
    // and 16.
    float remaining = endPiece->transform()->position().z - startPiece->transform()->position().z;
    const float middleSize = OwnSize(*middle).z;
    if (!UsableMiddle(*middle, middleSize)) return;
    const engine::Vector3 origin = startPiece->transform()->position();
    for (int t = 1; remaining > middleSize; ++t) {
        engine::GameObject* piece = Place(*middle, container, origin);
        // Counting starts at 1 because offset 0 is taken by the start piece.
        piece->transform()->SetPosition(origin + engine::Vector3{0, 0, t * OwnSize(*piece).z});
        remaining -= middleSize;
    }
}

// Unlike the z run, this has no minimum distance, and the end piece stays exactly at the end
// position.
void StackablePrefabBuilder::BuildYDirection(engine::GameObject& container, const engine::Vector3& start,
                                             const engine::Vector3& end) const {
    const auto& prefabs = _stackablePrefabData._prefabs;
    engine::GameObject* startPiece = Place(*prefabs[0], container, start);
    engine::GameObject* endPiece = prefabs[2] ? Place(*prefabs[2], container, end) : nullptr;
    const engine::GameObject* middle = prefabs[1].get();
    if (!middle || !endPiece) return;

    float remaining = std::abs(start.y - end.y);
    const float middleSize = OwnSize(*middle).y;
    if (!UsableMiddle(*middle, middleSize)) return;
    const engine::Vector3 origin = startPiece->transform()->position();
    // Going on while anything is left covers the full height: from y = 10 to 0 with a middle size
    // of 4, pieces land at 6, 2 and -2.
    for (int t = 1; remaining > 0; ++t) {
        engine::GameObject* piece = Place(*middle, container, origin);
        piece->transform()->SetPosition(origin - engine::Vector3{0, t * OwnSize(*piece).y, 0});
        remaining -= middleSize;
    }
}

} // namespace VARNOK::Common::Builders
