/*
 * Loads the theme and the track content into two process-long statics, then builds the game scene
 * around them. LoadTrack fills the statics, CreateTrack reads the theme from one of them, and
 * CreateGameScene calls CreateTrack and SeedTrack at their places among the other scene parts.
 */
#include "app/HeadlessTrack.h"

#include "app/HeadlessMissions.h"
#include "app/HeadlessPickups.h"
#include "app/HeadlessScreens.h"

#include "engine/loop/Debug.h"
#include "engine/scene/GameObject.h"
#include "foundation/random/MTRandomGen.h"
#include "game/character/Character.h"
#include "game/run/Game.h"
#include "game/run/GameScene.h"
#include "presentation/run/PresentationScene.h"
#include "track/GamePositionRoot.h"
#include "track/TrackScene.h"
#include "track/content/ThemeContent.h"
#include "track/content/TrackContent.h"
#include "track/routes/RouteManager.h"
#include "ui/framework/InterfaceRoot.h"

#include <memory>

namespace headless {

namespace {

std::unique_ptr<TrackContent>& Content() {
    static std::unique_ptr<TrackContent> content;
    return content;
}

std::unique_ptr<ThemeContent>& ThemeFile() {
    static std::unique_ptr<ThemeContent> theme;
    return theme;
}

} // namespace

bool LoadTrack(std::string& error) {
    // Theme and content are tested apart: when the content fails, the theme stays loaded and the
    // next call retries the content alone.
    if (!ThemeFile()) {
        ThemeFile() = ThemeContent::Load(error);
        if (!ThemeFile()) return false;
    }
    if (Content()) return true;
    Content() = TrackContent::Load(error);
    if (!Content()) return false;
    // Reached only by the call that loaded the content, so a repeated LoadTrack does not register
    // the template again.
    Content()->RegisterManagerTemplate();
    return true;
}

void CreateTrack() {
    // The look first: the route manager initialises the theme's transitions.
    const TrackScene::Look look = TrackScene::CreateLook(ThemeFile() ? ThemeFile()->GetTheme() : nullptr);
    engine::Debug::Log("Theme " + look.themeName + ": " + std::to_string(look.combinedBases) +
                       " combined ground bases");
    RouteManager::Instance();
}

// Installs a fresh generator, so the sequence starts at the seed whatever was drawn before.
// Without a Game instance it does nothing.
void SeedTrack(uint32_t seed) {
    if (VARNOK::Orvane::Game* game = VARNOK::Orvane::Game::Instance())
        game->RandomGenerator().SetGenerator(std::make_shared<VARNOK::Common::Utilities::MTRandomGen>(seed));
}

void CreateGameScene(uint32_t trackSeed) {
    engine::GameObject::Create("GamePositionRoot")->AddComponent<GamePositionRoot>();
    CreateTrack();
    CreatePickups();
    GameScene::CreateCameras();
    // Touches reach the interface before the run's input.
    UI::InterfaceRoot::Create();
    HeadlessScreens::AttachToScene();
    Character* runner = GameScene::CreateRunner();
    GameScene::CreatePowerups();
    GameScene::CreateGuard();
    GameScene::CreateRevive();
    if (runner) PresentationScene::AttachToRunner(*runner);
    GameScene::CreateRunController();
    GameScene::CreateCharacterEffects();
    // After the parts above, so numbers drawn while they were built do not shift the run's
    // sequence.
    SeedTrack(trackSeed);
    HeadlessMissions::AttachToScene();
}

} // namespace headless
