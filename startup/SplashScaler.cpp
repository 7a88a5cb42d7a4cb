/*
 * Fits the splash picture to the camera's visible width on the first Update that finds a camera,
 * then stays idle until repositionNow is set.
 */
#include "startup/SplashScaler.h"

#include "engine/loop/Application.h"
#include "engine/loop/Debug.h"
#include "engine/rendering/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "platform/DeviceInfo.h"

void SplashScaler::Update() {
    if (repositionNow) {
        repositionNow = false;
        passed = false;
    } else if (passed) {
        return;
    }
    engine::Camera* camera = cam.get();
    if (camera == nullptr) {
        // passed stays false here, so each later frame tries again, and logs again, until a camera
        // is assigned.
        engine::Debug::LogError("Camera reference was missing on the SplashScaler object.");
        return;
    }
    // Visible width is twice the orthographic size times the aspect ratio: size 5 on 1080x1920
    // gives 5.625, hence a height of about 12.18.
    const float width = 2 * camera->orthographicSize() * static_cast<float>(engine::Screen::width()) /
                        static_cast<float>(engine::Screen::height());
    const float height = width * kHeightOverWidth;
    engine::Transform* t = transform();
    t->SetLocalScale({width, height, t->localScale().z});
    const bool iPad = engine::Application::platform() == engine::RuntimePlatform::IPhonePlayer &&
                      DeviceInfo::Instance().formFactor() == DeviceInfo::FormFactor::iPad;
    t->SetLocalPosition(iPad ? engine::Vector3{0, 0.182f, 4} : engine::Vector3{0, 0, 4});
    passed = true;
}
