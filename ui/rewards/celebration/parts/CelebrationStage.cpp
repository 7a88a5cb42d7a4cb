/*
 * Runs the parts' routines on the popup and tells them where their overlays belong. The camera,
 * panel and colliders are looked up at each call, and a missing one gives a fallback answer.
 */
#include "ui/rewards/celebration/parts/CelebrationStage.h"

#include "engine/rendering/Camera.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/core/BoxCollider.h"
#include "engine/ui/core/Panel.h"
#include "ui/framework/controller/UIScreenController.h"

engine::RoutineHandle CelebrationStage::Start(engine::Routine routine) {
    return popup.StartCoroutine(std::move(routine));
}

engine::Transform* CelebrationStage::OverlayParent() const {
    UIScreenController* controller = UIScreenController::Instance();
    engine::Camera* overlay = controller ? controller->CameraOverlay2d.get() : nullptr;
    return overlay ? overlay->transform() : popup.transform();
}

int32_t CelebrationStage::DepthAbove() const {
    // A panel at depth 10 gives 11; without a panel the answer is 1, as if it lay at depth 0.
    return rootPanel ? rootPanel->depth() + 1 : 1;
}

void CelebrationStage::SetButtonEnabled(const engine::Ref<engine::ui::BoxCollider>& button, bool enabled) {
    if (engine::ui::BoxCollider* collider = button.get()) collider->SetEnabled(enabled);
}

bool CelebrationStage::IsButtonEnabled(const engine::Ref<engine::ui::BoxCollider>& button) {
    const engine::ui::BoxCollider* collider = button.get();
    // A button that is missing reads as disabled, which matches SetButtonEnabled doing nothing for
    // it.
    return collider && collider->enabled();
}
