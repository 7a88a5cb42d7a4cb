/*
 * Builds the store's column, decides when to build it again and can keep the scroll position
 * across a rebuild. Init fills the column for the first time; later builds go through
 * RefreshContent, which destroys the content, fills it again and records what it was built from.
 * Show and GainFocus consume the shared refresh request, while the subscribed events either raise
 * that request or rebuild at once. Scrolling to a section is put off to the next frame and dropped
 * if the screen is gone by then.
 */
#include "ui/store/screen/StoreScreen.h"

#include "engine/loop/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/core/Widget.h"
#include "foundation/scheduling/timers/Timer.h"
#include "localization/Localized.h"
#include "platform/deviceutility/SafeArea.h"
#include "progression/hooks/RemoteSettings.h"
#include "store/offers/StoreABManager.h"
#include "store/offers/WelcomePackManager.h"
#include "store/promotions/FirstPurchaseBonusManager.h"
#include "store/purchase/InAppManager.h"
#include "ui/framework/helpers/RefParts.h"
#include "ui/framework/widgets/layouts/Layout.h"
#include "ui/menus/footer/UIFooterHandler.h"
#include "ui/menus/header/ShopHeader.h"
#include "ui/store/screen/StoreWidgets.h"

namespace {

using Timer = Tessal::Common::Timer::Timer;

using Localization::Localized;

engine::Connection s_welcomePackRefresh;

} // namespace

StoreScreen::StoreScreen() = default;

// The section parts are left to their default initialisers, since copied ones would stay bound to
// `other`. A new template reference must be added both here and to the described members in the
// header, or a clone would lack it or keep the template's object.
StoreScreen::StoreScreen(const StoreScreen& other)
    : UIScreen(other), _scrollView(other._scrollView), _contentLayout(other._contentLayout),
      _shopHeaderPrefab(other._shopHeaderPrefab), _segmentDividerPrefab(other._segmentDividerPrefab),
      _limitedDealsContainerLayoutPrefab(other._limitedDealsContainerLayoutPrefab),
      _smallContainerLayoutPrefab(other._smallContainerLayoutPrefab),
      _purchaseContainerPrefab(other._purchaseContainerPrefab),
      _storeEventContainerSmallPrefab(other._storeEventContainerSmallPrefab),
      _storeEventContainerBigPrefab(other._storeEventContainerBigPrefab),
      _storeBundleContainerPrefab(other._storeBundleContainerPrefab),
      _characterBoardContainer(other._characterBoardContainer),
      _storePromotionContainer(other._storePromotionContainer),
      _smallTokenSaleEventPrefab(other._smallTokenSaleEventPrefab),
      _welcomePackCellPrefab(other._welcomePackCellPrefab), _weekendSaleBanner(other._weekendSaleBanner),
      _doubleCoinsPrefab(other._doubleCoinsPrefab), _starterPackPrefab(other._starterPackPrefab),
      _restorePrefab(other._restorePrefab), onStoreScreenHasAppeared(other.onStoreScreenHasAppeared) {
    _limitedDeals.CopySlots(other._limitedDeals);
}

void StoreScreen::OnInstantiated(const engine::CloneMap& map) {
    engine::RemapReferences(map, *this);
    // RemapReferences covers the described members only, so the calls' targets are remapped by
    // hand; otherwise a clone's calls could still reach the template's components.
    for (engine::ui::ClickEvent::Call& call : onStoreScreenHasAppeared)
        map.Remap(call.target);
}

void StoreScreen::ListenForRefreshRequests() {
    if (s_welcomePackRefresh.Connected()) return;
    s_welcomePackRefresh = UI::WelcomePackManager::onStoreRefreshNeeded.Subscribe([] { RefreshOnNextShow(); });
}

void StoreScreen::StopListening() {
    s_welcomePackRefresh = {};
}

// These statics outlive every screen, so one test's scroll wish would otherwise carry over into
// the next.
void StoreScreen::ResetForTests() {
    StoreRefreshRequest::Clear();
    interestPoint = StoreInterestPoint::None;
    scrollToInterestPoint = false;
    _dailyGiftScrolled = false;
    _saleScrolled = false;
}

void StoreScreen::LogError(const std::string& message) {
    engine::Debug::LogError("[Shop Screen] " + message);
}

engine::GameObject* StoreScreen::contentRoot() const {
    return _contentLayout ? _contentLayout->gameObject() : nullptr;
}

// An unset prefab gives null, which lets a part be left out of the template. Without a parent the
// instance goes under the content layout or, failing that, the screen itself, and it is made
// active whatever the prefab's state.
engine::GameObject* StoreScreen::Add(engine::GameObject* prefab, engine::Transform* parent) {
    if (!prefab) return nullptr;
    if (!parent) parent = _contentLayout ? _contentLayout->transform() : transform();
    engine::GameObject* instance = engine::Instantiate(prefab, parent);
    instance->SetActive(true);
    return instance;
}

void StoreScreen::Init() {
    _contentWatch.RememberFlags();
    // The screen loads the deals only here; RefreshContent places again what the section already
    // holds.
    _limitedDeals.LoadDeals();
    FillTable();
    // The anchors are shifted relative to their present values, so a second Init must not repeat
    // this: with a top offset of 40 it would take off 80 in all.
    if (!_safeAreaHandled) {
        _safeAreaHandled = true;
        if (Utilities::SafeArea::IsRestricted() && _scrollView) {
            if (auto* panel = _scrollView->GetComponent<engine::ui::Widget>()) {
                panel->topAnchor.absolute -= static_cast<float>(Utilities::SafeArea::OFFSET_TOP());
                panel->bottomAnchor.absolute += static_cast<float>(Utilities::SafeArea::OFFSET_BOTTOM());
            }
        }
    }
}

void StoreScreen::Show() {
    SubscribeToEvents();
    // Asked before the request is read, so that a refresh it calls for happens in this showing and
    // not the next.
    if (StoreABManager::StoreNeedsRefresh(StoreABManager::StoreOrigin::Store)) RefreshOnNextShow();
    RefreshFooterStickers();
    if (StoreRefreshRequest::raised()) {
        StoreRefreshRequest::Clear();
        RefreshContent();
    } else if (_contentWatch.Changed()) {
        RefreshContent();
    }
    // The wish is cleared when queued, so it gives one scroll. The target is looked up in the next
    // frame, after any rebuild above, and therefore belongs to the new column.
    if (scrollToInterestPoint) {
        scrollToInterestPoint = false;
        Timer::ExecuteNextFrame(refparts::WhileAlive<&StoreScreen::ScrollToInterestPoint>(*this));
    }
    // A copy: a call may change the list.
    const std::vector<engine::ui::ClickEvent::Call> calls = onStoreScreenHasAppeared;
    // Each target is resolved only when its turn comes, as an earlier call may have destroyed it.
    for (const engine::ui::ClickEvent::Call& call : calls)
        if (engine::Component* target = call.target.get(); target && call.method) call.method(*target);
}

void StoreScreen::RefreshFooterStickers() {
    if (auto* footer = dynamic_cast<UIFooterHandler*>(footerHandler())) footer->HandleStickers();
}

void StoreScreen::FreeTokenBoxTaken() {
    // The flag is updated first, so the next Changed does not report the taken box as news. The
    // rebuild destroys the cells, so it waits a frame instead of running inside the caller.
    _contentWatch.FreeTokenBoxTaken();
    refreshScreenPos = false;
    Timer::ExecuteNextFrame(refparts::WhileAlive<&StoreScreen::RefreshContent>(*this));
}

void StoreScreen::Hide() {
    UnsubscribeFromEvents();
}

void StoreScreen::GainFocus() {
    // Unlike Show, gaining focus acts on a raised request alone and does not compare the content.
    if (StoreRefreshRequest::raised()) {
        StoreRefreshRequest::Clear();
        RefreshContent();
    }
}

void StoreScreen::OnApplicationPause(bool paused) {
    // Resuming rebuilds without checking for changes, but only while the store is active in the
    // scene; a hidden one is checked at its next Show.
    if (!paused && gameObject()->activeInHierarchy()) RefreshContent();
}

void StoreScreen::OnDestroy() {
    UnsubscribeFromEvents();
}

void StoreScreen::SubscribeToEvents() {
    // A filled set means the screen already listens, so a repeated Show does not double the
    // handlers. Some handlers capture `this`, which is why both Hide and OnDestroy must clear the
    // set.
    if (!_connections.empty()) return;
    _connections.Add(RemoteSettings::finishedDownloading.Subscribe([] { RefreshOnNextShow(); }));
    _connections.Add(UI::Screens::FirstPurchaseBonusManager::onFirstPurchaseBonusBecameInactive.Subscribe(
        [this] { RefreshContent(); }));
    if (InApp::InAppManager* manager = InApp::InAppManager::existingInstance()) {
        _connections.Add(manager->onProductRequestDone.Subscribe([this] {
            // Lets the rebuild return to the place the player had scrolled to.
            refreshScreenPos = false;
            RefreshContent();
        }));
        _connections.Add(manager->onPurchaseSuccess.Subscribe([this](const std::string& productId, bool) {
            // A welcome pack purchase leaves the column standing until the next showing or focus.
            // Any other purchase rebuilds at once, but only if the column was built with the bonus
            // banner.
            if (productId == "com.tessal.orvaneskarrows.welcomepacktier01" ||
                productId == "com.tessal.orvaneskarrows.welcomepacktier02") {
                StoreRefreshRequest::Raise();
            } else if (_firstPurchaseBonusBannerShown) {
                refreshScreenPos = false;
                RefreshContent();
            }
        }));
    }
}

void StoreScreen::UnsubscribeFromEvents() {
    _connections.Clear();
}

void StoreScreen::CreateSegmentDivider(const SegmentDivider::SegmentDividerPayload& payload) {
    // The first divider of each build gets no object of its own: its payload is kept for the
    // header. If two sections each ask for one, the first goes to the header's Setup and the
    // second is instantiated.
    if (!_firstSegmentDivider) {
        _firstSegmentDivider = payload;
        return;
    }
    if (engine::GameObject* divider = Add(_segmentDividerPrefab.get()))
        if (auto* component = divider->GetComponent<SegmentDivider>()) component->Setup(payload);
}

void StoreScreen::CreateSpacer(int32_t height) {
    engine::GameObject* spacer = engine::GameObject::Create(kSpacerName);
    spacer->transform()->SetParent(_contentLayout ? _contentLayout->transform() : transform(), false);
    spacer->SetLayer(gameObject()->layer());
    auto* widget = spacer->AddComponent<engine::ui::Widget>();
    widget->SetDimensions(100, height);
    widget->SetDepth(2147483647);
}

// The order of these calls is the order of the column from top to bottom.
void StoreScreen::FillTable() {
    ++_buildCount;
    if (engine::GameObject* header = Add(_shopHeaderPrefab.get()))
        _shopHeaderInstance = header->GetComponent<ShopHeader>();
    _limitedDeals.CreateLimitedDeals();
    _specialDeals.CreateSpecialDeals();
    _purchases.CreatePurchases();
    Add(_restorePrefab.get());
    CreateSpacer(SEGMENT_SPACING_HEIGHT);
    // One reading serves both the header and the watch, so the next Changed compares against what
    // this build really showed.
    _firstPurchaseBonusBannerShown = UI::Screens::FirstPurchaseBonusManager::isFirstPurchaseBonusActive();
    _contentWatch.SetBonusCharacterOwned(!_firstPurchaseBonusBannerShown);
    // The header is created first to stand at the top, but set up last, because the sections
    // supply its divider payload while they are being built.
    if (ShopHeader* header = _shopHeaderInstance.get())
        header->Setup({Localized("STORE_TITLE"), _firstSegmentDivider, _firstPurchaseBonusBannerShown,
                       Characters::CharacterId::rivet});
    if (UI::Generic::Layout::Layout* layout = _contentLayout.get()) layout->Align(true);
    _scroll.ResetAndRememberTopNextFrame();
}

void StoreScreen::DestroyContent() {
    if (engine::GameObject* content = contentRoot()) UI::Store::DestroyChildren(*content->transform());
    // What pointed into the destroyed content is dropped before the next build. A divider payload
    // left here would make the new first divider an object of its own and give the header the old
    // one.
    _shopHeaderInstance.reset();
    _firstSegmentDivider.reset();
    _purchases.Forget();
    _limitedDeals.Forget();
    _specialDeals.Forget();
    if (UI::Generic::Layout::Layout* layout = _contentLayout.get()) layout->Align(true);
    if (_scrollView) _scrollView->ResetPosition();
}

void StoreScreen::RefreshContent() {
    // Any rebuild answers a pending request, whoever called it, so the next showing does not build
    // again for the same reason.
    StoreRefreshRequest::Clear();
    // Must be read before DestroyContent, which resets the scroll view.
    const engine::Vector3 remembered = _scrollView ? _scrollView->transform()->localPosition() : engine::Vector3{};
    DestroyContent();
    FillTable();
    _contentWatch.RecordContent();
    // False asks for the old position back, once: the flag returns to true with the move.
    // FillTable has already called for its own reset to the top, so this move is queued after it.
    if (!refreshScreenPos) {
        engine::Ref<StoreScreen> self(this);
        Timer::ExecuteNextFrame([self, remembered] {
            StoreScreen* screen = self.get();
            if (!screen) return;
            screen->refreshScreenPos = true;
            screen->_scroll.MoveTo(remembered);
        });
    }
}

void StoreScreen::ScrollToInterestPoint() {
    // A section that is not in the column leaves the position as it is, and the sale and daily
    // gift flags are set only when their scroll was really made.
    switch (interestPoint) {
    case StoreInterestPoint::LimitedDeals:
        if (_limitedDeals.centringTarget()) _scroll.CenterOnTransform(_limitedDeals.centringTarget());
        break;
    case StoreInterestPoint::Sale:
        if (_purchases.saleRow()) {
            _scroll.CenterOnTransform(_purchases.saleRow());
            _saleScrolled = true;
        }
        break;
    case StoreInterestPoint::MysteryBox:
        if (_specialDeals.dailyGiftCell()) {
            _scroll.CenterOnTransform(_specialDeals.dailyGiftCell());
            _dailyGiftScrolled = true;
        }
        break;
    case StoreInterestPoint::None:
        break;
    }
    // Reached on every path, also when nothing was centred.
    _scroll.EnableSpringNextFrame();
}
