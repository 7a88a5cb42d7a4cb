#pragma once
#include "engine/loop/Event.h"
#include "engine/math/Vector4.h"
#include "engine/scene/Behaviour.h"
#include "track/environment/EnvironmentEnums.h"
#include "track/environment/EnvironmentKind.h"
#include "track/themes/Theme.h"

#include <cstdint>
#include <memory>

class CameraCulling;

// Holds the current theme and pushes it into the renderer: the sixteen global
// shader values, fog off, the camera's background colour, the glow material and
// the transparent-effects cull distance, then unloads the assets nothing holds and
// pre-sizes the theme's pools. It applies the theme on its first frame and again
// whenever the reference changes; ForceRefresh applies it once more. The screen
// controller's report that the application resumed re-sends only the shader
// values. Answers the track's theme questions (segment models, themed templates,
// ignored bases).
class ThemeManager : public engine::Behaviour {
public:
    static constexpr float kDistortionY = 0.0003f;

    ThemeManager() = default;
    ThemeManager(const ThemeManager& other)
        : engine::Behaviour(other), _theme(other._theme), _distortion(other._distortion) {}

    // None while the application quits; otherwise the registered manager, or the
    // first one found in the scene.
    static ThemeManager* Instance();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationQuit() override { _applicationQuitting = true; }

    Theme* GetTheme() const { return _theme.get(); }
    const std::shared_ptr<Theme>& SharedTheme() const { return _theme; }
    void SetTheme(std::shared_ptr<Theme> theme) { _theme = std::move(theme); }
    engine::Event<Theme*> ThemeChanged;

    void ForceRefresh() { ResetTheme(); }
    void ResetTheme();
    void SetShaderStates();
    void PrepoolThemePrefabs();
    void SetDistortionYFlipped(bool flipped);
    engine::Vector4 Distortion() const { return _distortion; }

    int32_t GetEnvironmentModelVariationCount(RouteCategory routeCategory, const EnvironmentKind& envKind);
    engine::Transform* GetEnvironmentSegmentModel(RouteCategory routeCategory, const EnvironmentKind& envKind,
                                                  EnvironmentSequence sequence, EnvironmentSide side,
                                                  int32_t variation);
    static bool NeedSameVariationForAllSegments(EnvironmentType envType) { return envType == EnvironmentType::Epic; }

    // The kind is laid without ground bases.
    bool ShouldIgnoreBase(const EnvironmentKind& kind) const { return _theme && _theme->ShouldIgnoreBase(kind); }
    // The themed template, or none when the theme keeps the generic one.
    engine::Transform* TryGetThemePrefabFromGeneric(engine::Transform* generic);

    static void ResetForTests() {
        _instance = nullptr;
        _applicationQuitting = false;
    }

private:
    const EnvironmentModelAssets* FindModelAssets(RouteCategory routeCategory, const EnvironmentKind& envKind) const;

    std::shared_ptr<Theme> _theme;
    engine::Vector4 _distortion{-0.0005f, -0.0003f, 0, 0};
    const Theme* _themeRefDuplicate = nullptr;
    engine::Ref<CameraCulling> _cameraCulling;
    engine::Connection _resumed;

    static inline ThemeManager* _instance = nullptr;
    static inline bool _applicationQuitting = false;
};
