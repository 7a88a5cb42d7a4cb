/*
 * Narrows a list's panel and then its clip: Inset moves the anchors further on each call, and
 * RefitClip belongs after the anchor update, since it reads the resulting size.
 */
#include "ui/framework/list/SafeAreaList.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/core/Panel.h"
#include "engine/ui/core/Widget.h"
#include "platform/deviceutility/SafeArea.h"

namespace SafeAreaList {

void Inset(engine::ui::Widget& panel) {
    panel.topAnchor.absolute -= static_cast<float>(Utilities::SafeArea::OFFSET_TOP());
    panel.bottomAnchor.absolute += static_cast<float>(Utilities::SafeArea::OFFSET_BOTTOM());
}

void RefitClip(engine::ui::Widget& panel) {
    if (auto* clip = panel.gameObject()->GetComponent<engine::ui::Panel>())
        clip->SetBaseClipRegion({0.0f, 0.0f, static_cast<float>(panel.width()), static_cast<float>(panel.height())});
}

} // namespace SafeAreaList
