/*
 * Builds store cells from the active offers and keeps the list, its banner and its scroll position
 * in step with sales, settings and purchases. Init records the list's bottom anchor and the sale
 * state; Show compares against both, so Init has to run first. Show also opens the event
 * subscriptions that trigger a rebuild, and Hide closes them. A rebuild destroys the old cells at
 * once, while alignment and scroll resets are repeated or put off to the next frame through
 * references that are checked again before use.
 */
#include "ui/store/popups/StorePopup.h"

#include "engine/loop/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/core/Panel.h"
#include "engine/ui/core/Widget.h"
#include "engine/ui/widgets/Label.h"
#include "foundation/extensions/TransformExtensions.h"
#include "foundation/scheduling/timers/Timer.h"
#include "localization/Localized.h"
#include "progression/hooks/RemoteSettings.h"
#include "store/offers/StoreABManager.h"
#include "store/promotions/FirstPurchaseBonusManager.h"
#include "store/purchase/InAppManager.h"
#include "ui/framework/colors/ColorData.h"
#include "ui/framework/helpers/RefParts.h"
#include "ui/framework/widgets/layouts/Layout.h"
#include "ui/store/popups/BeatBotBanner.h"
#include "ui/store/screen/cells/ShopCellManager.h"
#include "ui/store/screen/cells/StoreContainerSmall.h"

#include <algorithm>

namespace {

using Timer = Tessal::Common::Timer::Timer;
using Bonus = UI::Screens::FirstPurchaseBonusManager;

// The children are gathered before any is destroyed, because destroying one at once changes the
// child list that the index runs over. Immediate destruction also keeps old cells out of the
// alignment that follows a rebuild.
void DestroyChildren(UI::Generic::Layout::Layout* layout) {
    if (!layout) return;
    engine::Transform* t = layout->transform();
    std::vector<engine::GameObject*> children;
    for (int32_t i = 0; i < t->childCount(); ++i)
        children.push_back(t->GetChild(i)->gameObject());
    for (engine::GameObject* child : children)
        engine::DestroyImmediate(child);
}

// Aligns twice: now, and a frame later when sizes may have settled. The layout can be gone by
// then, so the callback asks its reference again instead of keeping the raw pointer.
void AlignNowAndNext(UI::Generic::Layout::Layout* layout) {
    if (!layout) return;
    layout->Align(true);
    engine::Ref<UI::Generic::Layout::Layout> later(layout);
    Timer::ExecuteNextFrame([later] {
        if (UI::Generic::Layout::Layout* l = later.get()) l->Align(true);
    });
}

} // namespace

ENGINE_REMAP_REFERENCES(StorePopup, UIPopup)

engine::ui::Widget* StorePopup::ListWidget() const {
    engine::ui::Panel* panel = _scrollViewPanel.get();
    return panel ? panel->GetComponent<engine::ui::Widget>() : nullptr;
}

bool StorePopup::DiscountActive() {
    return InApp::InAppManager::IsAnyCurrencyDiscountActive() || InApp::InAppManager::IsSpecialSaleActive();
}

void StorePopup::Init() {
    // Taken before the banner can move the anchor. UpdateBeatBotBanner adds its room to this
    // stored value, not to the current one, so repeated shows do not push the list up further each
    // time.
    if (engine::ui::Widget* list = ListWidget()) _built.bottomAnchor = list->bottomAnchor.absolute;
    CreatePurchases();
    _built.discountWasActive = DiscountActive();
    for (UI::Generic::Layout::Layout* layout :
         {_contentLayoutCoins.get(), _contentLayoutKeys.get(), _containerLayout.get()})
        if (layout) layout->Align(true);
    if (engine::ui::ScrollView* view = _scrollView.get()) {
        Tessal::Common::Extensions::TransformExtensions::Reset(view->transform());
        engine::Ref<engine::ui::ScrollView> later(view);
        Timer::ExecuteNextFrame([later] {
            if (engine::ui::ScrollView* v = later.get()) v->ResetPosition();
        });
    }
    if (engine::ui::Label* header = _header.get()) {
        header->SetText(Localization::Localized("STORE_TITLE"));
        header->SetColor(UI::ColorData::instance().midnight);
    }
    if (Bonus::isFirstPurchaseBonusActive()) {
        Bonus::StartStateCheckCoroutine();
        // Kept apart from the subscriptions that Hide clears: this one lasts until OnDestroy, so a
        // bonus that ends while the popup is hidden still takes the banner away.
        _bonusEnded = Bonus::onFirstPurchaseBonusBecameInactive.Subscribe(
            refparts::WhileAlive<&StorePopup::OnBonusBecameInactive>(*this));
    }
    VerifyAndFixSubLayers();
}

void StorePopup::CreatePurchases() {
    ++_built.builds;
    DestroyChildren(_contentLayoutCoins.get());
    DestroyChildren(_contentLayoutKeys.get());
    std::vector<std::pair<std::string, std::shared_ptr<InAppItemModel>>> packs;
    for (const auto& [id, offer] : InApp::InAppManager::GetActiveInAppOffers())
        packs.emplace_back(id, offer);
    StoreABManager::VerifyCoinList(packs);
    for (const auto& [id, offer] : packs) {
        if (!offer || !_storeContainerSmallPrefab) continue;
        // Everything that is not of type Coins goes to the keys table. If the chosen table is
        // missing, the offer is skipped and the rest are still built.
        UI::Generic::Layout::Layout* parent =
            offer->itemType == InAppItemModel::ItemType::Coins ? _contentLayoutCoins.get() : _contentLayoutKeys.get();
        if (!parent) continue;
        engine::GameObject* object = engine::Instantiate(_storeContainerSmallPrefab.get(), parent->transform());
        object->SetActive(true);
        if (auto* cell = object->GetComponent<StoreContainerSmall>())
            cell->Setup(ShopCellManager::GetCellPayloadForOffer(*offer));
    }
}

void StorePopup::AlignLayouts() {
    for (UI::Generic::Layout::Layout* layout :
         {_contentLayoutCoins.get(), _contentLayoutKeys.get(), _containerLayout.get()})
        AlignNowAndNext(layout);
}

void StorePopup::RefreshPurchaseCells() {
    CreatePurchases();
    // The cells are new in this frame, so the first alignment waits for the next one, and
    // AlignNowAndNext adds another pass in the frame after that.
    Timer::ExecuteNextFrame(refparts::WhileAlive<&StorePopup::AlignLayouts>(*this));
}

void StorePopup::VerifyAndFixSubLayers() {
    const engine::ui::Panel* base = _basePanel.get();
    if (!base) return;
    const int32_t baseDepth = base->depth();
    std::vector<engine::ui::Panel*> panels = gameObject()->GetComponentsInChildren<engine::ui::Panel>(false);
    // Counts the transforms from the panel up to the top, so a child always gives one more than
    // its parent and parents sort first.
    auto depthOf = [](const engine::ui::Panel* panel) {
        int32_t depth = 0;
        for (const engine::Transform* t = panel->transform(); t; t = t->parent())
            ++depth;
        return depth;
    };
    std::stable_sort(panels.begin(), panels.end(),
                     [&](const engine::ui::Panel* a, const engine::ui::Panel* b) { return depthOf(a) < depthOf(b); });
    // Lifts only panels below the base. With the base at 20, a panel authored at 1 becomes 21; a
    // second run leaves it alone because 21 is no longer below 20.
    for (engine::ui::Panel* panel : panels)
        if (panel->depth() < baseDepth) panel->SetDepth(panel->depth() + baseDepth);
}

void StorePopup::UpdateBeatBotBanner() {
    engine::ui::Widget* list = ListWidget();
    BeatBotBanner* banner = _beatbotBanner.get();
    const bool active = Bonus::isFirstPurchaseBonusActive();
    // With a stored anchor of 0 this gives 66 while the bonus runs and 0 after it. UpdateAnchors
    // below applies the new value before the scroll view is laid out again.
    if (list) list->bottomAnchor.absolute = _built.bottomAnchor + (active ? kBannerRoom : 0.0f);
    if (banner) {
        banner->gameObject()->SetActive(active);
        if (active) banner->Setup();
    }
    if (list) list->UpdateAnchors();
    if (engine::ui::ScrollView* view = _scrollView.get()) {
        view->UpdatePosition();
        // Off and on again: the list lays itself out anew.
        view->gameObject()->SetActive(false);
        view->gameObject()->SetActive(true);
    }
}

void StorePopup::OnBonusBecameInactive() {
    UpdateBeatBotBanner();
    // The update above has just switched the list off and on, so the jump to the start waits a
    // frame for the new layout.
    engine::Ref<engine::ui::ScrollView> later(_scrollView.get());
    Timer::ExecuteNextFrame([later] {
        if (engine::ui::ScrollView* view = later.get()) view->ResetPosition();
    });
}

void StorePopup::Show() {
    // A second Show without a Hide between them finds the connections in place and does not
    // subscribe twice, which would rebuild the cells twice per event.
    if (_connections.empty()) {
        auto refresh = refparts::WhileAlive<&StorePopup::RefreshPurchaseCells>(*this);
        _connections.Add(RemoteSettings::finishedDownloading.Subscribe(refresh));
        if (InApp::InAppManager* manager = InApp::InAppManager::existingInstance()) {
            _connections.Add(manager->onProductRequestDone.Subscribe(refresh));
            _connections.Add(manager->onPurchaseSuccess.Subscribe([refresh](const std::string&, bool) { refresh(); }));
        }
    }
    // Not remembered: while the state differs from the one at set-up, every show rebuilds.
    if (DiscountActive() != _built.discountWasActive) CreatePurchases();
    UpdateBeatBotBanner();
    engine::ui::ScrollView* view = _scrollView.get();
    if (_shouldAnimate && view) {
        // The list is moved away by the full height first and the routine brings it back by the
        // negative of it, so it ends where it began. Dragging stays off until the callback,
        // because a drag would fight the positions the routine writes.
        view->MoveRelative({0.0f, _scrollViewAnimationHeight, 0.0f});
        view->SetEnabled(false);
        _built.peeking = true;
        engine::Ref<StorePopup> self(this);
        StartCoroutine(PeekListAnimation(-_scrollViewAnimationHeight, _scrollViewAnimationTime, [self] {
            StorePopup* popup = self.get();
            if (!popup) return;
            popup->_built.peeking = false;
            if (engine::ui::ScrollView* v = popup->_scrollView.get()) v->SetEnabled(true);
        }));
        _shouldAnimate = false;
    } else if (view) {
        view->SetEnabled(true);
    }
    if (StoreABManager::StoreNeedsRefresh(StoreABManager::StoreOrigin::StorePopup)) RefreshPurchaseCells();
}

engine::Routine StorePopup::PeekListAnimation(float distance, float duration, std::function<void()> done) {
    const double start = engine::Time::realtimeSinceStartupAsDouble();
    while (engine::Time::realtimeSinceStartupAsDouble() - start < _scrollViewAnimationStartDelay)
        co_yield {};
    engine::ui::ScrollView* view = _scrollView.get();
    engine::ui::Panel* panel = _scrollViewPanel.get();
    // The callback runs on this early exit too; without it the peek would stay marked as running
    // and the scroll view disabled.
    if (!view || !panel) {
        if (done) done();
        co_return;
    }
    const engine::Vector3 p0 = view->transform()->localPosition();
    const engine::Vector3 p1 = p0 + engine::Vector3{0.0f, distance, 0.0f};
    const engine::Vector2 c0 = panel->clipOffset();
    // The clip offset moves against the transform, so the visible window stays still while the
    // content slides. For a distance of -100 the list goes down 100 and the offset goes up 100.
    const engine::Vector2 c1 = c0 - engine::Vector2{0.0f, distance};
    float t = 0.0f;
    while (t < duration) {
        const float v = _scrollViewAnimationCurve.Evaluate(t / duration);
        view->transform()->SetLocalPosition(p0 + (p1 - p0) * v);
        panel->SetClipOffset(c0 + (c1 - c0) * v);
        co_yield {};
        t += engine::Time::unscaledDeltaTime();
    }
    // Sets the exact end, since the last step may stop short of it or the curve may not end at 1.
    // A duration of zero skips the loop, and so the division, and lands here directly.
    view->transform()->SetLocalPosition(p1);
    panel->SetClipOffset(c1);
    if (done) done();
}

void StorePopup::Hide() {
    UIPopup::Hide();
    _connections.Clear();
}

void StorePopup::OnDestroy() {
    _connections.Clear();
    _bonusEnded.reset();
    UIPopup::OnDestroy();
}
