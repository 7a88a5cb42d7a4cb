/*
 * Builds the upgrade rows into a scrolling column, once for the full screen and once for the
 * popup, and later only refreshes them. Both Init methods create the rows through the same local
 * helpers, align the column and then send the scroll view to its top. The rows made are remembered
 * as references, which RefreshContent walks on every show before aligning again. Children are
 * appended in the order they are created, so the order of the calls is the order on screen. The
 * full screen also lends its rows a clock that moves only when a row asks for it.
 */
#include "ui/store/screen/upgrade/UpgradeScreen.h"

#include "engine/loop/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/core/Panel.h"
#include "engine/ui/core/Widget.h"
#include "engine/ui/widgets/Label.h"
#include "foundation/extensions/TransformExtensions.h"
#include "foundation/scheduling/timers/FrameTimer.h"
#include "localization/Localized.h"
#include "platform/deviceutility/SafeArea.h"
#include "progression/records/Upgrades.h"
#include "ui/framework/colors/ColorData.h"
#include "ui/framework/widgets/layouts/Layout.h"
#include "ui/menus/footer/UIFooterHandler.h"
#include "ui/menus/header/ShopHeader.h"
#include "ui/store/screen/upgrade/UpgradeContainer.h"

namespace {

using Localization::Localized;

// Copies the prefab under the layout, or under the owner when there is no layout. A null prefab
// gives null, which callers must check. The copy is switched on explicitly, whatever the prefab's
// own active flag says.
engine::GameObject* AddTo(UI::Generic::Layout::Layout* layout, engine::GameObject* prefab, engine::Transform& owner) {
    if (!prefab) return nullptr;
    engine::GameObject* instance = engine::Instantiate(prefab, layout ? layout->transform() : &owner);
    instance->SetActive(true);
    return instance;
}

// A gap in the column is an object with nothing but a sized widget. It is created from scratch and
// not copied from a template, so the owner's layer has to be given to it by hand.
void Spacer(UI::Generic::Layout::Layout* layout, engine::Transform& owner, int32_t height) {
    engine::GameObject* spacer = engine::GameObject::Create("Spacer");
    spacer->transform()->SetParent(layout ? layout->transform() : &owner, false);
    spacer->SetLayer(owner.gameObject()->layer());
    spacer->AddComponent<engine::ui::Widget>()->SetDimensions(100, height);
}

UpgradeContainer* Row(UI::Generic::Layout::Layout* layout, engine::GameObject* prefab, engine::Transform& owner,
                      UpgradeType type, std::function<float()> clock) {
    engine::GameObject* object = AddTo(layout, prefab, owner);
    UpgradeContainer* row = object ? object->GetComponent<UpgradeContainer>() : nullptr;
    // An empty clock is valid and means a row without a pulse. When the prefab has no
    // UpgradeContainer the result is null, though the copied object stays in the column.
    if (row) row->Setup({type, std::move(clock)});
    return row;
}

// The list at its top once the layout has placed the rows.
void ResetScroll(engine::ui::ScrollView* scrollView) {
    if (!scrollView) return;
    Tessal::Common::Extensions::TransformExtensions::Reset(scrollView->transform());
    // The wait is one frame, in which the view may be destroyed. The lambda holds a reference and
    // asks it again instead of keeping the raw pointer.
    engine::Ref<engine::ui::ScrollView> later(scrollView);
    Tessal::Common::Timer::FrameTimer::ExecuteWithDelay(1, [later] {
        if (engine::ui::ScrollView* view = later.get()) view->ResetPosition();
    });
}

} // namespace

ENGINE_REMAP_REFERENCES(UpgradeScreen, UIScreen)

void UpgradeScreen::Init() {
    // The safe area goes first so that the panel has its final size before anything is put in it.
    // Aligning waits until the header and all rows exist, and the scroll reset follows the
    // alignment.
    HandleSafeArea();
    CreateHeader();
    CreateUpgrades();
    if (UI::Generic::Layout::Layout* layout = _contentLayout.get()) layout->Align(true);
    ResetScroll(_scrollView.get());
}

void UpgradeScreen::HandleSafeArea() {
    engine::ui::ScrollView* scrollView = _scrollView.get();
    engine::ui::Widget* panel = scrollView ? scrollView->GetComponent<engine::ui::Widget>() : nullptr;
    if (!panel) return;
    // The offsets are added to the anchors' present values, so this must run once per instance; a
    // second run would shrink the list again. With a template top of -40 and an offset of 30 the
    // top becomes -70, and a bottom of 40 with an offset of 20 becomes 60.
    if (Utilities::SafeArea::IsRestricted()) {
        panel->topAnchor.absolute -= static_cast<float>(Utilities::SafeArea::OFFSET_TOP());
        panel->bottomAnchor.absolute += static_cast<float>(Utilities::SafeArea::OFFSET_BOTTOM());
    }
    // The anchors must be applied before the clip below reads the panel's width and height, or it
    // would get the size from before the change.
    panel->ResetAndUpdateAnchors();
    // The clip follows the panel, or rows would still show under the bands.
    if (auto* clip = panel->gameObject()->GetComponent<engine::ui::Panel>())
        clip->SetBaseClipRegion({0.0f, 0.0f, static_cast<float>(panel->width()), static_cast<float>(panel->height())});
}

void UpgradeScreen::CreateHeader() {
    engine::GameObject* object = AddTo(_contentLayout.get(), _shopHeaderPrefab.get(), *transform());
    ShopHeader* header = object ? object->GetComponent<ShopHeader>() : nullptr;
    if (!header) return;
    const UI::ColorData& colors = UI::ColorData::instance();
    // The header brings the divider of the single-use section with it, which is why CreateUpgrades
    // makes a divider for the permanent upgrades only.
    header->Setup({Localized("BOOSTS_TITLE"),
                   SegmentDivider::SegmentDividerPayload{Localized("UPGRADE_SCREEN_SINGLE_USE"), colors.storm,
                                                         colors.white, colors.shadow},
                   false, Characters::CharacterId::vidoza});
}

void UpgradeScreen::CreateSegmentDivider(const SegmentDivider::SegmentDividerPayload& payload) {
    if (engine::GameObject* object = AddTo(_contentLayout.get(), _segmentDividerPrefab.get(), *transform()))
        if (SegmentDivider* divider = object->GetComponent<SegmentDivider>()) divider->Setup(payload);
}

void UpgradeScreen::CreateSpacer(int32_t height) {
    Spacer(_contentLayout.get(), *transform(), height);
}

UpgradeContainer* UpgradeScreen::CreateUpgrade(UpgradeType type) {
    // The clock handed to the row looks the screen up through a reference on each call. A row that
    // outlives the screen reads 0 instead of touching a destroyed object.
    engine::Ref<UpgradeScreen> self(this);
    UpgradeContainer* row = Row(_contentLayout.get(), _upgradePrefab.get(), *transform(), type, [self] {
        UpgradeScreen* screen = self.get();
        return screen ? screen->UpdateTimeIfNecessary() : 0.0f;
    });
    // Only rows that were really made are recorded, so a missing prefab leaves no empty entry for
    // RefreshContent.
    if (row) _made.containers.emplace_back(row);
    return row;
}

void UpgradeScreen::CreateUpgrades() {
    const UI::ColorData& colors = UI::ColorData::instance();
    CreateSpacer(SEGMENT_SPACING_HEIGHT);
    for (UpgradeType type : Upgrades::consumableUpgradeTypes) {
        CreateUpgrade(type);
        CreateSpacer(ELEMENT_SPACING_HEIGHT);
    }
    // The last row has already added its gap of 8, so 5 more makes 13, the same as
    // SEGMENT_SPACING_HEIGHT. The 5 at the end of the column works the same way.
    CreateSpacer(5);
    CreateSegmentDivider({Localized("UPGRADES_TITLE"), colors.storm, colors.white, colors.shadow});
    CreateSpacer(SEGMENT_SPACING_HEIGHT);
    for (UpgradeType type : Upgrades::permanentUpgradeTypes) {
        CreateUpgrade(type);
        CreateSpacer(ELEMENT_SPACING_HEIGHT);
    }
    CreateSpacer(5);
}

float UpgradeScreen::UpdateTimeIfNecessary() {
    const int32_t frame = engine::Time::frameCount();
    // The first row to ask in a frame advances the clock and the others get the stored value. If
    // three rows ask in a frame of 0.02 seconds, the clock grows by 0.02 and not 0.06. The
    // starting frame of -1 lets the very first call count.
    if (frame != _made.clockFrame) {
        _made.clockFrame = frame;
        _made.clock += engine::Time::deltaTime();
    }
    return _made.clock;
}

void UpgradeScreen::RefreshContent() {
    // The cast gives null both for no footer and for a footer of another kind, and the stickers
    // are then left alone.
    if (auto* footer = dynamic_cast<UIFooterHandler*>(footerHandler())) footer->HandleStickers();
    for (const engine::Ref<UpgradeContainer>& row : _made.containers)
        if (UpgradeContainer* container = row.get()) container->Refresh();
    // Laid out while shown: at Init the rows are not active yet.
    if (UI::Generic::Layout::Layout* layout = _contentLayout.get()) layout->Align(true);
}

ENGINE_REMAP_REFERENCES(UpgradePopup, UIPopup)

void UpgradePopup::Init() {
    // The empty braces are the missing clock, so these rows do not pulse. The gap is added even
    // when no row could be made.
    auto add = [this](UpgradeType type) {
        if (UpgradeContainer* row = Row(_contentLayout.get(), _upgradePrefab.get(), *transform(), type, {}))
            _made.containers.emplace_back(row);
        Spacer(_contentLayout.get(), *transform(), UpgradeScreen::ELEMENT_SPACING_HEIGHT);
    };
    for (UpgradeType type : Upgrades::consumableUpgradeTypes)
        add(type);
    for (UpgradeType type : Upgrades::permanentUpgradeTypes)
        add(type);
    Spacer(_contentLayout.get(), *transform(), 5);
    if (UI::Generic::Layout::Layout* layout = _contentLayout.get()) layout->Align(true);
    ResetScroll(_scrollView.get());
    if (engine::ui::Label* header = _header.get()) {
        header->SetText(Localized("BOOSTS_TITLE"));
        header->SetColor(UI::ColorData::instance().midnight);
    }
}

void UpgradePopup::RefreshContent() {
    for (const engine::Ref<UpgradeContainer>& row : _made.containers)
        if (UpgradeContainer* container = row.get()) container->Refresh();
    if (UI::Generic::Layout::Layout* layout = _contentLayout.get()) layout->Align(true);
}
