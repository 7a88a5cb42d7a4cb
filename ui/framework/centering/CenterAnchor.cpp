#include "ui/framework/centering/CenterAnchor.h"

#include "engine/scene/Transform.h"
#include "engine/ui/core/Root.h"
#include "ui/framework/controller/UIScreenController.h"

namespace UI {

void CenterAnchor::Start() {
    if (_placed._hasInited) return;
    if (useY) {
        // The middle of the interface's own root; without a screen controller, of the
        // root the object is under.
        const UIScreenController* controller = UIScreenController::Instance();
        const engine::ui::Root* root = controller ? controller->root.get() : nullptr;
        if (!root) root = engine::ui::Root::Find(transform());
        if (!root) root = engine::ui::Root::first();
        if (root) {
            engine::Vector3 p = transform()->localPosition();
            p.y = static_cast<float>(root->manualHeight()) * 0.5f;
            transform()->SetLocalPosition(p);
        }
    }
    _placed._hasInited = true;
}

} // namespace UI
