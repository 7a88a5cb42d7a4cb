/*
 * Builds the skyline layers of the current theme, recycles their drifting pieces and keeps the
 * whole background at a fixed distance ahead of the camera. Awake subscribes to segment and menu
 * events; Start launches a routine that sets up the layers, rebuilds them on a theme change and
 * checks the moving pieces once a second. Segments spawned on a default route queue culling
 * blocks, which LateUpdate plays back against the background's own game z. Layers and culling
 * entries are pointers into the theme's record, so the old layers must be cleared before new ones
 * are taken.
 */
#include "track/scenery/EnvironmentBackground.h"

#include "engine/math/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "foundation/logging/SDebug.h"
#include "game/camera/CharacterCamera.h"
#include "game/run/Game.h"
#include "track/GamePositionRoot.h"
#include "track/chunks/RouteChunk.h"
#include "track/environment/EnvironmentInfo.h"
#include "track/routes/Route.h"
#include "track/scenery/MoveSceneObject.h"
#include "track/themes/ThemeManager.h"

#include <algorithm>
#include <limits>

using VARNOK::Orvane::Game;

// Initialize and the width measurements read these lists, so this has to run before either.
// Renderers on inactive children are included.
void BackgroundObject::Awake() {
    _found._moveSceneObject = gameObject()->GetComponent<MoveSceneObject>();
    _found._renderers = gameObject()->GetComponentsInChildren<engine::Renderer>(true);
    for (engine::Renderer* renderer : _found._renderers)
        if (auto* mesh = dynamic_cast<engine::MeshRenderer*>(renderer)) _found._meshRenderers.push_back(mesh);
}

void BackgroundObject::Initialize(const BackgroundLayer& layer, engine::Transform* parent,
                                  engine::Vector3 localPosition, float /*layerSpacing*/) {
    gameObject()->SetName(layer.Name + " - " + gameObject()->name());
    if (_found._moveSceneObject) _found._moveSceneObject->SetSpeedMultiplier(layer._speed);
    transform()->SetParent(parent, false);
    transform()->SetLocalPosition(localPosition);
    transform()->SetLocalRotation(engine::Quaternion::identity());
    // Layer 0 draws in queue 1001 and layer 3 in 1004; the culling meshes get a higher number in
    // ResetBackground.
    const int32_t queue = layer.LayerIndex + 1001;
    for (engine::Renderer* renderer : _found._renderers) {
        std::vector<std::shared_ptr<engine::Material>> slots;
        for (const auto& shared : renderer->materials()) {
            // Objects of a layer with a common material share its one instance. Otherwise the
            // material is copied, so that changing the queue does not touch the one the prefab
            // uses.
            std::shared_ptr<engine::Material> slot = layer._useCommonMaterial ? layer.MaterialInstance : nullptr;
            if (!slot && shared) {
                slot = std::make_shared<engine::Material>(*shared);
                _found._materialInstances.push_back(slot);
            }
            if (slot) slot->SetRenderQueue(queue);
            // An empty slot is kept as null so that the later materials stay at their own slot
            // numbers.
            slots.push_back(slot);
        }
        renderer->materials() = std::move(slots);
    }
}

void EnvironmentBackground::Awake() {
    _segmentSpawned =
        RouteChunk::OnEnvironmentSegmentSpawned.Subscribe([this](const EnvironmentKind& kind, int32_t z, Route* route) {
            // A missing route counts as not default, and its segments are ignored.
            OnEnvironmentSegmentSpawned(kind, z, route && route->Type() == RouteType::Default);
        });
    _menuShown = Game::OnMenuScreenShown.Subscribe([this] { OnMenuScreenShown(); });
}

void EnvironmentBackground::Start() {
    StartCoroutine(BackgroundRoutine());
}

void EnvironmentBackground::OnDestroy() {
    // The handlers capture this, so none may fire once the object is gone.
    _segmentSpawned.Disconnect();
    _menuShown.Disconnect();
    _themeChanged.Disconnect();
}

engine::Routine EnvironmentBackground::BackgroundRoutine() {
    if (ThemeManager* manager = ThemeManager::Instance()) {
        // Subscribed before the current theme is taken, and kept for as long as the background
        // lives.
        _themeChanged = manager->ThemeChanged.Subscribe([this](Theme* theme) {
            if (theme) ResetBackground(*theme);
        });
        _theme = manager->GetTheme();
        if (_theme) ResetBackground(*_theme);
    }
    // The limits are tested once a second, so a piece can drift some way past the right limit
    // before it is moved back.
    while (true) {
        for (BackgroundLayer* layer : _backgroundLayers)
            UpdateLayer(*layer);
        co_yield engine::WaitForSeconds{1.0f};
    }
}

void EnvironmentBackground::ResetBackground(Theme& theme) {
    if (!_theme) _theme = &theme;
    Background& bg = theme._background;
    _layerSpacing = bg.LayerSpacing;
    // Has to happen while the pointers still lead to the layers that own the spawned objects; once
    // the list is cleared those objects could no longer be reached from here.
    for (BackgroundLayer* layer : _backgroundLayers)
        ClearData(*layer);
    _backgroundLayers.clear();
    // Layers too demanding for the device are left out entirely: they get no objects and do not
    // count towards the culling queue below.
    for (BackgroundLayer& layer : bg.Layers)
        if (DeviceInfo::Instance().IsDeviceCapablePerformance(layer._requiredPerformanceLevel))
            _backgroundLayers.push_back(&layer);
    _backgroundCulling.clear();
    for (BackgroundCulling& entry : bg.Culling)
        _backgroundCulling.push_back(&entry);
    if (!_cullingMaterial) {
        _cullingMaterial = std::make_shared<engine::Material>("Hidden/Background Culling");
        _cullingMaterial->SetColor("_Color", bg.BackgroundCullingColor);
    }
    // With four layers the culling meshes use queue 1009, above the 1001 to 1004 of layers 0 to 3,
    // so they draw over the skyline.
    for (BackgroundCulling* entry : _backgroundCulling)
        entry->Initialize(_cullingMaterial, static_cast<int32_t>(_backgroundLayers.size()) + 1005);
    // The layers' common material comes from the theme now current, which after a
    // change is no longer the one the routine took.
    const ThemeManager* manager = ThemeManager::Instance();
    const Theme& current = manager && manager->GetTheme() ? *manager->GetTheme() : theme;
    for (BackgroundLayer* layer : _backgroundLayers)
        PrepareLayer(*layer, current);
}

void EnvironmentBackground::ClearData(BackgroundLayer& layer) {
    // The two moving lists hold some of the same pointers, so destroying through this list alone
    // handles each object once.
    for (BackgroundObject* object : layer._backgroundObjects)
        engine::Destroy(object->gameObject());
    layer._backgroundObjects.clear();
    layer._movingSingleObjects.clear();
    layer._movingSkylineFillObjects.clear();
}

// The offset comes on top of the layer's place: x 100, index 2, spacing 5 and an offset of (10, 3,
// 0) give (110, 3, -10).
engine::Vector3 EnvironmentBackground::LayerPosition(const BackgroundLayer& layer, float x) const {
    return engine::Vector3(x, 0, -static_cast<float>(layer.LayerIndex) * _layerSpacing) + layer._offsetFromLayerDefault;
}

void EnvironmentBackground::PrepareLayer(BackgroundLayer& layer, const Theme& current) {
    // The material has to be ready before any object is made, because BackgroundObject::Initialize
    // puts it into the renderers.
    layer.MaterialInstance.reset();
    if (layer._useCommonMaterial) {
        layer.MaterialInstance = std::make_shared<engine::Material>(current._background.LayerCommonMaterialShader);
        layer.MaterialInstance->SetColor(layer._commonMaterialTintColor);
    }
    for (const auto& prefab : layer.SingleObjectPrefabs) {
        if (!prefab) continue;
        // Objects start hidden unless they are always visible. Only movable ones join the
        // rotation, from which PlaceMovingSingleObjects shows one.
        BackgroundObject* object = InitializeBackgroundObject(*prefab, layer);
        if (object && object->Movable()) {
            if (object->Drift()) object->Drift()->UpdatePosition(object->transform()->localPosition());
            layer._movingSingleObjects.push_back(object);
        }
    }
    PlaceMovingSingleObjects(layer);
    PlaceSkylineFillObjects(layer);
}

BackgroundObject* EnvironmentBackground::InitializeBackgroundObject(BackgroundObject& prefab, BackgroundLayer& layer) {
    engine::GameObject* copy = engine::Instantiate(prefab.gameObject());
    auto* object = copy ? copy->GetComponent<BackgroundObject>() : nullptr;
    if (!object) return nullptr;
    object->Initialize(layer, transform(), LayerPosition(layer, 0), _layerSpacing);
    // Recorded here for single and fill objects alike, so that ClearData can find them.
    layer._backgroundObjects.push_back(object);
    SetObjectVisibility(*object, false);
    return object;
}

void EnvironmentBackground::PlaceMovingSingleObjects(BackgroundLayer& layer) {
    auto& list = layer._movingSingleObjects;
    if (list.empty() || !_theme) return;
    const Background& bg = _theme->_background;
    // Drawn even when the layer does not randomize its position, so the flag does not shift the
    // index drawn next.
    const float r = engine::Random::value();
    // With limits of -350 and 750, a draw of 0.5 gives 550, and the object starts at x 200 before
    // the layer's offset.
    const float x0 = layer._dontRandomizeSingleObjectSpawnPosition ? layer._offsetFromLayerDefault.x
                                                                   : r * (bg.SkylineRightLimit - bg.SkylineLeftLimit);
    const int32_t index = engine::Random::Range(0, static_cast<int32_t>(list.size()));
    layer.NextSingleObjectSpawnIndex = index;
    BackgroundObject* object = list[static_cast<size_t>(index)];
    object->transform()->SetLocalPosition(LayerPosition(layer, bg.SkylineLeftLimit + x0));
    SetObjectVisibility(*object, true);
}

// Lays random pieces side by side from the left limit. The row runs past the right limit by the
// widest piece so far, which leaves a spare to wrap round. With limits of -350 and 750 and pieces
// 300 wide, they land at -350, -50, 250, 550 and 850, and x 1150 ends the loop.
void EnvironmentBackground::PlaceSkylineFillObjects(BackgroundLayer& layer) {
    std::vector<BackgroundObject*> prefabs;
    for (const auto& p : layer.SkylineFillObjectPrefabs)
        if (p) prefabs.push_back(p.get());
    if (prefabs.empty() || !_theme) return;
    const Background& bg = _theme->_background;
    float x = bg.SkylineLeftLimit;
    float widest = 0;
    while (x < bg.SkylineRightLimit + widest) {
        BackgroundObject& prefab =
            *prefabs[static_cast<size_t>(engine::Random::Range(0, static_cast<int32_t>(prefabs.size())))];
        BackgroundObject* object = InitializeBackgroundObject(prefab, layer);
        if (!object) return;
        object->transform()->SetLocalPosition(LayerPosition(layer, x));
        const float width = GetMaxBoundsSizeX(object->MeshRenderers());
        // A width of 0, as from a prefab with no mesh renderers, would leave x where it is and the
        // loop would not end. Pieces already placed stay.
        if (!(width > std::numeric_limits<float>::denorm_min())) {
            SDebug::LogErrorFormat(
                "The size of background object '{0}' is '{1}', which will cause an endless loop! Fix "
                "this immediately! ",
                object->name(), width);
            return;
        }
        widest = std::max(widest, width);
        if (object->Movable()) {
            if (object->Drift()) object->Drift()->UpdatePosition(object->transform()->localPosition());
            layer._movingSkylineFillObjects.push_back(object);
        }
        SetObjectVisibility(*object, true);
        x += width;
    }
}

void EnvironmentBackground::UpdateLayer(BackgroundLayer& layer) {
    layer.NextSingleObjectSpawnIndex = UpdateMovingSingleObjects(layer, layer.NextSingleObjectSpawnIndex);
    UpdateSkylineFillMovement(layer);
}

// Takes turns through the list: the current object drifts to the right limit, then hides and the
// next one enters from the left. Returns the index to pass in next time, or 0 for an empty list.
int32_t EnvironmentBackground::UpdateMovingSingleObjects(BackgroundLayer& layer, int32_t index) {
    auto& list = layer._movingSingleObjects;
    index = std::max(index, 0);
    if (index >= static_cast<int32_t>(list.size()) || !_theme) return 0;
    const Background& bg = _theme->_background;
    BackgroundObject* current = list[static_cast<size_t>(index)];
    if (current->transform()->localPosition().x <= bg.SkylineRightLimit) return index;
    const float width = GetMaxBoundsSizeX(current->MeshRenderers());
    // Half a width beyond the left limit: with a limit of -350 and a width of 200 the object goes
    // to -450, so its right edge sits on the limit.
    current->transform()->SetLocalPosition(LayerPosition(layer, bg.SkylineLeftLimit - 0.5f * width));
    SetObjectVisibility(*current, false);
    const int32_t next = index + 1 < static_cast<int32_t>(list.size()) ? index + 1 : 0;
    BackgroundObject* following = list[static_cast<size_t>(next)];
    // Showing comes after hiding because in a list of one both are the same object, which must end
    // up visible.
    SetObjectVisibility(*following, true);
    following->transform()->SetLocalPosition(
        LayerPosition(layer, bg.SkylineLeftLimit - 0.5f * GetMaxBoundsSizeX(following->MeshRenderers())));
    if (current->Movable() && current->Drift()) current->Drift()->UpdatePosition(current->transform()->localPosition());
    return next;
}

void EnvironmentBackground::UpdateSkylineFillMovement(BackgroundLayer& layer) {
    auto& list = layer._movingSkylineFillObjects;
    if (!_theme) return;
    for (size_t i = 0; i < list.size(); ++i) {
        BackgroundObject* piece = list[i];
        if (piece->transform()->localPosition().x <= _theme->_background.SkylineRightLimit) continue;
        // The list runs from left to right and wraps. In a row of five, the last piece passes the
        // limit first and goes to the left of piece 0; later piece 3 goes to the left of piece 4,
        // which is leftmost by then.
        BackgroundObject* follower = list[(i + 1) % list.size()];
        // Half of each width lets the two edges meet: a follower at -100 with both pieces 300 wide
        // gives -400.
        const float x = follower->transform()->position().x - (0.5f * GetMaxBoundsSizeX(follower->MeshRenderers()) +
                                                               0.5f * GetMaxBoundsSizeX(piece->MeshRenderers()));
        piece->transform()->SetLocalPosition(LayerPosition(layer, x));
        if (piece->Drift()) piece->Drift()->UpdatePosition(piece->transform()->localPosition());
    }
}

void EnvironmentBackground::LateUpdate() {
    CharacterCamera* camera = CharacterCamera::Instance();
    const float cameraZ = camera ? camera->transform()->position().z : 0;
    transform()->SetPosition({0, 0, cameraZ + CameraToBackgroundGameDistance});
    GamePositionRoot* origin = GamePositionRoot::Instance();
    // Culling is measured from the background's own position, not the camera's, so this must
    // follow the move above.
    const float gameZ = origin ? origin->GetGamePosition(*transform()).z : transform()->position().z;
    UpdateCulling(gameZ);
}

void EnvironmentBackground::UpdateCulling(float gamePositionZ) {
    for (BackgroundCulling* entry : _backgroundCulling)
        entry->UpdateCulling(gamePositionZ);
}

// Turns segment spawns into culling blocks. For an entry's type with a minimum of 10 blocks, a
// first segment at 9000 opens a block from 9000 to 9900; a second at 9900 moves the end to 26100
// for the time being; a segment of another type at 10800 closes it there.
void EnvironmentBackground::OnEnvironmentSegmentSpawned(const EnvironmentKind& kind, int32_t z, bool defaultRoute) {
    if (!defaultRoute) return;
    const EnvironmentType t = kind.Type();
    for (BackgroundCulling* entry : _backgroundCulling) {
        if (entry->EnvironmentType == t) {
            if (t == _lastSpawnedEnvironmentType) {
                entry->SetCullingEndZ(z + 16200);
            } else {
                // This opens the block with an end of 0, so the real end has to be set straight
                // away.
                entry->SetCullingStartZ(z);
                entry->SetCullingEndZ(z + EnvironmentInfo::GetByKind(kind).MinLengthInBlocks() * 90);
            }
        } else if (t != _lastSpawnedEnvironmentType && entry->EnvironmentType == _lastSpawnedEnvironmentType) {
            entry->SetCullingEndZ(z);
        }
    }
    // Updated after the loop, since every entry compares against the type that came before.
    _lastSpawnedEnvironmentType = t;
}

void EnvironmentBackground::OnMenuScreenShown() {
    // Blocks left from the last run lie at game positions that the next run starts over from.
    for (BackgroundCulling* entry : _backgroundCulling)
        entry->Reset();
}

// Reaches only the layers in use on this device, not all of the theme's.
void EnvironmentBackground::ExecuteOnEachBackgroundLayer(const std::function<void(BackgroundLayer&)>& action) {
    for (BackgroundLayer* layer : _backgroundLayers)
        action(*layer);
}

// Gives the widest single renderer, not their joint extent: two meshes of 100 side by side count
// as 100. No renderers gives 0.
float EnvironmentBackground::GetMaxBoundsSizeX(const std::vector<engine::MeshRenderer*>& meshRenderers) {
    float widest = 0;
    for (engine::MeshRenderer* renderer : meshRenderers)
        widest = std::max(widest, renderer->bounds().size().x);
    return widest;
}

void EnvironmentBackground::SetObjectVisibility(BackgroundObject& object, bool visible) {
    // An always visible object ignores requests to hide as well as to show, so its active state is
    // left as it was.
    if (!object.AlwaysVisible()) object.gameObject()->SetActive(visible);
}
