/*
 * Holds the defaults of a preview camera and merges a caller's settings over them, field by field,
 * while writing the result to the camera. A field wins only if it differs from its type's unset
 * marker.
 */
#include "ui/menus/models/CameraSettings.h"

#include "engine/scene/GameObject.h"
#include "foundation/utilities/text/Layers.h"

namespace Menus {

CameraSettings CameraSettings::RenderTextureCameraSettings() {
    CameraSettings s;
    s.clearFlags = engine::CameraClearFlags::Skybox;
    s.nearClipPlane = 0.3f;
    s.farClipPlane = 15.0f;
    s.fieldOfView = 35;
    s.backgroundColor = kUnsetColor;
    s.depth = 20.0f;
    s.layer = Layers::Instance()._RENDERTEXTURE;
    return s;
}

void CameraSettings::ApplyRenderTextureCameraSettings(engine::Camera& camera, const CameraSettings* overrideSettings) {
    // A record with every field unset stands in for a missing override, so both cases take the
    // same path.
    const CameraSettings none;
    RenderTextureCameraSettings().ApplySettingsToCamera(camera, overrideSettings ? *overrideSettings : none);
}

void CameraSettings::ApplySettingsToCamera(engine::Camera& camera, const CameraSettings& o) const {
    const int32_t useLayer = GetValue(o.layer, layer);
    camera.gameObject()->SetLayer(useLayer);
    // Layer 5 gives the mask 32. A layer outside 0 to 31 has no bit, so the mask is 0 and the
    // camera draws nothing; the unsigned shift keeps layer 31 valid.
    camera.SetCullingMask(useLayer >= 0 && useLayer < 32 ? static_cast<int32_t>(1u << useLayer) : 0);
    camera.SetClearFlags(GetValue(o.clearFlags, clearFlags));
    camera.SetFarClipPlane(GetValue(o.farClipPlane, farClipPlane));
    camera.SetNearClipPlane(GetValue(o.nearClipPlane, nearClipPlane));
    camera.SetFieldOfView(static_cast<float>(GetValue(o.fieldOfView, fieldOfView)));
    camera.SetDepth(GetValue(o.depth, depth));
    camera.SetBackgroundColor(GetValue(o.backgroundColor, backgroundColor));
}

} // namespace Menus
