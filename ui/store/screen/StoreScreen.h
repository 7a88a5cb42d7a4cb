#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Forward.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "engine/scene/Subscription.h"
#include "engine/ui/input/ClickEvent.h"
#include "foundation/Event.h"
#include "foundation/utilities/time/DateTime.h"
#include "store/records/InAppData.h"
#include "ui/framework/screens/UIScreen.h"
#include "ui/framework/widgets/SegmentDivider.h"
#include "ui/store/screen/StoreContentWatch.h"
#include "ui/store/screen/StoreRefreshRequest.h"
#include "ui/store/screen/StoreScrollPosition.h"
#include "ui/store/screen/deals/StoreEventContainerPayload.h"
#include "ui/store/screen/sections/StoreLimitedDeals.h"
#include "ui/store/screen/sections/StorePurchases.h"
#include "ui/store/screen/sections/StoreSectionHost.h"
#include "ui/store/screen/sections/StoreSpecialDeals.h"

// The in-game store ("StoreScreen"): one scrolling column of a header, the limited
// deals, the special deals with the starter pack, the coin and key packs, a
// restore entry and a spacer. The column is always built whole: once at Init, and
// again on a show or focus when asked to (RefreshOnNextShow) or when what decides
// its content changed (the deals that can show, the bundle tier, the coin and key
// offers, four remembered flags). Other screens ask for a rebuild or a scroll to a
// section through the two statics. Each section of the column is a part of its own
// that the screen calls in the column's order. Main thread only.
namespace engine {
class GameObject;
class Transform;

} // namespace engine
namespace UI::Generic::Layout {
class Layout;
class TableLayout;
} // namespace UI::Generic::Layout
class ShopHeader;
class StoreContainerSmall;

enum class StoreInterestPoint : int32_t { None = 0, MysteryBox = 1, Sale = 2, LimitedDeals = 3 };

class StoreScreen : public UIScreen, private StoreSectionHost {
public:
    static constexpr const char* ONLINE_SETTINGS_KEY_WEEKEND_SALE_NAME =
        StorePurchases::ONLINE_SETTINGS_KEY_WEEKEND_SALE_NAME;
    static constexpr const char* ONLINE_SETTINGS_KEY_WEEKEND_SALE_END_TIME =
        StorePurchases::ONLINE_SETTINGS_KEY_WEEKEND_SALE_END_TIME;
    static constexpr int32_t SEGMENT_SPACING_HEIGHT = StoreSectionHost::SEGMENT_SPACING_HEIGHT;
    static constexpr int32_t ELEMENT_SPACING_HEIGHT = StoreSectionHost::ELEMENT_SPACING_HEIGHT;
    static constexpr const char* kSpacerName = StoreSectionHost::kSpacerName;

    // ---- template values
    engine::Ref<engine::ui::ScrollView> _scrollView;
    engine::Ref<UI::Generic::Layout::Layout> _contentLayout;
    engine::Ref<engine::GameObject> _shopHeaderPrefab;
    engine::Ref<engine::GameObject> _segmentDividerPrefab;
    engine::Ref<engine::GameObject> _limitedDealsContainerLayoutPrefab;
    engine::Ref<engine::GameObject> _smallContainerLayoutPrefab;
    engine::Ref<engine::GameObject> _purchaseContainerPrefab;
    engine::Ref<engine::GameObject> _storeEventContainerSmallPrefab;
    engine::Ref<engine::GameObject> _storeEventContainerBigPrefab;
    engine::Ref<engine::GameObject> _storeBundleContainerPrefab;
    engine::Ref<engine::GameObject> _characterBoardContainer;
    engine::Ref<engine::GameObject> _storePromotionContainer;
    engine::Ref<engine::GameObject> _smallTokenSaleEventPrefab;
    engine::Ref<engine::GameObject> _welcomePackCellPrefab;
    engine::Ref<engine::GameObject> _weekendSaleBanner;
    engine::Ref<engine::GameObject> _doubleCoinsPrefab;
    engine::Ref<engine::GameObject> _starterPackPrefab;
    engine::Ref<engine::GameObject> _restorePrefab;
    // Bound on the template: called at the end of each showing, in order.
    std::vector<engine::ui::ClickEvent::Call> onStoreScreenHasAppeared;

    StoreScreen();
    // A copy takes the template values and the limited deals' slots; its parts are
    // bound to its own references, and its content and subscriptions start afresh.
    StoreScreen(const StoreScreen& other);

    static void RegisterTemplate();
    static void UnregisterTemplate();
    // Hears the services that ask for a rebuild while no store is loaded (the welcome
    // pack); once per process until StopListening.
    static void ListenForRefreshRequests();
    static void StopListening();

    static void RefreshOnNextShow() { StoreRefreshRequest::Raise(); }
    static void ScrollToInterestPointOnNextShow(StoreInterestPoint newPoint) {
        interestPoint = newPoint;
        scrollToInterestPoint = true;
    }
    static bool dailyGiftScrolled() { return _dailyGiftScrolled; }
    static bool saleScrolled() { return _saleScrolled; }
    static bool refreshRequested() { return StoreRefreshRequest::raised(); }
    // The point the next showing scrolls to; none when it does not scroll.
    static std::optional<StoreInterestPoint> pendingInterestPoint() {
        return scrollToInterestPoint ? std::optional<StoreInterestPoint>(interestPoint) : std::nullopt;
    }
    static void ResetForTests();

    void Init() override;
    void Show() override;
    void Hide() override;
    void GainFocus() override;
    std::string GetFlurryName() const override { return "CoinsUI_shop"; }
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

    void CreateSegmentDivider(const SegmentDivider::SegmentDividerPayload& payload) override;
    void CreateSpacer(int32_t height) override;
    void RefreshContent() override;
    static void LogError(const std::string& message);

    // The sale's end: 1 January 1970 plus the online setting's seconds, read as a
    // 64-bit number (the tester switches give a far end); none when no banner is due.
    static std::optional<DateTime> SaleBannerEndTime() { return StorePurchases::SaleBannerEndTime(); }

    // What the current list was built from, for tests and the benchmark.
    int32_t buildCount() const { return _buildCount; }
    const std::vector<std::string>& currentScreenContent() const { return _contentWatch.recorded(); }
    const std::array<StoreCellType, 5>& slots() const { return _limitedDeals.slots(); }
    engine::GameObject* contentRoot() const;
    engine::Transform* limitedDealsObject() const { return _limitedDeals.centringTarget(); }
    engine::Transform* saleObject() const { return _purchases.saleRow(); }
    engine::Transform* mysteryBoxObject() const { return _specialDeals.dailyGiftCell(); }
    float scrollviewTopPosition() const { return _scroll.topPosition(); }

protected:
    // The calls' targets are not described; the other references are.
    BOOST_DESCRIBE_CLASS(StoreScreen, (), (), (),
                         (_scrollView, _contentLayout, _shopHeaderPrefab, _segmentDividerPrefab,
                          _limitedDealsContainerLayoutPrefab, _smallContainerLayoutPrefab, _purchaseContainerPrefab,
                          _storeEventContainerSmallPrefab, _storeEventContainerBigPrefab, _storeBundleContainerPrefab,
                          _characterBoardContainer, _storePromotionContainer, _smallTokenSaleEventPrefab,
                          _welcomePackCellPrefab, _weekendSaleBanner, _doubleCoinsPrefab, _starterPackPrefab,
                          _restorePrefab))
    void OnInstantiated(const engine::CloneMap& map) override;

private:
    engine::GameObject* Add(engine::GameObject* prefab, engine::Transform* parent = nullptr) override;
    // The footer recolours its discount stickers and shows or hides its coin-shop marker.
    void RefreshFooterStickers() override;
    void FreeTokenBoxTaken() override;
    void ReportError(const std::string& message) override { LogError(message); }
    void FillTable();
    void DestroyContent();
    void SubscribeToEvents();
    void UnsubscribeFromEvents();
    void ScrollToInterestPoint();

    StoreLimitedDeals _limitedDeals{*this,
                                    {_limitedDealsContainerLayoutPrefab, _smallContainerLayoutPrefab,
                                     _storeEventContainerSmallPrefab, _storeEventContainerBigPrefab,
                                     _storeBundleContainerPrefab, _characterBoardContainer, _storePromotionContainer,
                                     _smallTokenSaleEventPrefab, _welcomePackCellPrefab}};
    StoreSpecialDeals _specialDeals{
        {*this, *this, screenName, _smallContainerLayoutPrefab, _purchaseContainerPrefab, _starterPackPrefab}};
    StorePurchases _purchases{
        *this, {_smallContainerLayoutPrefab, _purchaseContainerPrefab, _doubleCoinsPrefab, _weekendSaleBanner}};
    StoreScrollPosition _scroll{*this, _scrollView};
    StoreContentWatch _contentWatch{_limitedDeals};

    engine::Ref<ShopHeader> _shopHeaderInstance;
    std::optional<SegmentDivider::SegmentDividerPayload> _firstSegmentDivider;

    bool _firstPurchaseBonusBannerShown = false;
    bool refreshScreenPos = true;
    bool _safeAreaHandled = false;
    int32_t _buildCount = 0;
    engine::Subscriptions _connections;

    static inline StoreInterestPoint interestPoint = StoreInterestPoint::None;
    static inline bool scrollToInterestPoint = false;
    static inline bool _dailyGiftScrolled = false;
    static inline bool _saleScrolled = false;
};
