// The game-over screen's template, built in code: the three tabs with their looks
// and contents, the score and coin labels over a touch area that cuts the count-up
// short, the double-up and double-coins banners, the owned double-coins badge, the
// friends list's place and the home, boosts and play buttons.
#include "engine/animation/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/core/Panel.h"
#include "engine/ui/core/Widget.h"
#include "engine/ui/input/ClickEvent.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "ui/framework/buttons/UIButtonChangeScreen.h"
#include "ui/framework/buttons/UIButtonOverlayOff.h"
#include "ui/framework/helpers/TemplateParts.h"
#include "ui/framework/helpers/TouchParts.h"
#include "ui/framework/screens/ScreenTemplatePath.h"
#include "ui/framework/screens/UIScreens.h"
#include "ui/framework/widgets/layouts/HorizontalLayout.h"
#include "ui/ingame/gameover/DoubleCoinsVideoLooks.h"
#include "ui/ingame/gameover/GameOverScreen.h"
#include "ui/ingame/gameover/GameOverTabHelper.h"
#include "ui/ingame/gameover/ScoreCounterSoundPlayer.h"
#include "ui/menus/badges/BreadCrumbHelper.h"
#include "ui/social/gameover/GameOverFriendsListHandler.h"
#include "ui/social/gameover/GameOverLeaderboardContent.h"
#include "ui/tournament/ZurEraOnlineScreen.h"

#include <memory>
#include <string>
#include <string_view>

namespace {

using engine::ui::Label;
using engine::ui::Sprite;
using uitemplate::Part;
using uitemplate::WidgetPart;
using Action = void (*)(engine::Component&);

GameOverScreen& Screen(engine::Component& c) {
    return static_cast<GameOverScreen&>(c);
}

// A tab button with its selected and unselected looks.
engine::GameObject* Tab(engine::GameObject& row, std::string name, float x, GameOverScreen& screen, Action action,
                        std::string actionName, engine::Ref<engine::GameObject>& active,
                        engine::Ref<engine::GameObject>& inactive) {
    engine::GameObject* tab =
        uitemplate::ButtonPart(row, std::move(name), 96, 36, 6, {x, 0.0f, 0.0f}, screen, action, std::move(actionName))
            ->gameObject();
    active = WidgetPart<Sprite>(*tab, "Active", 96, 36, 7)->gameObject();
    inactive = WidgetPart<Sprite>(*tab, "Inactive", 96, 36, 7)->gameObject();
    return tab;
}

// A banner's look with two stars twinkling in turn at its upper corners.
DoubleCoinsVideoBanner* BannerLook(engine::GameObject& panel) {
    auto* banner = panel.AddComponent<DoubleCoinsVideoBanner>();
    for (const float x : {-110.0f, 110.0f})
        banner->_startSpawnPoints.emplace_back(Part(panel, "StarPoint", {x, 20.0f, 0.0f}));
    engine::GameObject* starTemplate = WidgetPart<Sprite>(panel, "StarTemplate", 16, 16, 6)->gameObject();
    auto* twinkle = starTemplate->AddComponent<engine::Animation>();
    twinkle->SetPlayAutomatically(false);
    twinkle->AddClip(std::make_shared<engine::AnimationClip>("twinkle", 0.6f), "twinkle");
    twinkle->SetClip(twinkle->GetClip("twinkle"));
    starTemplate->SetActive(false);
    banner->_starTemplate = starTemplate;
    return banner;
}

// The tournament tab's sticker at its other corner: the tournament's icon while its
// results wait and the leaderboard's tab is open.
BreadCrumbHelper* TournamentTabBreadcrumb(engine::GameObject& tab) {
    engine::GameObject* corner = Part(tab, "Breadcrumb", {-44.0f, 14.0f, 0.0f});
    auto* badge = corner->AddComponent<BreadCrumbHelper>();
    badge->_currentLocation = BreadCrumbHelper::BreadCrumbLocations::zurEraTab;
    badge->_stickerShadow = WidgetPart<Sprite>(*corner, "Shadow", 22, 22, 8, {1.0f, -1.0f, 0.0f});
    badge->_sticker = WidgetPart<Sprite>(*corner, "Sticker", 22, 22, 9);
    badge->_sticker->SetSpriteName("notification_counter_sticker");
    badge->_zurEraIcon = WidgetPart<Sprite>(*corner, "TournamentIcon", 14, 14, 10);
    badge->_zurEraIcon->SetSpriteName("icon_top_run_settings");
    return badge;
}

// The row of tabs, and the two of them that have a title and a notification of their own.
struct TabRow {
    engine::GameObject* tabs;
    engine::GameObject* leaderboard;
    engine::GameObject* zurEra;
};

TabRow BuildTabs(engine::GameObject& root, GameOverScreen& screen) {
    auto* top = WidgetPart<engine::ui::Widget>(root, "TopContainer", 300, 36, 0, {0.0f, 200.0f, 0.0f});
    screen._topContainer = top;
    engine::GameObject& tabs = *top->gameObject();
    Tab(
        tabs, "GameOverTab", -100.0f, screen, [](engine::Component& c) { Screen(c).GameOverTabTapped(); },
        "GameOverScreen.GameOverTabTapped", screen._gameOverTabActive, screen._gameOverTabInactive);
    engine::GameObject* leaderboard = Tab(
        tabs, "LeaderboardTab", 0.0f, screen, [](engine::Component& c) { Screen(c).LeaderboardTabTapped(); },
        "GameOverScreen.LeaderboardTabTapped", screen._leaderboardTabActive, screen._leaderboardTabInactive);
    screen._leaderboardNotification =
        WidgetPart<Sprite>(*leaderboard, "Notification", 18, 18, 8, {44.0f, 14.0f, 0.0f})->gameObject();
    engine::GameObject* zurEra = Tab(
        tabs, "ZurEraTab", 100.0f, screen, [](engine::Component& c) { Screen(c).ZurEraTabTapped(); },
        "GameOverScreen.ZurEraTabTapped", screen._zurEraTabActive, screen._zurEraTabInactive);
    screen._zurEraNotification =
        WidgetPart<Sprite>(*zurEra, "Notification", 18, 18, 8, {44.0f, 14.0f, 0.0f})->gameObject();
    screen._breadcrumb = TournamentTabBreadcrumb(*zurEra);
    return {&tabs, leaderboard, zurEra};
}

void BuildTabLooks(const TabRow& row, GameOverScreen& screen) {
    engine::GameObject& tabs = *row.tabs;
    engine::GameObject* leaderboard = row.leaderboard;
    engine::GameObject* zurEra = row.zurEra;
    // The two tabs' titles, their looks as they are tapped and the tournament country's
    // flag beside its title.
    auto* looks = tabs.AddComponent<GameOverTabHelper>();
    looks->_leaderboardTabActive = screen._leaderboardTabActive;
    looks->_leaderboardTabInactive = screen._leaderboardTabInactive;
    looks->_zureraTabActive = screen._zurEraTabActive;
    looks->_zureraTabInactive = screen._zurEraTabInactive;
    looks->_leaderboardTabLabel = WidgetPart<Label>(*leaderboard, "Label", 80, 20, 8);
    looks->_leaderboardTabLabel->SetAnchor(leaderboard->transform());
    looks->_zureraTabLabel = WidgetPart<Label>(*zurEra, "Label", 80, 20, 8);
    looks->_zureraTabLabel->SetAnchor(zurEra->transform());
    looks->_zureraTabFlag = WidgetPart<Sprite>(*zurEra, "Flag", 18, 12, 8, {-34.0f, -2.0f, 0.0f});
    leaderboard->GetComponent<engine::ui::ClickEvent>()->Add(
        *looks, [](engine::Component& c) { static_cast<GameOverTabHelper&>(c).LeaderboardTapped(); },
        "GameOverTabHelper.LeaderboardTapped");
    zurEra->GetComponent<engine::ui::ClickEvent>()->Add(
        *looks, [](engine::Component& c) { static_cast<GameOverTabHelper&>(c).ZurEraTapped(); },
        "GameOverTabHelper.ZurEraTapped");
}

void BuildScore(engine::GameObject* content, GameOverScreen& screen) {
    uitemplate::ButtonPart(
        *content, "CountUpSkip", 300, 160, 2, {0.0f, 80.0f, 0.0f}, screen,
        [](engine::Component& c) { Screen(c).StopCoinsCountUp(); }, "GameOverScreen.StopCoinsCountUp");
    screen._topScoreLabel = WidgetPart<Label>(*content, "ScoreCaption", 200, 24, 3, {0.0f, 140.0f, 0.0f});
    screen._scoreLabel = WidgetPart<Label>(*content, "Score", 240, 40, 3, {0.0f, 110.0f, 0.0f});
    screen._coinsLabel = WidgetPart<Label>(*content, "CoinsCaption", 200, 24, 3, {0.0f, 70.0f, 0.0f});
    engine::GameObject* coinsRow = Part(*content, "CoinsRow", {0.0f, 40.0f, 0.0f});
    auto* row = coinsRow->AddComponent<UI::Generic::Layout::HorizontalLayout>();
    row->padding = 6;
    row->_snapToLabelContent = true;
    screen._coinsHorizontalLayout = row;
    screen._collectedCoinLabel = WidgetPart<Label>(*coinsRow, "CollectedCoins", 200, 36, 3);
    WidgetPart<Sprite>(*coinsRow, "CoinIcon", 28, 28, 3);
    // The character event's decorations around the score, shown while they apply.
    engine::GameObject* effects = Part(*content, "CharacterDayEffects", {0.0f, 110.0f, 0.0f});
    WidgetPart<Sprite>(*effects, "Glow", 280, 90, 2);
    effects->SetActive(false);
    screen._characterDayEffects = effects;
}

void BuildDoubleCoinsBadge(engine::GameObject* content, GameOverScreen& screen) {
    screen._doubleCoinsActive =
        WidgetPart<Sprite>(*content, "DoubleCoinsActive", 60, 30, 3, {110.0f, 40.0f, 0.0f})->gameObject();
    screen._doubleCoinsActiveLabel = WidgetPart<Label>(*screen._doubleCoinsActive, "Label", 60, 20, 4);
    // The badge's star: two sparkles played together, hidden until the first plays.
    engine::GameObject* star =
        WidgetPart<Sprite>(*screen._doubleCoinsActive, "Star", 24, 24, 4, {24.0f, 12.0f, 0.0f})->gameObject();
    screen._doubleCoinsActiveStar = star;
    for (const char* name : {"Sparkle", "Glint"}) {
        auto* animation = WidgetPart<Sprite>(*star, name, 12, 12, 5)->gameObject()->AddComponent<engine::Animation>();
        animation->SetPlayAutomatically(false);
        animation->AddClip(std::make_shared<engine::AnimationClip>("twinkle", 0.6f), "twinkle");
        animation->SetClip(animation->GetClip("twinkle"));
        screen._doubleCoinActiveStarElements.emplace_back(animation);
    }
    star->SetActive(false);
}

// The two offers' banners, which share one place under the score.
struct Banners {
    engine::GameObject* doubleUp;
    engine::GameObject* doubleCoins;
};

Banners BuildBanners(engine::GameObject* content, GameOverScreen& screen) {
    Sprite* doubleUp = uitemplate::ButtonPart(
        *content, "DoubleUpBanner", 260, 70, 4, {0.0f, -110.0f, 0.0f}, screen,
        [](engine::Component& c) { Screen(c).WatchDoubleUpVideo(); }, "GameOverScreen.WatchDoubleUpVideo");
    screen._doubleUpPanel = doubleUp->gameObject();
    screen._doubleUpValueLabel = WidgetPart<Label>(*doubleUp->gameObject(), "Value", 120, 30, 5);
    // The offer's banner look: its title, the amount's label and two stars twinkling
    // in turn.
    DoubleCoinsVideoBanner* banner = BannerLook(*doubleUp->gameObject());
    banner->_buttonLabel = screen._doubleUpValueLabel;
    banner->_title = WidgetPart<Label>(*doubleUp->gameObject(), "Title", 240, 20, 5, {0.0f, 22.0f, 0.0f});
    engine::GameObject* doubleCoins =
        uitemplate::ButtonPart(
            *content, "DoubleCoinsBanner", 260, 70, 4, {0.0f, -110.0f, 0.0f}, screen,
            [](engine::Component& c) { Screen(c).OnDoubleCoinsClicked(); }, "GameOverScreen.OnDoubleCoinsClicked")
            ->gameObject();
    screen._doubleCoinsPanel = doubleCoins;
    // The purchase banner twinkles like the video's; its texts are the screen's.
    BannerLook(*doubleCoins);
    screen._doubleCoinsBannerTitle = WidgetPart<Label>(*doubleCoins, "Title", 240, 20, 5, {0.0f, 22.0f, 0.0f});
    screen._doubleCoinsButtonLabel = WidgetPart<Label>(*doubleCoins, "Price", 120, 30, 5, {0.0f, -8.0f, 0.0f});
    return {doubleUp->gameObject(), doubleCoins};
}

// The strip's add-friends cell is the friends area's login part, shown while the player
// is not signed in: the social network's button (the whole cell) with its icon, and the
// game center's in the cell's corner, which leads to its connect popup (iOS only: the
// part removes it elsewhere and centres the other).
void LoginPart(GameOverFriendsListHandler& strip) {
    engine::GameObject* cell = strip._cellTemplate.get();
    engine::Transform* part = cell ? cell->transform()->Find("AddFriends") : nullptr;
    engine::Transform* social = part ? part->Find("AddFriendsButton") : nullptr;
    const auto* area = cell ? cell->GetComponent<engine::ui::Widget>() : nullptr;
    if (!social || !area) return;
    auto* login = part->gameObject()->AddComponent<GameOverOfflineHelper>();
    login->FacebookLoginButton = social->gameObject();
    login->FacebookIcon = WidgetPart<Sprite>(*social->gameObject(), "Icon", 20, 20, 7, {0.0f, 10.0f, 0.0f});
    login->FacebookIcon->SetSpriteName("social_facebook_logo");
    const engine::Vector3 corner{static_cast<float>(area->width()) / 2.0f - 12.0f,
                                 static_cast<float>(area->height()) / 2.0f - 12.0f, 0.0f};
    Sprite* gameCenter = uitemplate::TouchPart(*part->gameObject(), "GameCenterButton", 22, 22, 8, corner);
    auto* connect = gameCenter->gameObject()->AddComponent<UIButtonChangeScreen>();
    connect->screenChangeType = UIButtonChangeScreen::ScreenChangeType::PushPopup;
    connect->SetPopupName(std::string(UIScreens::CONNECT_GAMECENTER_POPUP));
    login->GameCenterLoginButton = gameCenter->gameObject();
    login->GameCenterIcon = WidgetPart<Sprite>(*gameCenter->gameObject(), "Icon", 16, 16, 9);
}

void BuildFriendsList(engine::GameObject* content, GameOverScreen& screen) {
    // The friends list's place above the footer: the list sits at its default height
    // alone and higher, above the banner, with one.
    engine::GameObject* bottomArea = Part(*content, "BottomArea", {0.0f, -130.0f, 0.0f});
    screen._friendsListContainer =
        Part(*bottomArea, "FriendsList", {0.0f, GameOverScreen::DEFAULT_FRIEND_LIST_Y_POS, 0.0f});
    LoginPart(*GameOverFriendsListHandler::Create(*screen._friendsListContainer));
}

void BuildLayoutAnchors(engine::GameObject& root, engine::GameObject* content, const Banners& banners,
                        GameOverScreen& screen) {
    // Below the tabs and above the footer's buttons (180 to -176 in the 480-high frame
    // the screen is laid out in).
    auto* frame = WidgetPart<engine::ui::Widget>(root, "LayoutFrame", 320, 480, 0);
    Sprite* tabArea = WidgetPart<Sprite>(root, "TabAreaBackground", 320, 356, 0, {0.0f, 2.0f, 0.0f});
    tabArea->topAnchor.Set(frame->transform(), 1.0f, -60.0f);
    tabArea->bottomAnchor.Set(frame->transform(), 0.0f, 64.0f);
    screen._tabAreaBackground = tabArea;
    // From below the coins down to what the bottom area shows.
    auto* middle = WidgetPart<engine::ui::Widget>(*content, "MiddleAnchor", 280, 100, 1, {0.0f, -20.0f, 0.0f});
    middle->topAnchor.Set(frame->transform(), 1.0f, -220.0f);
    middle->bottomAnchor.Set(banners.doubleUp->transform(), 1.0f, 0.0f);
    screen._middleAnchor = middle;
    screen._doubleUpBanner = banners.doubleUp->transform();
    screen._doubleCoinsBanner = banners.doubleCoins->transform();
}

void BuildTabContents(engine::GameObject& root, GameOverScreen& screen) {
    screen._leaderboardContent = Part(root, "LeaderboardContent");
    screen._leaderboardContentTemplate = engine::Resources::LoadTemplate(GameOverLeaderboardContent::TEMPLATE_PATH);
    screen._zurEraContent = Part(root, "ZurEraContent");
    screen._zurEraContentTemplate = engine::Resources::LoadTemplate(ZurEra::UI::GameOverZurEraContent::TEMPLATE_PATH);
    // Shown by their tabs: the leaderboard's and the tournament's contents first wake
    // when the player opens them, so the game over does not fill a hidden list.
    screen._leaderboardContent->SetActive(false);
    screen._zurEraContent->SetActive(false);
}

// A small footer button whose tap is logged on the screen before it changes screen; its label.
Label* ScreenChangeButton(engine::GameObject& root, std::string name, float x, GameOverScreen& screen, Action log,
                          std::string logName, UIButtonChangeScreen::ScreenChangeType type, std::string_view target) {
    Sprite* button =
        uitemplate::ButtonPart(root, std::move(name), 70, 50, 6, {x, -205.0f, 0.0f}, screen, log, std::move(logName));
    auto* change = button->gameObject()->AddComponent<UIButtonChangeScreen>();
    change->screenChangeType = type;
    change->_screenName = std::string(target);
    return WidgetPart<Label>(*button->gameObject(), "Label", 70, 20, 7);
}

void BuildFooter(engine::GameObject& root, GameOverScreen& screen) {
    using ChangeType = UIButtonChangeScreen::ScreenChangeType;
    screen._homeButtonLabel = ScreenChangeButton(
        root, "HomeButton", -110.0f, screen, [](engine::Component& c) { Screen(c).LogOnHomeClicked(); },
        "GameOverScreen.LogOnHomeClicked", ChangeType::SwitchScreen, UIScreens::FRONT_SCREEN);
    screen._boostsButtonLabel = ScreenChangeButton(
        root, "BoostsButton", -30.0f, screen, [](engine::Component& c) { Screen(c).LogOnBoostsClicked(); },
        "GameOverScreen.LogOnBoostsClicked", ChangeType::PushScreen, UIScreens::UPGRADE_SCREEN);
    Sprite* play = uitemplate::ButtonPart(
        root, "PlayButton", 130, 56, 6, {80.0f, -205.0f, 0.0f}, screen,
        [](engine::Component& c) { Screen(c).PlayClicked(); }, "GameOverScreen.PlayClicked");
    screen._playButtonFill = play;
    auto* playLooks = play->gameObject()->AddComponent<UIButtonOverlayOff>();
    playLooks->_fillSprite = play;
    playLooks->_overlay = WidgetPart<Sprite>(*play->gameObject(), "Overlay", 130, 28, 7, {0.0f, 14.0f, 0.0f});
    screen._playButtonOverlayOff = playLooks;
    screen._playButtonLabel = WidgetPart<Label>(*play->gameObject(), "Label", 120, 30, 7);
}

void Build(engine::GameObject& root) {
    auto* screen = root.AddComponent<GameOverScreen>();
    root.AddComponent<engine::ui::Panel>();
    root.AddComponent<ScoreCounterSoundPlayer>();
    BuildTabLooks(BuildTabs(root, *screen), *screen);
    engine::GameObject* content = Part(root, "GameOverContent");
    screen->_gameOverContent = content;
    BuildScore(content, *screen);
    BuildDoubleCoinsBadge(content, *screen);
    const Banners banners = BuildBanners(content, *screen);
    BuildFriendsList(content, *screen);
    BuildLayoutAnchors(root, content, banners, *screen);
    BuildTabContents(root, *screen);
    BuildFooter(root, *screen);
}

} // namespace

std::string GameOverScreen::TemplatePath() {
    return ScreenTemplatePath(UIScreens::GAMEOVER_SCREEN);
}

void GameOverScreen::BuildTemplate(engine::GameObject& root) {
    Build(root);
}
