// The store popups inside a run: the revive offer short of keys hands over to the
// not-enough-currency popup, whose pack the player buys on the simulated platform
// store; declining there or a failed purchase ends the run once.
#include "engine/resources/Resources.h"
#include "ui/store/popups/ConsumablesPopup.h"
#include "ui/store/popups/NotEnoughCurrencyPopup.h"
#include "ui/store/popups/PurchaseErrorPopup.h"

#include "engine/native/NativeBridge.h"
#include "engine/rendering/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/core/Widget.h"
#include "game/run/states/RunningState.h"
#include "progression/consumables/SellConsumable.h"
#include "progression/consumables/SellableConsumable.h"
#include "storage/save/facades/InventorySave.h"
#include "storage/save/facades/PlayerSave.h"
#include "store/native/SimulatedStoreNatives.h"
#include "store/providers/AndroidPurchaseProvider.h"
#include "store/providers/InAppPurchaseProvider.h"
#include "store/purchase/InAppManager.h"
#include "store/purchase/PurchaseVerifier.h"
#include "store/records/InAppData.h"
#include "ui/framework/buttons/UIButtonOverlayOff.h"
#include "ui/framework/coinbox/CoinBoxSizer.h"
#include "ui/framework/hooks/StoreVideos.h"
#include "ui/ingame/IngameTestSupport.h"
#include "ui/ingame/revive/SaveMeManager.h"
#include "ui/ingame/revive/SaveMePopup.h"
#include "ui/menus/models/UIModelController.h"
#include "ui/store/screen/cells/StoreContainerSmall.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using VARNOK::Orvane::StateSystem::States::RunningState;
using Script = InAppPurchase::Simulated::StoreScript;

// Every location has a video: the popup must still offer none in a run.
class Videos : public IStoreVideos {
public:
    bool IsLocationAvailable(const std::string&) const override { return true; }
    bool IsCached(const std::string&) const override { return true; }
    // The reward callback runs inside the call, so a tap on a video button has paid out before
    // Show returns and the tests need no wait for playback.
    void Show(const std::string&, std::function<void()> onWatched) override { onWatched(); }
    int32_t CoinsForVideoAmount() override { return 1000; }
    void LogAttemptToShowButton(const std::string&) override {}
    void LogButtonClick(const std::string&) override {}
};

// Joins the shared resource prefix and the popup's name into the path under which its template is
// held. SetUp uses it to remove templates by name.
std::string PopupPath(std::string_view name) {
    return std::string(UIScreenController::POPUP_RESOURCE_PATH) + std::string(name);
}

// Runs the popups against a real run scene and a scripted store. The popups, the revive logic and
// the store classes keep static state, so SetUp resets what it relies on and TearDown clears it
// again for the next test.
class InRunPopupsTest : public IngameTest {
protected:
    void SetUp() override {
        // The base comes first because the loop below takes out templates that must already be
        // registered. The real classes are registered after that removal, so a name does not have
        // two templates at once.
        IngameTest::SetUp();
        // The popups' own templates in place of the stand-ins.
        for (std::string_view name :
             {UIScreens::NOT_ENOUGH_CURRENCY_POPUP, UIScreens::PURCHASE_ERROR_POPUP, UIScreens::CONSUMABLES_POPUP})
            engine::Resources::UnregisterTemplate(PopupPath(name));
        engine::Resources::RegisterTemplate<NotEnoughCurrencyPopup>();
        engine::Resources::RegisterTemplate<ConsumablesPopup>();
        engine::Resources::RegisterTemplate<PurchaseErrorPopup>();
        engine::Resources::RegisterTemplate<SaveMePopup>();
        SaveMeManager::ResetForTests();
        NotEnoughCurrencyPopup::ResetForTests();
        StoreVideos::Install(&videos);
        InAppData::ResetForTests();
        script = std::make_shared<Script>();
        // Order matters from here to Init: the simulated natives, the key that matches their
        // signatures and the Android provider are all in place before the manager starts, so it
        // starts on the scripted store.
        InAppPurchase::Simulated::RegisterAndroidStore(script);
        InAppPurchase::PurchaseVerifier::TrustKey(script->PublicKey());
        InAppPurchase::InAppPurchaseProvider::UseProviderForTests(
            std::make_unique<InAppPurchase::Internal::AndroidPurchaseProvider>());
        InApp::InAppManager::Init();
        // The subscription is kept in connections so that it outlasts this statement. It comes
        // after Init and before a test acts, so ends holds the outcomes of the test's own revive
        // offers.
        connections.push_back(
            InApp::InAppManager::onRevivePurchaseFinished.Subscribe([this](bool paid) { ends.push_back(paid); }));
    }
    void TearDown() override {
        // The video source is a member of this fixture, so it is withdrawn here, while the object
        // still exists. The store's statics are reset before the base takes the scene down.
        StoreVideos::Remove(&videos);
        InApp::InAppManager::ResetForTests();
        InAppPurchase::InAppPurchaseProvider::ResetForTests();
        InAppPurchase::PurchaseVerifier::ResetForTests();
        engine::NativeBridge::ResetForTests();
        InAppData::ResetForTests();
        SaveMeManager::ResetForTests();
        NotEnoughCurrencyPopup::ResetForTests();
        engine::Resources::UnregisterTemplate<SaveMePopup>();
        IngameTest::TearDown();
    }
    // A crash with the offer up and no keys; the keys button tapped.
    NotEnoughCurrencyPopup& CrashShortOfKeys() {
        // The completed runs are set before the scene is built, so the run starts for a player
        // with ten runs behind them and not for a newcomer.
        PlayerSave::SetCompletedRunCount(10);
        BuildGameScene();
        StartRun();
        game->Die();
        // The offer comes some frames after the crash, so the loop steps until it is the current
        // popup. The limit of 120 frames turns an offer that does not come into a failed check
        // instead of a hang.
        for (int i = 0; i < 120 && controller->GetCurrentPopupName() != UIScreens::SAVE_ME_POPUP; ++i)
            Frame();
        auto* offer = static_cast<SaveMePopup*>(controller->GetScreenFromCache(UIScreens::SAVE_ME_POPUP));
        EXPECT_NE(offer, nullptr);
        // The keys are emptied once the offer is up and before the tap: the tap has to find zero
        // keys, since with enough of them it would pay for the revive and open no currency popup.
        InventorySave::SetKeys(0);
        EXPECT_TRUE(TapOn(*offer->_keyButton.get()));
        Frames(2);
        EXPECT_EQ(controller->GetCurrentPopupName(), UIScreens::NOT_ENOUGH_CURRENCY_POPUP);
        auto* popup =
            dynamic_cast<NotEnoughCurrencyPopup*>(controller->GetScreenFromCache(UIScreens::NOT_ENOUGH_CURRENCY_POPUP));
        EXPECT_NE(popup, nullptr);
        return *popup;
    }
    // Collects the cells found under the popup's dynamic content, whether they are packs or a
    // video. The pointers belong to the popup; the vector is just a snapshot of its present
    // content.
    std::vector<StoreContainerSmall*> Cells(NotEnoughCurrencyPopup& popup) {
        std::vector<StoreContainerSmall*> cells;
        popup._dynamicContentRoot->gameObject()->GetComponentsInChildren(cells);
        return cells;
    }
    bool Running() const { return Machine().IsCurrentState<RunningState>(); }
    bool GameOver() const { return controller->GetTopScreenName() == UIScreens::GAMEOVER_SCREEN; }
    // Steps frames until the run is going again or the game-over screen is on top, for at most 600
    // frames. It reports nothing itself, so a caller checks Running() or GameOver() afterwards to
    // learn how it ended.
    void Settle() {
        for (int i = 0; i < 600 && !Running() && !GameOver(); ++i)
            Frame();
    }

    Videos videos;
    std::shared_ptr<Script> script;
    // One entry for each onRevivePurchaseFinished event, true when the revive was paid. Comparing
    // the whole vector checks the result and the count together: {false} means declined, and
    // declined once. SetUp does not empty it, so a test that calls SetUp again keeps the earlier
    // entries.
    std::vector<bool> ends;
};

TEST_F(InRunPopupsTest, ShortOfKeysThePlayerBuysAKeyPackFromThePopupAndRevives) {
    NotEnoughCurrencyPopup& popup = CrashShortOfKeys();
    ASSERT_TRUE(NotEnoughCurrencyPopup::popupData());
    // The offer was short of keys, so the stored data must describe key packs. The flag decides
    // which currency the popup shows.
    EXPECT_FALSE(NotEnoughCurrencyPopup::popupData()->isCoinsPack);
    std::vector<StoreContainerSmall*> cells = Cells(popup);
    ASSERT_FALSE(cells.empty());
    EXPECT_LE(cells.size(), 3u);
    for (StoreContainerSmall* cell : cells)
        EXPECT_FALSE(cell->payload().showAdIcon) << "no video in a run";
    EXPECT_FALSE(popup.ShouldShowTopBar());
    EXPECT_FLOAT_EQ(popup.screenOffset(), 0.0f);
    // No answer is queued in the script here, and an empty queue lets the purchase succeed. The
    // front cell is a pack because the loop above found no video cell.
    ASSERT_TRUE(TapOn(*cells.front()->_buttonStateColor->gameObject()));
    EXPECT_NE(controller->GetCurrentPopupName(), UIScreens::NOT_ENOUGH_CURRENCY_POPUP);
    // The popup is gone right after the tap, but the purchase result arrives through the store
    // some frames later. The loop waits for the first event, and the comparison below then
    // requires a single true.
    for (int i = 0; i < 30 && ends.empty(); ++i)
        Frame();
    EXPECT_EQ(ends, (std::vector<bool>{true}));
    Settle();
    EXPECT_TRUE(Running());
    // The count proves that the paid revive went through the revive manager, which a running state
    // alone would not show.
    EXPECT_EQ(SaveMeManager::reviveCountInCurrentRun(), 1);
    EXPECT_GE(InventorySave::keys(), 0);
}

TEST_F(InRunPopupsTest, TheBackKeyOnThePopupDeclinesTheReviveOnce) {
    CrashShortOfKeys();
    // The key is down for one frame and up for the next, which makes one press. Left down, it
    // could act on whatever screen follows the popup.
    engine::Input::SetKey(engine::KeyCode::Escape, true);
    Frame();
    engine::Input::SetKey(engine::KeyCode::Escape, false);
    Frame();
    EXPECT_NE(controller->GetCurrentPopupName(), UIScreens::NOT_ENOUGH_CURRENCY_POPUP);
    // A single false: closing by the back key reports the declined revive, and the hiding of the
    // popup must not report it a second time.
    EXPECT_EQ(ends, (std::vector<bool>{false}));
    EXPECT_FALSE(SaveMeManager::isPurchaseMadeFromIngame);
    Settle();
    EXPECT_TRUE(GameOver());
}

TEST_F(InRunPopupsTest, AFailedKeyPurchaseShowsTheErrorWhoseCloseEndsTheRun) {
    NotEnoughCurrencyPopup& popup = CrashShortOfKeys();
    // The failing answer is queued before the tap because the store takes its answer from the
    // script when the purchase is made. The popup then gives way to the error popup instead of a
    // revive.
    script->purchases.push_back({Script::Answer::Fail, "1"});
    ASSERT_TRUE(TapOn(*Cells(popup).front()->_buttonStateColor->gameObject()));
    for (int i = 0; i < 30 && controller->GetCurrentPopupName() != UIScreens::PURCHASE_ERROR_POPUP; ++i)
        Frame();
    ASSERT_EQ(controller->GetCurrentPopupName(), UIScreens::PURCHASE_ERROR_POPUP);
    auto* error = dynamic_cast<PurchaseErrorPopup*>(controller->GetScreenFromCache(UIScreens::PURCHASE_ERROR_POPUP));
    ASSERT_NE(error, nullptr);
    EXPECT_FALSE(error->ShouldShowTopBar());
    engine::GameObject* ok = nullptr;
    // More than one object may carry this name, for instance in a popup that is kept but hidden,
    // so the search takes one that is active in the scene.
    for (engine::GameObject* found : engine::ui::Query::FindByName("OkButton"))
        if (found->activeInHierarchy()) ok = found;
    ASSERT_NE(ok, nullptr);
    ASSERT_TRUE(TapOn(*ok));
    Settle();
    EXPECT_TRUE(GameOver());
    // Zero here separates a run that ended on the error from one that was revived and then ended.
    EXPECT_EQ(SaveMeManager::reviveCountInCurrentRun(), 0);
}

TEST_F(InRunPopupsTest, AConsumableOfferedInARunPausesItAndReportsTheCountBoughtWhenClosed) {
    struct Case {
        const char* name;
        // The number of presses on the coin button; each press buys one consumable. Together with
        // video it gives the expected count: 2 presses and no video make 2, no press and one video
        // make 1.
        int coinTaps;
        bool video;
        int32_t reported;
    };
    const std::vector<Case> cases = {
        {"nothing bought", 0, false, 0}, {"two for coins", 2, false, 2}, {"one video", 0, true, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerSave::SetCompletedRunCount(10);
        BuildGameScene();
        StartRun();
        std::vector<std::pair<UpgradeType, int32_t>> reports;
        connections.push_back(SellConsumable::completed.Subscribe(
            [&reports](UpgradeType type, int32_t amount) { reports.emplace_back(type, amount); }));
        // Coins are set before the offer opens and cover both presses of the second case, so a
        // press there fails for no lack of money.
        InventorySave::SetCoins(10000);
        SellConsumable::Sell(SellableConsumable::headstart());
        for (int i = 0; i < 30 && controller->GetCurrentPopupName() != UIScreens::CONSUMABLES_POPUP; ++i)
            Frame();
        ASSERT_EQ(controller->GetCurrentPopupName(), UIScreens::CONSUMABLES_POPUP);
        auto* popup = dynamic_cast<ConsumablesPopup*>(controller->GetScreenFromCache(UIScreens::CONSUMABLES_POPUP));
        ASSERT_NE(popup, nullptr);
        EXPECT_TRUE(popup->isInRun());
        EXPECT_TRUE(game->IsPaused());
        EXPECT_EQ(ConsumablesPopupInternals::SellConsumablesHelper::GetAdLocationInfo(true), "headstart_run_videos");
        // The stock is read after the popup has opened, so the later comparison counts just what
        // was bought in it, whatever the save held before.
        const int32_t before = InventorySave::GetAmount(UpgradeType::headstart2000);
        // The button is looked up again for each press, so the loop does not depend on the same
        // object surviving a purchase.
        for (int i = 0; i < c.coinTaps; ++i) {
            engine::GameObject* coins = nullptr;
            for (engine::GameObject* found : engine::ui::Query::FindByName("CoinsButton"))
                if (found->activeInHierarchy()) coins = found;
            ASSERT_NE(coins, nullptr);
            ASSERT_TRUE(TapOn(*coins));
        }
        if (c.video) {
            ASSERT_TRUE(TapOn(*popup->_watchVideoButton.get()));
        }
        EXPECT_EQ(InventorySave::GetAmount(UpgradeType::headstart2000), before + c.coinTaps + (c.video ? 1 : 0));
        engine::Input::SetKey(engine::KeyCode::Escape, true);
        Frame();
        engine::Input::SetKey(engine::KeyCode::Escape, false);
        Frame();
        EXPECT_NE(controller->GetCurrentPopupName(), UIScreens::CONSUMABLES_POPUP);
        // The report comes on closing and comes once: two presses give one entry with amount 2,
        // not two entries. With nothing bought there is still an entry, with amount 0, so a
        // listener learns that the offer is over.
        EXPECT_EQ(reports, (std::vector<std::pair<UpgradeType, int32_t>>{{UpgradeType::headstart2000, c.reported}}));
        EXPECT_TRUE(hud->gameObject()->activeSelf()) << "the run screen is back";
        // A full teardown and setup gives the next case a new scene and run. After the last case
        // it leaves the fixture set up, which is what the framework's own TearDown call expects.
        TearDown();
        SetUp();
    }
}

TEST_F(InRunPopupsTest, ClosingTheConsumablesOfferShowsTheRunScreenAgainWhichCountsTheRunBackIn) {
    PlayerSave::SetCompletedRunCount(10);
    BuildGameScene();
    StartRun();
    SellConsumable::Sell(SellableConsumable::headstart());
    for (int i = 0; i < 30 && controller->GetCurrentPopupName() != UIScreens::CONSUMABLES_POPUP; ++i)
        Frame();
    ASSERT_EQ(controller->GetCurrentPopupName(), UIScreens::CONSUMABLES_POPUP);
    ASSERT_TRUE(game->IsPaused());
    engine::Input::SetKey(engine::KeyCode::Escape, true);
    Frame();
    engine::Input::SetKey(engine::KeyCode::Escape, false);
    Frame();
    EXPECT_EQ(controller->GetTopScreenName(), UIScreens::INGAME_SCREEN);
    EXPECT_TRUE(hud->gameObject()->activeSelf());
    // Four simulated seconds are enough for the countdown on the run screen to finish; the run
    // stays paused until it has.
    Seconds(4.0f);
    EXPECT_FALSE(game->IsPaused()) << "the run goes on after the countdown";
}

TEST_F(InRunPopupsTest, InARunTheConsumablesPopupShowsTheCoinBoxTheOfferedModelAndTheTallLayout) {
    // Remembers whether the coin box template was there already. The test registers one if it was
    // not, and the last line removes just that one, so a template owned by the base setup stays.
    const bool hadCoinbox = engine::Resources::HasTemplate(UIScreen::kCoinboxTemplate);
    if (!hadCoinbox) engine::Resources::RegisterTemplate<CoinBoxSizer>();
    PlayerSave::SetCompletedRunCount(10);
    BuildGameScene();
    Menus::UIModelController* models = Menus::UIModelController::Instance();
    // The model controller and its anchor are made before the offer opens, so the popup has a
    // place for its 3D model. An existing controller or anchor is reused.
    if (!models) models = engine::GameObject::Create("Models")->AddComponent<Menus::UIModelController>();
    if (!models->TutorialPopupAnchor) models->TutorialPopupAnchor = engine::GameObject::Create("TutorialPopupAnchor");
    StartRun();
    SellConsumable::Sell(SellableConsumable::headstart());
    for (int i = 0; i < 30 && controller->GetCurrentPopupName() != UIScreens::CONSUMABLES_POPUP; ++i)
        Frame();
    ASSERT_EQ(controller->GetCurrentPopupName(), UIScreens::CONSUMABLES_POPUP);
    auto* popup = dynamic_cast<ConsumablesPopup*>(controller->GetScreenFromCache(UIScreens::CONSUMABLES_POPUP));
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->coinbox(), nullptr);
    EXPECT_TRUE(popup->coinbox()->activeSelf());
    EXPECT_EQ(popup->_bgFill->height(), 320);
    EXPECT_FLOAT_EQ(popup->_contentPanel->topAnchor.absolute, -52.0f);
    ASSERT_NE(popup->model(UpgradeType::headstart2000), nullptr);
    // The offered model must be visible, which takes active parents too, hence activeInHierarchy.
    // For the other model its own switch is checked, so it counts as off even under an active
    // parent.
    EXPECT_TRUE(popup->model(UpgradeType::headstart2000)->activeInHierarchy());
    EXPECT_FALSE(popup->model(UpgradeType::hoverboard)->activeSelf());
    if (engine::Camera* camera = controller->Camera3D.get()) {
        EXPECT_TRUE(camera->enabled());
    }
    engine::Input::SetKey(engine::KeyCode::Escape, true);
    Frame();
    engine::Input::SetKey(engine::KeyCode::Escape, false);
    Frame();
    EXPECT_NE(controller->GetCurrentPopupName(), UIScreens::CONSUMABLES_POPUP);
    // The popup stays in the controller's cache after it closes, so its model can still be asked
    // for. Its own switch must be off, or the model would remain in the scene without its popup.
    EXPECT_FALSE(popup->model(UpgradeType::headstart2000)->activeSelf()) << "hidden with the popup";
    if (!hadCoinbox) engine::Resources::UnregisterTemplate(UIScreen::kCoinboxTemplate);
}

} // namespace
