#include "engine/physics/Physics.h"

#include "engine/loop/Debug.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace engine {

namespace {

struct Candidate {
    Collider* collider;
    ColliderShape shape;
    Bounds bounds;
    int32_t layer;
    int32_t id;
};

// Where a candidate starts on the sweep axis: the order the sweep visits them in.
struct SweepKey {
    float min;
    int32_t id;
    uint32_t index; // into the step's candidates

    bool operator<(const SweepKey& other) const { return min != other.min ? min < other.min : id < other.id; }
};

// A touching pair, the older collider first so that the order of notifications
// follows creation order.
struct Pair {
    Collider* first;
    Collider* second;
    int32_t firstId;
    int32_t secondId;
    friend bool operator<(const Pair& a, const Pair& b) {
        return a.firstId != b.firstId ? a.firstId < b.firstId : a.secondId < b.secondId;
    }
};

struct PhysicsState {
    // Room for a busy track's contacts up front: the step's lists are refilled every
    // step, and growing them to a new most would take the heap in a running frame.
    PhysicsState() {
        contactColliders.reserve(512);
        candidates.reserve(512);
        sweep.reserve(512);
        sweepBefore.reserve(512);
        pairs.reserve(128);
        now.reserve(128);
        exits.reserve(64);
        enters.reserve(64);
        targets.reserve(64);
    }

    std::vector<Collider*> colliders;
    std::vector<Collider*> contactColliders; // valid unless contactsChanged
    bool contactsChanged = true;
    uint64_t contactsGeneration = 0; // counts the rebuilds of contactColliders
    std::vector<Pair> pairs;         // sorted
    std::vector<Candidate> candidates;
    // The sweep's order, and the last step's (candidate indices) with the axis and
    // the contact colliders it was for: between two steps few shapes pass each other,
    // so last step's order is nearly sorted.
    std::vector<SweepKey> sweep;
    std::vector<uint32_t> sweepBefore;
    int sweepAxis = -1;
    uint64_t sweepGeneration = 0;
    std::vector<Pair> now;
    std::vector<std::pair<Ref<Collider>, Ref<Collider>>> exits, enters;
    std::vector<Ref<Behaviour>> targets;
    std::array<uint32_t, Physics::kLayerCount> ignored{}; // bit j of row i: layers i and j ignore each other
    bool queriesHitTriggers = true;
};

PhysicsState& P() {
    static PhysicsState state;
    return state;
}

Pair MakePair(Collider* a, Collider* b) {
    int32_t ia = a->GetInstanceID(), ib = b->GetInstanceID();
    return ia < ib ? Pair{a, b, ia, ib} : Pair{b, a, ib, ia};
}

bool ValidLayer(int32_t layer) {
    return layer >= 0 && layer < Physics::kLayerCount;
}

// One object below the other (or the same object): the parts of one body.
bool SameBody(const Collider& a, const Collider& b) {
    const Transform* ta = a.transform();
    const Transform* tb = b.transform();
    return ta && tb && (ta->IsChildOf(tb) || tb->IsChildOf(ta));
}

// Both sides hear about the other; behaviours are collected first because a
// handler may add or remove components.
void Notify(Collider& self, Collider& other, bool enter) {
    GameObject* go = self.gameObject();
    if (!go) return;
    PhysicsState& p = P();
    p.targets.clear();
    for (const auto& c : go->components())
        if (auto* b = detail::ComponentCast<Behaviour>(c.get()); b && b->isActiveAndEnabled())
            p.targets.emplace_back(b);
    Ref<Collider> otherRef(&other);
    for (size_t i = 0; i < p.targets.size(); ++i) {
        Behaviour* b = p.targets[i].get();
        if (!b || !b->isActiveAndEnabled() || !otherRef) continue;
        try {
            if (enter)
                b->OnTriggerEnter(other);
            else
                b->OnTriggerExit(other);
        } catch (const std::exception& e) {
            Debug::LogException(e, b);
        }
    }
}

// ---- exact distances, in double precision

struct D3 {
    double x, y, z;
};
D3 ToD(Vector3 v) {
    return {v.x, v.y, v.z};
}
D3 Sub(D3 a, D3 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
D3 Add(D3 a, D3 b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
D3 Mul(D3 a, double s) {
    return {a.x * s, a.y * s, a.z * s};
}
double Dot(D3 a, D3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
double At(D3 v, int axis) {
    return axis == 0 ? v.x : (axis == 1 ? v.y : v.z);
}

// The point of the segment from a to b nearest p (a itself when the segment has no length).
D3 NearestOnSegment(D3 p, D3 a, D3 b) {
    D3 ab = Sub(b, a);
    double len = Dot(ab, ab);
    double t = len > 0 ? std::clamp(Dot(Sub(p, a), ab) / len, 0.0, 1.0) : 0.0;
    return Add(a, Mul(ab, t));
}

double SqrDistPointSegment(D3 p, D3 a, D3 b) {
    D3 d = Sub(p, NearestOnSegment(p, a, b));
    return Dot(d, d);
}

double SqrDistPointBox(D3 p, D3 lo, D3 hi) {
    double sum = 0;
    for (int axis = 0; axis < 3; ++axis) {
        double v = At(p, axis), l = At(lo, axis), h = At(hi, axis);
        double e = v < l ? l - v : (v > h ? v - h : 0.0);
        sum += e * e;
    }
    return sum;
}

// Closest points of two segments (the usual clamped parametric solution).
double SqrDistSegmentSegment(D3 p1, D3 q1, D3 p2, D3 q2) {
    D3 d1 = Sub(q1, p1), d2 = Sub(q2, p2), r = Sub(p1, p2);
    double a = Dot(d1, d1), e = Dot(d2, d2), f = Dot(d2, r);
    double s = 0, t = 0;
    if (a <= 0 && e <= 0) return Dot(r, r);
    if (a <= 0) {
        t = std::clamp(f / e, 0.0, 1.0);
    } else {
        double c = Dot(d1, r);
        if (e <= 0) {
            s = std::clamp(-c / a, 0.0, 1.0);
        } else {
            double b = Dot(d1, d2), denom = a * e - b * b;
            s = denom > 0 ? std::clamp((b * f - c * e) / denom, 0.0, 1.0) : 0.0;
            t = (b * s + f) / e;
            if (t < 0) {
                t = 0;
                s = std::clamp(-c / a, 0.0, 1.0);
            } else if (t > 1) {
                t = 1;
                s = std::clamp((b - c) / a, 0.0, 1.0);
            }
        }
    }
    D3 d = Sub(Add(p1, Mul(d1, s)), Add(p2, Mul(d2, t)));
    return Dot(d, d);
}

// The squared distance from a point moving along the segment to the box is a convex
// sum of per-axis quadratics that change form where a coordinate crosses a face;
// between those breaks it is one quadratic, minimised in closed form.
double SqrDistSegmentBox(D3 a, D3 b, D3 lo, D3 hi) {
    D3 d = Sub(b, a);
    std::array<double, 8> ts{};
    int n = 0;
    ts[n++] = 0;
    ts[n++] = 1;
    for (int axis = 0; axis < 3; ++axis) {
        double da = At(d, axis);
        if (da == 0) continue;
        for (double face : {At(lo, axis), At(hi, axis)}) {
            double t = (face - At(a, axis)) / da;
            if (t > 0 && t < 1) ts[n++] = t;
        }
    }
    for (int i = 1; i < n; ++i) // at most eight breaks: an insertion sort
        for (int j = i; j > 0 && ts[j - 1] > ts[j]; --j)
            std::swap(ts[j - 1], ts[j]);
    auto at = [&](double t) { return SqrDistPointBox(Add(a, Mul(d, t)), lo, hi); };
    double best = std::min(at(0), at(1));
    for (int i = 0; i + 1 < n; ++i) {
        double t0 = ts[i], t1 = ts[i + 1];
        if (t1 <= t0) continue;
        double mid = (t0 + t1) / 2, qa = 0, qb = 0;
        for (int axis = 0; axis < 3; ++axis) {
            double v = At(a, axis) + At(d, axis) * mid, da = At(d, axis);
            double bound = v < At(lo, axis) ? At(lo, axis) : (v > At(hi, axis) ? At(hi, axis) : 0);
            if (v >= At(lo, axis) && v <= At(hi, axis)) continue;
            double o = At(a, axis) - bound;
            qa += da * da;
            qb += 2 * da * o;
        }
        double t = qa > 0 ? std::clamp(-qb / (2 * qa), t0, t1) : t0;
        best = std::min(best, at(t));
    }
    return best;
}

// ---- ray intersections (direction normalised, origin outside the shape)

bool RayBox(D3 o, D3 d, D3 lo, D3 hi, double& tHit, int& axisHit) {
    double tNear = -1e300, tFar = 1e300;
    axisHit = -1;
    for (int axis = 0; axis < 3; ++axis) {
        double oa = At(o, axis), da = At(d, axis), l = At(lo, axis), h = At(hi, axis);
        if (da == 0) {
            if (oa < l || oa > h) return false;
            continue;
        }
        double t1 = (l - oa) / da, t2 = (h - oa) / da;
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > tNear) {
            tNear = t1;
            axisHit = axis;
        }
        tFar = std::min(tFar, t2);
        if (tNear > tFar) return false;
    }
    if (axisHit < 0 || tNear < 0) return false;
    tHit = tNear;
    return true;
}

bool RaySphere(D3 o, D3 d, D3 c, double r, double& tHit) {
    D3 oc = Sub(o, c);
    double b = Dot(oc, d), k = Dot(oc, oc) - r * r;
    double disc = b * b - k;
    if (disc < 0) return false;
    double t = -b - std::sqrt(disc);
    if (t < 0) return false;
    tHit = t;
    return true;
}

bool RayCapsule(D3 o, D3 d, D3 a, D3 b, double r, double& tHit) {
    bool hit = false;
    double best = 1e300, t = 0;
    if (RaySphere(o, d, a, r, t) && t < best) best = t, hit = true;
    if (RaySphere(o, d, b, r, t) && t < best) best = t, hit = true;
    D3 ba = Sub(b, a), oa = Sub(o, a);
    double baba = Dot(ba, ba), bard = Dot(ba, d), baoa = Dot(ba, oa);
    double qa = baba - bard * bard;
    if (baba > 0 && qa > 1e-12) {
        double qb = baba * Dot(oa, d) - baoa * bard;
        double qc = baba * Dot(oa, oa) - baoa * baoa - r * r * baba;
        double disc = qb * qb - qa * qc;
        if (disc >= 0) {
            double tc = (-qb - std::sqrt(disc)) / qa;
            double y = baoa + tc * bard;
            if (tc >= 0 && y > 0 && y < baba && tc < best) best = tc, hit = true;
        }
    }
    if (hit) tHit = best;
    return hit;
}

Vector3 ToV(D3 v) {
    return {static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z)};
}

Vector3 ClosestOnSegment(D3 p, D3 a, D3 b) {
    return ToV(NearestOnSegment(p, a, b));
}

bool IntersectRay(const ColliderShape& s, D3 o, D3 d, double maxDistance, RaycastHit& hit) {
    double t = 0;
    switch (s.kind) {
    case ColliderShape::Kind::Box: {
        int axis = -1;
        if (!RayBox(o, d, ToD(s.box.min()), ToD(s.box.max()), t, axis) || t > maxDistance) return false;
        hit.normal = Vector3::zero();
        hit.normal[axis] = At(d, axis) > 0 ? -1.0f : 1.0f;
        hit.point = ToV(Add(o, Mul(d, t)));
        break;
    }
    case ColliderShape::Kind::Sphere:
        if (!RaySphere(o, d, ToD(s.a), s.radius, t) || t > maxDistance) return false;
        hit.point = ToV(Add(o, Mul(d, t)));
        hit.normal = (hit.point - s.a).normalized();
        break;
    case ColliderShape::Kind::Capsule:
        if (!RayCapsule(o, d, ToD(s.a), ToD(s.b), s.radius, t) || t > maxDistance) return false;
        hit.point = ToV(Add(o, Mul(d, t)));
        hit.normal = (hit.point - ClosestOnSegment(ToD(hit.point), ToD(s.a), ToD(s.b))).normalized();
        break;
    }
    hit.distance = static_cast<float>(t);
    return true;
}

} // namespace

ColliderShape ColliderShape::Box(const Bounds& bounds) {
    ColliderShape s;
    s.kind = Kind::Box;
    s.box = bounds;
    return s;
}

ColliderShape ColliderShape::Sphere(Vector3 center, float radius) {
    ColliderShape s;
    s.kind = Kind::Sphere;
    s.a = s.b = center;
    s.radius = radius;
    return s;
}

ColliderShape ColliderShape::Capsule(Vector3 a, Vector3 b, float radius) {
    ColliderShape s;
    s.kind = Kind::Capsule;
    s.a = a;
    s.b = b;
    s.radius = radius;
    return s;
}

Bounds ColliderShape::bounds() const {
    if (kind == Kind::Box) return box;
    Bounds result(a, Vector3::zero());
    result.Encapsulate(b);
    result.Expand(radius * 2.0f);
    return result;
}

bool Physics::Overlap(const ColliderShape& first, const ColliderShape& second) {
    using K = ColliderShape::Kind;
    const ColliderShape* s = &first;
    const ColliderShape* o = &second;
    // Order the pair so that the box (then the sphere) comes first.
    if (static_cast<int32_t>(s->kind) > static_cast<int32_t>(o->kind)) std::swap(s, o);
    const double r = static_cast<double>(s->radius) + o->radius;
    switch (s->kind) {
    case K::Box:
        switch (o->kind) {
        case K::Box:
            return s->box.Intersects(o->box);
        case K::Sphere:
            return SqrDistPointBox(ToD(o->a), ToD(s->box.min()), ToD(s->box.max())) <= double(o->radius) * o->radius;
        case K::Capsule:
            return SqrDistSegmentBox(ToD(o->a), ToD(o->b), ToD(s->box.min()), ToD(s->box.max())) <=
                   double(o->radius) * o->radius;
        }
        break;
    case K::Sphere:
        if (o->kind == K::Sphere) {
            D3 d = Sub(ToD(s->a), ToD(o->a));
            return Dot(d, d) <= r * r;
        }
        return SqrDistPointSegment(ToD(s->a), ToD(o->a), ToD(o->b)) <= r * r;
    case K::Capsule:
        return SqrDistSegmentSegment(ToD(s->a), ToD(s->b), ToD(o->a), ToD(o->b)) <= r * r;
    }
    return false;
}

bool Physics::Contains(const ColliderShape& shape, Vector3 point) {
    switch (shape.kind) {
    case ColliderShape::Kind::Box:
        return shape.box.Contains(point);
    case ColliderShape::Kind::Sphere:
        return (point - shape.a).sqrMagnitude() <= shape.radius * shape.radius;
    case ColliderShape::Kind::Capsule:
        return SqrDistPointSegment(ToD(point), ToD(shape.a), ToD(shape.b)) <= double(shape.radius) * shape.radius;
    }
    return false;
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int32_t layerMask,
                      QueryTriggerInteraction triggers) {
    hit = RaycastHit{};
    const float length = direction.magnitude();
    if (!(length > 0) || maxDistance < 0) return false;
    const bool seeTriggers = triggers == QueryTriggerInteraction::Collide ||
                             (triggers == QueryTriggerInteraction::UseGlobal && P().queriesHitTriggers);
    const D3 o = ToD(origin);
    const D3 d = Mul(ToD(direction), 1.0 / length);
    bool found = false;
    for (Collider* c : detail::ContactColliders()) {
        if (c->isTrigger() && !seeTriggers) continue;
        const int32_t layer = c->gameObject()->layer();
        if (!ValidLayer(layer) || !(static_cast<uint32_t>(layerMask) & (1u << layer))) continue;
        const ColliderShape& shape = c->shape();
        RaycastHit candidate;
        // Most shapes are missed; whether the ray starts inside is asked of a hit only.
        if (!IntersectRay(shape, o, d, maxDistance, candidate)) continue;
        if (found && !(candidate.distance < hit.distance)) continue;
        if (Contains(shape, origin)) continue;
        candidate.collider = c;
        hit = candidate;
        found = true;
    }
    return found;
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int32_t layerMask,
                      QueryTriggerInteraction triggers) {
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::queriesHitTriggers() {
    return P().queriesHitTriggers;
}

void Physics::SetQueriesHitTriggers(bool value) {
    P().queriesHitTriggers = value;
}

void Physics::IgnoreLayerCollision(int32_t layer1, int32_t layer2, bool ignore) {
    if (!ValidLayer(layer1) || !ValidLayer(layer2)) {
        Debug::LogError("Layer numbers must be between 0 and 31.");
        return;
    }
    auto& m = P().ignored;
    const uint32_t b1 = 1u << layer1, b2 = 1u << layer2;
    if (ignore) {
        m[layer1] |= b2;
        m[layer2] |= b1;
    } else {
        m[layer1] &= ~b2;
        m[layer2] &= ~b1;
    }
}

bool Physics::GetIgnoreLayerCollision(int32_t layer1, int32_t layer2) {
    if (!ValidLayer(layer1) || !ValidLayer(layer2)) return false;
    return (P().ignored[layer1] & (1u << layer2)) != 0;
}

namespace {

// Orders the candidates along the axis into p.sweep. The keys are small and, with the
// same colliders on the same axis as last step, start in last step's order and are
// put right by insertion, which costs about one compare a key; a step whose shapes
// passed each other more than that allows is sorted whole. Either way the order is
// the same: the keys compare as a total order.
void SortSweep(PhysicsState& p, int axis) {
    p.sweep.clear();
    const auto key = [&](uint32_t index) {
        const Candidate& c = p.candidates[index];
        return SweepKey{c.bounds.min()[axis], c.id, index};
    };
    const bool coherent =
        axis == p.sweepAxis && p.sweepGeneration == p.contactsGeneration && p.sweepBefore.size() == p.candidates.size();
    bool sorted = false;
    if (coherent) {
        for (const uint32_t index : p.sweepBefore)
            p.sweep.push_back(key(index));
        size_t moves = 0;
        const size_t budget = 4 * p.sweep.size() + 16;
        sorted = true;
        for (size_t i = 1; i < p.sweep.size() && sorted; ++i) {
            const SweepKey held = p.sweep[i];
            size_t j = i;
            for (; j > 0 && held < p.sweep[j - 1]; --j)
                p.sweep[j] = p.sweep[j - 1];
            p.sweep[j] = held;
            moves += i - j;
            sorted = moves <= budget;
        }
    }
    if (!sorted) {
        p.sweep.clear();
        for (uint32_t index = 0; index < p.candidates.size(); ++index)
            p.sweep.push_back(key(index));
        std::sort(p.sweep.begin(), p.sweep.end());
    }
    p.sweepBefore.clear();
    for (const SweepKey& k : p.sweep)
        p.sweepBefore.push_back(k.index);
    p.sweepAxis = axis;
    p.sweepGeneration = p.contactsGeneration;
}

} // namespace

void Physics::StepTriggers() {
    PhysicsState& p = P();
    p.candidates.clear();
    Vector3 lowest = Vector3::one() * Mathf::Infinity, highest = -lowest;
    for (Collider* c : detail::ContactColliders()) {
        const ColliderShape& shape = c->shape();
        const Bounds bounds = shape.bounds();
        p.candidates.push_back(Candidate{c, shape, bounds, c->gameObject()->layer(), c->GetInstanceID()});
        lowest = Vector3::Min(lowest, bounds.min());
        highest = Vector3::Max(highest, bounds.min());
    }
    // Sweep along the axis the shapes spread most on: only shapes whose ranges on it
    // overlap are compared. The pairs are sorted afterwards, so the axis changes no result.
    const Vector3 spread = highest - lowest;
    const int axis = spread.x >= spread.y && spread.x >= spread.z ? 0 : (spread.y >= spread.z ? 1 : 2);
    SortSweep(p, axis);
    p.now.clear();
    for (size_t i = 0; i < p.sweep.size(); ++i) {
        const Candidate& a = p.candidates[p.sweep[i].index];
        const float end = a.bounds.max()[axis];
        for (size_t j = i + 1; j < p.sweep.size() && p.sweep[j].min <= end; ++j) {
            const Candidate& b = p.candidates[p.sweep[j].index];
            if (!a.collider->isTrigger() && !b.collider->isTrigger()) continue;
            if (ValidLayer(a.layer) && ValidLayer(b.layer) && GetIgnoreLayerCollision(a.layer, b.layer)) continue;
            if (!a.bounds.Intersects(b.bounds) || SameBody(*a.collider, *b.collider)) continue;
            if (Overlap(a.shape, b.shape)) p.now.push_back(MakePair(a.collider, b.collider));
        }
    }
    std::sort(p.now.begin(), p.now.end());
    p.exits.clear();
    p.enters.clear();
    // Both lists are sorted: one merge finds the pairs that ended and began.
    size_t i = 0, j = 0;
    while (i < p.pairs.size() || j < p.now.size()) {
        if (j == p.now.size() || (i < p.pairs.size() && p.pairs[i] < p.now[j])) {
            p.exits.emplace_back(p.pairs[i].first, p.pairs[i].second);
            ++i;
        } else if (i == p.pairs.size() || p.now[j] < p.pairs[i]) {
            p.enters.emplace_back(p.now[j].first, p.now[j].second);
            ++j;
        } else {
            ++i;
            ++j;
        }
    }
    std::swap(p.pairs, p.now);
    for (size_t k = 0; k < p.exits.size(); ++k) {
        auto& [a, b] = p.exits[k];
        if (a && b) Notify(*a, *b, false);
        if (a && b) Notify(*b, *a, false);
    }
    for (size_t k = 0; k < p.enters.size(); ++k) {
        auto& [a, b] = p.enters[k];
        if (a && b) Notify(*a, *b, true);
        if (a && b) Notify(*b, *a, true);
    }
    p.exits.clear();
    p.enters.clear();
    p.targets.clear();
}

size_t Physics::ActivePairCount() {
    return P().pairs.size();
}

void Physics::ResetForTests() {
    PhysicsState& p = P();
    p.pairs.clear();
    p.ignored.fill(0);
    p.queriesHitTriggers = true;
}

namespace detail {

void RegisterCollider(Collider* collider) {
    P().colliders.push_back(collider);
    P().contactsChanged = true;
}

void UnregisterCollider(Collider* collider) {
    PhysicsState& p = P();
    std::erase(p.colliders, collider);
    p.contactsChanged = true;
    std::erase_if(p.pairs, [collider](const Pair& pair) { return pair.first == collider || pair.second == collider; });
}

const std::vector<Collider*>& Colliders() {
    return P().colliders;
}

const std::vector<Collider*>& ContactColliders() {
    PhysicsState& p = P();
    if (p.contactsChanged) {
        p.contactColliders.clear();
        for (Collider* c : p.colliders)
            if (c->IsLive() && c->detectsContacts()) p.contactColliders.push_back(c);
        p.contactsChanged = false;
        ++p.contactsGeneration;
    }
    return p.contactColliders;
}

void ContactCollidersChanged() {
    P().contactsChanged = true;
}

} // namespace detail

} // namespace engine
