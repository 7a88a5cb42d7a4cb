/*
 * Applies the current theme to the renderer and answers model questions from it. SetTheme only
 * stores a reference; Update notices that it differs from the last applied one, runs ResetTheme
 * and then fills the pools. SetShaderStates is the part that can be repeated alone, which the
 * resume subscription made in Awake relies on. The static instance and the quitting flag are
 * shared by all managers and decide what Instance returns.
 */
#include "track/themes/ThemeManager.h"

#include "engine/loop/Application.h"
#include "engine/rendering/RenderSettings.h"
#include "engine/rendering/Shader.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "foundation/logging/SDebug.h"
#include "foundation/random/pools/Stowage.h"
#include "game/camera/MainCamera.h"
#include "track/environment/EnvironmentText.h"
#include "track/hooks/ApplicationResume.h"
#include "track/themes/CameraCulling.h"

#include <string>

namespace {

// 1 / (a - b), and 0 when the two are equal.
float Reciprocal(float a, float b) {
    // The sign is kept: 300 and 700 give -0.0025, while 850 and 850 give 0 rather than infinity.
    const float d = a - b;
    return d == 0 ? 0 : 1 / d;
}

} // namespace

ThemeManager* ThemeManager::Instance() {
    // The quitting flag counts only in play mode; outside it the search below still runs.
    if (_applicationQuitting && engine::Application::isPlaying()) return nullptr;
    if (!_instance) _instance = engine::FindObjectOfType<ThemeManager>();
    return _instance;
}

void ThemeManager::Awake() {
    // A second manager is reported but still takes over the registration in the lines below.
    if (_instance && _instance != this) SDebug::LogError("Instatiated multiple ThemeManagers!");
    _applicationQuitting = false;
    _instance = this;
    if (IApplicationResume* resume = ApplicationResume::instance())
        _resumed = resume->SubscribeResumed([this] { SetShaderStates(); });
}

void ThemeManager::Start() {
    // Announces a theme that was set before the first frame. Update applies later changes without
    // raising this event.
    if (_theme && ThemeChanged.HasSubscribers()) ThemeChanged.Invoke(_theme.get());
}

void ThemeManager::Update() {
    // Compares addresses, so editing the fields of the same theme does not trigger a new apply;
    // ForceRefresh does that. A null theme leaves both the marker and the values already sent as
    // they were.
    if (!_theme || _theme.get() == _themeRefDuplicate) return;
    _themeRefDuplicate = _theme.get();
    ResetTheme();
    PrepoolThemePrefabs();
}

void ThemeManager::OnDestroy() {
    _resumed.Disconnect();
    // Only the registered manager marks the end; destroying a surplus one must not make Instance
    // return none. The flag stays set until another manager awakes.
    if (_instance == this) {
        _applicationQuitting = true;
        // The registration stays, but nothing may reach a destroyed manager through it.
        _instance = nullptr;
    }
}

void ThemeManager::SetShaderStates() {
    if (!_theme) return;
    const Theme& t = *_theme;
    const Background& bg = t._background;
    using engine::Shader;
    // Sent from the member, so a flip set earlier survives a theme change or a resume.
    Shader::SetGlobalVector("_Distort", _distortion);
    Shader::SetGlobalColor("_BackgroundGradientTopColor", bg.GradientTopColor);
    Shader::SetGlobalColor("_BackgroundGradientBottomColor", bg.GradientBottomColor);
    Shader::SetGlobalFloat("_BackgroundGradientBottom", bg.GradientBottom);
    Shader::SetGlobalFloat("_BackgroundGradientTop", bg.GradientTop);
    Shader::SetGlobalColor("_FogColor", t._fogColor);
    Shader::SetGlobalFloat("_BackgroundStartDistance", t._backgroundStartDistance);
    Shader::SetGlobalFloat("_FogEndDistance", t._fogEndDistance);
    Shader::SetGlobalFloat("_FogStartDistance", t._fogStartDistance);
    // Reciprocals are worked out once here from the same fields sent above; changing a distance
    // without coming back through this method would leave the two out of step.
    Shader::SetGlobalFloat("_FogTransitionLengthReciprocal", Reciprocal(t._fogEndDistance, t._fogStartDistance));
    Shader::SetGlobalFloat("_BackgroundToFogTransitionLengthReciprocal",
                           Reciprocal(t._backgroundStartDistance, t._fogEndDistance));
    Shader::SetGlobalFloat("_DistantBackgroundStartDistance", t._distantBackgroundStartDistance);
    Shader::SetGlobalFloat("_DistantFogEndDistance", t._distantFogEndDistance);
    Shader::SetGlobalFloat("_DistantFogStartDistance", t._distantFogStartDistance);
    Shader::SetGlobalFloat("_DistantFogTransitionLengthReciprocal",
                           Reciprocal(t._distantFogEndDistance, t._distantFogStartDistance));
    Shader::SetGlobalFloat("_DistantBackgroundToFogTransitionLengthReciprocal",
                           Reciprocal(t._distantBackgroundStartDistance, t._distantFogEndDistance));
}

void ThemeManager::ResetTheme() {
    if (!_theme) return;
    SetShaderStates();
    // The engine's own fog stays off because the theme's fog goes out through the global values.
    engine::RenderSettings::SetFog(false);
    if (auto* mainCamera = engine::FindObjectOfType<MainCamera>(); mainCamera && mainCamera->Camera())
        mainCamera->Camera()->SetBackgroundColor(_theme->_background.GradientBottomColor);
    if (_theme->_glowGold) {
        _theme->_glowGold->SetColor("_MainColor", _theme->_glowGoldColor);
        _theme->_glowGold->SetFloat("_Falloff", _theme->_glowGoldFalloff);
    }
    // The search runs only while no culling object is held.
    if (!_cameraCulling) _cameraCulling = engine::FindObjectOfType<CameraCulling>();
    if (_cameraCulling) _cameraCulling->SetTransparentFXCullingDistance(_theme->_glowGoldFalloff);
    // Comes last, after the new theme's values are in place. Pools are not touched here, so
    // ForceRefresh does not fill them again.
    engine::Resources::UnloadUnusedAssets();
}

void ThemeManager::PrepoolThemePrefabs() {
    // Pools are filled only in play mode.
    if (!_theme || !engine::Application::isPlaying()) return;
    _theme->PrepoolPrefabs();
    VARNOK::Components::Utilities::Stowage::TriggerPoolBalancing(this);
}

void ThemeManager::SetDistortionYFlipped(bool flipped) {
    // Only y changes sign: flipped gives 0.0003, otherwise -0.0003, which is also the starting
    // value. It is sent at once and needs no theme.
    _distortion.y = flipped ? kDistortionY : -kDistortionY;
    engine::Shader::SetGlobalVector("_Distort", _distortion);
}

// The result points into the theme's own vectors, so it is good only while that theme lives and
// its lists are unchanged.
const EnvironmentModelAssets* ThemeManager::FindModelAssets(RouteCategory routeCategory,
                                                            const EnvironmentKind& envKind) const {
    if (!_theme) return nullptr;
    for (const RouteEnvironmentModelAssets& route : _theme->_routeEnvironmentModelAssets) {
        if (route.Category != routeCategory) continue;
        for (const EnvironmentModelAssets& assets : route.EnvironmentAssets)
            if (assets.Environment == envKind) return &assets;
        // The first route of the category decides; a later entry with the same category is not
        // searched.
        return nullptr;
    }
    return nullptr;
}

int32_t ThemeManager::GetEnvironmentModelVariationCount(RouteCategory routeCategory, const EnvironmentKind& envKind) {
    const EnvironmentModelAssets* assets = FindModelAssets(routeCategory, envKind);
    return assets ? static_cast<int32_t>(assets->SequenceVariations.size()) : 0;
}

// Variations are numbered from 1. With three variations, a request for 5 logs an error and uses 3,
// which is index 2, while 0 returns none. None also comes back when the kind has no assets or the
// variation has no parts for the sequence.
engine::Transform* ThemeManager::GetEnvironmentSegmentModel(RouteCategory routeCategory, const EnvironmentKind& envKind,
                                                            EnvironmentSequence sequence, EnvironmentSide side,
                                                            int32_t variation) {
    const EnvironmentModelAssets* assets = FindModelAssets(routeCategory, envKind);
    if (!assets) return nullptr;
    const auto count = static_cast<int32_t>(assets->SequenceVariations.size());
    // No variations, or a number below 1, have nothing to select.
    if (count == 0 || variation < 1) return nullptr;
    if (variation > count) {
        SDebug::LogError("Models for " + EnumText(envKind.Type()) + " do not have " + std::to_string(variation) +
                         " variations! Use last variation " + std::to_string(count));
        variation = count;
    }
    const EnvironmentSegmentParts* parts = assets->SequenceVariations[static_cast<size_t>(variation - 1)].For(sequence);
    if (!parts) return nullptr;
    switch (side) {
    case EnvironmentSide::Left:
        return parts->Left.get();
    case EnvironmentSide::Right:
        return parts->Right.get();
    // Any side other than left or right gets the joint model.
    default:
        return parts->Joint.get();
    }
}

engine::Transform* ThemeManager::TryGetThemePrefabFromGeneric(engine::Transform* generic) {
    engine::Transform* themed = nullptr;
    // The themed pointer counts only when the lookup reports success.
    if (_theme && _theme->TryGetThemePrefabFromGeneric(generic, themed)) return themed;
    return nullptr;
}
