#include "devtools/secret/DiagnosticControlSource.h"

#include "devtools/secret/HiddenSecretButton.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/core/Widget.h"

namespace DevTools {

void DiagnosticControlSource::PlaceOver(engine::GameObject& part) {
    const engine::ui::Widget* area = part.GetComponent<engine::ui::Widget>();
    HiddenSecretButton* button =
        HiddenSecretButton::Create(part, area ? area->width() : 60, area ? area->height() : 30);
    // Above the part itself, so the part's own look stays and the taps reach the button.
    if (auto* widget = button->GetComponent<engine::ui::Widget>(); widget && area) widget->SetDepth(area->depth() + 1);
}

} // namespace DevTools
