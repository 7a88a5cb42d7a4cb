/*
 * Holds what the challenge pages share, in two groups. The static builders make sleeping templates
 * and the root they hang under; TopAlign and MakeTop work on a live page, fitting it to the guide
 * and putting a header in the container that TopContainer made. TabPayload fills in a page's
 * footer tab.
 */
#include "ui/rewards/challenges/Page.h"

#include "engine/rendering/Material.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/core/Widget.h"
#include "localization/Localized.h"
#include "platform/deviceutility/SafeArea.h"
#include "ui/framework/colors/ColorData.h"
#include "ui/framework/helpers/TemplateParts.h"
#include "ui/rewards/challenges/PageTop.h"

#include <memory>
#include <string>
#include <vector>

// A page is copied as its concrete page, whose definition checks that it copies.
ENGINE_REMAP_BASE_REFERENCES(Page, engine::Behaviour)

void Page::TopAlign(engine::ui::Widget& pageGuideWidget) {
    engine::ui::Widget* own = gameObject()->GetComponent<engine::ui::Widget>();
    if (!own) return;
    // The height goes first, because the top corner measured below depends on it.
    own->SetHeight(pageGuideWidget.height());
    // Corner 1 is the top-left one.
    const float guideTop = pageGuideWidget.worldCorners()[1].y;
    // Both corners are in world space, so their difference moves the page directly: a guide top at
    // 5.0 and an own top at 3.5 raise it by 1.5.
    const float ownTop = own->worldCorners()[1].y;
    engine::Vector3 position = transform()->position();
    position.y += guideTop - ownTop;
    transform()->SetPosition(position);
    if (!Utilities::SafeArea::IsRestricted()) return;
    // The insets are applied in local units: with 40 at the top and 20 at the bottom, a height of
    // 400 becomes 340 and the page moves up by 20.
    own->SetHeight(own->height() - Utilities::SafeArea::OFFSET_TOP() - Utilities::SafeArea::OFFSET_BOTTOM());
    engine::Vector3 local = transform()->localPosition();
    local.y += static_cast<float>(Utilities::SafeArea::OFFSET_BOTTOM());
    transform()->SetLocalPosition(local);
}

FooterButton::FooterPayload Page::TabPayload(const char* iconName, const char* titleKey,
                                             Breadcrumb::BreadcrumbEvent badge) {
    const UI::ColorData& palette = UI::ColorData::instance();
    FooterButton::FooterPayload payload;
    payload.iconName = iconName;
    payload.title = Localization::Localized(titleKey);
    payload.width = 72;
    payload.colorScheme.light = palette.myTourFooterColorLight;
    payload.colorScheme.selected = palette.myTourFooterColorSelected;
    payload.colorScheme.original = palette.myTourFooterColorMain;
    payload.breadcrumbEvents = std::vector<Breadcrumb::BreadcrumbEvent>{badge};
    return payload;
}

void Page::MakeTop(const engine::Ref<engine::GameObject>& prefab, engine::Ref<PageTop>& top) const {
    engine::GameObject* container = topContainer.get();
    if (!container || !prefab) return;
    // Each call makes another header and points top to the newest one.
    engine::GameObject* made = engine::Instantiate(prefab.get(), container->transform());
    made->SetActive(true);
    made->transform()->SetLocalPosition({});
    top = made->GetComponent<PageTop>();
}

// Keeps the object's local placement under the holder and hands the same object back, so a caller
// can make and store a template in one expression.
engine::GameObject* Page::KeepTemplate(engine::GameObject& templates, engine::GameObject* made) {
    made->transform()->SetParent(templates.transform(), false);
    made->SetActive(false);
    return made;
}

engine::GameObject* Page::KeepModel(engine::GameObject& templates, const char* name) {
    engine::GameObject* made = uitemplate::Part(templates, name);
    // Each model gets a material of its own, so setting up one does not change another.
    made->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(std::make_shared<engine::Material>());
    made->SetActive(false);
    return made;
}

engine::GameObject* Page::TemplateRoot(const char* name) {
    engine::GameObject* root = engine::GameObject::CreateAsset(name);
    // A starting size: TopAlign later replaces the height with the guide's and leaves the width
    // alone.
    root->AddComponent<engine::ui::Widget>()->SetDimensions(240, 400);
    return root;
}

engine::GameObject* Page::TopContainer(engine::GameObject& root) {
    // With both boxes centred on their objects, 150 is half the root's 400 less half of this 100,
    // which brings the top edges together.
    return uitemplate::WidgetPart<engine::ui::Widget>(root, "Top", 240, 100, 1, {0.0f, 150.0f, 0.0f})->gameObject();
}

std::string Page::Upper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}
