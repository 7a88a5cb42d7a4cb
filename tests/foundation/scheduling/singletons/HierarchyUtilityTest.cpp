/*
 * Checks, against a live scene, how folder objects are found or made from a path type, how
 * transforms are moved under them, how templates are laid in a row and where bounds come from. The
 * helpers are static calls, so what one call leaves in the scene is what the next call in the same
 * test finds. Counting transforms before and after a call shows whether it made objects, and the
 * captured log shows whether a piece could be measured.
 */
#include "foundation/scheduling/singletons/HierarchyUtility.h"

#include "engine/loop/Debug.h"
#include "engine/physics/Collider.h"
#include "engine/rendering/Renderer.h"
#include "engine/scene/Scene.h"
#include "foundation/scheduling/singletons/CommentComponent.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

using namespace VARNOK::Common::Utilities;
using engine::GameObject;
using engine::Vector3;
using VARNOK::Common::Components::Debugging::CommentComponent;

namespace {

class HierarchyUtilityTest : public EngineTest {
protected:
    // Counts transforms rather than components, so the comment a folder carries does not raise the
    // number.
    static int32_t ObjectCount() {
        return static_cast<int32_t>(engine::FindObjectsOfType<engine::Transform>(true).size());
    }
    engine::ScopedLogCapture log;
};

TEST_F(HierarchyUtilityTest, FoldersAreMadeOnDemandWithTheirParentsPlacesAndComments) {
    struct Case {
        HierarchyPathType type;
        const char* path;
        const char* name;
        const char* parent;
        int32_t siblingIndex; // -1: not checked
        const char* commentStart;
    };
    // The order of the rows matters, because they share one scene. Both Managers rows come before
    // the rows of their parents, so Manual and Dynamic are first made as steps on the way to a
    // child. Dynamic is first requested after Manual, yet must stand at index 0 with Manual at 1,
    // so the place cannot simply follow the order of the requests.
    const Case cases[] = {
        {HierarchyPathType::Root, "_Root", "_Root", nullptr, -1, "The '_Root' GameObject is created on-demand"},
        {HierarchyPathType::ManualManagers, "_Root/Manual/Managers", "Managers", "Manual", -1,
         "The 'Managers' GameObject is created on-demand by HierarchyUtility. Manually drag"},
        {HierarchyPathType::DynamicManagers, "_Root/Dynamic/Managers", "Managers", "Dynamic", -1,
         "The 'Managers' GameObject is created on-demand by HierarchyUtility. It holds managers and other dynamic "
         "instances.\n Please do not remove it."},
        {HierarchyPathType::Dynamic, "_Root/Dynamic", "Dynamic", "_Root", 0, "The 'Dynamic' GameObject"},
        {HierarchyPathType::Manual, "_Root/Manual", "Manual", "_Root", 1, "The 'Manual' GameObject"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        GameObject* folder = HierarchyUtility::GetGameObjectByHierarchyPathType(c.type);
        ASSERT_NE(folder, nullptr);
        EXPECT_EQ(folder, GameObject::Find(c.path));
        EXPECT_EQ(folder->name(), c.name);
        if (c.parent) {
            ASSERT_NE(folder->transform()->parent(), nullptr);
            EXPECT_EQ(folder->transform()->parent()->gameObject()->name(), c.parent);
        } else {
            EXPECT_EQ(folder->transform()->parent(), nullptr);
        }
        if (c.siblingIndex >= 0) {
            EXPECT_EQ(folder->transform()->GetSiblingIndex(), c.siblingIndex);
        }
        auto* comment = folder->GetComponent<CommentComponent>();
        ASSERT_NE(comment, nullptr);
        // Only the start is compared, so the rest of a folder's text may change without breaking
        // the row.
        EXPECT_TRUE(comment->Comment.starts_with(c.commentStart)) << comment->Comment;
        EXPECT_FALSE(comment->IsCommentEditableInInspector());
        // A second request finds the same folder and makes nothing new.
        const int32_t count = ObjectCount();
        EXPECT_EQ(HierarchyUtility::GetGameObjectByHierarchyPathType(c.type), folder);
        EXPECT_EQ(ObjectCount(), count);
        EXPECT_EQ(folder->GetComponents<CommentComponent>().size(), 1u);
    }
    // One _Root, Manual and Dynamic below it, and a Managers object below each of those two make
    // 5. A parent made twice on the way to a child would raise the number.
    EXPECT_EQ(ObjectCount(), 5);
}

// One request for the deepest folder has to create every missing parent as well, each in its place
// and, for the root, with its comment.
TEST_F(HierarchyUtilityTest, ManagersInAnEmptySceneBuildTheWholeChain) {
    GameObject* managers = HierarchyUtility::GetGameObjectByHierarchyPathType(HierarchyPathType::DynamicManagers);
    engine::Transform* dynamic = managers->transform()->parent();
    ASSERT_NE(dynamic, nullptr);
    EXPECT_EQ(dynamic->gameObject()->name(), "Dynamic");
    EXPECT_EQ(dynamic->GetSiblingIndex(), 0);
    engine::Transform* root = dynamic->parent();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->gameObject()->name(), "_Root");
    EXPECT_EQ(root->parent(), nullptr);
    EXPECT_NE(root->gameObject()->GetComponent<CommentComponent>(), nullptr);
    // A single scene root shows that no link of the chain was left lying beside _Root.
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->rootCount(), 1);
}

// The comment belongs to creation: an object that already has the right name is adopted as it is,
// and nothing is attached to it.
TEST_F(HierarchyUtilityTest, AnExistingRootKeepsItsOwnComment) {
    GameObject* root = GameObject::Create("_Root");
    EXPECT_EQ(HierarchyUtility::GetGameObjectByHierarchyPathType(HierarchyPathType::Root), root);
    EXPECT_EQ(root->GetComponent<CommentComponent>(), nullptr);
    EXPECT_TRUE(HierarchyUtility::_HasGameObjectByHierarchyPathString("_Root"));
    // The query only looks. Neither it nor the earlier request for the root makes the folder
    // below.
    EXPECT_FALSE(HierarchyUtility::_HasGameObjectByHierarchyPathString("_Root/Dynamic"));
}

// Null and values outside the known types, here 6 and -1, give a null folder without creating
// anything. Reparenting passes that null on as the new parent, which puts the child at the scene
// root.
TEST_F(HierarchyUtilityTest, NullAndUnknownTypesGiveNoFolderAndReparentToTheSceneRoot) {
    EXPECT_EQ(HierarchyUtility::GetGameObjectByHierarchyPathType(HierarchyPathType::Null), nullptr);
    EXPECT_EQ(HierarchyUtility::GetGameObjectByHierarchyPathType(static_cast<HierarchyPathType>(6)), nullptr);
    EXPECT_EQ(HierarchyUtility::GetGameObjectByHierarchyPathType(static_cast<HierarchyPathType>(-1)), nullptr);
    EXPECT_EQ(ObjectCount(), 0);

    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child");
    // The child needs a parent first, or the null parent expected at the end would hold even if
    // the call did nothing.
    child->transform()->SetParent(parent->transform());
    HierarchyUtility::ReparentByHierarchyPathType(child->transform(), HierarchyPathType::Null, true);
    EXPECT_EQ(child->transform()->parent(), nullptr);
}

TEST_F(HierarchyUtilityTest, ReparentingKeepsWorldOrLocalValuesOrPlacesTheChild) {
    GameObject* child = GameObject::Create("child");
    child->transform()->SetPosition({1, 2, 3});
    // The folder chain does not exist yet, so this call has to make it before it can attach the
    // child. The given vector replaces the old position {1, 2, 3}.
    HierarchyUtility::ReparentByHierarchyPathType(child->transform(), HierarchyPathType::DynamicManagers,
                                                  Vector3{5, 0, 0});
    GameObject* managers = GameObject::Find("_Root/Dynamic/Managers");
    EXPECT_EQ(child->transform()->parent(), managers->transform());
    EXPECT_EQ(child->transform()->position(), (Vector3{5, 0, 0}));

    GameObject* parent = GameObject::Create("parent");
    parent->transform()->SetPosition({10, 0, 0});
    GameObject* other = GameObject::Create("other");
    other->transform()->SetPosition({1, 1, 1});
    // With false the local values stay and the world place moves: local {1, 1, 1} under a parent
    // at x = 10 is {11, 1, 1} in the world.
    HierarchyUtility::Reparent(other->transform(), parent->transform(), false);
    EXPECT_EQ(other->transform()->localPosition(), (Vector3{1, 1, 1}));
    // With true the world place stays, so leaving the parent keeps the {11, 1, 1} reached in the
    // step before.
    HierarchyUtility::Reparent(other->transform(), nullptr, true);
    EXPECT_EQ(other->transform()->position(), (Vector3{11, 1, 1}));
    // A vector is read relative to the new parent: {10, 0, 0} plus {0, 2, 0} gives {10, 2, 0}.
    HierarchyUtility::Reparent(other->transform(), parent->transform(), Vector3{0, 2, 0});
    EXPECT_EQ(other->transform()->position(), (Vector3{10, 2, 0}));

    GameObject* first = GameObject::Create("first");
    first->transform()->SetParent(parent->transform());
    // Moving it to the front first makes the next call do real work: of two children, the last has
    // index 1.
    other->transform()->SetAsFirstSibling();
    HierarchyUtility::SetAsLastSibling(other->transform());
    EXPECT_EQ(other->transform()->GetSiblingIndex(), 1);
}

// Each piece starts where the one before it ends, plus the padding. With a depth of 10, a padding
// of 1 and the row at z = 100, the pieces stand at 100, 111 and 122.
TEST_F(HierarchyUtilityTest, TemplatesAreLaidInARowByTheirDepthAndThePadding) {
    std::vector<GameObject*> templates;
    for (int i = 0; i < 3; ++i) {
        GameObject* t = GameObject::CreateAsset("piece");
        t->AddComponent<engine::BoxCollider>()->size = {2, 2, 10};
        templates.push_back(t);
    }
    GameObject* row = GameObject::Create("row");
    row->transform()->SetPosition({0, 0, 100});
    auto made = HierarchyUtility::InstantiatePrefabList(templates, row->transform(), {0, 0, 1});
    ASSERT_EQ(made.size(), 3u);
    EXPECT_EQ(made[0]->transform()->parent(), row->transform());
    EXPECT_EQ(made[0]->transform()->position(), (Vector3{0, 0, 100}));
    EXPECT_EQ(made[1]->transform()->position(), (Vector3{0, 0, 111}));
    EXPECT_EQ(made[2]->transform()->position(), (Vector3{0, 0, 122}));
    EXPECT_EQ(log->Count(engine::LogType::Error), 0u);

    // A piece without bounds counts as 0 deep, with an error.
    GameObject* flat = GameObject::CreateAsset("flat");
    // The flat piece adds only the padding, so its neighbour stands at 100 + 0 + 1 = 101. The
    // three pieces already under the row do not push this second call further along.
    auto second = HierarchyUtility::InstantiatePrefabList({flat, templates[0]}, row->transform(), {0, 0, 1});
    EXPECT_EQ(second[1]->transform()->position(), (Vector3{0, 0, 101}));
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "InstantiatePrefabList Can't find bounds. Fix."));
}

// Collider and renderer get different sizes, so the result tells which one was read. Extents are
// half the size: {2, 4, 6} gives {1, 2, 3} and {10, 10, 10} gives {5, 5, 5}. With neither, the
// extents are zero and HasBounds is what tells that apart from a real measurement.
TEST_F(HierarchyUtilityTest, BoundsComeFromTheColliderElseTheRenderer) {
    struct Case {
        const char* name;
        bool collider;
        bool renderer;
        Vector3 extents;
    };
    const Case cases[] = {
        {"nothing", false, false, {0, 0, 0}},
        {"renderer only", false, true, {5, 5, 5}},
        {"collider only", true, false, {1, 2, 3}},
        {"both: the collider wins", true, true, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        GameObject* go = GameObject::Create(c.name);
        if (c.collider) {
            go->AddComponent<engine::BoxCollider>()->size = {2, 4, 6};
        }
        if (c.renderer) {
            go->AddComponent<engine::Renderer>()->SetLocalBounds(engine::Bounds({0, 0, 0}, {10, 10, 10}));
        }
        EXPECT_EQ(HierarchyUtility::GetBounds(go).extents(), c.extents) << c.name;
        EXPECT_EQ(HierarchyUtility::HasBounds(go), c.collider || c.renderer) << c.name;
    }
}

// The second call must return the component the first one added; a count of 1 rules out a silent
// duplicate.
TEST_F(HierarchyUtilityTest, AComponentIsFoundOrAddedOnce) {
    GameObject* go = GameObject::Create("box");
    auto* box = HierarchyUtility::_GetComponentOrAddComponent<engine::BoxCollider>(go);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(HierarchyUtility::_GetComponentOrAddComponent<engine::BoxCollider>(go), box);
    EXPECT_EQ(go->GetComponents<engine::BoxCollider>().size(), 1u);
}

} // namespace
