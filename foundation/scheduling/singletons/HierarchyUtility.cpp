/*
 * Keeps the fixed scene folders in place and offers helpers for parenting, measuring and lining up
 * objects. A folder request looks its row up in a constant table, finds or makes the object, then
 * does the same for its parent, so one call repairs the whole chain up to the top. Nothing is
 * cached between calls: parent, sibling order and most notes are applied again on each request.
 * The reparenting overloads that take a folder type build on that request, and the prefab row
 * builds on the bounds helpers.
 */
#include "foundation/scheduling/singletons/HierarchyUtility.h"

#include "engine/physics/Collider.h"
#include "engine/rendering/Renderer.h"
#include "foundation/logging/SDebug.h"
#include "foundation/scheduling/singletons/CommentComponent.h"

#include <string>

namespace VARNOK::Common::Utilities {

namespace {

using VARNOK::Common::Components::Debugging::CommentComponent;

enum class Place { First, Second, Unchanged };

// One table row. A parent of Null leaves the folder at the top level and ends the climb through
// the parents.
struct Folder {
    const char* path;
    HierarchyPathType parent;
    Place place;
    const char* comment;
};

// The rows must stay in the order of the enum values, because the value minus one is the index:
// Manual is 4 and reads row 3, "_Root/Manual". A new folder needs its enum value, its row and the
// upper limit below changed together.
const Folder* FolderOf(HierarchyPathType type) {
    static const Folder kFolders[] = {
        {"_Root", HierarchyPathType::Null, Place::First,
         "The '_Root' GameObject is created on-demand by HierarchyUtility."},
        {"_Root/Dynamic", HierarchyPathType::Root, Place::First,
         "The 'Dynamic' GameObject is created on-demand by HierarchyUtility. It holds managers and other dynamic "
         "instances.\n Please do not remove it."},
        {"_Root/Dynamic/Managers", HierarchyPathType::Dynamic, Place::Unchanged,
         "The 'Managers' GameObject is created on-demand by HierarchyUtility. It holds managers and other dynamic "
         "instances.\n Please do not remove it."},
        {"_Root/Manual", HierarchyPathType::Root, Place::Second,
         "The 'Manual' GameObject is created on-demand by HierarchyUtility. Manually drag in children as you like. "
         "Please do not remove it."},
        {"_Root/Manual/Managers", HierarchyPathType::Manual, Place::Unchanged,
         "The 'Managers' GameObject is created on-demand by HierarchyUtility. Manually drag in children as you like. "
         "Please do not remove it."},
    };
    const auto index = static_cast<int32_t>(type);
    // Null (0) and numbers cast from outside the enum give no row instead of reading past the
    // table.
    if (index < 1 || index > 5) return nullptr;
    return &kFolders[index - 1];
}

// Overwrites whatever text the note held and locks it, so wording changed by hand lasts only until
// the next call for that object.
void PutComment(engine::GameObject* go, const char* text) {
    auto* comment = HierarchyUtility::_GetComponentOrAddComponent<CommentComponent>(go);
    comment->Comment = text;
    comment->SetIsCommentEditableInInspector(false);
}

} // namespace

bool HierarchyUtility::_HasGameObjectByHierarchyPathString(std::string_view path) {
    return engine::GameObject::Find(path) != nullptr;
}

// A new object has no parent yet, so "_Root/Dynamic" first yields a top-level object called
// "Dynamic"; until the caller parents it, it isn't at the path that was asked for.
engine::GameObject* HierarchyUtility::_GetGameObjectByHierarchyPathString(std::string_view path) {
    if (engine::GameObject* found = engine::GameObject::Find(path)) return found;
    const size_t slash = path.rfind('/');
    return engine::GameObject::Create(std::string(slash == std::string_view::npos ? path : path.substr(slash + 1)));
}

engine::GameObject* HierarchyUtility::GetGameObjectByHierarchyPathType(HierarchyPathType hierarchyPathType) {
    const Folder* folder = FolderOf(hierarchyPathType);
    if (!folder) return nullptr;
    // Must be read before the next line, which makes the missing object and would hide that it is
    // new.
    const bool existed = _HasGameObjectByHierarchyPathString(folder->path);
    engine::GameObject* go = _GetGameObjectByHierarchyPathString(folder->path);
    // Recursion brings the ancestors into being first: DynamicManagers asks for Dynamic, which
    // asks for Root, which stops here. An existing folder is attached again too.
    if (folder->parent != HierarchyPathType::Null) {
        engine::GameObject* parent = GetGameObjectByHierarchyPathType(folder->parent);
        go->transform()->SetParent(parent->transform());
    }
    // Runs after parenting, since a sibling index counts within the current parent. Dynamic goes
    // to the front of "_Root" and Manual to index 1 behind it.
    switch (folder->place) {
    case Place::First:
        go->transform()->SetAsFirstSibling();
        break;
    case Place::Second:
        go->transform()->SetSiblingIndex(1);
        break;
    case Place::Unchanged:
        break;
    }
    // The root's note is written only when the root has just been made; the other folders get
    // theirs rewritten on each request.
    if (hierarchyPathType != HierarchyPathType::Root || !existed) PutComment(go, folder->comment);
    return go;
}

void HierarchyUtility::ReparentByHierarchyPathType(engine::Transform* childTransform,
                                                   HierarchyPathType hierarchyPathType, bool worldPositionStays) {
    engine::GameObject* folder = GetGameObjectByHierarchyPathType(hierarchyPathType);
    childTransform->SetParent(folder ? folder->transform() : nullptr, worldPositionStays);
}

void HierarchyUtility::ReparentByHierarchyPathType(engine::Transform* childTransform,
                                                   HierarchyPathType hierarchyPathType,
                                                   const engine::Vector3& newWorldPosition) {
    // The position kept by the reparenting doesn't matter, as the world position is set right
    // after. Setting it first would let the move to the new parent shift it.
    ReparentByHierarchyPathType(childTransform, hierarchyPathType, false);
    childTransform->SetPosition(newWorldPosition);
}

void HierarchyUtility::Reparent(engine::Transform* childTransform, engine::Transform* parentTransform,
                                bool worldPositionStays) {
    childTransform->SetParent(parentTransform, worldPositionStays);
}

void HierarchyUtility::Reparent(engine::Transform* childTransform, engine::Transform* parentTransform,
                                const engine::Vector3& newLocalPosition) {
    // Parent first: the local position is measured from the new parent.
    childTransform->SetParent(parentTransform, true);
    childTransform->SetLocalPosition(newLocalPosition);
}

// A collider wins even when its box is empty; the renderer is then not consulted.
engine::Bounds HierarchyUtility::GetBounds(const engine::GameObject* go) {
    if (const auto* collider = go->GetComponent<engine::Collider>()) return collider->bounds();
    if (const auto* renderer = go->GetComponent<engine::Renderer>()) return renderer->bounds();
    return engine::Bounds();
}

// Zero size counts as no bounds, so an object with an empty collider reports false even if it has
// a visible renderer.
bool HierarchyUtility::HasBounds(const engine::GameObject* go) {
    return GetBounds(go).extents().magnitude() != 0.0f;
}

std::vector<engine::GameObject*>
HierarchyUtility::InstantiatePrefabList(const std::vector<engine::GameObject*>& prefabGOs,
                                        engine::Transform* parentTransform,
                                        const engine::Vector3& paddingBetweenVector3) {
    std::vector<engine::GameObject*> made;
    engine::GameObject* previous = nullptr;
    for (engine::GameObject* prefab : prefabGOs) {
        engine::GameObject* go = engine::Instantiate(prefab);
        // A failed copy leaves no gap: the next object is placed behind the last one that was
        // made.
        if (!go) continue;
        // The first object gets no further placement, so where it lands under the parent decides
        // where the row starts.
        go->transform()->SetParent(parentTransform, false);
        if (previous) {
            // Extents are half sizes, hence the doubling. With the previous object at z 10,
            // extents z 1.5 and padding z 1, the next one lands at 10 + 3 + 1 = 14, in world
            // space. Without bounds only the padding separates the two.
            float depth = 0.0f;
            if (HasBounds(previous))
                depth = GetBounds(previous).extents().z * 2.0f;
            else
                SDebug::LogError("InstantiatePrefabList Can't find bounds. Fix.");
            go->transform()->SetPosition(previous->transform()->position() + engine::Vector3{0, 0, depth} +
                                         paddingBetweenVector3);
        }
        made.push_back(go);
        previous = go;
    }
    return made;
}

} // namespace VARNOK::Common::Utilities
