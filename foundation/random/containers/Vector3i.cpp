#include "foundation/random/containers/Vector3i.h"

namespace VARNOK::Components::Utilities {

namespace {
uint32_t AbsDifference(int32_t a, int32_t b) {
    const auto d = static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
    return d < 0 ? 0u - static_cast<uint32_t>(d) : static_cast<uint32_t>(d);
}
} // namespace

int32_t Vector3i::Manhatten(Vector3i a, Vector3i b) {
    return Wrap(AbsDifference(a.x, b.x) + AbsDifference(a.y, b.y) + AbsDifference(a.z, b.z));
}

int32_t Vector3i::GetHashCode() const {
    return Wrap(529u * static_cast<uint32_t>(x) + 23u * static_cast<uint32_t>(y) + static_cast<uint32_t>(z) + 206839u);
}

std::string Vector3i::ToString() const {
    return "[Vector3i] (" + std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(z) + ")";
}

} // namespace VARNOK::Components::Utilities
