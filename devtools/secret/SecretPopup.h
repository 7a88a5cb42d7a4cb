#pragma once
#include "ads/core/ImpressionLimitType.h"
#include "ads/setup/AdCacheSlotInfo.h"
#include "engine/Forward.h"
#include "engine/loop/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "engine/scene/Subscription.h"
#include "foundation/Event.h"
#include "foundation/utilities/time/DateTime.h"
#include "ui/framework/list/ListAdapter.h"
#include "ui/framework/screens/UIPopup.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace UI::TScrollView {
class ScrollView;
}

// "SecretPopup": the diagnostic values support staff and testers read off a device,
// on four tabs (build and install; online, analytics and ads; account and progress;
// the device). Rows hold functions, so a value is read when its tab shows and when
// the values are copied, never while the content is built. The ad rows redraw while
// tab 2 shows and the ad system reports a change. Tab, scroll places and the
// advertising identifier persist for the life of the popup. Outside debug builds the
// social name and ids and the advertising identifier are left out (the account tag
// stays for support); free-form dumps have anything that reads as a credential
// masked. Main thread.
namespace DevTools {

enum class TabNumber : int32_t { Tab1 = 0, Tab2 = 1, Tab3 = 2, Tab4 = 3 };
enum class FileLogType : int32_t { Data = 0, Cache = 1 };
enum class SecretCellType : int32_t { Info = 0, Subtitle = 1, EndList = 2, DoubleInfo = 3, ClampedInfo = 4 };

struct PageContent {
    std::string key;
    std::function<std::string()> value;
    SecretCellType infoType = SecretCellType::Info;
    std::string key2;
    std::function<std::string()> value2;
};

struct SecretCell {
    SecretCellType cellType = SecretCellType::Info;
    std::string cellInfo;
    std::string cellValue;
    std::string cellTitle;
    std::string cellInfo2;
    std::string cellValue2;
    std::function<void()> OnUpdateCell;

    void UpdateCell() {
        if (OnUpdateCell) OnUpdateCell();
    }
};

// On each cell template: the labels the adapter fills.
class SecretHelper : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Label> valueLabel;
    engine::Ref<engine::ui::Label> infoLabel;
    engine::Ref<engine::ui::Label> titleLabel;
    engine::Ref<engine::ui::Label> info2Label;
    engine::Ref<engine::ui::Label> value2Label;

    SecretHelper() = default;
    SecretHelper(const SecretHelper&) = default;

    void UpdateInfo(const std::string& info, const std::string& value);
    void UpdateInfoDouble(const std::string& info, const std::string& value, const std::string& info2,
                          const std::string& value2);
    void UpdateTitle(const std::string& title);

protected:
    ENGINE_REFERENCES(SecretHelper, valueLabel, infoLabel, titleLabel, info2Label, value2Label);
};

struct SecretCellReferences {
    engine::Ref<SecretHelper> secretHelper;
};

class SecretListAdapter : public UI::TScrollView::ListAdapter<SecretCell> {
public:
    static constexpr int32_t SECRET_INFO_TEMPLATE = 0;
    static constexpr int32_t SECRET_SUBTITLE_TEMPLATE = 1;
    static constexpr int32_t SECRET_ENDLIST_TEMPLATE = 2;
    static constexpr int32_t SECRET_INFO_DOUBLE_TEMPLATE = 3;
    static constexpr int32_t SECRET_INFO_CLAMPED_INFO_TEMPLATE = 4;

    // One template per cell type, in the cell types' order.
    explicit SecretListAdapter(std::vector<engine::GameObject*> templates);
    int32_t GetModelType(int32_t index) override;
    std::shared_ptr<UI::TScrollView::Container> GetContainer(std::shared_ptr<UI::TScrollView::Container> container,
                                                             int32_t index, bool isMeasurePass) override;

private:
    std::vector<engine::Ref<engine::GameObject>> _templates;
};

class SecretPopup : public UIPopup {
public:
    // ---- template values
    engine::Ref<engine::ui::Label> _titleLabel;
    engine::Ref<engine::GameObject> _copyButton;
    engine::Ref<engine::ui::Label> _copyButtonLabel;
    engine::Ref<engine::GameObject> _copiedNotice;
    engine::Ref<engine::ui::Label> _copiedNoticeLabel;
    engine::Ref<engine::GameObject> _infoCellTemplate;
    engine::Ref<engine::GameObject> _subtitleCellTemplate;
    engine::Ref<engine::GameObject> _endListCellTemplate;
    engine::Ref<engine::GameObject> _doubleInfoCellTemplate;
    engine::Ref<engine::GameObject> _clampedInfoCellTemplate;
    engine::Ref<UI::TScrollView::ScrollView> _scrollView;

    void Init() override;
    void Show() override;
    void Hide() override;
    float screenOffset() const override { return DEFAULT_OFFSET_POPUP; }

    void DisplayList1() { DisplayList(TabNumber::Tab1); }
    void DisplayList2() { DisplayList(TabNumber::Tab2); }
    void DisplayList3() { DisplayList(TabNumber::Tab3); }
    void DisplayList4() { DisplayList(TabNumber::Tab4); }
    void CopyToClipboard();
    void CopyAppFileInformationToClipboard();
    void SetAdvertisingInfo(std::string text);

    TabNumber lastTabOpen() const { return m_session.lastTabOpen; }
    const std::vector<SecretCell>& contentList() const;
    const std::vector<PageContent>& Content(TabNumber tab) const;
    const std::string& advertisingIdentifier() const { return m_session.advertisingIdentifier; }
    // The text of the last copy of the values.
    const std::string& copiedText() const { return m_session.infoToBeCopiedToClipboard; }

    // ---- the texts the rows are made of
    // "No limit" for the largest limit, else the limit and whether it is reached.
    static std::string LimitText(int32_t limit, bool reached);
    static std::string GetImpressionLimit(AdType adType, Tessal::Common::Ads::ImpressionLimitType limitType);
    struct CacheSlotFacts {
        bool available = false;
        bool cached = false;
        bool listWrapped = false;
        bool caching = false;
        bool lastPlayed = false;
        std::string lastShowedTier;
        std::string currentTier;
        std::string highestCachedTier;
    };
    static std::string CacheSlotStatusLine(const CacheSlotFacts& facts,
                                           const std::function<std::string(const std::string&)>& shortProviderId);
    static std::string GetAdCacheSlotStatus(const Tessal::Common::Ads::AdCacheSlotInfo* slot);
    static std::string TruncateProviderTier(std::string_view tier,
                                            const std::function<std::string(const std::string&)>& shortProviderId);
    static std::string TruncateProviderTier(std::string_view tier);
    static std::string ActiveABTestsText();
    // "GMT" and the signed offset in hours and minutes.
    static std::string TimeZoneText(TimeSpan offset);
    static std::string KnownDevicesText(std::vector<std::pair<std::string, DateTime>> devices);
    // Whatever follows a token, key, password or secret marker, blanked.
    static std::string MaskCredentials(std::string_view text);
    // One line per single row and two per double row, "label: value".
    static std::string CopyText(const std::map<TabNumber, std::vector<PageContent>>& content);

    static std::string TemplatePath();
    static void BuildTemplate(engine::GameObject& root);

protected:
    ENGINE_REFERENCES(SecretPopup, _titleLabel, _copyButton, _copyButtonLabel, _copiedNotice, _copiedNoticeLabel,
                      _scrollView);

private:
    void PopulateContentDictionary();
    std::vector<PageContent> Tab1Content() const;
    std::vector<PageContent> Tab2Content() const;
    std::vector<PageContent> Tab3Content() const;
    std::vector<PageContent> Tab4Content() const;
    void DisplayList(TabNumber tab);
    void SaveIndex();
    void SetListContent(TabNumber tab);
    int32_t& RememberedIndex(TabNumber tab);
    void CacheStateChangedForLocation();
    engine::Routine ShowCopiedNotice();
    void WalkDirectoryTree(const std::string& folder, FileLogType kind);

    // What the popup gathered and shows; a copied popup starts with none of it.
    struct Session {
        std::shared_ptr<SecretListAdapter> adapter;
        std::string infoToBeCopiedToClipboard;
        int32_t lastTab1Index = 0;
        int32_t lastTab2Index = 0;
        int32_t lastTab3Index = 0;
        int32_t lastTab4Index = 0;
        TabNumber lastTabOpen = TabNumber::Tab1;
        std::string advertisingIdentifier = "N/A";
        std::map<TabNumber, std::vector<PageContent>> contentDict;
        bool listHasBeenDisplayedOnce = false;
        std::string fileInfoStringBuilder;
        int64_t sectionSize = 0;
        int64_t totalSize = 0;
        std::vector<engine::Connection> adConnections;
        engine::RoutineHandle noticeRoutine;
    };
    engine::FreshInCopies<Session> m_session;
};

// On the copy button.
class SecretPopupCopyButton : public engine::Behaviour {
public:
    engine::Ref<SecretPopup> popup;

    SecretPopupCopyButton() = default;
    SecretPopupCopyButton(const SecretPopupCopyButton&) = default;
    void OnClick();

protected:
    ENGINE_REFERENCES(SecretPopupCopyButton, popup);
};

} // namespace DevTools
