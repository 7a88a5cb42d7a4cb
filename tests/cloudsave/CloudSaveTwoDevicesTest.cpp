// Two phones of one player over their own data folders and one cloud-save service
// on loopback HTTPS (with its account service): the first commits when it quits, the
// second takes that progress over, plays on and commits; the first, which played a
// run offline meanwhile, meets the conflict at its next launch and the player keeps
// the side the popup recommends by tapping it.
#include "LoopbackCloudService.h"
#include "backend/auth/PrivateFileStorage.h"
#include "backend/auth/TessalAuth.h"
#include "backend/hooks/DeviceQueries.h"
#include "backend/http/Hosts.h"
#include "backend/http/WebClient.h"
#include "backend/services/TessalWebClient.h"
#include "cloudsave/CloudSave.h"
#include "cloudsave/CloudSaveEnvironmentFake.h"
#include "cloudsave/popups/CloudSaveComparisonPopup.h"
#include "cloudsave/popups/CloudSaveConfirmationPopup.h"
#include "cloudsave/sync/CloudServer2.h"
#include "cloudsave/sync/CloudTestSupport.h"
#include "engine/resources/Resources.h"
#include "engine/web/WebRequest.h"
#include "startup/AppRefreshHandler.h"
#include "storage/save/facades/InventorySave.h"
#include "storage/save/facades/PlayerSave.h"
#include "storage/save/facades/UserSave.h"
#include "storage/serialization/TessalSerializer.h"
#include "support/WebClientTestSupport.h"
#include "ui/framework/ScreenControllerTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <chrono>
#include <filesystem>
#include <thread>

namespace {

using namespace cloudsavetest;
using Tessal::Common::Backend::TessalWebClient;
using Tessal::Common::Backend::Authentication::PrivateFileStorage;
using Tessal::Common::Backend::Authentication::TessalAuth;
using Tessal::Common::Backend::Cloud::CloudServer2;
using Tessal::Common::HTTP::Uri;
using Tessal::Common::Serialization::TessalSerializer;

class TwoDevicesTest : public ScreenControllerTest {
protected:
    static constexpr int64_t kServiceStartMs = 1700000000000;

    void SetUp() override {
        ScreenControllerTest::SetUp();
        // The service stamps revisions from its own clock (November 2023); the phones
        // live an hour later, so the copies are fresh.
        clock.SetUtcTicks(DateTime::UnixEpoch().Ticks() + (kServiceStartMs + 3600000) * DateTime::TicksPerMillisecond);
        AppRefreshHandler::Install();
        DeviceQueries::Install(&device);
        Tessal::Common::HTTP::WebClient::SetTimeout(0);
        Tessal::Common::HTTP::Internal::Hosts::DontBackOff("localhost");
        TessalWebClient::InitWithClientInfo("orvane_skarrows", "5.12.0", "android", "Pixel 7", "android", "13.0", "en",
                                            "GB", 0);
        engine::WebRequest::SetTrustedRootCertificates(service.RootPem());
        engine::Resources::RegisterTemplate<Cloud::UI::CloudSaveComparisonPopup>();
        engine::Resources::RegisterTemplate<Cloud::UI::CloudSaveConfirmationPopup>();
        Cloud::UI::CloudSaveConfirmationPopupPayload::ResetForTests();
        RegisterScreen("FrontScreen");
        RegisterPopup("CloudSaveStatusPopup");
        env.tag = service.Tag();
        Controller();
        controller->PushScreen("FrontScreen");
        Frame();
    }
    void TearDown() override {
        CloudSave::ResetForTests();
        CloudSave::SetEnvironment(nullptr);
        SaveManager::ResetForTests();
        engine::Resources::UnregisterTemplate<Cloud::UI::CloudSaveComparisonPopup>();
        engine::Resources::UnregisterTemplate<Cloud::UI::CloudSaveConfirmationPopup>();
        engine::WebRequests::CloseIdleConnections();
        engine::WebRequest::SetTrustedRootCertificates("");
        DeviceQueries::Remove(DeviceQueries::instance());
        AppRefreshHandler::Uninstall();
        AppRefreshHandler::ResetForTests();
        ScreenControllerTest::TearDown();
    }
    bool FramesUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            Frame();
            std::this_thread::yield();
        }
        return true;
    }
    // The game starts on the phone: its save loaded, signed in, the start-up routine run.
    void Launch(const std::string& phone) {
        const std::filesystem::path data = folder.path() / phone;
        std::filesystem::create_directories(data / "user");
        CloudSave::ResetForTests();
        SaveManager::ResetForTests();
        engine::Application::SetPersistentDataPath(data.string());
        SaveManager::Init();
        std::filesystem::create_directories(SaveManager::GetCloudFolderFullPath());
        env.userData = (data / "user").string();
        env.folder = SaveManager::GetCloudFolderFullPath();
        env.model = phone;
        auto auth = TessalAuth::Create(Uri(service.AuthUrl()),
                                       std::make_shared<PrivateFileStorage>(data / "auth", json), true, json);
        bool done = false;
        auth->AuthenticateAsync([&](bool, const auto&) { done = true; });
        ASSERT_TRUE(FramesUntil([&] { return done; }));
        env.service = std::make_shared<CloudServer2>(Uri(service.CloudUrl()), auth, bson);
        CloudSave::SetEnvironment(&env);
        engine::Routines::Start(CloudSave::StartUpRoutine());
        ASSERT_TRUE(FramesUntil([] { return CloudSave::initializedAtStartup(); }));
        Settle();
    }
    // Lets the background commit after an update end.
    void Settle() {
        // An update meeting a conflict waits for the player's choice.
        const auto idle = [] {
            return !CloudSave::workingCopy() || !CloudSave::workingCopy()->operationInProcess() ||
                   CloudSave::state() == CloudSaveState::Conflict;
        };
        ASSERT_TRUE(FramesUntil(idle));
        for (int i = 0; i < 5; ++i)
            Frame();
        ASSERT_TRUE(FramesUntil(idle));
    }
    // A run's progress, saved as the game saves it.
    static void Play(int32_t highScore, std::optional<Characters::CharacterId> unlocked) {
        PlayerSave::SetHighScore(highScore);
        if (unlocked) InventorySave::unlockedCharacters().push_back(*unlocked);
        SaveManager::Save();
        SaveManager::WaitForWrites();
    }
    // The app is quit: the save and the blocking commit.
    static void Quit() {
        SaveManager::Save();
        SaveManager::WaitForWrites();
        CloudSave::Commit();
    }
    engine::GameObject* Find(const std::string& popup, const std::string& block, const std::string& name) const {
        UIScreen* screen = controller->GetScreenFromCache(popup);
        if (!screen) return nullptr;
        for (engine::GameObject* go : engine::ui::Query::FindByName(name)) {
            if (!go->transform()->IsChildOf(screen->transform()) || !go->activeInHierarchy()) continue;
            if (!block.empty() && go->transform()->parent()->gameObject()->name() != block) continue;
            return go;
        }
        return nullptr;
    }
    void TapOn(const std::string& popup, const std::string& block, const std::string& name) {
        engine::GameObject* part = Find(popup, block, name);
        ASSERT_NE(part, nullptr) << name;
        const engine::Vector2 centre = engine::ui::Query::ScreenCenter(*part);
        ASSERT_EQ(engine::ui::Query::HitTest(centre.x, centre.y).object, part) << name << " is covered";
        Tap(centre);
        Frame();
        Frame();
    }

    // Phone A commits a run, then changes its record by `offline` while the service is
    // down; phone B takes the committed progress over, beats it and commits; phone A
    // launches again and meets B's copy. The record phone A held offline is returned.
    std::string PlayOnTwoPhones(const std::function<void()>& offline) {
        Launch("phone-a");
        engine::Routines::Start(CloudSave::LoginRoutine(nullptr, true));
        EXPECT_TRUE(FramesUntil([] { return !CloudSave::loginRoutineInProgress(); }));
        Settle();
        Play(5000, Characters::CharacterId::volt);
        Quit();
        offline();
        service.FailNext(2);
        Quit();
        service.FailNext(0);
        const std::string heldOffline = ReadFile(SaveManager::GetCloudFileFullPath(""));

        Launch("phone-b");
        EXPECT_EQ(PlayerSave::highScore(), 5000);
        Play(7000, Characters::CharacterId::dusk);
        Quit();

        Launch("phone-a");
        return heldOffline;
    }
    // The record a file of the save folder holds.
    static std::optional<Data::Save::Internal::CloudData> RecordIn(const std::string& path) {
        if (!std::filesystem::exists(path)) return std::nullopt;
        cloudtest::TestItem file("cloud", std::nullopt, ReadFile(path));
        return CloudSave::ReadRecordOf(file);
    }

    TestDevice device;
    LoopbackCloudService service;
    std::shared_ptr<TessalSerializer> json = std::make_shared<TessalSerializer>();
    std::shared_ptr<TessalSerializer> bson = std::make_shared<TessalSerializer>();
    FakeEnvironment env;
};

TEST_F(TwoDevicesTest, TheSecondPhonesProgressWinsTheConflictAsRecommended) {
    // Phone A: the player switches cloud save on, plays and quits.
    Launch("phone-a");
    engine::Routines::Start(CloudSave::LoginRoutine(nullptr, true));
    ASSERT_TRUE(FramesUntil([] { return !CloudSave::loginRoutineInProgress(); }));
    Settle();
    ASSERT_EQ(CloudSave::state(), CloudSaveState::Active);
    Play(5000, Characters::CharacterId::volt);
    const size_t before = service.CloudRequests();
    Quit();
    EXPECT_GT(service.CloudRequests(), before);
    ASSERT_TRUE(service.Holds("cloud"));
    // Then one more run without the service: its pause commit fails and the change stays here.
    Play(9000, std::nullopt);
    service.FailNext(2);
    Quit();
    service.FailNext(0);

    // Phone B: a returning player; the cloud progress replaces the fresh profile.
    Launch("phone-b");
    EXPECT_TRUE(UserSave::cloudSaveEnabled());
    EXPECT_EQ(CloudSave::state(), CloudSaveState::Active);
    EXPECT_EQ(PlayerSave::highScore(), 5000);
    Play(7000, Characters::CharacterId::dusk);
    Quit();
    ASSERT_EQ(CloudSave::state(), CloudSaveState::Active);
    const std::string committedByB = ReadFile(SaveManager::GetCloudFileFullPath(""));

    // Phone A again: both sides changed.
    Launch("phone-a");
    ASSERT_EQ(CloudSave::state(), CloudSaveState::Conflict);
    ASSERT_NE(CloudSave::conflictResolver(), nullptr);
    // B's extra character outweighs A's better high score.
    EXPECT_EQ(CloudSave::conflictResolver()->recommendation(),
              Cloud::Internal::CloudSaveConflictResolver::Recommendation::Theirs);
    controller->PushPopup("CloudSaveStatusPopup");
    Frame();
    controller->PushPopup("CloudSaveComparisonPopup");
    Frame();
    ASSERT_NE(Find("CloudSaveComparisonPopup", "CloudBlock", "Banner"), nullptr);
    TapOn("CloudSaveComparisonPopup", "CloudBlock", "KeepButton");
    TapOn("CloudSaveConfirmationPopup", "", "GoodButton");
    Settle();

    // The online side won: this phone's progress is the one phone B committed. The
    // record itself moves on at once: the finished update logs this phone's sign-in
    // time and commits it in the background, so it is compared by what it holds.
    EXPECT_EQ(CloudSave::state(), CloudSaveState::Active);
    EXPECT_FALSE(committedByB.empty());
    EXPECT_EQ(PlayerSave::highScore(), 7000) << "B's, not A's 9000 that was never committed";
    const auto& owned = InventorySave::unlockedCharacters();
    EXPECT_NE(std::find(owned.begin(), owned.end(), Characters::CharacterId::dusk), owned.end());
    EXPECT_NE(std::find(owned.begin(), owned.end(), Characters::CharacterId::volt), owned.end());
    std::vector<std::string> devices;
    for (const auto& [model, when] : UserSave::GetKnownDeviceList())
        devices.push_back(model);
    std::sort(devices.begin(), devices.end());
    EXPECT_EQ(devices, (std::vector<std::string>{"phone-a", "phone-b"}));
}

TEST_F(TwoDevicesTest, ABetterCloudCopyReplacesUnsyncedRunsAndKeepsThemBeside) {
    // Runs that raised nothing the summary counts: B's copy is better everywhere.
    PlayOnTwoPhones([] {
        PlayerSave::SetCompletedRunCount(38);
        SaveManager::Save();
        SaveManager::WaitForWrites();
    });
    ASSERT_EQ(CloudSave::state(), CloudSaveState::Active);
    EXPECT_EQ(PlayerSave::highScore(), 7000);
    const auto kept = RecordIn(SaveManager::GetCloudFileFullPath("") +
                               Tessal::Common::Backend::Cloud::CloudWorkingCopy::REPLACED_SUFFIX + "1");
    ASSERT_TRUE(kept.has_value()) << "the replaced record is kept beside";
    EXPECT_EQ(kept->completedRunCount, 38);
    EXPECT_EQ(kept->highScore, 5000);
}

TEST_F(TwoDevicesTest, APackBoughtWhileTheCloudWasUnreachableIsNotReplacedUnasked) {
    PlayOnTwoPhones([] {
        InventorySave::SetCoins(InventorySave::coins() + 180000);
        UserSave::inAppPurchaseHistory().insert_or_assign("order-7", "com.tessal.orvanes.coinstier5");
        UserSave::SetInAppConsumablePurchaseCount(UserSave::inAppConsumablePurchaseCount() + 1);
        SaveManager::Save();
        SaveManager::WaitForWrites();
    });
    ASSERT_EQ(CloudSave::state(), CloudSaveState::Conflict);
    ASSERT_NE(CloudSave::conflictResolver(), nullptr);
    // B's progress weighs more, but B's copy lacks the pack: this phone's copy is recommended.
    EXPECT_LT(CloudSave::conflictResolver()->recommendationEvaluation(), -2);
    EXPECT_EQ(CloudSave::conflictResolver()->recommendation(),
              Cloud::Internal::CloudSaveConflictResolver::Recommendation::Mine);
    EXPECT_GE(InventorySave::coins(), 180000);
    EXPECT_TRUE(UserSave::inAppPurchaseHistory().contains("order-7"));
    controller->PushPopup("CloudSaveStatusPopup");
    Frame();
    controller->PushPopup("CloudSaveComparisonPopup");
    Frame();
    EXPECT_NE(Find("CloudSaveComparisonPopup", "LocalBlock", "Banner"), nullptr);
    EXPECT_EQ(Find("CloudSaveComparisonPopup", "CloudBlock", "Banner"), nullptr);
    for (const char* block : {"LocalBlock", "CloudBlock"})
        for (const char* holding : {"Coins", "Purchases"})
            EXPECT_NE(Find("CloudSaveComparisonPopup", block, holding), nullptr) << block << " " << holding;
    TapOn("CloudSaveComparisonPopup", "LocalBlock", "KeepButton");
    TapOn("CloudSaveConfirmationPopup", "", "GoodButton");
    Settle();
    ASSERT_EQ(CloudSave::state(), CloudSaveState::Active);
    Quit();

    // The pack reached the cloud. Phone B changed its record at its launch and meets
    // this copy: its own runs weigh more, but the copy holding the pack is recommended.
    Launch("phone-b");
    ASSERT_EQ(CloudSave::state(), CloudSaveState::Conflict);
    const auto* resolver = CloudSave::conflictResolver();
    ASSERT_NE(resolver, nullptr);
    ASSERT_NE(resolver->cloudHoldings(), nullptr);
    EXPECT_GE(resolver->cloudHoldings()->coins, 180000);
    EXPECT_NE(std::find(resolver->cloudHoldings()->orders.begin(), resolver->cloudHoldings()->orders.end(), "order-7"),
              resolver->cloudHoldings()->orders.end());
    EXPECT_EQ(resolver->recommendation(), Cloud::Internal::CloudSaveConflictResolver::Recommendation::Theirs);
}

} // namespace
