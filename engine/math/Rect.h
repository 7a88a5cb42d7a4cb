#pragma once
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

// An axis-aligned 2-D rectangle by corner and size (screen and UI areas). Contains takes
// the min edges as inside and the max edges as outside, so tiled rects never share a point.
namespace engine {

struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float width, float height) : x(x), y(y), width(width), height(height) {}

    static constexpr Rect zero() { return {}; }
    static constexpr Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
        return {xmin, ymin, xmax - xmin, ymax - ymin};
    }

    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vector2 position() const { return {x, y}; }
    Vector2 size() const { return {width, height}; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    Vector2 min() const { return {xMin(), yMin()}; }
    Vector2 max() const { return {xMax(), yMax()}; }

    // Moving one edge keeps the opposite edge where it is.
    void SetXMin(float value) {
        float oldXMax = xMax();
        x = value;
        width = oldXMax - x;
    }
    void SetYMin(float value) {
        float oldYMax = yMax();
        y = value;
        height = oldYMax - y;
    }
    void SetXMax(float value) { width = value - x; }
    void SetYMax(float value) { height = value - y; }
    void SetPosition(Vector2 value) {
        x = value.x;
        y = value.y;
    }
    void SetSize(Vector2 value) {
        width = value.x;
        height = value.y;
    }
    void SetCenter(Vector2 value) {
        x = value.x - width * 0.5f;
        y = value.y - height * 0.5f;
    }
    void Set(float newX, float newY, float newWidth, float newHeight) { *this = {newX, newY, newWidth, newHeight}; }

    bool Contains(Vector2 point) const {
        return point.x >= xMin() && point.x < xMax() && point.y >= yMin() && point.y < yMax();
    }
    bool Contains(Vector3 point) const { return Contains(Vector2{point.x, point.y}); }
    // With allowInverse, a rect of negative width or height counts as its flipped self.
    bool Overlaps(Rect other, bool allowInverse = false) const {
        Rect self = *this;
        if (allowInverse) {
            self = self.Ordered();
            other = other.Ordered();
        }
        return other.xMax() > self.xMin() && other.xMin() < self.xMax() && other.yMax() > self.yMin() &&
               other.yMin() < self.yMax();
    }

    bool operator==(const Rect&) const = default;

private:
    Rect Ordered() const {
        Rect r = *this;
        if (r.width < 0.0f) {
            r.x += r.width;
            r.width = -r.width;
        }
        if (r.height < 0.0f) {
            r.y += r.height;
            r.height = -r.height;
        }
        return r;
    }
};

} // namespace engine
