/*
 * Fills a store header from a payload: title, optional divider, banner section and one character's
 * picture. Setup can run again on the same header; it then reuses the divider and runs the chosen
 * character's set-up anew. A missing label, banner section or divider prefab just leaves that part
 * out.
 */
#include "ui/menus/header/ShopHeader.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/core/Widget.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/TextureWidget.h"
#include "ui/menus/models/CameraSettings.h"

// Points a clone's references at the clone's own objects. Without the loop, the banner's calls
// would still act on the components of the header it was copied from.
void ShopHeader::OnInstantiated(const engine::CloneMap& map) {
    engine::Behaviour::OnInstantiated(map);
    engine::RemapReferences(map, *this);
    // A bound call's target is no described reference.
    for (engine::ui::ClickEvent::Call& call : _beatBotBannerSetup)
        map.Remap(call.target);
}

void ShopHeader::Setup(const ShopHeaderPayload& payload) {
    if (engine::ui::Label* label = _headerLabel.get()) label->SetText(payload.headerText);
    // A payload without a divider leaves one made earlier as it is; it is not hidden.
    if (payload.segmentDividerPayload) SetupSegmentDivider(*payload.segmentDividerPayload);
    if (engine::GameObject* banner = _beatBotBannerSection.get()) {
        // The section is switched before its bound calls run, so they find it active.
        banner->SetActive(payload.showBeatBot);
        if (payload.showBeatBot)
            for (const engine::ui::ClickEvent::Call& call : _beatBotBannerSetup)
                if (engine::Component* target = call.target.get(); target && call.method) call.method(*target);
    }

    engine::ui::TextureWidget* texture = nullptr;
    const std::vector<Menus::RenderTextureObject>* objects = nullptr;
    switch (payload.headerCharacter) {
    case Characters::CharacterId::king:
        _drawn._shown = &_drawn._kingRenderTextureSetup;
        texture = _kingTexture.get();
        objects = &_kingObjects;
        break;
    case Characters::CharacterId::vidoza:
        _drawn._shown = &_drawn._vidozaRenderTextureSetup;
        texture = _vidozaTexture.get();
        objects = &_vidozaObjects;
        break;
    case Characters::CharacterId::rivet:
        _drawn._shown = &_drawn._rivetRenderTextureSetup;
        texture = _rivetTexture.get();
        objects = &_rivetObjects;
        break;
    default:
        // Any other character runs no set-up, and characterSetup() then returns null.
        _drawn._shown = nullptr;
        return;
    }
    Menus::CameraSettings settings;
    // White with zero alpha differs from the unset marker, transparent black, so it counts as a
    // set field.
    settings.backgroundColor = engine::Color(1.0f, 1.0f, 1.0f, 0.0f);
    _drawn._shown->Setup(texture, *objects, &settings, false, true);
}

void ShopHeader::SetupSegmentDivider(const SegmentDivider::SegmentDividerPayload& payload) {
    if (!_drawn._segmentDivider) {
        engine::GameObject* prefab = _segmentDividerPrefab.get();
        if (!prefab) return;
        float height = 0.0f;
        if (auto* widget = GetComponent<engine::ui::Widget>()) height = static_cast<float>(widget->height());
        engine::GameObject* divider = engine::Instantiate(prefab, transform());
        divider->SetActive(true);
        engine::Transform* t = divider->transform();
        // Two units above the bottom edge of a centred widget: height 100 gives y = -50 + 2 = -48.
        // Without a widget the height counts as 0 and y is 2.
        t->SetLocalPosition({0.0f, -0.5f * height + 2.0f, 0.0f});
        t->SetLocalRotation(engine::Quaternion::identity());
        t->SetLocalScale({1.0f, 1.0f, 1.0f});
        _drawn._segmentDivider = divider->GetComponent<SegmentDivider>();
    }
    if (SegmentDivider* divider = _drawn._segmentDivider.get()) divider->Setup(payload);
}
