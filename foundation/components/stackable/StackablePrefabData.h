#pragma once
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

#include <boost/describe/enum.hpp>

#include <cstdint>
#include <vector>

namespace VARNOK::Common::Data {

enum class StackableBuildDirection : int32_t {
    ZOnly = 0,        // pieces run forward along z
    YDownToFloor = 1, // pieces stack downward along y
};
BOOST_DESCRIBE_ENUM(StackableBuildDirection, ZOnly, YDownToFloor)

// The templates of a stackable build, in the order start piece, middle piece, end
// piece, and the direction to build in.
struct StackablePrefabData {
    std::vector<engine::Ref<engine::GameObject>> _prefabs;
    StackableBuildDirection _stackableBuildDirection = StackableBuildDirection::ZOnly;
};

} // namespace VARNOK::Common::Data
