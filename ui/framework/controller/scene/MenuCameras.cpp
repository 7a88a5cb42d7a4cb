/*
 * Settles which cameras render as screens change, and holds stateless helpers for viewport,
 * projection, screen position and touch input. The menu cameras switch at once, by screen name.
 * The world camera may be asked on and off in the same frame, so a hide waits for the end of the
 * frame and gives way to a flag that SwitchOnMainCamera raises. ClearEnabledMainCamera lowers that
 * flag a frame later, unless a newer switch-on has come.
 */
#include "ui/framework/controller/scene/MenuCameras.h"

#include "engine/rendering/Camera.h"
#include "engine/rendering/Screen.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/input/EventCamera.h"
#include "foundation/logging/SDebug.h"
#include "foundation/scheduling/tasks/CoroutineUtil.h"
#include "game/camera/CharacterCamera.h"
#include "platform/deviceutility/SafeArea.h"
#include "ui/framework/resizers/UICameraScreenClipping.h"
#include "ui/framework/screens/UIScreens.h"

#include <cmath>

namespace {

// One side of the camera's viewport, the others kept.
void SetViewportRectField(engine::Camera* camera, float engine::Rect::*field, float value) {
    if (!camera) return;
    // A copy of the rect, so the changed side takes effect only through the SetRect below.
    engine::Rect rect = camera->rect();
    rect.*field = value;
    camera->SetRect(rect);
}

} // namespace

void MenuCameras::SetMenuCamerasEnabled(bool state) {
    for (engine::Camera* camera : {m_cameras.camera3D.get(), m_cameras.camera3DClip.get(),
                                   m_cameras.camera3DOverlay.get(), m_cameras.cameraOverlay2dClipping.get()})
        if (camera) camera->SetEnabled(state);
}

void MenuCameras::OnWillNavigateToScreen(const std::string& screen) {
    SetMenuCamerasEnabled(screen != UIScreens::INGAME_SCREEN);
}

// Stores the camera it finds in the controller's own reference, so the controller sees it too.
// With no follow camera yet the result is null and the next call looks again; callers must check
// for null.
engine::Camera* MenuCameras::MainCamera() {
    if (engine::Camera* camera = m_cameras.mainCamera.get()) return camera;
    CharacterCamera* follow = CharacterCamera::Instance();
    m_cameras.mainCamera = follow ? follow->Camera() : nullptr;
    return m_cameras.mainCamera.get();
}

void MenuCameras::SwitchOnMainCamera() {
    if (engine::Camera* camera = MainCamera()) camera->SetEnabled(true);
    m_enabledMainCameraInThisFrame = true;
    // Each switch-on takes its own number, by which its clearing routine can tell whether it is
    // still the latest.
    m_owner.StartCoroutine(ClearEnabledMainCamera(++m_mainCameraSwitchOns));
}

void MenuCameras::HideMainCameraAtEndOfFrame() {
    Tessal::Common::Utility::CoroutineUtil::StartCoroutine(DelayHideMainCamera());
}

engine::Routine MenuCameras::DelayHideMainCamera() {
    // Runs on the persistent runner: the controller, and its cameras with it, may be
    // gone at the end of the frame.
    engine::Ref<engine::Behaviour> self(&m_owner);
    co_yield engine::WaitForEndOfFrame{};
    // The owner is tested first: the flag is a member and must not be read once the controller is
    // gone.
    if (!self.get() || m_enabledMainCameraInThisFrame) co_return;
    if (engine::Camera* camera = MainCamera()) camera->SetEnabled(false);
}

engine::Routine MenuCameras::ClearEnabledMainCamera(uint64_t switchOn) {
    // Past the end of this frame, whenever in the frame the switch-on came.
    co_yield engine::WaitForEndOfFrame{};
    // Hides due at this frame's end resume at the same point, in an order not to be relied on. The
    // extra frame keeps the flag up until they have all read it.
    co_yield {};
    // An older routine must not clear a newer switch-on. With number 1 in frame 10 and number 2
    // early in frame 11, routine 1 finds the count at 2 and leaves the flag; routine 2 lowers it
    // in frame 12.
    if (m_mainCameraSwitchOns == switchOn) m_enabledMainCameraInThisFrame = false;
}

void MenuCameras::SetViewportRectXForCamera(engine::Camera* camera, float x) {
    SetViewportRectField(camera, &engine::Rect::x, x);
}

void MenuCameras::SetViewportRectYForCamera(engine::Camera* camera, float y) {
    SetViewportRectField(camera, &engine::Rect::y, y);
}

void MenuCameras::SetViewportRectWidthForCamera(engine::Camera* camera, float width) {
    SetViewportRectField(camera, &engine::Rect::width, width);
}

void MenuCameras::SetViewportRectHeightForCamera(engine::Camera* camera, float height) {
    SetViewportRectField(camera, &engine::Rect::height, height);
}

void MenuCameras::RecalculateViewportRectForClipCamera(engine::Camera* camera, bool popupSizedClip) {
    if (!camera) return;
    if (UICameraScreenClipping* clipping = camera->GetComponent<UICameraScreenClipping>())
        clipping->CalculateClipping(popupSizedClip);
}

void MenuCameras::SetCameraToOrtographic(engine::Camera* camera, bool isOrtographic) {
    if (!camera) return;
    camera->SetOrthographic(isOrtographic);
    // A perspective projection needs a near plane in front of the camera, while an orthographic
    // one may start behind it, here 5 units, and so still draws what lies there.
    camera->SetNearClipPlane(isOrtographic ? -5.0f : 0.1f);
}

void MenuCameras::CalculateCameraFieldOfView(engine::Camera* camera, float designedScreenWidth, float distanceToUI) {
    if (!camera || camera->orthographic()) return;
    const int32_t pixelHeight = camera->pixelHeight();
    // Both values are divisors below: the height for the aspect, the distance for the angle. The
    // camera keeps its old field of view when either is unusable.
    if (pixelHeight <= 0 || distanceToUI <= 0.0f) {
        SDebug::LogError("[UIScreenController] no field of view for a camera without height or a UI at distance " +
                         std::to_string(distanceToUI));
        return;
    }
    const float a = std::atan(designedScreenWidth * 0.5f / distanceToUI);
    const float aspect = static_cast<float>(camera->pixelWidth()) / static_cast<float>(pixelHeight);
    camera->SetFieldOfView(2.0f * std::atan(std::tan(a * 0.5f) / aspect) * 57.29578f);
}

engine::Vector3 MenuCameras::screenDefaultPosition() {
    engine::Vector3 position{90.0f, -60.0f, 0.0f};
    // Moves the position down by the top inset on restricted screens: an offset of 44 turns y from
    // -60 into -104.
    if (Utilities::SafeArea::IsRestricted()) position.y -= static_cast<float>(Utilities::SafeArea::OFFSET_TOP());
    return position;
}

void MenuCameras::SetTouchThresholds() {
    // Every camera the interface is touched through, the 2D overlays' beside the
    // interface's own: a drag or a tap counts alike wherever it lands.
    const float dpi = engine::Screen::dpi();
    for (engine::ui::EventCamera* camera : engine::ui::EventCamera::list()) {
        camera->SetDragThreshold(1.0f);
        // A tenth of an inch in pixels, so a tap tolerates the same finger movement on any
        // density: 32 pixels at 320 dpi. A screen that reports no dpi gets a fixed 30, as a
        // threshold of 0 would leave a tap no room to move.
        camera->SetClickThreshold(dpi > 0.0f ? dpi * 0.1f : 30.0f);
    }
}
