#include "composition/WholeGameScene.h"

#include "analytics/integration/AnalyticsIntegration.h"
#include "engine/animation/Animation.h"
#include "engine/loop/Debug.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/MaterialResources.h"
#include "engine/scene/GameObject.h"
#include "foundation/random/MTRandomGen.h"
#include "game/camera/MainCamera.h"
#include "game/character/Character.h"
#include "game/run/Game.h"
#include "game/run/GameScene.h"
#include "presentation/character/CharacterMaterial.h"
#include "presentation/character/CharacterModelPreview.h"
#include "presentation/run/PresentationScene.h"
#include "progression/records/Boards.h"
#include "store/views/InAppHelper.h"
#include "track/GamePositionRoot.h"
#include "track/TrackScene.h"
#include "track/content/ThemeContent.h"
#include "track/content/TrackContent.h"
#include "track/pickups/PickupScene.h"
#include "track/routes/RouteManager.h"
#include "ui/framework/InterfaceRoot.h"
#include "ui/menus/boards/HoverboardModelPreviewFactory.h"
#include "ui/menus/characters/CharacterModelPreviewFactory.h"

#include <memory>
#include <set>
#include <string>

namespace {

struct Content {
    std::unique_ptr<TrackContent> track;
    std::unique_ptr<ThemeContent> theme;
};

Content& C() {
    static Content content;
    return content;
}

void CreateTrack() {
    // The look first: the route manager initialises the theme's transitions.
    const TrackScene::Look look = TrackScene::CreateLook(C().theme ? C().theme->GetTheme() : nullptr);
    engine::Debug::Log("Theme " + look.themeName + ": " + std::to_string(look.combinedBases) +
                       " combined ground bases");
    if (C().track) C().track->CreateLogicAssets();
    RouteManager::Instance();
}

// The menus' board previews: one model setup per board model of the catalogue.
engine::GameObject* BoardPreviewsTemplate() {
    engine::GameObject* object = engine::GameObject::CreateAsset("HoverboardModelPreviewFactory");
    auto* factory = object->AddComponent<Menus::HoverboardModelPreviewFactory>();
    std::set<std::string> models;
    for (const auto& [id, board] : Info::Boards::boardData()) {
        if (!models.insert(board.boardModelName).second) continue;
        Menus::HoverboardModelPreviewFactory::HoverboardModelSetup setup;
        setup.name = board.boardModelName;
        factory->hoverboards.push_back(std::move(setup));
    }
    return object;
}

// The characters' level-of-detail materials, which an outfit copies and gives its textures.
void RegisterCharacterMaterials() {
    for (const CharacterMaterial::CharacterMaterialPathInfo& info : CharacterMaterial::MaterialPaths()) {
        const std::string& path = info.MaterialPath;
        engine::MaterialResources::Register(
            path, std::make_shared<engine::TexturedMaterial>(path.substr(path.rfind('/') + 1)));
    }
}

// The menus' character previews: the preview that builds its bare rig, and the event
// pose and idle for a character whose bundle brings none.
engine::GameObject* CharacterPreviewsTemplate() {
    engine::GameObject* object = engine::GameObject::CreateAsset("CharacterModelPreviewFactory");
    auto* factory = object->AddComponent<Menus::CharacterModelPreviewFactory>();
    // A preview builds its bare rig under itself and keeps the rig's three renderers.
    engine::GameObject* preview = engine::GameObject::CreateAsset("CharacterModelPreview");
    preview->AddComponent<CharacterModelPreview>()->_rigPrefab =
        engine::Ref<engine::GameObject>(PresentationScene::CreatePreviewRigTemplate());
    factory->characterModelPreviewPrefab = engine::Ref<engine::GameObject>(preview);
    factory->defaultEventScreenPose =
        std::make_shared<engine::AnimationClip>("defaultEventScreenPose", 1.0f, engine::WrapMode::ClampForever);
    factory->defaultEnventScreenIdle =
        std::make_shared<engine::AnimationClip>("defaultEventScreenIdle", 2.0f, engine::WrapMode::Loop);
    return object;
}

} // namespace

bool WholeGameScene::LoadContent(std::string& error) {
    Content& c = C();
    if (!c.theme) {
        c.theme = ThemeContent::Load(error);
        if (!c.theme) return false;
    }
    if (c.track) return true;
    c.track = TrackContent::Load(error);
    if (!c.track) return false;
    c.track->RegisterManagerTemplate();
    return true;
}

void WholeGameScene::UnloadContent() {
    C() = {};
}

VARNOK::Orvane::Game* WholeGameScene::Build(uint32_t trackSeed) {
    engine::GameObject::Create("GamePositionRoot")->AddComponent<GamePositionRoot>();
    CreateTrack();
    PickupScene::Create();
    GameScene::CreateCameras();
    if (auto* camera = engine::FindObjectOfType<MainCamera>())
        TrackScene::CullWith(*camera->GetComponent<engine::Camera>());
    // Touches reach the interface before the run's input.
    UI::InterfaceRoot::Create();
    RegisterCharacterMaterials();
    Character* runner = GameScene::CreateRunner();
    GameScene::CreatePowerups();
    GameScene::CreateGuard();
    GameScene::CreateRevive();
    if (runner) PresentationScene::AttachToRunner(*runner);
    MenuFactoryTemplates menus;
    menus.characterPreviews = CharacterPreviewsTemplate();
    menus.boardPreviews = BoardPreviewsTemplate();
    VARNOK::Orvane::Game* game = GameScene::CreateRunController(menus);
    GameScene::CreateCharacterEffects();
    if (game) game->RandomGenerator().SetGenerator(std::make_shared<VARNOK::Common::Utilities::MTRandomGen>(trackSeed));
    // The purchase flow's success chime, handed over when the helper starts.
    engine::GameObject::Create("InAppHelper")->AddComponent<InAppHelper>()->purchaseSuccessSound =
        std::make_shared<engine::AudioClip>("purchase_success", 22050);
    // The maker's analytics hears the game from its first menu; it idles unless the settings switch it on.
    VARNOK::Components::Analytics::Integration::AnalyticsIntegration::Instance();
    return game;
}
