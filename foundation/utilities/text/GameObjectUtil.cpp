/*
 * Implements the scene-object helpers as stateless functions over the engine's hierarchy. The
 * overloads for components and transforms reduce their argument to one shared path, so cloning,
 * detaching and depth ordering each have a single implementation. The component search runs in two
 * stages: a walk by the engine gathers candidates, then OrderByDepth measures their distance from
 * the root, filters them and sorts them. Cloning accepts null, while the reset, detach and sort
 * functions need a real object.
 */
#include "foundation/utilities/text/GameObjectUtil.h"

#include "foundation/utilities/text/Utils.h"

#include <cmath>
#include <stdexcept>

namespace VARNOK::Common::Utilities {

// A null component is passed on as a null transform, which leaves the name for it to
// Utils::GetLongName.
std::string GameObjectUtil::GetLongName(const engine::Component* component) {
    return ::Utils::GetLongName(component ? component->transform() : nullptr);
}

std::string GameObjectUtil::GetLongName(const engine::GameObject* gameObject) {
    return ::Utils::GetLongName(gameObject ? gameObject->transform() : nullptr);
}

// The null test for cloning sits here; the other overloads lean on it and pass a null clone
// through.
engine::GameObject* GameObjectUtil::Instantiate(const engine::GameObject* gameObject) {
    return gameObject ? engine::Instantiate(gameObject) : nullptr;
}

engine::GameObject* GameObjectUtil::Instantiate(const engine::Transform* transform) {
    return transform ? Instantiate(transform->gameObject()) : nullptr;
}

engine::Transform* GameObjectUtil::InstantiateTransform(const engine::GameObject* gameObject) {
    engine::GameObject* clone = Instantiate(gameObject);
    return clone ? clone->transform() : nullptr;
}

engine::Transform* GameObjectUtil::InstantiateTransform(const engine::Transform* transform) {
    engine::GameObject* clone = Instantiate(transform);
    return clone ? clone->transform() : nullptr;
}

// Puts the transform exactly on its parent's frame: no offset, no turn, unit scale. World values
// still depend on the parent.
void GameObjectUtil::ResetLocal(engine::Transform* transform) {
    ResetLocalPosition(transform);
    ResetLocalRotation(transform);
    ResetLocalScale(transform);
}

void GameObjectUtil::ResetLocalPosition(engine::Transform* transform) {
    transform->SetLocalPosition(engine::Vector3::zero());
}

void GameObjectUtil::ResetLocalRotation(engine::Transform* transform) {
    transform->SetLocalRotation(engine::Quaternion::identity());
}

void GameObjectUtil::ResetLocalScale(engine::Transform* transform) {
    transform->SetLocalScale(engine::Vector3::one());
}

void GameObjectUtil::UnparentAndDestroy(engine::Transform* transform) {
    UnparentAndDestroy(transform->gameObject());
}

// Detaching comes first because the destruction is deferred; until it happens the former parent no
// longer counts this object among its children.
void GameObjectUtil::UnparentAndDestroy(engine::GameObject* gameObject) {
    gameObject->transform()->SetParent(nullptr);
    engine::Destroy(gameObject);
}

bool GameObjectUtil::IsDestroyed(const engine::Object* object) {
    return object != nullptr && object->IsDestroyRequested();
}

int32_t GameObjectUtil::ComparePositionZ(const engine::Vector3& a, const engine::Vector3& b) {
    if (a.z < b.z) return -1;
    if (a.z > b.z) return 1;
    return 0;
}

// Recurses once per level of the hierarchy, with the same comparison throughout; a negative result
// places the first argument earlier.
void GameObjectUtil::SortTransformChildren(
    engine::Transform* parent, const std::function<int32_t(engine::Transform*, engine::Transform*)>& comparison) {
    // A copy is needed because SetSiblingIndex reorders the very list that GetChild reads.
    std::vector<engine::Transform*> children;
    for (int32_t i = 0; i < parent->childCount(); ++i)
        children.push_back(parent->GetChild(i));
    // Stable: a comparison that is no strict order (NaN) must not break the sort.
    std::stable_sort(children.begin(), children.end(),
                     [&](engine::Transform* a, engine::Transform* b) { return comparison(a, b) < 0; });
    // Filling slots from the front keeps the earlier ones final: after step i, children 0 to i are
    // in place. Both limits are tested since childCount is read afresh on each pass.
    for (int32_t i = 0; i < parent->childCount() && i < static_cast<int32_t>(children.size()); ++i) {
        children[static_cast<size_t>(i)]->SetSiblingIndex(i);
        SortTransformChildren(children[static_cast<size_t>(i)], comparison);
    }
}

std::vector<engine::Component*>
GameObjectUtil::GetComponentsInChildrenBFS(const engine::GameObject* root,
                                           const VARNOK::Components::Utilities::TypeInfo& type, bool includeInactive,
                                           bool includeSelf, int32_t searchDepth) {
    std::vector<engine::Component*> all;
    root->GetComponentsInChildren<engine::Component>(all, includeInactive);
    // typeid on the dereferenced pointer gives the dynamic type of the component, not
    // engine::Component. The erase keeps the survivors in walk order, which OrderByDepth uses to
    // settle ties.
    std::erase_if(all, [&](engine::Component* c) {
        return !VARNOK::Components::Utilities::ReflectionWrapper::IsInstanceOfType(type, typeid(*c));
    });
    std::vector<engine::Component*> ordered;
    OrderByDepth(root, all, includeSelf, searchDepth, ordered);
    return ordered;
}

void GameObjectUtil::OrderByDepth(const engine::GameObject* root, const std::vector<engine::Component*>& walk,
                                  bool includeSelf, int32_t searchDepth, std::vector<engine::Component*>& ordered) {
    // Kept per thread so that its capacity is reused; it must be cleared before use because it
    // still holds the previous call's entries.
    thread_local std::vector<HierarchyDepthContainer> entries;
    entries.clear();
    const engine::Transform* rootTransform = root->transform();
    for (engine::Component* component : walk) {
        int32_t depth = 0;
        // Components on the root answer to includeSelf alone and skip the depth limit.
        if (component->gameObject() == root) {
            if (!includeSelf) continue;
        } else {
            // Counts the steps up to the root: a direct child gets 1, a grandchild 2. With a
            // searchDepth of 1 the child stays and the grandchild is dropped.
            for (const engine::Transform* t = component->transform(); t && t != rootTransform; t = t->parent())
                ++depth;
            if (depth > searchDepth) continue;
        }
        // Index is the place among the kept entries, so it rises in walk order even when some
        // components were skipped.
        entries.push_back({component, depth, static_cast<int32_t>(entries.size())});
    }
    // std::sort is not stable, so Index decides between equal depths. Entries with depths 1, 2, 1
    // come out as the first, the third, then the second.
    std::sort(entries.begin(), entries.end(), [](const HierarchyDepthContainer& a, const HierarchyDepthContainer& b) {
        return a.HierarchyCount != b.HierarchyCount ? a.HierarchyCount < b.HierarchyCount : a.Index < b.Index;
    });
    ordered.clear();
    for (const HierarchyDepthContainer& entry : entries)
        ordered.push_back(entry.Component);
}

GameObjectPositionWrapper::GameObjectPositionWrapper(engine::GameObject* gameObject, bool parentIsSelector)
    : GameObject(gameObject), ParentIsSelector(parentIsSelector) {
    // Must precede the transform() call below, which would dereference null.
    if (!gameObject) throw std::invalid_argument("GameObjectPositionWrapper needs a scene object");
    Position = gameObject->transform()->position();
}

// A null component becomes a null object, so the delegated constructor throws for both cases.
GameObjectPositionWrapper::GameObjectPositionWrapper(const engine::Component* component, bool parentIsSelector)
    : GameObjectPositionWrapper(component ? component->gameObject() : nullptr, parentIsSelector) {}

} // namespace VARNOK::Common::Utilities
