/*
 * Runs the small shared components inside a test engine, and checks a date type and an exception
 * type that need no frames. Most tests build objects, pass the component its settings through
 * AddComponent and then step frames. Timing is the main concern: work done on awake shows as soon
 * as AddComponent returns, work done on start only after the next Frame(). Where a component
 * should complain, a ScopedLogCapture collects the log for the test to search.
 */
#include "foundation/components/DeselectMeComponent.h"
#include "foundation/components/FlagShaderTexcoordSetter.h"
#include "foundation/components/InstantiatePrefabComponent.h"
#include "foundation/components/ScriptBehaviour.h"
#include "foundation/components/SerializableDate.h"
#include "foundation/components/SetActiveComponent.h"
#include "foundation/components/SubscribableBehaviour.h"
#include "foundation/components/SwitchDefaultException.h"
#include "foundation/scheduling/singletons/CommentComponent.h"

#include "engine/loop/Debug.h"
#include "engine/loop/Time.h"
#include "engine/rendering/MeshFilter.h"
#include "engine/scene/Transform.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace VARNOK::Common;
using namespace VARNOK::Common::Components;
using engine::GameObject;
using engine::Vector3;

namespace {

class CommonComponentsTest : public EngineTest {};

TEST_F(CommonComponentsTest, SubscribableBehaviourRepublishesItsCallbacks) {
    GameObject* go = GameObject::Create("scheduler");
    // Inactive while the handlers are attached. On an active object the enable callback would run
    // inside AddComponent, before anyone could subscribe, and "enable" would be missing from the
    // list.
    go->SetActive(false);
    auto* s = go->AddComponent<SubscribableBehaviour>();
    std::vector<std::string> calls;
    std::vector<engine::Connection> connections;
    connections.push_back(s->OnUpdate.Subscribe([&] { calls.push_back("update"); }));
    connections.push_back(s->OnLateUpdate.Subscribe([&] { calls.push_back("late"); }));
    connections.push_back(s->OnFixedUpdate.Subscribe([&] { calls.push_back("fixed"); }));
    connections.push_back(s->OnOnEnable.Subscribe([&] { calls.push_back("enable"); }));
    connections.push_back(s->OnOnDisable.Subscribe([&] { calls.push_back("disable"); }));
    // The fixed step matches the length of the frame below, so one fixed update falls into it. A
    // step of half that length would put a second "fixed" in the list.
    engine::Time::SetFixedDeltaTime(0.02f);
    go->SetActive(true);
    Frame(0.02);
    s->SetEnabled(false);
    EXPECT_EQ(calls, (std::vector<std::string>{"enable", "fixed", "update", "late", "disable"}));
    // Nothing subscribed: nothing to call.
    auto* bare = GameObject::Create("bare")->AddComponent<SubscribableBehaviour>();
    Frame();
    bare->SetEnabled(false);
}

TEST_F(CommonComponentsTest, SetActiveComponentActsAtItsTiming) {
    // The two results separate the timings. With Start and false the object is still active after
    // adding and inactive after the frame; with Awake and false it is inactive at once.
    struct Case {
        Timing timing;
        bool value;
        bool activeAfterAdding;
        bool activeAfterFirstFrame;
    };
    const Case cases[] = {
        {Timing::Start, false, true, false},
        {Timing::Awake, false, false, false},
        {Timing::Start, true, true, true},
        {Timing::Awake, true, true, true},
    };
    for (const Case& c : cases) {
        GameObject* go = GameObject::Create("toggled");
        go->AddComponent<SetActiveComponent>(c.value, c.timing);
        EXPECT_EQ(go->activeSelf(), c.activeAfterAdding);
        Frame();
        EXPECT_EQ(go->activeSelf(), c.activeAfterFirstFrame);
    }
    // Deactivated when it woke: its first-frame check comes once it is active again.
    GameObject* go = GameObject::Create("later");
    go->AddComponent<SetActiveComponent>(false, Timing::Awake);
    Frame();
    // The object was inactive during the first Frame(), so its start is still to come. The second
    // Frame() runs it, and a component set to Awake must not switch the object off again at that
    // point.
    go->SetActive(true);
    EXPECT_TRUE(go->activeSelf());
    Frame();
    EXPECT_TRUE(go->activeSelf());
    EXPECT_EQ(SetActiveComponent().ToggleActiveTiming(), Timing::Start);
    EXPECT_FALSE(SetActiveComponent().ToggleActiveValue());
}

TEST_F(CommonComponentsTest, InstantiatePrefabComponentPlacesACopyEachTime) {
    GameObject* prefab = GameObject::CreateAsset("Flag");
    GameObject* parent = GameObject::Create("parent");
    // Off the origin, so that local and world positions differ: the copy's local (1, 2, 3) is
    // (101, 2, 3) in the world, and the offset has to be the local one.
    parent->transform()->SetPosition({100, 0, 0});
    GameObject* host = GameObject::Create("host");
    // The final true asks for a copy on awake, which is why an instance exists here without a
    // frame.
    auto* component = host->AddComponent<Templates::InstantiatePrefabComponent>(parent, prefab, Vector3{1, 2, 3}, true);
    GameObject* first = component->PrefabInstance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->transform()->parent(), parent->transform());
    EXPECT_EQ(first->transform()->localPosition(), (Vector3{1, 2, 3}));
    // Each call adds a copy and PrefabInstance() moves on to the newest. The first copy stays in
    // the scene, hence two children.
    GameObject* second = component->InstantiatePrefab();
    EXPECT_NE(second, first);
    EXPECT_EQ(component->PrefabInstance(), second);
    EXPECT_EQ(parent->transform()->childCount(), 2);

    // Without a prefab there is nothing to copy: both the awake step and a direct call give null.
    auto* idle = host->AddComponent<Templates::InstantiatePrefabComponent>(parent, nullptr, Vector3{}, true);
    EXPECT_EQ(idle->PrefabInstance(), nullptr);
    EXPECT_EQ(idle->InstantiatePrefab(), nullptr);

    auto* notOnAwake = host->AddComponent<Templates::InstantiatePrefabComponent>(parent, prefab, Vector3{}, false);
    EXPECT_EQ(notOnAwake->PrefabInstance(), nullptr);

    engine::ScopedLogCapture log;
    // A missing parent is logged as an error but does not stop the copy, which is placed without a
    // parent.
    auto* noParent = host->AddComponent<Templates::InstantiatePrefabComponent>(nullptr, prefab, Vector3{0, 5, 0}, true);
    ASSERT_NE(noParent->PrefabInstance(), nullptr);
    EXPECT_EQ(noParent->PrefabInstance()->transform()->parent(), nullptr);
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "[InstantiatePrefabComponent]"));
}

TEST_F(CommonComponentsTest, ACopiedHostPointsAtItsOwnParent) {
    GameObject* prefab = GameObject::CreateAsset("Flag");
    GameObject* tree = GameObject::CreateAsset("tree");
    GameObject* slot = GameObject::CreateAsset("slot");
    slot->transform()->SetParent(tree->transform());
    // The component sits on an asset, so its awake step does not run here despite the true: slot
    // still has no children at the end. It runs for the copy made below.
    tree->AddComponent<Templates::InstantiatePrefabComponent>(slot, prefab, Vector3{}, true);
    GameObject* copy = engine::Instantiate(tree);
    // slot is the tree's single child, so child 0 of the copy is the copied slot. The component's
    // parent reference must be redirected to it, or the flag would land under the asset's slot.
    engine::Transform* copiedSlot = copy->transform()->GetChild(0);
    EXPECT_EQ(copiedSlot->childCount(), 1) << "the copy's flag sits under the copy's slot";
    EXPECT_EQ(slot->transform()->childCount(), 0);
}

TEST_F(CommonComponentsTest, SerializableDatesAndSwitchDefaults) {
    const auto date = Data::SerializableDate::DefaultDate();
    EXPECT_EQ(date.Day, 1);
    EXPECT_EQ(date.Month, 1);
    EXPECT_EQ(date.Year, 2019);
    const DateTime midnight = date.GetDateTime();
    EXPECT_EQ(midnight, DateTime(2019, 1, 1));
    EXPECT_EQ(midnight.Kind(), DateTimeKind::Unspecified);
    EXPECT_EQ((Data::SerializableDate{29, 2, 2020}).GetDateTime(), DateTime(2020, 2, 29));
    // 2019 is not a leap year, so the same day and month that convert for 2020 are refused here. A
    // value-initialised date is refused too; it is not the same as DefaultDate().
    EXPECT_THROW((Data::SerializableDate{29, 2, 2019}).GetDateTime(), std::out_of_range);
    EXPECT_THROW(Data::SerializableDate{}.GetDateTime(), std::out_of_range);

    try {
        Exceptions::SwitchDefaultException::Throw(Timing::Start);
    } catch (const Exceptions::SwitchDefaultException& e) {
        EXPECT_STREQ(e.what(), "SwitchDefaultException: Add case for 'Start'.");
    }
    EXPECT_STREQ(Exceptions::SwitchDefaultException(42).what(), "SwitchDefaultException: Add case for '42'.");
    // 9 matches no Timing value, so the message falls back to the number, whereas Timing::Start is
    // given by name.
    EXPECT_STREQ(Exceptions::SwitchDefaultException(static_cast<Timing>(9)).what(),
                 "SwitchDefaultException: Add case for '9'.");
}

// The flag's wave reads each vertex's y and z from the second coordinate set of the
// shared mesh, so every flag drawing the mesh waves alike.
TEST_F(CommonComponentsTest, FlagSetterWritesEachVertexsYAndZIntoTheSharedMeshsSecondCoordinates) {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->SetVertices({{1, 2, 3}, {-4, 5, -6}, {7, 0, 0.5f}});
    // The 9s match no vertex value, so a setter that wrote to the first coordinate set by mistake
    // would show.
    mesh->SetUV({{9, 9}, {9, 9}, {9, 9}});
    GameObject* pole = GameObject::Create("pole");
    GameObject* flag = GameObject::Create("flag");
    flag->transform()->SetParent(pole->transform(), false);
    flag->AddComponent<engine::MeshFilter>()->SetSharedMesh(mesh);
    GameObject* other = GameObject::Create("other flag");
    other->AddComponent<engine::MeshFilter>()->SetSharedMesh(mesh);
    flag->AddComponent<FlagShaderTexcoordSetter>();
    EXPECT_TRUE(mesh->uv2().empty()) << "not before the first frame";
    Frame();
    // x is dropped: vertex (1, 2, 3) gives (2, 3), and (-4, 5, -6) gives (5, -6).
    EXPECT_EQ(mesh->uv2(), (std::vector<engine::Vector2>{{2, 3}, {5, -6}, {0, 0.5f}}));
    EXPECT_EQ(mesh->uv(), (std::vector<engine::Vector2>{{9, 9}, {9, 9}, {9, 9}})) << "the first set is kept";
    EXPECT_EQ(other->GetComponent<engine::MeshFilter>()->sharedMesh()->uv2(), mesh->uv2());
    // Another copy of the flag, started later, finds the coordinates in place: they are
    // not made again.
    const engine::Vector2* filled = mesh->uv2().data();
    other->AddComponent<FlagShaderTexcoordSetter>();
    Frame();
    EXPECT_EQ(mesh->uv2().data(), filled);
    EXPECT_EQ(mesh->uv2(), (std::vector<engine::Vector2>{{2, 3}, {5, -6}, {0, 0.5f}}));
    // A mesh whose vertices moved gets them afresh.
    mesh->SetVertices({{0, 1, 2}, {0, 4, 5}, {0, 7, 8}});
    GameObject* third = GameObject::Create("third flag");
    third->AddComponent<engine::MeshFilter>()->SetSharedMesh(mesh);
    third->AddComponent<FlagShaderTexcoordSetter>();
    Frame();
    EXPECT_EQ(mesh->uv2(), (std::vector<engine::Vector2>{{1, 2}, {4, 5}, {7, 8}}));

    struct Case {
        const char* name;
        bool withFilter;
        std::string error;
    };
    // The expected messages hold the object's full path, so the loop hangs each object under pole
    // before adding the setter.
    const Case cases[] = {
        {"bare", false, "FlagShaderTexcoordSetter missing MeshFilter on /pole/bare"},
        {"empty", true, "FlagShaderTexcoordSetter missing a mesh on /pole/empty"},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so the count below starts from zero.
        engine::ScopedLogCapture log;
        GameObject* go = GameObject::Create(c.name);
        go->transform()->SetParent(pole->transform(), false);
        if (c.withFilter) {
            go->AddComponent<engine::MeshFilter>();
        }
        go->AddComponent<FlagShaderTexcoordSetter>();
        Frame();
        EXPECT_TRUE(log->Contains(engine::LogType::Error, c.error)) << c.name;
        // One error and no more: an object without a filter must not also be reported as missing a
        // mesh.
        EXPECT_EQ(log->Count(engine::LogType::Error), 1u) << c.name;
    }
}

TEST_F(CommonComponentsTest, EditorOnlyComponentsKeepTheirSettings) {
    GameObject* go = GameObject::Create("built");
    GameObject* target = GameObject::Create("target");
    auto* deselect =
        go->AddComponent<DeselectMeComponent>(DeselectMeMode::EnabledRedirectToParent, target->transform());
    EXPECT_EQ(deselect->DeselectMeMode(), DeselectMeMode::EnabledRedirectToParent);
    EXPECT_EQ(deselect->RedirectTarget(), target->transform());
    deselect->SetDeselectMeMode(DeselectMeMode::Disabled);
    EXPECT_EQ(deselect->DeselectMeMode(), DeselectMeMode::Disabled);
    // Added without arguments, a second component on the same object starts as Enabled and is not
    // affected by the first one's Disabled.
    EXPECT_EQ(go->AddComponent<DeselectMeComponent>()->DeselectMeMode(), DeselectMeMode::Enabled);

    auto* comment = go->AddComponent<Components::Debugging::CommentComponent>();
    EXPECT_TRUE(comment->Comment.empty());
    EXPECT_TRUE(comment->IsCommentEditableInInspector());
    // Moved away from its default first, so that the check after Reset() shows the value being
    // restored.
    comment->SetIsCommentEditableInInspector(false);
    comment->Reset();
    EXPECT_TRUE(comment->IsCommentEditableInInspector());
    EXPECT_NE(go->AddComponent<ScriptBehaviour>(), nullptr);
}

} // namespace
