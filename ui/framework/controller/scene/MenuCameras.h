#pragma once
#include "engine/Forward.h"
#include "engine/loop/Routine.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Object.h"

#include <cstdint>
#include <string>

// The screen controller's cameras: the menu cameras, off for the run's screen and on
// for every other, and the world camera, switched on with a screen shown without the
// menu background and off at the end of the frame of one shown with it (unless a
// switch-on came in that frame); with the camera operations the screens use. Part of
// UIScreenController; main thread only.

class MenuCameras {
public:
    // The controller's camera scene values.
    struct Cameras {
        const engine::Ref<engine::Camera>& camera3D;
        const engine::Ref<engine::Camera>& camera3DClip;
        const engine::Ref<engine::Camera>& camera3DOverlay;
        const engine::Ref<engine::Camera>& cameraOverlay2dClipping;
        engine::Ref<engine::Camera>& mainCamera;
    };

    // The owner runs the routines that may not outlive it.
    MenuCameras(engine::Behaviour& owner, Cameras cameras) : m_owner(owner), m_cameras(cameras) {}
    MenuCameras(const MenuCameras&) = delete;
    MenuCameras& operator=(const MenuCameras&) = delete;

    void SetMenuCamerasEnabled(bool state);
    void OnWillNavigateToScreen(const std::string& screen);
    // The world camera; the run's follow camera, taken when first needed, when unset.
    engine::Camera* MainCamera();
    void SwitchOnMainCamera();
    // At the end of this frame, unless it was switched on meanwhile.
    void HideMainCameraAtEndOfFrame();

    static void SetViewportRectXForCamera(engine::Camera* camera, float x);
    static void SetViewportRectYForCamera(engine::Camera* camera, float y);
    static void SetViewportRectWidthForCamera(engine::Camera* camera, float width);
    static void SetViewportRectHeightForCamera(engine::Camera* camera, float height);
    static void RecalculateViewportRectForClipCamera(engine::Camera* camera, bool popupSizedClip);
    static void SetCameraToOrtographic(engine::Camera* camera, bool isOrtographic);
    static void CalculateCameraFieldOfView(engine::Camera* camera, float designedScreenWidth, float distanceToUI);
    static engine::Vector3 screenDefaultPosition();
    // The first interface event camera's drag and click thresholds, by the screen's dpi.
    static void SetTouchThresholds();

private:
    engine::Routine DelayHideMainCamera();
    engine::Routine ClearEnabledMainCamera(uint64_t switchOn);

    engine::Behaviour& m_owner;
    Cameras m_cameras;
    // Set by a switch-on of the world camera until the frame after the end of the
    // frame it happened in, so that no switch-off due at that end undoes it.
    bool m_enabledMainCameraInThisFrame = false;
    uint64_t m_mainCameraSwitchOns = 0;
};
