/*
 * Drives the manager that owns the game's time scale through its key handler, its singleton access
 * and its copying. Key events are passed either straight to the handler or through an event that
 * ListenToInput subscribed to, and the result is read from both the manager and the engine's
 * clock. The manager is a component, so it is reached through Instance() or made by instantiating
 * a configured asset.
 */
#include "foundation/components/TimeScaleManager.h"

#include "engine/input/Input.h"
#include "engine/loop/Time.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

using engine::KeyCode;
using engine::Time;
using VARNOK::Common::Managers::TimeScaleManager;

namespace {

// The shape of the input stream's event arguments.
enum class FakeInputType : int32_t { FingerTap = 5, KeyDownEnter = 7, KeyDownStay = 8 };
struct FakeInputEventArgs {
    FakeInputType type;
    engine::KeyCode key;
    FakeInputType InputType() const { return type; }
    engine::KeyCode KeyCode() const { return key; }
};

class TimeScaleManagerTest : public EngineTest {};

TEST_F(TimeScaleManagerTest, DevelopmentKeysChangeTheScale) {
    struct Case {
        float before;
        KeyCode key;
        float after;
    };
    // Alpha2 and Alpha3 move by 0.1, Alpha5 multiplies by 0.9 and Alpha6 divides by it. The two
    // slowing keys land on 1 when they start well above it: 3.0 with Alpha2 gives 1.0, not 2.9.
    // Going down stops at 0, and dividing 0 leaves 0. Alpha8 and A have no effect.
    const Case cases[] = {
        {0.5f, KeyCode::Alpha1, 0.0f},        {0.5f, KeyCode::Alpha2, 0.4f},
        {0.05f, KeyCode::Alpha2, 0.0f},       {1.0f, KeyCode::Alpha2, 0.9f},
        {3.0f, KeyCode::Alpha2, 1.0f},        {0.95f, KeyCode::Alpha3, 1.05f},
        {0.0f, KeyCode::Alpha3, 0.1f},        {0.3f, KeyCode::Alpha4, 1.0f},
        {0.5f, KeyCode::Alpha5, 0.45f},       {2.0f, KeyCode::Alpha5, 1.0f},
        {0.0f, KeyCode::Alpha6, 0.0f},        {0.9f, KeyCode::Alpha6, 1.0f},
        {2.0f, KeyCode::Alpha6, 2.0f / 0.9f}, {1.0f, KeyCode::Alpha7, 20.0f},
        {0.5f, KeyCode::Alpha8, 0.5f},        {0.5f, KeyCode::A, 0.5f},
    };
    TimeScaleManager* manager = TimeScaleManager::Instance();
    ASSERT_NE(manager, nullptr);
    for (const Case& c : cases) {
        // Setting the scale first keeps the rows independent of one another.
        manager->SetTimeScale(c.before);
        manager->InputManager_OnInputEvent(nullptr, FakeInputEventArgs{FakeInputType::KeyDownEnter, c.key});
        EXPECT_FLOAT_EQ(manager->TimeScale(), c.after) << c.before << " key " << static_cast<int>(c.key);
        EXPECT_FLOAT_EQ(Time::timeScale(), c.after);
    }
    // Only a key that went down this frame counts.
    manager->SetTimeScale(0.5f);
    manager->InputManager_OnInputEvent(nullptr, FakeInputEventArgs{FakeInputType::KeyDownStay, KeyCode::Alpha1});
    // Alpha1 would have set the scale to 0, so an unchanged 0.5 proves that both events were
    // ignored.
    manager->InputManager_OnInputEvent(nullptr, FakeInputEventArgs{FakeInputType::FingerTap, KeyCode::Alpha1});
    EXPECT_FLOAT_EQ(manager->TimeScale(), 0.5f);
}

TEST_F(TimeScaleManagerTest, TheManagerFilesItselfUnderTheDynamicManagersFolder) {
    TimeScaleManager* manager = TimeScaleManager::Instance();
    ASSERT_NE(manager, nullptr);
    engine::Transform* parent = manager->transform()->parent();
    ASSERT_NE(parent, nullptr);
    EXPECT_EQ(parent->gameObject(), engine::GameObject::Find("_Root/Dynamic/Managers"));
    EXPECT_FLOAT_EQ(manager->TimeScaleInMenuDefault(), 1.0f);
    EXPECT_FLOAT_EQ(manager->TimeScaleInGameDefault(), 1.0f);
    EXPECT_FLOAT_EQ(TimeScaleManager::TimeScaleDefault, 1.0f);
}

TEST_F(TimeScaleManagerTest, ACopyKeepsTheConfiguredScalesAndAnInputSubscriptionEndsWithTheManager) {
    engine::GameObject* asset = engine::GameObject::CreateAsset("TimeScaleManager");
    TimeScaleManager* configured = asset->AddComponent<TimeScaleManager>();
    configured->SetTimeScaleInMenuDefault(0.25f);
    configured->SetTimeScaleInGameDefault(1.5f);
    // Instantiating the asset's component yields the copy that Instance() then returns; the asset
    // itself does not hold that place.
    TimeScaleManager* copy = engine::Instantiate(configured);
    ASSERT_NE(copy, nullptr);
    EXPECT_FLOAT_EQ(copy->TimeScaleInMenuDefault(), 0.25f);
    EXPECT_FLOAT_EQ(copy->TimeScaleInGameDefault(), 1.5f);
    EXPECT_EQ(TimeScaleManager::Instance(), copy);

    // The event is a local, so the manager has to be destroyed, and its subscription ended, before
    // this test returns.
    engine::Event<const void*, const FakeInputEventArgs&> onInputEvent;
    copy->ListenToInput(onInputEvent);
    onInputEvent.Invoke(nullptr, FakeInputEventArgs{FakeInputType::KeyDownEnter, KeyCode::Alpha7});
    EXPECT_FLOAT_EQ(Time::timeScale(), 20.0f);
    engine::Destroy(copy->gameObject());
    Frame();
    EXPECT_FALSE(onInputEvent.HasSubscribers());
}

} // namespace
