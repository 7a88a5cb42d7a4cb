#include "composition/CompositionRoot.h"
#include "ads/setup/VideoAdsOverlayCloseButton.h"
#include "analytics/facade/Flurry.h"
#include "analytics/facade/FlurryScreens.h"
#include "composition/RunSounds.h"
#include "startup/config/AgeRestriction.h"

#include "engine/animation/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/loop/Debug.h"
#include "engine/loop/Engine.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/rendering/RenderTexture.h"
#include "engine/resources/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/scene/AsleepCopy.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/core/Root.h"
#include "engine/ui/input/EventCamera.h"
#include "engine/ui/query/Query.h"
#include "engine/ui/query/Readiness.h"
#include "engine/ui/widgets/TextureWidget.h"
#include "events/hooks/EventMenuModels.h"
#include "events/hunt/PrizeIconPrefabData.h"
#include "foundation/components/animation/SafeAnimation.h"
#include "foundation/utilities/text/Layers.h"
#include "game/hooks/RunAudio.h"
#include "game/hooks/RunInventory.h"
#include "game/hooks/RunMissions.h"
#include "game/hooks/RunStats.h"
#include "game/hooks/RunUpgrades.h"
#include "game/hooks/RunnerHead.h"
#include "game/powerups/Hoverboard.h"
#include "game/run/Game.h"
#include "game/run/GameStateMachine.h"
#include "game/run/states/RunningState.h"
#include "game/trackcontent/TutorialEvent.h"
#include "localization/Strings.h"
#include "platform/DeviceInfo.h"
#include "platform/hooks/AutomationGame.h"
#include "platform/hooks/DeviceAnalytics.h"
#include "presentation/animation/RunnerAnimPlayer.h"
#include "presentation/boards/HoverboardBundle.h"
#include "presentation/boards/HoverboardModelFactory.h"
#include "presentation/character/CharacterModel.h"
#include "presentation/character/CharacterModelPreview.h"
#include "presentation/character/CharacterRig.h"
#include "presentation/hooks/AssetBundleItems.h"
#include "presentation/menu/AvatarAnimations.h"
#include "presentation/menu/AvatarEyeAnimation.h"
#include "presentation/menu/BoardAnimation.h"
#include "progression/awards/Award.h"
#include "progression/awards/AwardsManager.h"
#include "progression/collection/BoardManager.h"
#include "progression/collection/CharacterManager.h"
#include "progression/hooks/SocialLinkOverrides.h"
#include "progression/hooks/StoreProductIds.h"
#include "progression/iteminfo/ItemInfo.h"
#include "progression/records/HoverboardThemes.h"
#include "progression/records/hooks/CatalogueText.h"
#include "startup/LoadLevelCtrl.h"
#include "startup/LoadingScene.h"
#include "startup/hooks/HousekeepingAnalytics.h"
#include "startup/hooks/RemoteConfigAnalytics.h"
#include "startup/hooks/StorageUsageReport.h"
#include "startup/hooks/ThemeMusic.h"
#include "startup/records/Globals.h"
#include "startup/sound/So.h"
#include "storage/Exceptions.h"
#include "storage/files/FileUtil.h"
#include "storage/save/SaveManager.h"
#include "storage/save/facades/InventorySave.h"
#include "storage/save/facades/OnboardingSave.h"
#include "storage/save/facades/PlayerSave.h"
#include "storage/save/hooks/SaveAccount.h"
#include "storage/save/hooks/SaveAnalytics.h"
#include "storage/save/hooks/SaveAnalyticsUser.h"
#include "storage/save/hooks/SaveCollection.h"
#include "storage/save/hooks/SaveDeviceCulture.h"
#include "storage/save/hooks/SaveTextKeys.h"
#include "store/purchase/InAppManager.h"
#include "store/records/InAppData.h"
#include "support/CloneReferences.h"
#include "support/EngineTest.h"
#include "support/FileTestSupport.h"
#include "tournament/ZurEraIdleAnimation.h"
#include "tournament/popups/CountryPopup.h"
#include "tournament/popups/ZurEraPopup.h"
#include "track/themes/ThemeManager.h"
#include "ui/framework/InterfaceRoot.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/screens/UIScreens.h"
#include "ui/ingame/hud/UIMessageHelper.h"
#include "ui/menus/characters/CharacterListManager.h"
#include "ui/menus/characters/CharacterModelPreviewFactory.h"
#include "ui/menus/characters/CharacterScreen.h"
#include "ui/menus/characters/CharacterScreenController.h"
#include "ui/menus/characters/CharacterScrollListSlot.h"
#include "ui/menus/characters/LogoCharacterHelper.h"
#include "ui/menus/models/CelebrationBackgroundHelper.h"
#include "ui/menus/models/RenderTextureCamera.h"
#include "ui/menus/models/RenderTextureManager.h"
#include "ui/menus/models/RenderTextureSetups.h"
#include "ui/menus/models/UIModelController.h"
#include "ui/rewards/awards/AwardComponents.h"

#include <boost/describe/enum_to_string.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

using Boards = Info::Boards::BoardId;
using Tessal::Common::Utility::FileUtil;
using VARNOK::Orvane::Game;
using VARNOK::Orvane::StateSystem::GameStateMachine;

// The whole game started through the root on a fresh data folder, its game scene
// on the generated track, stepped until the menu is up.
class CompositionRootTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Application::SetPersistentDataPath(folder.path().string());
        engine::Application::SetTemporaryCachePath(folder.path().string());
        engine::PlayerPrefs::SetStorageFolder(folder.path().string());
    }
    void TearDown() override {
        CompositionRoot::Stop();
        // The state machine outlives a game (its states are the process's); the next
        // test's game starts from the menu state, not where this one's run ended.
        GameStateMachine::ResetForTests();
        EngineTest::TearDown();
        engine::PlayerPrefs::SetStorageFolder("");
    }
    void StartGame() {
        CompositionRoot::Options options;
        options.culture = CultureInfo::GetCultureInfo("en");
        options.menuScene = false;
        CompositionRoot::Start(options);
        std::string error;
        ASSERT_TRUE(CompositionRoot::LoadTrackContent(error)) << error;
        engine::SceneManager::RegisterScene("Game", [](engine::Scene&) { CompositionRoot::BuildGameScene(7); });
        engine::SceneManager::LoadScene("Game", engine::LoadSceneMode::Additive);
        for (int i = 0; i < 600 && !InMenu(); ++i)
            Frame();
        ASSERT_TRUE(InMenu());
    }
    static bool InMenu() {
        return LoadLevel::LoadLevelCtrl::startupFinished() && Game::Instance() &&
               GameStateMachine::Instance().CurrentState() &&
               GameStateMachine::Instance().CurrentState()->Id == GameStateMachine::MenuStateId;
    }
    void Tap() {
        for (engine::TouchPhase phase : {engine::TouchPhase::Began, engine::TouchPhase::Ended}) {
            engine::Touch touch;
            touch.phase = phase;
            touch.position = {540, 960};
            engine::Input::InjectTouch(touch);
            Frame();
        }
    }
    // The pool hands its sources to one clip after another, so a source's play count
    // mixes clips: each frame's new plays are counted for the clip they started.
    void Frame() {
        EngineTest::Frame();
        Tally();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            Frame();
    }
    void Tally() {
        if (!So::Instance) return;
        for (const auto& sound : So::Instance->sounds()) {
            const engine::AudioSource* source = sound->audioSource();
            if (!source) continue;
            int32_t& seen = seenPlays[source];
            // Fewer plays than seen: a new source where a removed one was.
            if (source->playCount() < seen) seen = 0;
            if (source->playCount() > seen && source->clip())
                plays[source->clip()->name()] += source->playCount() - seen;
            seen = source->playCount();
        }
    }
    // How often the sound player's pool was asked to play the clip of that name.
    int32_t Played(const std::string& clip) const {
        const auto found = plays.find(clip);
        return found == plays.end() ? 0 : found->second;
    }

    // Whether a slot file's failed write reaches the analytics facade.
    bool AFailedWriteReachesAnalytics() {
        class Names final : public IFlurry {
        public:
            void LogEvent(std::string_view eventName, const OrderedMap<std::string, std::string>&) override {
                names.emplace_back(eventName);
            }
            std::vector<std::string> names;
        } recorder;
        IFlurry* sink = Flurry::instance();
        Flurry::Install(&recorder);
        EXPECT_THROW(FileUtil::Save(folder / "missing/file", std::vector<uint8_t>{1}),
                     Tessal::Common::Utility::IOException);
        Flurry::Install(sink);
        return recorder.names == std::vector<std::string>{"FileUtil Save Exception"};
    }
    // Whether the slot files' debug aid follows the game's debug switch.
    bool DebugCorruptionFollowsTheDebugSwitch() {
        const std::string path = folder / "corruptible";
        FileUtil::Save(path, std::vector<uint8_t>{1});
        const bool debug = Globals::DEBUG;
        Globals::DEBUG = true;
        FileUtil::DebugCorruptFile(path);
        Globals::DEBUG = debug;
        return !FileUtil::TryLoadFile(path).has_value();
    }

    // Whether the animation wrapper refuses an event the globals added already.
    static bool AnAnimationEventIsAddedOnceThroughTheGlobalsAndTheWrapper() {
        engine::GameObject* runner = engine::GameObject::Create("runner");
        auto* animation = runner->AddComponent<engine::Animation>();
        animation->AddClip(std::make_shared<engine::AnimationClip>("jump", 1.0f), "jump");
        const engine::AnimationEvent footstep(0.5f, "OnFootstep");
        Globals::TryAddAnimationEvent(*animation, "jump", footstep);
        VARNOK::Common::SafeAnimation wrapper(animation, false);
        const bool refused = !wrapper.TryAddAnimationEvent(*animation, "jump", footstep);
        const bool once = animation->GetClip("jump")->events().size() == 1;
        engine::DestroyImmediate(runner);
        return refused && once;
    }

    std::map<const engine::AudioSource*, int32_t> seenPlays;
    std::map<std::string, int32_t> plays;
    TempFolder folder;
    engine::ScopedLogCapture log;
};

struct Themed {
    Boards board;
    HoverboardThemes::HoverboardTheme theme;
};

// The catalogue's first board whose first theme has a power.
std::optional<Themed> FirstThemedBoard() {
    for (const auto& [board, themes] : HoverboardThemes::hoverboardCustomThemes())
        for (const auto& theme : themes)
            if (theme.uiOrder == HoverboardThemes::UIOrder::First && theme.power != BoardAbility::None)
                return Themed{board, theme};
    return std::nullopt;
}

// The board's bundle as its asset would carry it: its own model, and the custom
// set of its first theme with that theme's power and a model of its own.
void RegisterBundle(const Themed& themed) {
    const std::string name = boost::describe::enum_to_string(themed.board, "");
    engine::Resources::RegisterTemplate(std::string(HoverboardModelFactory::kBundleFolder) + name,
                                        [name, power = themed.theme.power](engine::GameObject& root) {
                                            auto* bundle = root.AddComponent<HoverboardBundle>();
                                            bundle->_serializedBoardId = name;
                                            engine::GameObject* own = engine::GameObject::CreateAsset("BoardModel");
                                            own->AddComponent<engine::MeshRenderer>();
                                            bundle->modelPrefab = engine::Ref<engine::GameObject>(own);
                                            engine::GameObject* look = engine::GameObject::CreateAsset("ThemeModel");
                                            look->AddComponent<engine::MeshRenderer>();
                                            HoverboardBundle::CustomSet theme;
                                            theme.ability = power;
                                            theme.modelPrefab = engine::Ref<engine::GameObject>(look);
                                            bundle->_customSets = {HoverboardBundle::CustomSet{}, theme};
                                        });
}

bool HasChildNamed(engine::Transform& parent, const std::string& prefix) {
    for (int32_t i = 0; i < parent.childCount(); ++i) {
        engine::Transform* child = parent.GetChild(i);
        if (child->gameObject()->name().rfind(prefix, 0) == 0 || HasChildNamed(*child, prefix)) return true;
    }
    return false;
}

TEST_F(CompositionRootTest, ARunHearsItsBoardAndItsDeathThroughTheSoundPlayerAndWearsTheSwitchedOnTheme) {
    StartGame();
    // A player who answered the age gate before: its popup would take the run's taps.
    Info::AgeRestriction::RegisterUserBirthday(::DateTime(1990, 6, 1));
    Info::AgeRestriction::RegisterConsent(true);
    const std::optional<Themed> themed = FirstThemedBoard();
    ASSERT_TRUE(themed.has_value());
    RegisterBundle(*themed);
    // The player owns the board, has bought its first theme and switched it on.
    Data::Managers::BoardManager::UnlockBoard(themed->board);
    Data::Managers::BoardManager::SetThemeAcquired(themed->board, themed->theme.identifier);
    Data::Managers::BoardManager::SetThemeActive(themed->board, themed->theme.identifier, true);
    PlayerSave::SetCurrentBoardId(themed->board);
    OnboardingSave::SetIsTutorialCompleted(true);
    InventorySave::IncreaseAmount(UpgradeType::hoverboard, 1 - InventorySave::GetAmount(UpgradeType::hoverboard));

    Hoverboard* board = Hoverboard::Instance();
    ASSERT_NE(board, nullptr);
    std::vector<BoardAbility> abilities;
    bool themeModelShown = false;
    Connection mounted =
        board->OnSwitchToHoverboard.Subscribe([&](IHoverboardBundle& bundle, const std::vector<BoardAbility>& set) {
            abilities = set;
            if (auto* real = dynamic_cast<HoverboardBundle*>(&bundle))
                themeModelShown = HasChildNamed(*real->transform(), "ThemeModel");
        });

    Game* game = Game::Instance();
    game->StartNewGame();
    for (int i = 0;
         i < 600 && !GameStateMachine::Instance().IsCurrentState<VARNOK::Orvane::StateSystem::States::RunningState>();
         ++i)
        Frame();
    Frames(30);
    ASSERT_EQ(Played("hoverboard_start"), 0);
    Tap();
    Tap();
    Frames(5);
    ASSERT_TRUE(board->isActive()) << "a double tap mounts a board";
    EXPECT_EQ(Played("hoverboard_start"), 1);
    EXPECT_EQ(abilities, (std::vector<BoardAbility>{BoardAbility::None, themed->theme.power}));
    EXPECT_TRUE(themeModelShown);

    // No more gestures: the board takes the first crash, the next one ends the run.
    EXPECT_EQ(Played("death"), 0);
    for (int i = 0; i < 60 * 120 && board->isActive(); ++i)
        Frame();
    ASSERT_FALSE(board->isActive());
    EXPECT_FALSE(game->isDead);
    EXPECT_EQ(Played("hoverboard_crash"), 1);
    // Every critical hit sounds, also the one the board took.
    EXPECT_EQ(Played("death"), 1);
    for (int i = 0; i < 60 * 120 && !game->isDead; ++i)
        Frame();
    ASSERT_TRUE(game->isDead);
    EXPECT_EQ(Played("death"), 2);
}

TEST_F(CompositionRootTest, EveryBuiltOwnerIsInstalledAtStartAndRemovedAtStop) {
    struct Case {
        const char* slot;
        std::function<bool()> installed;
    };
    const std::vector<Case> cases = {
        {"RunAudio", [] { return RunAudio::instance() != nullptr; }},
        {"RunInventory", [] { return RunInventory::instance() != nullptr; }},
        {"RunStats", [] { return RunStats::instance() != nullptr; }},
        {"RunMissions", [] { return RunMissions::instance() != nullptr; }},
        {"RunUpgrades", [] { return RunUpgrades::instance() != nullptr; }},
        {"RunnerHead", [] { return RunnerHead::instance() != nullptr; }},
        {"CatalogueText", [] { return CatalogueText::instance() != nullptr; }},
        {"SaveTextKeys", [] { return SaveTextKeys::instance() != nullptr; }},
        {"SaveCollection", [] { return SaveCollection::instance() != nullptr; }},
        {"SaveDeviceCulture", [] { return SaveDeviceCulture::instance() != nullptr; }},
        {"SocialLinkOverrides", [] { return SocialLinkOverrides::instance() != nullptr; }},
        {"SaveAccount", [] { return SaveAccount::instance() != nullptr; }},
        {"SaveAnalytics", [] { return SaveAnalytics::instance() != nullptr; }},
        {"DeviceAnalytics", [] { return DeviceAnalytics::instance() != nullptr; }},
        {"Flurry", [] { return Flurry::instance() != nullptr; }},
        {"FlurryScreens", [] { return FlurryScreens::instance() != nullptr; }},
        {"SaveAnalyticsUser", [] { return SaveAnalyticsUser::instance() != nullptr; }},
        {"HousekeepingAnalytics", [] { return HousekeepingAnalytics::instance() != nullptr; }},
        {"StorageUsageReport", [] { return StorageUsageReport::instance() != nullptr; }},
        {"ThemeMusic", [] { return ThemeMusic::instance() != nullptr; }},
        {"RemoteConfigAnalytics", [] { return RemoteConfigAnalytics::instance() != nullptr; }},
        {"EventMenuModels", [] { return EventMenuModels::instance() != nullptr; }},
        {"the prize icons' template",
         [] { return PrizeIconPrefabData::instance() && PrizeIconPrefabData::instance()->_keyIconPrefab; }},
        {"the limited popups' templates",
         [] {
             for (std::string_view name :
                  {UIScreens::LIMITED_BOARD_POPUP, UIScreens::LIMITED_CHARACTER_POPUP,
                   UIScreens::LIMITED_BOARD_BUNDLE_POPUP, UIScreens::LIMITED_CHARACTER_BUNDLE_POPUP})
                 if (!engine::Resources::HasTemplate(std::string(UIScreenController::POPUP_RESOURCE_PATH) +
                                                     std::string(name)))
                     return false;
             return true;
         }},
        {"AssetBundleItems", [] { return AssetBundleItems::instance() != nullptr; }},
        {"AutomationGame", [] { return AutomationGame::instance() != nullptr; }},
        {"StoreProductIds", [] { return StoreProductIds::instance() != nullptr; }},
        {"FileUtil's write-failure events", [this] { return AFailedWriteReachesAnalytics(); }},
        {"FileUtil's debug switch", [this] { return DebugCorruptionFollowsTheDebugSwitch(); }},
        {"AnimationEventRecord", [] { return AnAnimationEventIsAddedOnceThroughTheGlobalsAndTheWrapper(); }},
    };
    StartGame();
    for (const Case& c : cases)
        EXPECT_TRUE(c.installed()) << c.slot << " after the start";
    // The housekeeping started the outside analytics session through the facade's sink.
    EXPECT_TRUE(Flurry::wasInitialized());
    CompositionRoot::Stop();
    for (const Case& c : cases)
        EXPECT_FALSE(c.installed()) << c.slot << " after the stop";
}

// The music loop hears the game scene's theme manager: its theme's music and changes.
TEST_F(CompositionRootTest, TheThemeMusicIsTheThemeManagersCurrentThemesMusic) {
    ThemeManagerMusic themes;
    EXPECT_EQ(themes.CurrentMusic(), nullptr) << "no theme manager before the game scene";
    StartGame();
    ThemeManager* manager = ThemeManager::Instance();
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(manager->GetTheme(), nullptr);
    auto music = std::make_shared<engine::AudioClip>("theme music", 44100);
    manager->GetTheme()->_gameMusic = music;
    EXPECT_EQ(themes.CurrentMusic(), music);
    std::vector<std::shared_ptr<engine::AudioClip>> heard;
    Connection changed =
        themes.SubscribeThemeChanged([&](const std::shared_ptr<engine::AudioClip>& clip) { heard.push_back(clip); });
    manager->ThemeChanged.Invoke(manager->GetTheme());
    EXPECT_EQ(heard, (std::vector<std::shared_ptr<engine::AudioClip>>{music}));
}

// The collection names a real-money product by its item, which only the store's
// catalogue knows.
TEST_F(CompositionRootTest, TheCollectionReadsProductIdsThroughTheStoresCatalogue) {
    InAppItemModel coins;
    coins.itemId = "com.tessal.orvanes.coinstier2_discount";
    coins.itemType = InAppItemModel::ItemType::Coins;
    std::string title;
    ItemInfo::TryGetItemTitleId(&coins, title);
    EXPECT_EQ(title, "com.tessal.orvanes.coinstier2discount");
    Characters::CharacterId character{};
    EXPECT_FALSE(StoreProductIds::TryConvertDynamicPurchaseIdToCharacterType("com.tessal.orvanecharacter.zombieslick",
                                                                             character));

    StartGame();
    EXPECT_TRUE(ItemInfo::TryGetItemTitleId(&coins, title));
    EXPECT_EQ(title, "coinstier2discount");
    EXPECT_TRUE(StoreProductIds::TryConvertDynamicPurchaseIdToCharacterType("com.tessal.orvanecharacter.zombieslick",
                                                                            character));
    EXPECT_EQ(character, Characters::CharacterId::zombieslick);
    Info::Boards::BoardId board{};
    EXPECT_TRUE(StoreProductIds::TryConvertDynamicBoardIdToBoardType(
        InAppData::ConvertBoardTypeToDynamicPurchaseId(Info::Boards::BoardId::liberty), board));
    EXPECT_EQ(board, Info::Boards::BoardId::liberty);
    CompositionRoot::Stop();
}

// The tutorial's texts go through the controller's message queue to the HUD's
// label: one at a time, the next once the first has faded.
TEST_F(CompositionRootTest, TutorialTextsShowOnTheHudsLabelOneAfterTheOther) {
    StartGame();
    OnboardingSave::SetIsTutorialCompleted(true);
    UIScreenController* screens = UIScreenController::Instance();
    ASSERT_NE(screens, nullptr);
    // The run starts from the menu's screen, as a player starts it.
    for (int i = 0; i < 600 && screens->GetTopScreenName().empty(); ++i)
        Frame();
    ASSERT_EQ(screens->GetTopScreenName(), UIScreens::FRONT_SCREEN);
    Game::Instance()->StartNewGame();
    screens->PushScreen(UIScreens::INGAME_SCREEN);
    for (int i = 0;
         i < 600 && !GameStateMachine::Instance().IsCurrentState<VARNOK::Orvane::StateSystem::States::RunningState>();
         ++i)
        Frame();
    ASSERT_EQ(screens->GetTopScreenName(), UIScreens::INGAME_SCREEN);
    UIMessageHelper* message = UIMessageHelper::instance();
    ASSERT_NE(message, nullptr);
    engine::ui::Label& label = *message->label();
    const auto shows = [&](const std::string& text) {
        return message->gameObject()->activeInHierarchy() && label.enabled() && label.text() == text;
    };

    const std::string freshMoves(Strings::Get("TUTORIAL_FRESH_MOVES").value_or(""));
    const std::string youRock(Strings::Get("TUTORIAL_YOU_ROCK").value_or(""));
    ASSERT_FALSE(freshMoves.empty());
    ASSERT_FALSE(youRock.empty());
    for (TutorialText text : {TutorialText::FreshMoves, TutorialText::YouRock}) {
        engine::GameObject* volume = engine::GameObject::Create("TutorialVolume");
        auto* event = volume->AddComponent<TutorialEvent>();
        event->_tutorialAction = TutorialAction::ShowText;
        event->tutorialText = text;
        event->ExecuteTutorialAction();
    }
    EXPECT_TRUE(shows(freshMoves));
    EXPECT_EQ(label.fontSize(), UIMessageHelper::kNormalFontSize);
    // Shown 2 s, squashed 0.2 s, gone 0.5 s later: the second waits until then.
    Frames(156);
    EXPECT_TRUE(message->gameObject()->activeInHierarchy());
    EXPECT_EQ(label.text(), freshMoves) << "the second message waits for the first to end";
    Frames(12);
    EXPECT_TRUE(shows(youRock));
    Frames(168);
    EXPECT_FALSE(message->gameObject()->activeSelf()) << "nothing more queued";
    EXPECT_TRUE(label.text().empty());
}

// Touches must reach the interface before the run: the game scene the root builds
// holds its 2D camera under the interface's root, as the touches' first camera.
TEST_F(CompositionRootTest, TheGameSceneHasTheInterfacesRootOverItsTwoDCamera) {
    StartGame();
    engine::GameObject* root = engine::GameObject::Find(UI::InterfaceRoot::kRootName);
    ASSERT_NE(root, nullptr);
    engine::GameObject* camera = engine::GameObject::Find(UI::InterfaceRoot::kCameraName);
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->transform()->parent(), root->transform());
    EXPECT_EQ(engine::ui::EventCamera::FindForLayer(root->layer()), camera->GetComponent<engine::ui::EventCamera>());
    // The 2D overlays are touched through their own cameras, which the interface's leaves their layers to.
    UIScreenController* screens = UIScreenController::Instance();
    ASSERT_NE(screens, nullptr);
    for (const engine::Camera* overlay : {screens->CameraOverlay2d.get(), screens->CameraOverlay2dClipping.get()}) {
        ASSERT_NE(overlay, nullptr);
        const int32_t layer = overlay->gameObject()->layer();
        EXPECT_EQ(engine::ui::EventCamera::FindForLayer(layer),
                  overlay->gameObject()->GetComponent<engine::ui::EventCamera>());
        EXPECT_FALSE(camera->GetComponent<engine::Camera>()->SeesLayer(layer));
    }
    // A drag counts alike on every camera the interface is touched through.
    for (const engine::ui::EventCamera* each : engine::ui::EventCamera::list())
        EXPECT_EQ(each->dragThreshold(), 1.0f) << each->gameObject()->name();
}

// The game scene gives the purchase flow its success chime: a pack bought on the
// store plays it once the store has paid it out.
TEST_F(CompositionRootTest, APackBoughtOnTheStorePlaysTheGameScenesSuccessChime) {
    StartGame();
    InApp::InAppManager* manager = InApp::InAppManager::existingInstance();
    ASSERT_NE(manager, nullptr);
    for (int i = 0; i < 600 && !manager->ProductRequestSucceeded(); ++i)
        Frame();
    ASSERT_TRUE(manager->ProductRequestSucceeded());
    const engine::AudioSource* chime = manager->gameObject()->GetComponent<engine::AudioSource>();
    ASSERT_NE(chime, nullptr);
    const int32_t coins = InventorySave::coins();
    manager->StartPurchase("com.tessal.orvanes.coinstier1");
    for (int i = 0; i < 600 && chime->playCount() == 0; ++i)
        Frame();
    EXPECT_GT(InventorySave::coins(), coins);
    ASSERT_EQ(chime->playCount(), 1);
    ASSERT_NE(chime->clip(), nullptr);
    EXPECT_EQ(chime->clip()->name(), "purchase_success");
}

// The loading scene's own interface is still up, and listed first, while the game
// scene is built: the screens go under the game scene's root, not under the one that
// leaves with the loading controller.
TEST_F(CompositionRootTest, TheScreensGoUnderTheGameScenesRootAndOutliveTheLoadingInterface) {
    StartGame();
    UIScreenController* screens = UIScreenController::Instance();
    ASSERT_NE(screens, nullptr);
    engine::GameObject* root = engine::GameObject::Find(UI::InterfaceRoot::kRootName);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(screens->root.get(), root->GetComponent<engine::ui::Root>());
    EXPECT_EQ(engine::GameObject::Find(LoadLevel::LoadingScene::kObjectName), nullptr) << "the loading scene went";
    ASSERT_EQ(engine::ui::Root::list().size(), 1u);
    EXPECT_EQ(engine::ui::Root::first(), screens->root.get());
}

// The ad system's components sit on the game scene's overlays: the video overlay's
// close button moves below a cut-out, the ads indicator is the ad system's label.
TEST_F(CompositionRootTest, TheAdOverlaysCarryTheAdSystemsComponents) {
    StartGame();
    UIScreenController* screens = UIScreenController::Instance();
    ASSERT_NE(screens, nullptr);
    ASSERT_TRUE(screens->videoAdsOverlayCloseButton);
    EXPECT_NE(screens->videoAdsOverlayCloseButton->GetComponent<VideoAdsOverlayCloseButton>(), nullptr);
    ASSERT_TRUE(screens->_adsSystemDisableIndicator);
    EXPECT_NE(screens->_adsSystemDisableIndicator->GetComponent<AdSystemDebugLabel>(), nullptr);
}

} // namespace

namespace {

// An engine shutdown destroys every object, the loaded track content's too: a game
// started again in the same process lays its ground from content loaded anew.
TEST_F(CompositionRootTest, AGameStartedAgainAfterAShutdownCombinesItsGroundFromFreshContent) {
    StartGame();
    CompositionRoot::Stop();
    GameStateMachine::ResetForTests();
    engine::Engine::Shutdown();
    log->Clear();
    StartGame();
    EXPECT_FALSE(log->Contains(engine::LogType::Error, "Can't combine regular track models"));
    bool combined = false;
    for (const engine::LogEntry& entry : log->Entries())
        combined =
            combined || (entry.message.starts_with("Theme ") && !entry.message.ends_with(": 0 combined ground bases") &&
                         entry.message.ends_with(" combined ground bases"));
    EXPECT_TRUE(combined);
}

} // namespace

namespace {

// Every character the list offers on a fresh save gets its scroll-list preview from
// the shipped bundles: the rig wears the character's meshes and first outfit, and
// its animation holds the character's pose frozen at its first frame.
TEST_F(CompositionRootTest, EveryListedCharacterGetsAPreviewInItsScrollListPoseFromItsBundles) {
    StartGame();
    Menus::CharacterModelPreviewFactory* factory = Menus::CharacterModelPreviewFactory::Instance();
    ASSERT_NE(factory, nullptr);
    const auto& listed = CharacterManager::GetAvailableCharacters(false);
    ASSERT_GE(listed.size(), 9u);
    log->Clear();
    for (const auto& [id, model] : listed) {
        SCOPED_TRACE(model->modelName);
        engine::GameObject* preview = nullptr;
        int calls = 0;
        factory->GetCharacterModelPreview(
            model->modelName, 0,
            [&](engine::GameObject* built) {
                preview = built;
                ++calls;
            },
            false);
        ASSERT_EQ(calls, 1) << "a build that is not asynchronous answers before the call returns";
        ASSERT_NE(preview, nullptr);
        std::string lower = model->modelName;
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        CharacterRig* rig = preview->GetComponentInChildren<CharacterRig>(true);
        ASSERT_NE(rig, nullptr);
        ASSERT_TRUE(rig->Model() && rig->Model()->sharedMesh());
        EXPECT_EQ(rig->Model()->sharedMesh()->name(), lower + "_mesh");
        ASSERT_TRUE(rig->HeadModel() && rig->HeadModel()->sharedMesh());
        EXPECT_EQ(rig->HeadModel()->sharedMesh()->name(), lower + "_head");
        ASSERT_FALSE(rig->Model()->sharedMaterials().empty());
        EXPECT_NE(rig->Model()->sharedMaterials().front(), nullptr) << "the outfit's body material";
        engine::Animation* animation = preview->GetComponentInChildren<engine::Animation>(true);
        ASSERT_NE(animation, nullptr);
        engine::AnimationState* pose = animation->GetState(lower + "_scrollbarPose");
        ASSERT_NE(pose, nullptr);
        EXPECT_TRUE(pose->enabled());
        EXPECT_EQ(pose->speed(), 0.0f);
        engine::Destroy(preview);
    }
    EXPECT_FALSE(log->Contains(engine::LogType::Error, "could not find")) << "no character without its model or pose";
    EXPECT_FALSE(log->Contains(engine::LogType::Error, "bundle")) << "every bundle asked for is shipped";
}

} // namespace

// A copy of a template points its references at its own objects: a component that
// copied a reference without remapping it would drive the template's objects, which
// are in no scene, instead of the copy's. Every template the game registers is copied
// asleep and each component of the copy read for an address into the template.
TEST_F(CompositionRootTest, NoCopyOfARegisteredTemplateReachesIntoTheTemplate) {
    StartGame();
    engine::GameObject* holder = engine::GameObject::Create("CopiesHolder");
    const std::vector<std::string> paths = engine::Resources::TemplatePaths();
    ASSERT_GT(paths.size(), 50u);
    for (const std::string& path : paths) {
        engine::GameObject* original = engine::Resources::LoadTemplate(path);
        if (!original) {
            ADD_FAILURE() << path << " did not build";
            continue;
        }
        engine::GameObject* copy = engine::InstantiateAsleep(original, holder->transform());
        ASSERT_NE(copy, nullptr) << path;
        for (const std::string& reference : testing_support::ReferencesIntoOriginal(*original, *copy))
            ADD_FAILURE() << path << ": " << reference;
        engine::Destroy(copy);
    }
    Frame();
}

namespace {

// What a tap at the object's centre would do, injected through the hit test: false
// when the object is not there to be tapped.
bool TapOn(const std::string& name, const std::function<void()>& frame) {
    for (engine::GameObject* object : engine::ui::Query::FindByName(name)) {
        const engine::ui::ElementState state = engine::ui::Query::Describe(*object);
        if (!state.active || !state.enabled || !state.onScreen || state.clipped || state.covered) continue;
        for (engine::TouchPhase phase : {engine::TouchPhase::Began, engine::TouchPhase::Ended}) {
            engine::Touch touch;
            touch.phase = phase;
            touch.position = state.screenCenter;
            engine::Input::InjectTouch(touch);
            frame();
        }
        return true;
    }
    return false;
}

// The menus' 3D models in the running game: a player past the tutorial taps the front
// screen's me button, and the character screen shows the selected character's model,
// built from the controller's template, under the menu model controller's character
// anchor, on the 3D menu camera's layer.
TEST_F(CompositionRootTest, TheCharacterScreenReachedByTapsShowsTheSelectedCharactersModel) {
    StartGame();
    // A player who played the tutorial and answered the age question before.
    OnboardingSave::SetIsTutorialCompleted(true);
    Info::AgeRestriction::RegisterUserBirthday(::DateTime(1990, 6, 1));
    Info::AgeRestriction::RegisterConsent(true);
    SaveManager::Save();
    SaveManager::WaitForWrites();
    CompositionRoot::Stop();
    GameStateMachine::ResetForTests();
    engine::Engine::Shutdown();
    StartGame();
    Menus::UIModelController* models = Menus::UIModelController::Instance();
    ASSERT_NE(models, nullptr) << "the game scene holds the menu model controller";
    UIScreenController* screens = UIScreenController::Instance();
    ASSERT_NE(screens, nullptr);
    ASSERT_NE(screens->Camera3D.get(), nullptr);

    bool tapped = false;
    for (int i = 0; i < 1200 && screens->GetTopScreenName() != UIScreens::CHARACTER_SCREEN; ++i) {
        if (!tapped && engine::ui::Readiness::IsReady() && !screens->isShowingPopup())
            tapped = TapOn("MeButton", [this] { Frame(); });
        Frame();
    }
    ASSERT_EQ(screens->GetTopScreenName(), UIScreens::CHARACTER_SCREEN) << (tapped ? "tapped" : "never tapped");
    Frames(30);

    const Menus::ModelScreenData* shown = models->CachedEntry(ModelScreen::Character);
    ASSERT_NE(shown, nullptr) << "the character screen asked for its model";
    EXPECT_EQ(shown->characterId, PlayerSave::currentCharacterId());
    engine::GameObject* model = shown->modelGo();
    ASSERT_NE(model, nullptr);
    EXPECT_TRUE(model->activeInHierarchy());
    EXPECT_EQ(model->transform()->parent(), models->CharacterAnchor->transform());
    EXPECT_EQ(model->layer(), screens->Camera3D->gameObject()->layer());
    CharacterRig* rig = model->GetComponentInChildren<CharacterRig>(true);
    ASSERT_NE(rig, nullptr);
    ASSERT_TRUE(rig->Model() && rig->Model()->sharedMesh());
    std::string lower = Characters::characterData().at(PlayerSave::currentCharacterId()).modelName;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    EXPECT_EQ(rig->Model()->sharedMesh()->name(), lower + "_mesh") << "the selected character's own body";

    // The list's small previews are bare rigs built by their previews, each showing its
    // slot's character.
    auto* screen =
        dynamic_cast<UI::Screens::CharacterScreen*>(screens->GetScreenFromCache(UIScreens::CHARACTER_SCREEN));
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->listManager(), nullptr);
    int previews = 0;
    for (int i = 0; i < 600 && previews == 0; ++i) {
        for (UI::Screens::CharacterScreenInternal::CharacterScrollListSlot* slot : screen->listManager()->slots()) {
            engine::GameObject* small = slot ? slot->model.get() : nullptr;
            auto* preview = small ? small->GetComponent<CharacterModelPreview>() : nullptr;
            if (!preview) continue;
            ++previews;
            ASSERT_TRUE(preview->Renderes()[0] && preview->Renderes()[2]);
            ASSERT_TRUE(preview->Renderes()[0]->sharedMesh());
            std::string name = Characters::characterData().at(slot->characterId).modelName;
            std::transform(name.begin(), name.end(), name.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            EXPECT_EQ(preview->Renderes()[0]->sharedMesh()->name(), name + "_mesh");
            EXPECT_EQ(preview->Renderes()[0]->gameObject()->transform()->parent()->parent(), small->transform());
        }
        if (previews == 0) Frame();
    }
    EXPECT_GT(previews, 0) << "the list builds its previews";

    // The screen's treatment: the character idles with the clips of its idle item and
    // its eyes look toward the screen's focus.
    auto* character = model->GetComponent<CharacterModel>();
    ASSERT_NE(character, nullptr);
    AvatarAnimations* idles = character->IdleAnimations();
    ASSERT_NE(idles, nullptr) << "the rig's idle player";
    EXPECT_TRUE(idles->PlayIdleAnimations);
    EXPECT_TRUE(idles->hasRoutine());
    ASSERT_FALSE(idles->idles().empty());
    EXPECT_EQ(idles->idles().front()->name().rfind(lower + "_idles_", 0), 0u) << idles->idles().front()->name();
    const engine::AnimationState* playing = nullptr;
    for (const auto& state : rig->CharacterAnimation()->states())
        if (state->enabled()) playing = state.get();
    ASSERT_NE(playing, nullptr) << "an idle or a breath plays on the rig";
    const bool known = std::any_of(idles->idles().begin(), idles->idles().end(),
                                   [&](const auto& clip) { return clip->name() == playing->name(); }) ||
                       (idles->breath() && idles->breath()->name() == playing->name());
    EXPECT_TRUE(known) << playing->name();
    AvatarEyeAnimation* eyes = character->EyeAnimation();
    ASSERT_NE(eyes, nullptr) << "the model item's eyes";
    EXPECT_TRUE(eyes->animate);
    engine::GameObject* focus = eyes->targetPosition.get();
    ASSERT_NE(focus, nullptr);
    EXPECT_NE(focus->transform()->parent(), nullptr);
    EXPECT_EQ(focus->transform()->parent()->gameObject()->name(), "_Root") << "out of the model, in the scene's folder";
    const engine::Vector3 spot = eyes->characterMenuFocusPointOffset;
    const engine::Vector3 at = focus->transform()->position();
    EXPECT_LE(std::abs(at.x - spot.x), eyes->maxLookOffset.x + 0.01f);
    EXPECT_LE(std::abs(at.y - spot.y), eyes->maxLookOffset.y + 0.01f);
    EXPECT_FLOAT_EQ(at.z, spot.z);
}

// The runner's spray idle is heard on the front screen only: leaving it by taps for the
// character screen mutes the paint sound, coming back by taps turns it on again.
TEST_F(CompositionRootTest, TheRunnersPaintSoundIsHeardOnTheFrontScreenOnly) {
    StartGame();
    OnboardingSave::SetIsTutorialCompleted(true);
    Info::AgeRestriction::RegisterUserBirthday(::DateTime(1990, 6, 1));
    Info::AgeRestriction::RegisterConsent(true);
    SaveManager::Save();
    SaveManager::WaitForWrites();
    CompositionRoot::Stop();
    GameStateMachine::ResetForTests();
    engine::Engine::Shutdown();
    StartGame();
    UIScreenController* screens = UIScreenController::Instance();
    ASSERT_NE(screens, nullptr);
    auto* sounds = engine::FindObjectOfType<RunnerAnimPlayer>();
    ASSERT_NE(sounds, nullptr);
    auto reach = [&](std::string_view screen, const char* button) {
        bool tapped = false;
        for (int i = 0; i < 1200 && screens->GetTopScreenName() != screen; ++i) {
            if (!tapped && engine::ui::Readiness::IsReady() && !screens->isShowingPopup())
                tapped = TapOn(button, [this] { Frame(); });
            Frame();
        }
        return screens->GetTopScreenName() == screen;
    };
    ASSERT_TRUE(reach(UIScreens::FRONT_SCREEN, "MenuButton"));
    Frames(5);
    EXPECT_TRUE(sounds->playPaintSound);
    ASSERT_TRUE(reach(UIScreens::CHARACTER_SCREEN, "MeButton"));
    Frames(5);
    EXPECT_FALSE(sounds->playPaintSound) << "muted away from the front screen";
    ASSERT_TRUE(reach(UIScreens::FRONT_SCREEN, "MenuButton"));
    Frames(5);
    EXPECT_TRUE(sounds->playPaintSound);
}

// A store cell's character preview borrows a camera of the game's pool: the model
// hangs under the camera's anchor on the render-texture layer, which the camera alone
// sees, and the widget shows the texture the camera draws into.
TEST_F(CompositionRootTest, ACharacterPreviewIsDrawnByACameraOfTheGamesPool) {
    StartGame();
    Menus::UIModelController* models = Menus::UIModelController::Instance();
    ASSERT_NE(models, nullptr);
    Menus::RenderTextureManager* pool = Menus::RenderTextureManager::instance();
    ASSERT_NE(pool, nullptr) << "the game scene holds the preview cameras' pool";
    auto* widget = engine::GameObject::Create("Preview")->AddComponent<engine::ui::TextureWidget>();
    widget->SetDimensions(100, 120);
    Menus::RenderTextureObject object;
    object.name = "character";
    object.prefab = engine::Ref<engine::GameObject>(models->ModelPrefab.get());
    Menus::CharacterRenderTextureSetup setup;
    setup.Setup(Characters::CharacterId::slick, 0, widget, {object}, nullptr, false, true);
    Frames(3);
    auto* texture = dynamic_cast<engine::RenderTexture*>(widget->mainTexture().get());
    ASSERT_NE(texture, nullptr);
    ASSERT_EQ(pool->lentCount(), 1);
    Menus::RenderTextureCamera* camera = pool->cameras().front().get();
    EXPECT_EQ(camera->camera()->targetTexture().get(), texture);
    const int32_t layer = Layers::NameToLayer("RENDERTEXTURE");
    EXPECT_EQ(camera->cameraLayer(), layer);
    EXPECT_TRUE(camera->camera()->SeesLayer(layer));
    EXPECT_FALSE(camera->camera()->SeesLayer(models->CharacterAnchor->layer()));
    ASSERT_NE(camera->GetAnchor(), nullptr);
    ASSERT_EQ(camera->GetAnchor()->childCount(), 1);
    engine::GameObject* drawn = camera->GetAnchor()->GetChild(0)->gameObject();
    EXPECT_EQ(drawn->layer(), layer);
    CharacterRig* rig = drawn->GetComponentInChildren<CharacterRig>(true);
    ASSERT_NE(rig, nullptr);
    ASSERT_TRUE(rig->Model() && rig->Model()->sharedMesh());
    EXPECT_EQ(rig->Model()->sharedMesh()->name(), "slick_mesh");
    setup.ReleaseRenderTexture();
    EXPECT_EQ(pool->lentCount(), 0);
}

// A board's preview in a store cell floats: drawn by a camera of the game's pool, the
// board drifts about where the cell placed it, within the floating's reach.
TEST_F(CompositionRootTest, ABoardPreviewFloatsAboutWhereItWasPlaced) {
    StartGame();
    auto* widget = engine::GameObject::Create("Preview")->AddComponent<engine::ui::TextureWidget>();
    widget->SetDimensions(100, 60);
    Menus::RenderTextureObject object;
    object.name = "board";
    object.prefab = engine::Ref<engine::GameObject>(engine::Resources::LoadTemplate("Prefabs/HoverboardAssets/normal"));
    ASSERT_TRUE(object.prefab);
    object.position = {0, 0, 40};
    Menus::BoardRenderTextureSetup setup;
    setup.Setup(false, widget, {object}, nullptr, false, true);
    Frames(2);
    HoverboardBundle* bundle = setup._boardBundle.get();
    ASSERT_NE(bundle, nullptr);
    engine::Transform* board = bundle->transform();
    const engine::Vector3 placed{0, 0, 40};
    float farthest = 0;
    for (int i = 0; i < 120; ++i) {
        Frame();
        const engine::Vector3 offset = board->localPosition() - placed;
        EXPECT_LE(std::abs(offset.x), 2.01f);
        EXPECT_LE(std::abs(offset.y), 2.01f);
        EXPECT_FLOAT_EQ(offset.z, 0.0f);
        farthest = std::max(farthest, std::abs(offset.x));
    }
    EXPECT_GT(farthest, 0.5f) << "the board floats";
    setup.ReleaseRenderTexture();
}

// The celebration's stripes are copies of one stripe that shimmer out of step: each
// starts its loop at its own point and runs at its own pace.
TEST_F(CompositionRootTest, TheCelebrationsStripesShimmerOutOfStep) {
    StartGame();
    Menus::UIModelController* models = Menus::UIModelController::Instance();
    ASSERT_NE(models, nullptr);
    models->ActivateCelebrationBoardWithStripes(Info::Boards::BoardId::normal, ModelScreen::CelebrationBoardUnlock);
    Frames(3);
    Menus::CelebrationBackgroundHelper* backdrop = models->celebrationBackgroundHelper.get();
    ASSERT_NE(backdrop, nullptr);
    engine::Transform* cloner = backdrop->celebrationCloner.get();
    ASSERT_NE(cloner, nullptr);
    std::set<float> times, speeds;
    for (int32_t i = 0; i < cloner->childCount(); ++i) {
        auto* shimmer = cloner->GetChild(i)->gameObject()->GetComponent<engine::Animation>();
        ASSERT_NE(shimmer, nullptr);
        const engine::AnimationState* state = shimmer->GetState("stripeShimmer");
        ASSERT_NE(state, nullptr);
        times.insert(state->time());
        speeds.insert(state->speed());
        EXPECT_GE(state->speed(), 0.8f);
        EXPECT_LE(state->speed(), 1.2f);
    }
    ASSERT_GE(cloner->childCount(), 4);
    EXPECT_GE(times.size(), 3u) << "out of step";
    EXPECT_GE(speeds.size(), 3u) << "each at its own pace";
    models->DeactivateCelebrationPopupModels();
}

// The age gate's character, a simple screen model of the game's preview factory, looks
// about with the eyes its model item brings: its focus point waits in the scene's
// dynamic folder and goes with the model.
TEST_F(CompositionRootTest, ASimpleScreenModelsEyesFollowAFocusPointThatGoesWithIt) {
    StartGame();
    Menus::CharacterModelPreviewFactory* factory = Menus::CharacterModelPreviewFactory::Instance();
    ASSERT_NE(factory, nullptr);
    engine::Ref<CharacterScreenController> built;
    factory->GetSimpleScreenModel(Characters::CharacterId::slick, 0, [&](CharacterScreenController* c) {
        built = engine::Ref<CharacterScreenController>(c);
    });
    ASSERT_TRUE(built);
    auto* eyes = built->gameObject()->GetComponentInChildren<AvatarEyeAnimation>(true);
    ASSERT_NE(eyes, nullptr) << "the model item's eyes";
    engine::GameObject* focus = eyes->targetPosition.get();
    ASSERT_NE(focus, nullptr);
    EXPECT_EQ(focus->name(), Menus::CharacterModelPreviewFactory::kFocusPointName);
    ASSERT_NE(focus->transform()->parent(), nullptr);
    EXPECT_EQ(focus->transform()->parent()->gameObject()->name(), "Dynamic");
    engine::Ref<engine::GameObject> point(focus);
    engine::Destroy(built->gameObject());
    Frames(2);
    EXPECT_FALSE(point) << "destroyed with the model";
}

TEST_F(CompositionRootTest, TheMenuModelsAnchorsAreFittedToTheDevicesShape) {
    StartGame();
    Menus::UIModelController* models = Menus::UIModelController::Instance();
    ASSERT_NE(models, nullptr);
    // The three anchors that models stand on are fitted to the device's shape.
    using Fit = UIScaleDown3dModels::ScaleAnchorType;
    const std::pair<engine::GameObject*, Fit> anchors[] = {
        {models->CharacterAnchor.get(), Fit::CharacterAnchor},
        {models->GameOverAnchor.get(), Fit::GameOverAnchor},
        {models->TutorialPopupAnchor.get(), Fit::TutorialPupupAnchor}};
    for (const auto& [anchor, type] : anchors) {
        ASSERT_NE(anchor, nullptr);
        engine::GameObject* probe = engine::GameObject::Create("probe");
        UIScaleDown3dModels::Apply(DeviceInfo::Instance().formFactor(), type, *probe->transform());
        EXPECT_EQ(anchor->transform()->localScale(), probe->transform()->localScale()) << anchor->name();
        EXPECT_EQ(anchor->transform()->localPosition(), probe->transform()->localPosition()) << anchor->name();
        engine::Destroy(probe);
    }
    EXPECT_NE(models->CharacterAnchor->transform()->localScale(), engine::Vector3::one())
        << "this device's shape is one the menus scale their models down for";
}

TEST_F(CompositionRootTest, TheHighScoreCelebrationRunsTheCelebratedModelInWithItsRunClip) {
    StartGame();
    Menus::UIModelController* models = Menus::UIModelController::Instance();
    ASSERT_NE(models, nullptr);
    // Fast at first, settling to the low speed.
    models->ActivateCelebrationBoardWithStripes(Info::Boards::BoardId::normal, ModelScreen::CelebrationHighScore);
    const Menus::ModelScreenData* entry = models->CachedEntry(ModelScreen::CelebrationHighScore);
    ASSERT_NE(entry, nullptr);
    Frames(5);
    CharacterRig* rig = entry->modelGo()->GetComponentInChildren<CharacterRig>(true);
    ASSERT_NE(rig, nullptr);
    engine::Animation* animation = rig->CharacterAnimation();
    ASSERT_NE(animation, nullptr);
    EXPECT_TRUE(animation->IsPlaying("run"));
    ASSERT_NE(animation->GetState("run"), nullptr);
    EXPECT_GT(animation->GetState("run")->speed(), 2.5f);
    for (int i = 0; i < 240; ++i)
        Frame();
    EXPECT_FLOAT_EQ(animation->GetState("run")->speed(), Menus::UIModelController::RUNNING_SPEED_LOW);
    models->DeactivateCelebrationPopupModels();
}

} // namespace

namespace {

// The tournament celebration's character as the running game builds it: the menu model
// template carries the tournament's moves, so the model starts, idles, and reacts to a
// high five, telling its end a quarter second before the clip's.
TEST_F(CompositionRootTest, TheTournamentCelebrationsCharacterStartsIdlesAndReactsToAHighFive) {
    StartGame();
    Menus::UIModelController* models = Menus::UIModelController::Instance();
    ASSERT_NE(models, nullptr);
    engine::GameObject* model =
        models->ShowCharacterInCelebration(PlayerSave::currentCharacterId(), 0, ModelScreen::CelebrationZurEra, false);
    ASSERT_NE(model, nullptr);
    auto* moves = model->GetComponentInChildren<ZurEra::ZurEraIdleAnimation>(true);
    ASSERT_NE(moves, nullptr) << "the model template carries the tournament's moves";
    ASSERT_NE(moves->target(), nullptr);
    EXPECT_TRUE(moves->PlayIdleAnimations);
    EXPECT_TRUE(moves->target()->IsPlaying("zurEraStart"));
    Frames(90);
    EXPECT_TRUE(moves->target()->IsPlaying("zurEraIdle01") || moves->target()->IsPlaying("zurEraIdle02"))
        << "an idle after the start";
    int finished = 0;
    engine::Connection heard = moves->AnimationFinished.Subscribe([&finished] { ++finished; });
    moves->TR_PlayHit();
    Frames(30);
    EXPECT_EQ(finished, 0);
    Frames(60);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(moves->PlayIdleAnimations);
}

} // namespace

namespace {

// The tournament's two popups in the running game are their own, not the placeholders
// of popups not built: the introduction with its medals and the country list with its
// countries.
TEST_F(CompositionRootTest, TheTournamentsPopupsShowTheirOwnContent) {
    StartGame();
    UIScreenController* screens = UIScreenController::Instance();
    ASSERT_NE(screens, nullptr);
    screens->PushPopup(UIScreens::ZURERA_POPUP);
    Frames(3);
    ASSERT_EQ(screens->GetCurrentPopupName(), UIScreens::ZURERA_POPUP);
    auto* intro = dynamic_cast<ZurEra::ZurEraPopup*>(screens->GetScreenFromCache(UIScreens::ZURERA_POPUP));
    ASSERT_NE(intro, nullptr) << "the tournament's introduction";
    ASSERT_NE(intro->_diamond.title.get(), nullptr);
    EXPECT_FALSE(intro->_diamond.title->text().empty());
    screens->ClosePopup(UIScreens::ZURERA_POPUP);
    Frames(3);
    screens->PushPopup(UIScreens::COUNTRY_POPUP);
    Frames(3);
    ASSERT_EQ(screens->GetCurrentPopupName(), UIScreens::COUNTRY_POPUP);
    auto* countries = dynamic_cast<ZurEra::CountryPopup*>(screens->GetScreenFromCache(UIScreens::COUNTRY_POPUP));
    ASSERT_NE(countries, nullptr) << "the tournament's country list";
    EXPECT_FALSE(countries->gameObject()->GetComponentsInChildren<ZurEra::CountryCellController>().empty())
        << "its cells";
}

} // namespace

namespace {

// The menus' "Me" footer carries the new-award badge on its awards button: on the
// character and board screens it shows the number of new awards, a mark for one.
TEST_F(CompositionRootTest, TheMeFootersAwardsButtonCountsTheNewAwards) {
    StartGame();
    // A player who played the tutorial and answered the age question before.
    OnboardingSave::SetIsTutorialCompleted(true);
    Info::AgeRestriction::RegisterUserBirthday(::DateTime(1990, 6, 1));
    Info::AgeRestriction::RegisterConsent(true);
    SaveManager::Save();
    SaveManager::WaitForWrites();
    CompositionRoot::Stop();
    GameStateMachine::ResetForTests();
    engine::Engine::Shutdown();
    StartGame();
    UIScreenController* screens = UIScreenController::Instance();
    ASSERT_NE(screens, nullptr);
    AwardsManager& awards = AwardsManager::instance();
    awards.InitAwardsIfNeeded();
    bool collectible = false;
    const AwardsManager::AwardList listed = awards.GetSortedListAwards(collectible);
    ASSERT_GE(listed.size(), 2u);
    for (size_t i = 0; i < listed.size(); ++i)
        listed[i]->SetIsNew(i < 2);
    const auto open = [&](std::string_view screen) {
        for (int i = 0; i < 600 && screens->GetTopScreenName() != screen; ++i) {
            if (i % 60 == 0 && !screens->isShowingPopup()) screens->PushScreen(screen);
            Frame();
        }
        Frames(10);
        return screens->GetTopScreenName() == screen;
    };
    // The badge of the footer shown now.
    const auto shownBadge = [] {
        AwardsNotificationHelper* shown = nullptr;
        for (AwardsNotificationHelper* b : engine::ui::Query::FindByComponent<AwardsNotificationHelper>())
            if (b->transform()->parent()->gameObject()->activeInHierarchy()) shown = b;
        return shown;
    };
    ASSERT_TRUE(open(UIScreens::CHARACTER_SCREEN));
    AwardsNotificationHelper* badge = shownBadge();
    ASSERT_NE(badge, nullptr) << "the footer's awards button carries the badge";
    EXPECT_EQ(badge->transform()->parent()->gameObject()->name(), "AwardsButton");
    EXPECT_TRUE(badge->notificationLabel->gameObject()->activeInHierarchy());
    EXPECT_EQ(badge->notificationLabel->text(), "2");
    EXPECT_FALSE(badge->exclamationMark->activeSelf());
    listed[1]->SetIsNew(false);
    ASSERT_TRUE(open(UIScreens::BOARD_SCREEN));
    badge = shownBadge();
    ASSERT_NE(badge, nullptr);
    EXPECT_TRUE(badge->exclamationMark->activeSelf()) << "one new award";
    EXPECT_FALSE(badge->notificationLabel->gameObject()->activeSelf());
}

} // namespace
