#pragma once
#include "engine/loop/Event.h"
#include "engine/loop/Routine.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/rendering/Renderer.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Subscription.h"
#include "track/environment/EnvironmentKind.h"
#include "track/scenery/Background.h"
#include "track/scenery/BackgroundCulling.h"

#include <functional>
#include <memory>
#include <vector>

class MoveSceneObject;
class Theme;
class ThemeManager;

// A skyline piece or landmark of a background layer.
class BackgroundObject : public engine::Behaviour {
public:
    void Awake() override;
    void Initialize(const BackgroundLayer& layer, engine::Transform* parent, engine::Vector3 localPosition,
                    float layerSpacing);
    bool AlwaysVisible() const { return _alwaysVisible; }
    bool Movable() const { return _movable; }
    MoveSceneObject* Drift() const { return _found._moveSceneObject; }
    const std::vector<engine::MeshRenderer*>& MeshRenderers() const { return _found._meshRenderers; }

    bool _alwaysVisible = false;
    bool _movable = false;

private:
    // What it finds on its object in Awake and the materials it made; a copy finds its own.
    struct Found {
        MoveSceneObject* _moveSceneObject = nullptr;
        std::vector<engine::Renderer*> _renderers;
        std::vector<engine::MeshRenderer*> _meshRenderers;
        std::vector<std::shared_ptr<engine::Material>> _materialInstances;
    };
    engine::FreshInCopies<Found> _found;
};

// The skyline far beyond the track: layers at fixed depths filled with pieces and
// one drifting landmark each, recycled once a second, and culling meshes that fade
// the skyline out over enclosed stretches of the main route. Rebuilt when the theme
// changes; its subscriptions end with it.
class EnvironmentBackground : public engine::Behaviour {
public:
    static constexpr float CameraToBackgroundGameDistance = 1000;

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

    void ResetBackground(Theme& theme);
    void OnEnvironmentSegmentSpawned(const EnvironmentKind& kind, int32_t gamePositionZ, bool defaultRoute);
    void OnMenuScreenShown();
    void UpdateLayer(BackgroundLayer& layer);
    void UpdateCulling(float gamePositionZ);
    void ExecuteOnEachBackgroundLayer(const std::function<void(BackgroundLayer&)>& action);
    static float GetMaxBoundsSizeX(const std::vector<engine::MeshRenderer*>& meshRenderers);
    static void SetObjectVisibility(BackgroundObject& object, bool visible);

    const std::vector<BackgroundLayer*>& Layers() const { return _backgroundLayers; }
    const std::vector<BackgroundCulling*>& CullingEntries() const { return _backgroundCulling; }
    void SetTheme(Theme* theme) { _theme = theme; }

private:
    engine::Routine BackgroundRoutine();
    void ClearData(BackgroundLayer& layer);
    void PrepareLayer(BackgroundLayer& layer, const Theme& current);
    BackgroundObject* InitializeBackgroundObject(BackgroundObject& prefab, BackgroundLayer& layer);
    void PlaceMovingSingleObjects(BackgroundLayer& layer);
    void PlaceSkylineFillObjects(BackgroundLayer& layer);
    int32_t UpdateMovingSingleObjects(BackgroundLayer& layer, int32_t index);
    void UpdateSkylineFillMovement(BackgroundLayer& layer);
    engine::Vector3 LayerPosition(const BackgroundLayer& layer, float x) const;

    std::vector<BackgroundLayer*> _backgroundLayers;
    std::vector<BackgroundCulling*> _backgroundCulling;
    std::shared_ptr<engine::Material> _cullingMaterial;
    Theme* _theme = nullptr;
    float _layerSpacing = 5;
    EnvironmentType _lastSpawnedEnvironmentType = EnvironmentType::None;
    engine::Connection _segmentSpawned;
    engine::Connection _menuShown;
    engine::Connection _themeChanged;
};
