/*
 * Keeps the enabled roots in the toolkit's shared state and turns a root's height into the sizes
 * of its event cameras. Enabling a root or changing its height resizes those cameras at once, and
 * each settle does so again. Lookups by transform climb the parents instead of consulting the
 * list.
 */
#include "engine/ui/core/Root.h"

#include "engine/loop/Debug.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/core/ToolkitState.h"
#include "engine/ui/input/EventCamera.h"

namespace engine::ui {

void Root::SetManualHeight(int32_t height) {
    if (height < 1) {
        Debug::LogError("[UI] a root's height of " + std::to_string(height) + " is refused; it stays " +
                            std::to_string(m_manualHeight),
                        this);
        return;
    }
    m_manualHeight = height;
    UpdateCameras();
}

Vector2 Root::screenSize() const {
    const float height = static_cast<float>(activeHeight());
    // A height of 480 on a screen of 1600 by 800 pixels gives 480 * 1600 / 800 = 960 units of
    // width.
    return {height * static_cast<float>(Screen::width()) / static_cast<float>(Screen::height()), height};
}

float Root::pixelSizeAdjustment() const {
    // With a height of 480 on 960 pixels this is 0.5, so a drag of 10 pixels covers 5 units.
    return static_cast<float>(activeHeight()) / static_cast<float>(Screen::height());
}

const std::vector<Root*>& Root::list() {
    return detail::State().roots;
}

Root* Root::first() {
    const auto& roots = list();
    return roots.empty() ? nullptr : roots.front();
}

Root* Root::Find(const Transform* transform) {
    for (const Transform* t = transform; t; t = t->parent())
        if (Root* root = t->gameObject()->GetComponent<Root>()) return root;
    return nullptr;
}

void Root::UpdateCameras() const {
    for (EventCamera* eventCamera : EventCamera::list()) {
        // Only the nearest root above a camera sizes it, so an outer root leaves the cameras of a
        // nested one alone.
        if (Find(eventCamera->transform()) != this) continue;
        if (Camera* camera = eventCamera->camera()) {
            camera->SetOrthographic(true);
            camera->SetOrthographicSize(static_cast<float>(activeHeight()) * 0.5f);
        }
    }
}

void Root::Describe(std::string& out) const {
    out += "[Root h=";
    out += std::to_string(activeHeight());
    out += ']';
}

void Root::OnEnable() {
    detail::AddOnce(detail::State().roots, this);
    UpdateCameras();
}

void Root::OnDisable() {
    detail::RemoveKeepingOrder(detail::State().roots, this);
}

} // namespace engine::ui
