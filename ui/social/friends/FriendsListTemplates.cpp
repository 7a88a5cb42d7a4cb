/*
 * Assembles the template pieces that list screens share: draggable rows, a clipped list with its
 * shade and log-in banner, and the whole screen around them. LockedListScreen calls LockedList for
 * the middle part, then stretches the list area with anchors and adds the footer. The returned
 * structs carry plain pointers to the parts, which the caller stores in its own references.
 */
#include "ui/social/friends/FriendsListTemplates.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/controls/DragScrollView.h"
#include "engine/ui/core/BoxCollider.h"
#include "engine/ui/core/Panel.h"
#include "engine/ui/core/Widget.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "ui/framework/helpers/TemplateParts.h"
#include "ui/social/friends/FriendsFooter.h"
#include "ui/social/login/FacebookLoginPromotion.h"

#include <utility>

namespace FriendsListTemplates {

engine::GameObject* DragRow(std::string name, int32_t width, int32_t height, std::optional<int32_t> depth) {
    engine::GameObject* row = engine::GameObject::CreateAsset(std::move(name));
    auto* area = row->AddComponent<engine::ui::Widget>();
    // The area gets its size before the collider is fitted to it, so the touch area matches the
    // row.
    area->SetDimensions(width, height);
    // Without a depth the widget keeps the one it was created with.
    if (depth) area->SetDepth(*depth);
    row->AddComponent<engine::ui::BoxCollider>()->FitToWidget(area);
    row->AddComponent<engine::ui::DragScrollView>();
    return row;
}

engine::GameObject* SpaceRow(int32_t width) {
    return DragRow("SpaceRow", width, 16);
}

LockedListParts LockedList(engine::GameObject& root, int32_t width, int32_t height, float listY, float bannerY) {
    LockedListParts parts;
    engine::GameObject* list = uitemplate::Part(root, "List", {0.0f, listY, 0.0f});
    parts.list = uitemplate::ClippedScrollList(*list, width, height);
    parts.lock = uitemplate::Part(root, "LockContent", {0.0f, listY, 0.0f});
    parts.lock->AddComponent<engine::ui::Panel>()->SetDepth(3);
    parts.lockOverlay = uitemplate::WidgetPart<engine::ui::Sprite>(*parts.lock, "LockOverlay", width, height, 1);
    parts.banner = uitemplate::Part(root, "FacebookContent", {0.0f, bannerY, 0.0f});
    parts.banner->AddComponent<engine::ui::Panel>()->SetDepth(4);
    FacebookLoginPromotion::Create(*parts.banner);
    return parts;
}

ScreenParts LockedListScreen(engine::GameObject& root, int32_t width, int32_t height, float topInset, float bottomInset,
                             float bannerY) {
    ScreenParts parts;
    root.AddComponent<engine::ui::Panel>();
    parts.title = uitemplate::WidgetPart<engine::ui::Label>(root, "Title", 240, 30, 5, {0.0f, 200.0f, 0.0f});
    parts.list = LockedList(root, width, height, 10.0f, bannerY);
    // The anchors tie the list's edges to the root, so its height follows the screen. With insets
    // 65 and 85 on a 480-high root, the edges lie at 175 and -155 from the centre: 330 high around
    // y = 10, the list position passed above.
    parts.list.list.area->topAnchor.Set(root.transform(), 1.0f, -topInset);
    parts.list.list.area->bottomAnchor.Set(root.transform(), 0.0f, bottomInset);
    FriendsFooter::Create(root);
    return parts;
}

} // namespace FriendsListTemplates
