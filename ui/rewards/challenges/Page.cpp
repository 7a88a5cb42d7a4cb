#include "ui/rewards/challenges/Page.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/core/Widget.h"
#include "platform/deviceutility/SafeArea.h"

// A page is copied as its concrete page, whose definition checks that it copies.
void Page::OnInstantiated(const engine::CloneMap& map) {
    engine::Behaviour::OnInstantiated(map);
    engine::RemapReferences(map, *this);
}

void Page::TopAlign(engine::ui::Widget& pageGuideWidget) {
    engine::ui::Widget* own = gameObject()->GetComponent<engine::ui::Widget>();
    if (!own) return;
    own->SetHeight(pageGuideWidget.height());
    // Corner 1 is the top-left one.
    const float guideTop = pageGuideWidget.worldCorners()[1].y;
    const float ownTop = own->worldCorners()[1].y;
    engine::Vector3 position = transform()->position();
    position.y += guideTop - ownTop;
    transform()->SetPosition(position);
    if (!Utilities::SafeArea::IsRestricted()) return;
    own->SetHeight(own->height() - Utilities::SafeArea::OFFSET_TOP() - Utilities::SafeArea::OFFSET_BOTTOM());
    engine::Vector3 local = transform()->localPosition();
    local.y += static_cast<float>(Utilities::SafeArea::OFFSET_BOTTOM());
    transform()->SetLocalPosition(local);
}
