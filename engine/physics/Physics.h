#pragma once
#include "engine/math/Bounds.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// The physics the game needs, without a physics engine: trigger volumes, ray casts
// and the character controller's moves (engine/physics/CharacterController.h), all exact
// geometry in world space and deterministic (colliders are visited in creation
// order, and equal distances go to the older collider).
//
//  - Shapes: a box collider is its world axis-aligned box (exact for the unrotated
//    boxes of the track), a sphere a centre and radius, a capsule a segment and
//    radius (the character controller is a vertical capsule).
//  - Triggers: after each fixed step every pair of enabled colliders on active
//    objects whose shapes touch, with at least one a trigger and their layers not
//    ignoring each other, is compared with the pairs of the previous step; both
//    objects' behaviours hear OnTriggerEnter and OnTriggerExit. Candidates are
//    swept along the axis they spread most on (the track runs along one). A
//    steady step allocates nothing.
//  - Ray casts see colliders on the layers of the mask; a ray that starts inside a
//    collider (or on its surface) does not hit that collider.
// Main thread only.
namespace engine {

class Collider;

enum class QueryTriggerInteraction : int32_t { UseGlobal = 0, Ignore = 1, Collide = 2 };

struct RaycastHit {
    Collider* collider = nullptr;
    Vector3 point;
    Vector3 normal;
    float distance = 0;
};

// A collider's shape in world space.
struct ColliderShape {
    enum class Kind : int32_t { Box, Sphere, Capsule };
    Kind kind = Kind::Box;
    Bounds box;       // Box
    Vector3 a, b;     // Sphere: centre a; Capsule: the segment from a to b
    float radius = 0; // Sphere, Capsule

    static ColliderShape Box(const Bounds& bounds);
    static ColliderShape Sphere(Vector3 center, float radius);
    static ColliderShape Capsule(Vector3 a, Vector3 b, float radius);
    // The axis-aligned box around the shape.
    Bounds bounds() const;
};

class Physics {
public:
    static constexpr int32_t kLayerCount = 32;
    static constexpr int32_t IgnoreRaycastLayer = 1 << 2;
    static constexpr int32_t DefaultRaycastLayers = ~IgnoreRaycastLayer;
    static constexpr int32_t AllLayers = ~0;

    // The nearest collider along the ray within maxDistance; direction need not be
    // normalised (a zero direction hits nothing).
    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                        int32_t layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = Mathf::Infinity,
                        int32_t layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Whether UseGlobal ray casts see triggers (true by default).
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool value);

    // The layer collision matrix: ignored pairs neither block character controllers
    // nor raise trigger notifications.
    static void IgnoreLayerCollision(int32_t layer1, int32_t layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int32_t layer1, int32_t layer2);

    // Whether two shapes touch (faces count).
    static bool Overlap(const ColliderShape& first, const ColliderShape& second);
    // Whether a point lies inside the shape or on its surface.
    static bool Contains(const ColliderShape& shape, Vector3 point);

    // Finds trigger overlaps and sends their notifications; the frame loop runs it
    // after each fixed step.
    static void StepTriggers();
    static size_t ActivePairCount();
    // Forgets the pairs and puts the matrix and settings back to their defaults.
    static void ResetForTests();
};

namespace detail {
void RegisterCollider(Collider* collider);
void UnregisterCollider(Collider* collider);
// Every collider alive, in creation order.
const std::vector<Collider*>& Colliders();
// The colliders that are live and detect contacts, in creation order; made again
// after any change that may alter that (an object's activation, a collider
// enabled or attached, contacts switched).
const std::vector<Collider*>& ContactColliders();
void ContactCollidersChanged();
} // namespace detail

} // namespace engine
