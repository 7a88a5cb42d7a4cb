/*
 * Turns overlaps between collider boxes into enter and exit calls. Colliders add themselves to one
 * shared state when constructed and leave it when destroyed. StepTriggers works out the pairs that
 * overlap now, compares them with the pairs kept from the step before, stores the new set and then
 * notifies, exits before enters.
 */
#include "engine/Collider.h"

#include "engine/Behaviour.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

namespace engine {

namespace {

struct Candidate {
    Collider* collider;
    Bounds bounds;
};

struct PhysicsState {
    std::vector<Collider*> colliders; // every collider alive, in creation order
    // Pairs that overlapped at the last step, in the order that Key gives.
    std::set<std::pair<Collider*, Collider*>> pairs;
    std::vector<Candidate> candidates;
    std::vector<std::pair<Collider*, Collider*>> scratch;
};

PhysicsState& P() {
    static PhysicsState state;
    return state;
}

// Orders the two by address, so (a, b) and (b, a) are one entry in the set.
std::pair<Collider*, Collider*> Key(Collider* a, Collider* b) {
    return a < b ? std::make_pair(a, b) : std::make_pair(b, a);
}

// Both sides hear about the other; behaviours are collected first because a
// handler may add or remove components.
void Notify(Collider& self, Collider& other, bool enter) {
    GameObject* go = self.gameObject();
    if (!go) return;
    std::vector<Ref<Behaviour>> targets;
    for (const auto& c : go->components())
        if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b->isActiveAndEnabled()) targets.emplace_back(b);
    Ref<Collider> otherRef(&other);
    for (const Ref<Behaviour>& target : targets) {
        Behaviour* b = target.get();
        // An earlier handler may have disabled or destroyed this behaviour or the other collider,
        // so both are tested again before each call.
        if (!b || !b->isActiveAndEnabled() || !otherRef) continue;
        try {
            if (enter)
                b->OnTriggerEnter(other);
            else
                b->OnTriggerExit(other);
        } catch (const std::exception& e) {
            // An exception ends one handler's call; the remaining behaviours are still told.
            Debug::LogException(e, b);
        }
    }
}

} // namespace

Collider::Collider() {
    P().colliders.push_back(this);
}

Collider::Collider(const Collider& other)
    : Component(other), m_enabled(other.m_enabled), m_isTrigger(other.m_isTrigger) {
    // A copy is a new object and must register itself, or StepTriggers would not see it.
    P().colliders.push_back(this);
}

Collider::~Collider() {
    PhysicsState& p = P();
    std::erase(p.colliders, this);
    // The pairs hold raw pointers, and the next step would otherwise use this one after its
    // collider is gone.
    std::erase_if(p.pairs, [this](const auto& pair) { return pair.first == this || pair.second == this; });
}

bool Collider::IsLive() const {
    return m_enabled && gameObject() && gameObject()->activeInHierarchy();
}

Bounds BoxCollider::bounds() const {
    const Transform* t = transform();
    if (!t) return Bounds(center, size);
    Matrix4x4 m = t->localToWorldMatrix();
    Vector3 half = size * 0.5f;
    // Starts as a point at the transformed centre. Starting at the world origin would stretch the
    // box to take that in.
    Bounds world(m.MultiplyPoint3x4(center), Vector3::zero());
    // Bits 0, 1 and 2 of i choose the sign of x, y and z: i = 5 is binary 101 and gives +x, -y,
    // +z. All eight corners are needed because a rotation can make any of them the outermost.
    for (int i = 0; i < 8; ++i) {
        Vector3 corner{center.x + ((i & 1) ? half.x : -half.x), center.y + ((i & 2) ? half.y : -half.y),
                       center.z + ((i & 4) ? half.z : -half.z)};
        world.Encapsulate(m.MultiplyPoint3x4(corner));
    }
    return world;
}

void Physics::StepTriggers() {
    PhysicsState& p = P();
    p.candidates.clear();
    for (Collider* c : p.colliders)
        if (c->IsLive()) p.candidates.push_back(Candidate{c, c->bounds()});
    // Sweep along x: only boxes whose x ranges overlap are compared.
    std::sort(p.candidates.begin(), p.candidates.end(),
              [](const Candidate& a, const Candidate& b) { return a.bounds.min().x < b.bounds.min().x; });
    std::set<std::pair<Collider*, Collider*>> now;
    for (size_t i = 0; i < p.candidates.size(); ++i) {
        const Candidate& a = p.candidates[i];
        // Candidates are sorted by their left edge, so the first one that starts beyond a's right
        // edge ends the search. With a spanning 0 to 2 and the next ones starting at 1, 3 and 4,
        // only the one at 1 is compared.
        for (size_t j = i + 1; j < p.candidates.size() && p.candidates[j].bounds.min().x <= a.bounds.max().x; ++j) {
            const Candidate& b = p.candidates[j];
            if (!a.collider->isTrigger() && !b.collider->isTrigger()) continue;
            if (a.collider->gameObject() == b.collider->gameObject()) continue;
            if (a.bounds.Intersects(b.bounds)) now.insert(Key(a.collider, b.collider));
        }
    }
    p.scratch.clear();
    for (const auto& pair : p.pairs)
        if (!now.count(pair)) p.scratch.push_back(pair);
    std::vector<std::pair<Collider*, Collider*>> entered;
    for (const auto& pair : now)
        if (!p.pairs.count(pair)) entered.push_back(pair);
    // Stored before any handler runs, so a collider destroyed inside a handler removes its pairs
    // from the new set.
    p.pairs = std::move(now);
    // The raw pointers become Refs before the first handler is called, since a handler may destroy
    // colliders that come later in these lists.
    std::vector<std::pair<Ref<Collider>, Ref<Collider>>> exits, enters;
    for (auto& [a, b] : p.scratch)
        exits.emplace_back(a, b);
    for (auto& [a, b] : entered)
        enters.emplace_back(a, b);
    for (auto& [a, b] : exits) {
        if (a && b) Notify(*a, *b, false);
        // Tested again because the first notification may have destroyed either side.
        if (a && b) Notify(*b, *a, false);
    }
    for (auto& [a, b] : enters) {
        if (a && b) Notify(*a, *b, true);
        if (a && b) Notify(*b, *a, true);
    }
}

size_t Physics::ActivePairCount() {
    return P().pairs.size();
}

void Physics::ResetForTests() {
    // Forgets the pairs without sending exits; the colliders stay registered, so those still
    // overlapping enter again at the next step.
    P().pairs.clear();
}

} // namespace engine
