/*
 * Resets the process-wide state that housekeeping shares, before and after each test, so no test
 * sees what an earlier one left. SetUp lets the base fixture prepare first, and TearDown leaves
 * the base to finish last.
 */
#include "startup/HousekeepingTestSupport.h"

#include "engine/scene/GameObject.h"
#include "platform/notifications/Notifications.h"
#include "progression/awards/AwardsManager.h"
#include "progression/diagnostics/ProgressLossLog.h"
#include "startup/LoadLevelCtrl.h"
#include "startup/RemoteConfigurationStartup.h"

void HousekeepingTest::SetUp() {
    RemoteConfigTest::SetUp();
    HouseKeeper::ResetForTests();
    Tessal::Common::Plugins::Notifications::Notifications::ResetForTests();
    ProgressLossLog::ResetForTests();
    AwardsManager::ResetForTests();
    LoadLevel::LoadLevelCtrl::ResetForTests();
}

void HousekeepingTest::TearDown() {
    // The engine stops before any state is cleared, while the recording subsystems are still
    // installed: the fixture's members outlive TearDown.
    engine::Engine::Shutdown();
    RemoteConfigurationStartup::UninstallHooks();
    AwardsManager::ResetForTests();
    ProgressLossLog::ResetForTests();
    Tessal::Common::Plugins::Notifications::Notifications::ResetForTests();
    HouseKeeper::ResetForTests();
    LoadLevel::LoadLevelCtrl::ResetForTests();
    RemoteConfigTest::TearDown();
}

HouseKeeper* HousekeepingTest::CreateHouseKeeper() {
    engine::GameObject* go = engine::GameObject::Create("HouseKeeper");
    return go->AddComponent<HouseKeeper>();
}
