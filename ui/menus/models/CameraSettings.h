#pragma once
#include "engine/math/Color.h"
#include "engine/rendering/Camera.h"

#include <cstdint>

// How a caller tunes a preview camera. Every field starts at its type's unset value
// (-1, transparent black, clear flags Nothing), and an unset field leaves the
// preview default in force: skybox, clip planes 0.3 and 15, field of view 35, depth
// 20, the render-texture layer. So an override cannot ask for one of those markers.
namespace Menus {

class CameraSettings {
public:
    static constexpr int32_t kUnsetInt = -1;
    static constexpr float kUnsetFloat = -1.0f;
    static constexpr engine::Color kUnsetColor{0.0f, 0.0f, 0.0f, 0.0f};
    static constexpr engine::CameraClearFlags kUnsetClearFlags = engine::CameraClearFlags::Nothing;

    int32_t layer = kUnsetInt;
    engine::CameraClearFlags clearFlags = kUnsetClearFlags;
    float nearClipPlane = kUnsetFloat;
    float farClipPlane = kUnsetFloat;
    engine::Color backgroundColor = kUnsetColor;
    float depth = kUnsetFloat;
    int32_t fieldOfView = kUnsetInt;

    // The preview defaults (the layer as the layer table names it now).
    static CameraSettings RenderTextureCameraSettings();
    // The defaults with the override's set fields over them; none overrides nothing.
    static void ApplyRenderTextureCameraSettings(engine::Camera& camera, const CameraSettings* overrideSettings);
    // This record's fields, each replaced by the override's when that one is set; the
    // camera sees only the resulting layer.
    void ApplySettingsToCamera(engine::Camera& camera, const CameraSettings& overrideSettings) const;

    template <class T>
    static T GetValue(T overrideValue, T defaultCameraValue) {
        return overrideValue == GetDefaultValue<T>() ? defaultCameraValue : overrideValue;
    }
    template <class T>
    static T GetDefaultValue();
};

template <>
inline int32_t CameraSettings::GetDefaultValue<int32_t>() {
    return kUnsetInt;
}
template <>
inline float CameraSettings::GetDefaultValue<float>() {
    return kUnsetFloat;
}
template <>
inline engine::Color CameraSettings::GetDefaultValue<engine::Color>() {
    return kUnsetColor;
}
template <>
inline engine::CameraClearFlags CameraSettings::GetDefaultValue<engine::CameraClearFlags>() {
    return kUnsetClearFlags;
}

} // namespace Menus
