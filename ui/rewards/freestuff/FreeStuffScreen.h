#pragma once
#include "engine/Forward.h"
#include "engine/loop/Routine.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "engine/scene/Subscription.h"
#include "foundation/Event.h"
#include "progression/records/EarnCoinsData.h"
#include "ui/framework/screens/UIScreen.h"

#include <cstdint>
#include <string>
#include <vector>

// "FreeStuffScreen", the earn-coins page of the shop: one column of every way to earn
// something for free that is available now (the daily video, the social login or
// the weekly gift, coins for a video, the power-up videos, the offer wall, the social
// pages and the custom links of the online settings). The whole column is rebuilt
// when an entry's availability changes; the television icons of ready cells restart
// together. Main thread only.
namespace UI::Generic::Layout {
class Layout;
}
namespace UI::Screens::FreeStuffScreenInternal {
class FreeStuffContainerBig;
class FreeStuffContainerSmall;
struct BigFreeStuffContainerPayload;
struct SmallFreeStuffContainerPayload;
} // namespace UI::Screens::FreeStuffScreenInternal

class FreeStuffScreen : public UIScreen {
public:
    using Big = UI::Screens::FreeStuffScreenInternal::FreeStuffContainerBig;
    using Small = UI::Screens::FreeStuffScreenInternal::FreeStuffContainerSmall;
    using Profile = EarnCoinsData::EarnCurrencyProfile;

    static constexpr int32_t SEGMENT_SPACING_HEIGHT = 16;
    static constexpr int32_t ELEMENT_SPACING_HEIGHT = 10;
    static constexpr const char* kOpenedEvent = "Earn coins screen opened";

    // ---- template values
    engine::Ref<engine::ui::ScrollView> _scrollView;
    engine::Ref<engine::GameObject> _bigContainerPrefab, _smallContainerPrefab, _socialContainerPrefab,
        _dailyVideoPrefab, _shopHeaderPrefab, _segmentDividerPrefab, _smallContainerLayout;
    engine::Ref<UI::Generic::Layout::Layout> _contentLayout;

    static inline bool updateScreen = true;
    static inline bool updateTvIcons = false;
    static inline std::vector<engine::Ref<Small>> tvIconsSmall;
    static inline std::vector<engine::Ref<Big>> tvIconsBig;
    static inline Event<> onGainFocus;

    void Init() override;
    void Show() override;
    void Hide() override;
    void GainFocus() override;
    void Update() override;
    void OnApplicationFocus(bool focused) override;

    void CheckForScreenUpdate();
    void RefreshContent();
    void SetUpdateScreen() { updateScreen = true; }
    static bool isVideoAdsSupported();
    // Removes the link cooldowns older than two calendar months.
    static void PruneLinkCooldowns();

    // Every top-level object of the column, in creation order.
    const std::vector<engine::Ref<engine::GameObject>>& screenContent() const { return _made.content; }

    static std::string TemplatePath();
    static void BuildTemplate(engine::GameObject& root);

protected:
    ENGINE_REFERENCES(FreeStuffScreen, _scrollView, _contentLayout);

private:
    void DeleteContent();
    void CreateHeader();
    void CreateContent();
    void CreateDailyVideoContent();
    void CreateFacebookContent();
    void CreateBigContainer(UI::Screens::FreeStuffScreenInternal::BigFreeStuffContainerPayload& payload,
                            const char* name);
    void CreateSmallRewardForVideo();
    void CreateSocialLinkContent();
    void CreateCustomLinkContent();
    engine::GameObject* CreateSmallLayoutContainer();
    void CreateSmallContainer(UI::Screens::FreeStuffScreenInternal::SmallFreeStuffContainerPayload& payload,
                              engine::GameObject& parent, const char* name);
    void CreateSpacer(int32_t height);
    void CreateSocialLinkBar();
    void AddLinkCell(const Profile& profile);
    void FinishLinkRow();
    engine::GameObject* Add(engine::GameObject* go);
    engine::Routine ScrollToTopNextFrame();
    static bool OfferWallWanted();

    // The column it made, its flags and listeners; a copy takes the template values only.
    struct Made {
        std::vector<engine::Ref<engine::GameObject>> content;
        engine::Ref<engine::GameObject> smallLayoutContainer;
        bool socialDeviderCreated = false;
        bool linkSpacerCreated = false;
        bool coinoffersShown = false;
        bool coinsForAdShowing = false;
        bool hoverBoardForAdShowing = false;
        bool headstartForAdShowing = false;
        bool scoreboosterForAdShowing = false;
        engine::Subscription offerWallReceived;
        engine::Subscription loginChanged;
        engine::Ref<Big> facebookLoginCell;
    };
    engine::FreshInCopies<Made> _made;
};
