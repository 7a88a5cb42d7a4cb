// The not-enough-currency popup as a player meets it in the menu: the purchase flow
// stores its data and pushes it, and the player taps a pack, the video cell, OK,
// the close button or the back key.
#include "ui/store/popups/NotEnoughCurrencyPopup.h"
#include "engine/resources/Resources.h"
#include "ui/store/popups/PurchaseErrorPopup.h"

#include "engine/loop/Debug.h"
#include "engine/rendering/Screen.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "platform/DeviceInfo.h"
#include "progression/rewards/CooldownManager.h"
#include "progression/rewards/RewardManager.h"
#include "storage/save/facades/InventorySave.h"
#include "store/promotions/FirstPurchaseBonusManager.h"
#include "store/purchase/InAppManager.h"
#include "ui/framework/ScreenControllerTestSupport.h"
#include "ui/framework/buttons/OkButtonHelper.h"
#include "ui/framework/buttons/UIButtonOverlayOff.h"
#include "ui/framework/colors/ColorData.h"
#include "ui/framework/hooks/StoreVideos.h"
#include "ui/framework/widgets/labels/BuyMoreInStoreLabelHelper.h"
#include "ui/store/StoreTestSupport.h"
#include "ui/store/popups/BeatBotBanner.h"
#include "ui/store/screen/cells/StoreContainerSmall.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ItemType = InAppItemModel::ItemType;

// Videos as the ad system would play them: cached or not, watched at once paying
// the amount the test sets.
class Videos : public IStoreVideos {
public:
    bool IsLocationAvailable(const std::string&) const override { return true; }
    bool IsCached(const std::string&) const override { return cached; }
    // Records the location first and then pays at once, inside the call. The amount and the cached
    // flag must therefore be set before the tap on the video cell.
    void Show(const std::string& location, std::function<void()> onWatched) override {
        shown.push_back(location);
        onWatched();
    }
    int32_t CoinsForVideoAmount() override { return amount; }
    void LogAttemptToShowButton(const std::string&) override {}
    void LogButtonClick(const std::string&) override {}
    bool cached = true;
    int32_t amount = 500;
    std::vector<std::string> shown;
};

// Drives the popup through a real screen controller over a plain front screen. A test calls
// Suggest to store the data, Open to push the popup, taps something, and then reads the popup, the
// controller's queue or the analytics lines.
class NotEnoughCurrencyPopupTest : public ScreenControllerTest {
protected:
    void SetUp() override {
        ScreenControllerTest::SetUp();
        world.Up();
        UI::ColorData::ResetForTests();
        CooldownManager::ResetForTests();
        NotEnoughCurrencyPopup::ResetForTests();
        engine::Resources::RegisterTemplate<NotEnoughCurrencyPopup>();
        engine::Resources::RegisterTemplate<PurchaseErrorPopup>();
        registered.push_back(std::string(UIScreenController::POPUP_RESOURCE_PATH) + NotEnoughCurrencyPopup::kName);
        registered.push_back(std::string(UIScreenController::POPUP_RESOURCE_PATH) + "PurchaseErrorPopup");
        // Plain screens for the names that get pushed here: the front screen under everything, the
        // word-event popup that some cases open below, and the celebration that a watched video
        // brings up.
        RegisterScreen("FrontScreen");
        RegisterPopup("CharacterNameEventPopup");
        RegisterPopup("CelebrationPopup");
        StoreVideos::Install(&videos);
        // Fetched again in every SetUp because TearDown resets the manager; a pointer kept from an
        // earlier setup must not be used after that.
        manager = InApp::InAppManager::instance();
        Controller();
        controller->PushScreen("FrontScreen");
        Frames(2);
    }
    void TearDown() override {
        // The video source is removed and the popup's and manager's statics are reset before the
        // base teardown. The cooldown and colour statics follow once the controller is done with
        // them.
        StoreVideos::Remove(&videos);
        NotEnoughCurrencyPopup::ResetForTests();
        InApp::InAppManager::ResetForTests();
        ScreenControllerTest::TearDown();
        CooldownManager::ResetForTests();
        UI::ColorData::ResetForTests();
        world.Down();
    }

    // What the purchase flow stores before it pushes the popup: the packs of the
    // currency, smallest first, `packs` of them.
    void Suggest(ItemType type, int32_t missing, size_t packs, bool canBuy = true) {
        // Builds the data as the manager would. Suggest(Coins, 1200, 3) gives the title "Not
        // enough coins", the text "Get 1200 more", 1200 missing and up to three coin offers, in
        // the order in which the active offers are listed. With canBuy false the offers stay empty
        // whatever packs says.
        InApp::InAppManagerPopupData data;
        data.popupTitle = type == ItemType::Coins ? "Not enough coins" : "Not enough keys";
        data.popupDescription = "Get " + std::to_string(missing) + " more";
        data.isCoinsPack = type == ItemType::Coins;
        data.currencyMissing = missing;
        data.canMakePurchase = canBuy;
        if (canBuy)
            for (const auto& [id, offer] : InApp::InAppManager::GetActiveInAppOffers())
                if (offer->itemType == type && data.bestOffers.size() < packs) data.bestOffers.push_back(offer);
        manager->SetPopupData(data);
    }
    // Pushes the popup and gives it two frames to build its content. A name in over is pushed
    // first and stays below, which is how the word-event cases are made. Data must be stored with
    // Suggest beforehand, since the popup reads it on opening.
    NotEnoughCurrencyPopup& Open(const char* over = nullptr) {
        if (over) {
            controller->PushPopup(over);
            Frames(1);
        }
        controller->PushPopup(NotEnoughCurrencyPopup::kName);
        Frames(2);
        auto* popup =
            dynamic_cast<NotEnoughCurrencyPopup*>(controller->GetScreenFromCache(NotEnoughCurrencyPopup::kName));
        EXPECT_NE(popup, nullptr);
        return *popup;
    }
    // Asks about the queue and not the top popup, so the popup counts as open while a celebration
    // covers it.
    bool IsOpen() const { return controller->IsPopupInQueue(NotEnoughCurrencyPopup::kName); }
    // The celebration of a video's coins shows over the popup; the player closes it.
    void CloseCelebration() {
        // An ASSERT in a helper leaves the helper and not the test, so a missing celebration is
        // recorded as a failure and the test goes on to its own checks.
        ASSERT_EQ(controller->GetCurrentPopupName(), "CelebrationPopup");
        TapClose("CelebrationPopup");
        Frames(1);
    }

    std::vector<StoreContainerSmall*> Cells(NotEnoughCurrencyPopup& popup) {
        std::vector<StoreContainerSmall*> cells;
        popup._dynamicContentRoot->gameObject()->GetComponentsInChildren(cells);
        return cells;
    }
    // The video cell is told from the packs by the ad icon in its payload. A null result means
    // that no video is offered.
    StoreContainerSmall* VideoCell(NotEnoughCurrencyPopup& popup) {
        for (StoreContainerSmall* cell : Cells(popup))
            if (cell->payload().showAdIcon) return cell;
        return nullptr;
    }
    // Counts the components of one type under the dynamic content. The tests use it to show that a
    // part is absent, present, or not doubled after a rebuild.
    template <class T>
    size_t CountIn(NotEnoughCurrencyPopup& popup) {
        std::vector<T*> found;
        popup._dynamicContentRoot->gameObject()->GetComponentsInChildren(found);
        return found.size();
    }
    void TapButton(engine::GameObject& button) {
        const engine::Vector2 centre = engine::ui::Query::ScreenCenter(button);
        // The tap goes to a screen point, so the button must be the topmost thing there. Without
        // this check a covered button would pass the tap to something else and the failure would
        // show up far from its cause.
        ASSERT_EQ(engine::ui::Query::HitTest(centre.x, centre.y).object, &button) << "something covers the button";
        Tap(centre);
        Frames(1);
    }
    void TapCell(StoreContainerSmall& cell) { TapButton(*cell._buttonStateColor->gameObject()); }
    void TapCloseButton(NotEnoughCurrencyPopup& popup) { TapButton(*popup._closeButton->gameObject()); }
    // The closing events and the word-event lines the analytics heard.
    std::vector<std::string> Closings() {
        // Returns the matching lines in the order they were heard and then clears the whole log,
        // other lines included. A second call therefore gives just what was logged since the
        // first.
        std::vector<std::string> out;
        for (const std::string& e : analytics.events)
            if (e.starts_with("NotEnoughCurrencyPopup") || e.find("Veded Avivora") != std::string::npos)
                out.push_back(e);
        analytics.events.clear();
        return out;
    }

    storetest::StoreWorld world;
    Videos videos;
    InApp::InAppManager* manager = nullptr;
};

TEST_F(NotEnoughCurrencyPopupTest, ThePacksAndTheVideoCellFollowTheCurrencyTheCacheAndTheCooldown) {
    struct Case {
        const char* name;
        ItemType type;
        bool cached;
        // Uses up the charges before the popup opens, so the video is refused by the cooldown
        // although it is cached.
        bool useCharges; // the "coins" cooldown used up first
        bool video;
        size_t packs;
    };
    const std::vector<Case> cases = {
        {"coins with a cached video", ItemType::Coins, true, false, true, 2},
        {"coins without a cached video", ItemType::Coins, false, false, false, 3},
        {"coins with the cooldown used up", ItemType::Coins, true, true, false, 3},
        {"keys", ItemType::Keys, true, false, false, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        videos.cached = c.cached;
        // Consumes until no charge is left instead of a fixed number of times, so the case holds
        // if the number of charges changes.
        if (c.useCharges)
            while (CooldownManager::HasCharge(NotEnoughCurrencyPopup::kCoinsCooldown))
                CooldownManager::Consume(NotEnoughCurrencyPopup::kCoinsCooldown);
        Suggest(c.type, 100, 3);
        NotEnoughCurrencyPopup& popup = Open();
        std::vector<StoreContainerSmall*> cells = Cells(popup);
        EXPECT_EQ(VideoCell(popup) != nullptr, c.video);
        // The popup has three places and a video takes one of them. With a cached video there are
        // 3 cells, 3 - 1 = 2 packs; without one the third pack fills the place and 3 - 0 = 3.
        EXPECT_EQ(cells.size() - (c.video ? 1 : 0), c.packs);
        if (c.video) {
            EXPECT_EQ(cells.front(), VideoCell(popup)) << "the video comes first";
        }
        EXPECT_EQ(popup._uiContentCoins->activeSelf(), c.type == ItemType::Coins);
        EXPECT_EQ(popup._uiContentKeys->activeSelf(), c.type == ItemType::Keys);
        // The OK button belongs to the state without packs, so it must be missing whenever there
        // is something to buy.
        EXPECT_EQ(CountIn<UI::ButtonHelpers::OkButtonHelper>(popup), 0u);
        TapCloseButton(popup);
        // Gives the next case its charges back. Calling instance() straight away makes the new
        // manager exist before the popup asks it for a charge.
        CooldownManager::ResetForTests();
        CooldownManager::instance();
    }
}

TEST_F(NotEnoughCurrencyPopupTest, WithoutProductInformationOkAndTheBuyMoreTextStandInForThePacks) {
    videos.cached = false;
    Suggest(ItemType::Keys, 2, 0, false);
    NotEnoughCurrencyPopup& popup = Open();
    EXPECT_TRUE(Cells(popup).empty());
    EXPECT_EQ(CountIn<UI::ButtonHelpers::OkButtonHelper>(popup), 1u);
    EXPECT_EQ(CountIn<UI::Helpers::BuyMoreInStoreLabelHelper>(popup), 1u);
    EXPECT_TRUE(popup._emptySpaceAboveDynamicContent->activeSelf());
    std::vector<UI::ButtonHelpers::OkButtonHelper*> ok;
    popup._dynamicContentRoot->gameObject()->GetComponentsInChildren(ok);
    TapButton(*ok[0]->gameObject());
    EXPECT_FALSE(IsOpen());
    // OK is logged like a close: the button name is Closed, and the reward is -1 because no video
    // was watched.
    EXPECT_EQ(Closings(), (std::vector<std::string>{"NotEnoughCurrencyPopup Video_Available=No_caching_failed "
                                                    "Button_Name=Closed Video_Reward=-1 Cooldown_step=No Cooldown"}));
}

TEST_F(NotEnoughCurrencyPopupTest, AVideoPayingLessKeepsThePopupOpenWithTheRestAndOffersAgainOnlyWithACharge) {
    Suggest(ItemType::Coins, 1200, 3);
    NotEnoughCurrencyPopup& popup = Open();
    // The label is bound once and read again after the first video, so the popup has to change the
    // text of the same label.
    const engine::ui::Label& description = *popup._popupDescription.get();
    ASSERT_NE(VideoCell(popup), nullptr);
    const size_t cellsBefore = Cells(popup).size();

    // Less than the 1200 missing, so the popup has to stay open. 1200 - 500 leaves 700, and a
    // second video of the same amount leaves 200.
    videos.amount = 500;
    TapCell(*VideoCell(popup));
    CloseCelebration();
    EXPECT_TRUE(IsOpen());
    EXPECT_EQ(popup.newCoinPrice(), 700);
    // The stored data must follow the popup's own figure. If just one of them changed, a rebuild
    // or the purchase flow would work with the old 1200.
    EXPECT_EQ(NotEnoughCurrencyPopup::popupData()->currencyMissing, 700);
    EXPECT_NE(description.text(), "Get 1200 more") << "the text names what is still missing";
    // One charge of two left: the video is offered again, and nothing is doubled.
    ASSERT_NE(VideoCell(popup), nullptr);
    EXPECT_EQ(Cells(popup).size(), cellsBefore);

    // The cell is looked up again because the content was rebuilt after the first video; a pointer
    // from before may no longer be valid.
    TapCell(*VideoCell(popup));
    CloseCelebration();
    EXPECT_TRUE(IsOpen());
    EXPECT_EQ(popup.newCoinPrice(), 200);
    EXPECT_EQ(VideoCell(popup), nullptr) << "the cooldown has no charge left";
    // The video cell is gone and a third pack has taken its place, so the count is still three.
    EXPECT_EQ(Cells(popup).size(), 3u);
    // One line for each video watched, with the step counting up as the charges are used. Neither
    // closing a celebration nor rebuilding the content may add a line of its own.
    EXPECT_EQ(Closings(),
              (std::vector<std::string>{"NotEnoughCurrencyPopup Video_Available=Yes Button_Name=Video Video_Reward=500 "
                                        "Cooldown_step=Cooldown_1_watched",
                                        "NotEnoughCurrencyPopup Video_Available=Yes Button_Name=Video Video_Reward=500 "
                                        "Cooldown_step=Cooldown_2_watched"}));
    EXPECT_EQ(videos.shown, (std::vector<std::string>{"free_coins_free_videos", "free_coins_free_videos"}));
}

TEST_F(NotEnoughCurrencyPopupTest, AVideoPayingTheMissingAmountClosesThePopup) {
    Suggest(ItemType::Coins, 800, 3);
    NotEnoughCurrencyPopup& popup = Open();
    // Exactly the missing amount: 800 - 800 = 0, the edge at which the popup must close instead of
    // staying open with nothing missing.
    videos.amount = 800;
    TapCell(*VideoCell(popup));
    // The celebration is not closed first here, so this also shows that the popup leaves the queue
    // by itself.
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(popup.newCoinPrice(), 0);
    // The stored data is dropped once nothing is missing, so it cannot be shown again at a later
    // opening.
    EXPECT_FALSE(NotEnoughCurrencyPopup::popupData());
    // The video's event and no Cancel from the hide.
    EXPECT_EQ(Closings().size(), 1u);
}

TEST_F(NotEnoughCurrencyPopupTest, EveryClosePathLogsOneEventAndTheWordEventExtrasOnlyOverItsPopup) {
    // One way of leaving the popup: what lies below it, how it is left, and the complete list of
    // lines expected, in order. An extra line fails the case as surely as a missing one.
    struct Case {
        const char* name;
        const char* over;
        int path; // 0 pack, 1 close button, 2 back key
        std::vector<std::string> extras;
    };
    const std::string cancel = "NotEnoughCurrencyPopup Video_Available=No_caching_failed Button_Name=Closed "
                               "Video_Reward=-1 Cooldown_step=No Cooldown";
    const std::string buy = "NotEnoughCurrencyPopup Video_Available=No_caching_failed Button_Name=IAP "
                            "Video_Reward=-1 Cooldown_step=No Cooldown";
    // Over the word event the normal line stands between two more: the attempt, then the outcome,
    // Bought for a pack and Canceled for the close button. Without that popup below, the single
    // line is the whole list.
    const std::vector<Case> cases = {
        {"pack", nullptr, 0, {buy}},
        {"close", nullptr, 1, {cancel}},
        {"back key", nullptr, 2, {cancel}},
        {"pack over the word event",
         "CharacterNameEventPopup",
         0,
         {"Attempt to buy keys for the Veded Avivora", buy, "Bought keys for Veded Avivora"}},
        {"close over the word event",
         "CharacterNameEventPopup",
         1,
         {"Attempt to buy keys for the Veded Avivora", cancel, "Canceled buying keys for Veded Avivora"}},
    };
    // With no cached video the popup has packs alone, so the front cell is a pack, and the
    // expected lines can share the same No_caching_failed text.
    videos.cached = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Suggest(ItemType::Keys, 5, 3);
        NotEnoughCurrencyPopup& popup = Open(c.over);
        if (c.path == 0) TapCell(*Cells(popup).front());
        if (c.path == 1) TapCloseButton(popup);
        if (c.path == 2) BackKey();
        EXPECT_FALSE(IsOpen());
        std::vector<std::string> heard = Closings();
        // The close button closes up to this popup: the one below stays.
        EXPECT_EQ(heard, c.extras);
        // The word-event popup may still be open below. It is closed before the log is cleared, so
        // that nothing it logs on the way out reaches the next case.
        controller->CloseAllPopups();
        Frames(1);
        analytics.events.clear();
    }
}

TEST_F(NotEnoughCurrencyPopupTest, AnOptionalVideoButtonShowsForCoinsWithACachedVideoAndACharge) {
    struct Case {
        const char* name;
        ItemType type;
        bool cached;
        bool useCharges;
        bool shown;
        std::vector<std::string> heard;
    };
    // Fill or No_Fill follows from whether the video is cached. The line is logged just when the
    // button could be offered at all: for keys, or with the cooldown used up, the expected list is
    // empty.
    const std::string fill = "Attempt to show not enough coin video button Result=Fill;popup";
    const std::string noFill = "Attempt to show not enough coin video button Result=No_Fill;popup";
    const std::vector<Case> cases = {
        {"coins with a cached video", ItemType::Coins, true, false, true, {fill}},
        {"coins without a cached video", ItemType::Coins, false, false, false, {noFill}},
        {"coins with the cooldown used up", ItemType::Coins, true, true, false, {}},
        {"keys", ItemType::Keys, false, false, false, {}},
    };
    // The popup is made once and kept: a button put on it stays for every opening.
    Suggest(ItemType::Keys, 5, 3);
    NotEnoughCurrencyPopup& popup = Open();
    engine::GameObject* button = engine::GameObject::Create("CoinsForAdButton");
    button->transform()->SetParent(popup.transform(), false);
    // The popup takes this button as optional. The test hands it one after the first opening, and
    // the cases then check the openings that follow.
    popup._coinsForAdButton = button;
    TapCloseButton(popup);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        videos.cached = c.cached;
        if (c.useCharges)
            while (CooldownManager::HasCharge(NotEnoughCurrencyPopup::kCoinsCooldown))
                CooldownManager::Consume(NotEnoughCurrencyPopup::kCoinsCooldown);
        // Starts from the opposite of the expected state, so the check passes only if the popup
        // itself switched the button on or off.
        button->SetActive(!c.shown);
        // The attempt is logged while the popup opens, so the log is emptied before Open and read
        // after it.
        analytics.events.clear();
        Suggest(c.type, 100, 3);
        // Opening must bring back the cached popup. A new one would not have the button that was
        // attached above.
        ASSERT_EQ(&Open(), &popup);
        EXPECT_EQ(button->activeSelf(), c.shown);
        std::vector<std::string> heard;
        for (const std::string& e : analytics.events)
            if (e.starts_with("Attempt to show")) heard.push_back(e);
        EXPECT_EQ(heard, c.heard);
        TapCloseButton(popup);
        CooldownManager::ResetForTests();
        CooldownManager::instance();
    }
}

TEST_F(NotEnoughCurrencyPopupTest, TheBonusBannerShowsWhileTheFirstPurchaseBonusRunsAndOnlyOnce) {
    Suggest(ItemType::Coins, 800, 3);
    NotEnoughCurrencyPopup& popup = Open();
    // The banner depends on this bonus being active. Checking it first separates a bonus that is
    // off from a popup that fails to show the banner.
    ASSERT_TRUE(UI::Screens::FirstPurchaseBonusManager::isFirstPurchaseBonusActive());
    EXPECT_EQ(CountIn<BeatBotBanner>(popup), 1u);
    // The spacer below the content gives way to the banner, so the two are not shown together.
    EXPECT_FALSE(popup._emptySpaceBelowDynamicContent->activeSelf());
    // 100 of the 800 missing: too little to close the popup, so it stays open with 700 missing and
    // builds its content again with the banner already there.
    videos.amount = 100;
    TapCell(*VideoCell(popup));
    CloseCelebration();
    EXPECT_EQ(CountIn<BeatBotBanner>(popup), 1u) << "a rebuild leaves one banner";
}

TEST_F(NotEnoughCurrencyPopupTest, APurchaseErrorInTheMenuShowsTheTopBarKeepsOldTextsWithoutDataAndEndsNothing) {
    InApp::InAppManagerPopupData data;
    data.popupTitle = "Purchase failed";
    data.popupDescription = "Try again later";
    data.isErrorMessage = true;
    manager->SetPopupData(data);
    std::vector<bool> ends;
    // Listens for the end of a revive although none is pending. In a run, closing this error ends
    // the revive; in the menu the list must stay empty.
    connections.push_back(
        InApp::InAppManager::onRevivePurchaseFinished.Subscribe([&ends](bool paid) { ends.push_back(paid); }));
    controller->PushPopup("PurchaseErrorPopup");
    Frames(2);
    auto* popup = dynamic_cast<PurchaseErrorPopup*>(controller->GetScreenFromCache("PurchaseErrorPopup"));
    ASSERT_NE(popup, nullptr);
    // The opposite of the same popup in a run, where the top bar is hidden.
    EXPECT_TRUE(popup->ShouldShowTopBar());
    EXPECT_FLOAT_EQ(popup->screenOffset(), -13.0f);
    EXPECT_EQ(popup->_title->text(), "Purchase failed");
    EXPECT_EQ(popup->_description->text(), "Try again later");
    // The stored data has no text for this label, so the popup must supply it; the check is just
    // that it is not blank.
    EXPECT_FALSE(popup->_okButtonLabel->text().empty());
    // The label sits on the button, so its parent object is the one that takes the tap.
    TapButton(*popup->_okButtonLabel->transform()->parent()->gameObject());
    EXPECT_NE(controller->GetCurrentPopupName(), "PurchaseErrorPopup");
    EXPECT_TRUE(ends.empty()) << "no revive waits in the menu";
    // Shown again without data: the texts stay.
    manager->SetPopupData(std::nullopt);
    // The pointer from the first showing is used again below, since the controller keeps the popup
    // in its cache.
    controller->PushPopup("PurchaseErrorPopup");
    Frames(2);
    EXPECT_EQ(popup->_title->text(), "Purchase failed");
}

} // namespace

TEST_F(NotEnoughCurrencyPopupTest, OnASharpScreenTheArtworkShowsItsLargePictureAtTheSameSize) {
    // Ties a resolution and a currency to the picture expected, its own width and the scale of the
    // object that holds it.
    struct Case {
        int32_t width, height;
        ItemType type;
        const char* sprite;
        int32_t spriteWidth;
        float holderScale;
    };
    // The large pictures are 120 wide under a holder at 0.5, and the normal one is 60 at 1.0. Both
    // come to 60 on screen, 120 * 0.5 = 60 * 1.0, so sharpness changes and size does not.
    const Case cases[] = {
        {1080, 1920, ItemType::Coins, "icon_coin_large", 120, 0.5f},
        {1080, 1920, ItemType::Keys, "icon_key", 120, 0.5f},
        {320, 480, ItemType::Coins, "ic_coins", 60, 1.0f},
    };
    // The resolution is global and outlives the fixture, so the current one is saved here and put
    // back after the last case.
    const int32_t width = engine::Screen::width(), height = engine::Screen::height();
    for (const Case& c : cases) {
        engine::Screen::SetResolution(c.width, c.height);
        // The device information is reset after the change, so that it is worked out again for the
        // new resolution and not left over from the previous case.
        DeviceInfo::ResetForTests();
        Suggest(c.type, 100, 2);
        // The capture starts before the popup opens because a missing picture is reported while
        // the content is being built.
        engine::ScopedLogCapture log;
        NotEnoughCurrencyPopup& popup = Open();
        EXPECT_FALSE(log->Contains(engine::LogType::Error, "[UI]")) << "every picture is in an atlas";
        const engine::GameObject* shown =
            (c.type == ItemType::Coins ? popup._uiContentCoins : popup._uiContentKeys).get();
        ASSERT_TRUE(shown && shown->activeInHierarchy());
        const auto* sprite = shown->GetComponent<engine::ui::Sprite>();
        EXPECT_EQ(sprite->spriteName(), c.sprite) << c.width;
        EXPECT_EQ(sprite->width(), c.spriteWidth) << c.width;
        // The scale is read from the parent, not the sprite, because the holder is what shrinks
        // the large picture.
        const float holderScale = shown->transform()->parent()->localScale().x;
        EXPECT_FLOAT_EQ(holderScale, c.holderScale) << c.width;
        EXPECT_FLOAT_EQ(static_cast<float>(sprite->width()) * holderScale, 60.0f) << "the size the player sees";
        // The popup is kept after its first opening with the pictures chosen then. A new fixture
        // state makes the next case build it again at its own resolution.
        TearDown();
        SetUp();
    }
    engine::Screen::SetResolution(width, height);
    DeviceInfo::ResetForTests();
}
