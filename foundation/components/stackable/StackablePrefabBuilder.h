#pragma once
#include "engine/math/Vector3.h"
#include "engine/scene/GameObject.h"
#include "foundation/components/stackable/StackablePrefabData.h"

#include <string_view>

// Builds a run or a column of pieces between two world positions from three
// templates: a start piece, a middle piece repeated as often as needed and an end
// piece, all under one new container object. Sizes come from the pieces' renderer
// bounds. A forward run (z) stops once no more than one middle length is left; a
// downward stack (y) goes on until the whole height is covered, so its last middle
// piece may reach below the end. Main thread only.
namespace VARNOK::Common::Builders {

class StackablePrefabBuilder {
public:
    static constexpr std::string_view _STACKABLE_PREFAB_BUILDER_NAME = "StackablePrefabBuilder";

    explicit StackablePrefabBuilder(Data::StackablePrefabData stackablePrefabData)
        : _stackablePrefabData(std::move(stackablePrefabData)) {}

    const Data::StackablePrefabData& StackablePrefabData() const { return _stackablePrefabData; }

    // The container, under the parent at the parent's position. A template list that
    // is not exactly three long is logged and gives the empty container, as does a
    // missing start or end template. An unknown direction throws SwitchDefaultException.
    engine::GameObject* BuildAndAttach(engine::GameObject& parent, const engine::Vector3& startWorldPosition,
                                       const engine::Vector3& endWorldPosition) const;

private:
    void BuildZDirection(engine::GameObject& container, const engine::Vector3& start, const engine::Vector3& end) const;
    void BuildYDirection(engine::GameObject& container, const engine::Vector3& start, const engine::Vector3& end) const;

    Data::StackablePrefabData _stackablePrefabData;
};

} // namespace VARNOK::Common::Builders
