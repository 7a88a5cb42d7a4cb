#pragma once
#include "engine/math/Vector3.h"

#include <boost/describe/class.hpp>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

// An integer 3-vector with wrapping 32-bit arithmetic and an exact, stable hash.
namespace VARNOK::Components::Utilities {

struct Vector3i {
    int32_t x = 0;
    int32_t y = 0;
    int32_t z = 0;

    static constexpr Vector3i zero() { return {0, 0, 0}; }
    static constexpr Vector3i one() { return {1, 1, 1}; }
    static constexpr Vector3i forward() { return {0, 0, 1}; }
    static constexpr Vector3i back() { return {0, 0, -1}; }
    static constexpr Vector3i up() { return {0, 1, 0}; }
    static constexpr Vector3i down() { return {0, -1, 0}; }
    static constexpr Vector3i right() { return {1, 0, 0}; }
    static constexpr Vector3i left() { return {-1, 0, 0}; }

    friend constexpr Vector3i operator+(Vector3i a, Vector3i b) {
        return {Wrap(uint32_t(a.x) + uint32_t(b.x)), Wrap(uint32_t(a.y) + uint32_t(b.y)),
                Wrap(uint32_t(a.z) + uint32_t(b.z))};
    }
    friend constexpr Vector3i operator-(Vector3i a, Vector3i b) {
        return {Wrap(uint32_t(a.x) - uint32_t(b.x)), Wrap(uint32_t(a.y) - uint32_t(b.y)),
                Wrap(uint32_t(a.z) - uint32_t(b.z))};
    }
    friend constexpr Vector3i operator*(Vector3i a, int32_t d) {
        return {Wrap(uint32_t(a.x) * uint32_t(d)), Wrap(uint32_t(a.y) * uint32_t(d)),
                Wrap(uint32_t(a.z) * uint32_t(d))};
    }
    friend constexpr bool operator==(Vector3i a, Vector3i b) = default;

    operator engine::Vector3() const { return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)}; }

    static int32_t Manhatten(Vector3i a, Vector3i b);
    // 529 x + 23 y + z + 206839, wrapping.
    int32_t GetHashCode() const;
    // "[Vector3i] (x,y,z)"
    std::string ToString() const;

private:
    static constexpr int32_t Wrap(uint32_t value) { return static_cast<int32_t>(value); }
};
BOOST_DESCRIBE_STRUCT(Vector3i, (), (x, y, z))

} // namespace VARNOK::Components::Utilities

template <>
struct std::hash<VARNOK::Components::Utilities::Vector3i> {
    size_t operator()(const VARNOK::Components::Utilities::Vector3i& v) const noexcept {
        return static_cast<size_t>(static_cast<uint32_t>(v.GetHashCode()));
    }
};
