/*
 * Tests the manager that turns a quality type into one of the engine's named quality levels and
 * announces the change. SetQualityType looks the level up by name in the engine's list, selects
 * its index and raises an event. The fixture subscribes to that event and collects the types
 * raised, while a log capture shows lookups that failed. Tests that need particular levels replace
 * the name list before they set a type.
 */
#include "platform/QualitySettingsManager.h"

#include "engine/loop/Debug.h"
#include "engine/rendering/QualitySettings.h"
#include "engine/scene/Transform.h"
#include "platform/PlatformFixture.h"

#include <string>
#include <vector>

namespace {

using VARNOK::Orvane::Managers::QualitySettingsManager;
using VARNOK::Orvane::Managers::QualityType;

class QualitySettingsManagerTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        manager = QualitySettingsManager::Instance();
        // A fatal check, because the subscription that follows goes through the pointer.
        ASSERT_NE(manager, nullptr);
        m_changed = manager->OnQualityTypeChanged.Subscribe(
            [this](QualitySettingsManager* sender, const QualitySettingsManager::QualityTypeChangedEventArgs& args) {
                // Runs at every announcement, so each test also checks that the manager names
                // itself as the sender.
                EXPECT_EQ(sender, manager);
                raised.push_back(args.QualityType());
            });
    }

    QualitySettingsManager* manager = nullptr;
    std::vector<QualityType> raised;
    engine::ScopedLogCapture log;

private:
    engine::Connection m_changed;
};

TEST_F(QualitySettingsManagerTest, EachQualityTypeSelectsItsNamedLevelAndIsAnnounced) {
    // The index is the position in this list: "Demo Video Mode" is 2 and "Good" is 1.
    engine::QualitySettings::SetNames({"Fastest", "Good", "Demo Video Mode"});
    manager->SetQualityType(QualityType::DemoVideoMode);
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 2);
    manager->SetQualityType(QualityType::Default);
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 1);
    EXPECT_EQ(raised, (std::vector<QualityType>{QualityType::DemoVideoMode, QualityType::Default}));
    EXPECT_EQ(log->Count(engine::LogType::Error), 0u);
}

TEST_F(QualitySettingsManagerTest, AMissingLevelIsLoggedLeavesTheLevelAndIsStillAnnounced) {
    // Names are matched with their case, so "good" does not serve for "Good". The first call
    // selects index 1; the second finds nothing and leaves it there, yet listeners still hear of
    // both types.
    engine::QualitySettings::SetNames({"Fastest", "Demo Video Mode", "good"});
    manager->SetQualityType(QualityType::DemoVideoMode);
    manager->SetQualityType(QualityType::Default);
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "No qualityLevelInt available for qualityLevelName: Good"));
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 1);
    EXPECT_EQ(raised, (std::vector<QualityType>{QualityType::DemoVideoMode, QualityType::Default}));
}

TEST_F(QualitySettingsManagerTest, OfTwoLevelsWithTheSameNameTheFirstIsUsed) {
    // Both names occur twice, in opposite nesting, so a search that let the last match win would
    // give 2 and 3 instead of 1 and 0.
    engine::QualitySettings::SetNames({"Demo Video Mode", "Good", "Good", "Demo Video Mode"});
    manager->SetQualityType(QualityType::Default);
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 1);
    manager->SetQualityType(QualityType::DemoVideoMode);
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 0);
}

// The name list is not replaced here, so the levels are those in place after the platform reset,
// and a missing name would show as a logged error.
TEST_F(QualitySettingsManagerTest, TheProjectsLevelsHoldBothNamesAndTheManagerSitsWithTheDynamicManagers) {
    manager->SetQualityType(QualityType::DemoVideoMode);
    manager->SetQualityType(QualityType::Default);
    EXPECT_EQ(log->Count(engine::LogType::Error), 0u);
    engine::Transform* parent = manager->transform()->parent();
    ASSERT_NE(parent, nullptr);
    EXPECT_EQ(parent->gameObject()->name(), "Managers");
    ASSERT_NE(parent->parent(), nullptr);
    EXPECT_EQ(parent->parent()->gameObject()->name(), "Dynamic");
}

} // namespace
