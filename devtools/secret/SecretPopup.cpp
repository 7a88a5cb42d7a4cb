#include "devtools/secret/SecretPopup.h"

#include "ads/setup/AdCacheSlots.h"
#include "ads/setup/AdSystemManager.h"
#include "engine/loop/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/core/Widget.h"
#include "engine/ui/widgets/Label.h"
#include "foundation/extensions/StringExtensions.h"
#include "foundation/logging/SDebug.h"
#include "foundation/scheduling/timers/RealTimeTracker.h"
#include "foundation/utilities/files/FileUtility.h"
#include "localization/Localized.h"
#include "platform/deviceutility/DeviceUtility.h"
#include "startup/config/ABTest.h"
#include "startup/config/ABTestManager.h"
#include "ui/framework/helpers/RefParts.h"
#include "ui/framework/list/Container.h"
#include "ui/framework/list/ScrollView.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <limits>
#include <system_error>

namespace DevTools {

using Tessal::Common::Ads::AdCacheSlotInfo;
using Tessal::Common::Ads::ImpressionLimitType;
using Tessal::Common::Plugins::DeviceUtility::DeviceUtility;
using UI::TScrollView::Container;
using UI::TScrollView::ContainerPivot;

namespace {

constexpr float kNoticeHoldSeconds = 0.6f;
constexpr float kNoticeFadeSeconds = 0.7f;
constexpr float kNoticeTailSeconds = 0.05f;

// A value the device or a subsystem cannot give reads "Unknown" instead of
// breaking the tab.
std::string Read(const std::function<std::string()>& value) {
    if (!value) return {};
    try {
        return value();
    } catch (const std::exception& e) {
        SDebug::LogError(std::string("[SecretPopup] A value could not be read: ") + e.what());
        return "Unknown";
    }
}

std::string TwoDigits(int64_t value) {
    char text[24];
    std::snprintf(text, sizeof text, "%02lld", static_cast<long long>(value));
    return text;
}

} // namespace

// ---- the cells

ENGINE_REMAP_REFERENCES(SecretHelper, engine::Behaviour)

void SecretHelper::UpdateInfo(const std::string& info, const std::string& value) {
    refparts::SetText(infoLabel, info);
    refparts::SetText(valueLabel, value);
}

void SecretHelper::UpdateInfoDouble(const std::string& info, const std::string& value, const std::string& info2,
                                    const std::string& value2) {
    UpdateInfo(info, value);
    refparts::SetText(info2Label, info2);
    refparts::SetText(value2Label, value2);
}

void SecretHelper::UpdateTitle(const std::string& title) {
    refparts::SetText(titleLabel, title);
}

SecretListAdapter::SecretListAdapter(std::vector<engine::GameObject*> templates) {
    for (engine::GameObject* cellTemplate : templates)
        _templates.emplace_back(cellTemplate);
}

int32_t SecretListAdapter::GetModelType(int32_t index) {
    const int32_t type = static_cast<int32_t>(GetDataItem(index).cellType);
    return type >= SECRET_INFO_TEMPLATE && type <= SECRET_INFO_CLAMPED_INFO_TEMPLATE ? type : SECRET_INFO_TEMPLATE;
}

std::shared_ptr<Container> SecretListAdapter::GetContainer(std::shared_ptr<Container> container, int32_t index,
                                                           bool isMeasurePass) {
    const SecretCell& cell = GetDataItem(index);
    if (!container) {
        const size_t model = static_cast<size_t>(GetModelType(index));
        engine::GameObject* prefab = model < _templates.size() ? _templates[model].get() : nullptr;
        if (!prefab) return nullptr;
        container = std::make_shared<Container>(*prefab);
        engine::GameObject* instance = container->prefabInstance.get();
        container->controlComponent = SecretCellReferences{instance ? instance->GetComponent<SecretHelper>() : nullptr};
    }
    if (isMeasurePass) return container;
    const auto* references = std::any_cast<SecretCellReferences>(&container->controlComponent);
    SecretHelper* helper = references ? references->secretHelper.get() : nullptr;
    if (!helper) return container;
    switch (cell.cellType) {
    case SecretCellType::Info:
    case SecretCellType::ClampedInfo:
        helper->UpdateInfo(cell.cellInfo, cell.cellValue);
        break;
    case SecretCellType::DoubleInfo:
        helper->UpdateInfoDouble(cell.cellInfo, cell.cellValue, cell.cellInfo2, cell.cellValue2);
        break;
    case SecretCellType::Subtitle:
        helper->UpdateTitle(cell.cellTitle);
        break;
    case SecretCellType::EndList:
        break;
    }
    return container;
}

// ---- the popup

ENGINE_REMAP_REFERENCES(SecretPopup, UIPopup)

void SecretPopup::Init() {
    m_session.adapter = std::make_shared<SecretListAdapter>(std::vector<engine::GameObject*>{
        _infoCellTemplate.get(), _subtitleCellTemplate.get(), _endListCellTemplate.get(), _doubleInfoCellTemplate.get(),
        _clampedInfoCellTemplate.get()});
    // The answer may come after the popup is gone: it goes through a handle.
    engine::Ref<SecretPopup> self(this);
    const bool asked = DeviceUtility::RequestAdvertisingIdentifierAsync(
        [self](const std::string& identifier, bool trackingEnabled, const std::string&) {
            if (SecretPopup* popup = self.get())
                popup->SetAdvertisingInfo(trackingEnabled ? identifier : "User opted out");
        });
    if (!asked) m_session.advertisingIdentifier = "Platform not supported";
    PopulateContentDictionary();
}

void SecretPopup::SetAdvertisingInfo(std::string text) {
    m_session.advertisingIdentifier = std::move(text);
    PopulateContentDictionary();
}

void SecretPopup::PopulateContentDictionary() {
    std::map<TabNumber, std::vector<PageContent>> content;
    content[TabNumber::Tab1] = Tab1Content();
    content[TabNumber::Tab2] = Tab2Content();
    content[TabNumber::Tab3] = Tab3Content();
    content[TabNumber::Tab4] = Tab4Content();
    m_session.contentDict = std::move(content);
}

const std::vector<PageContent>& SecretPopup::Content(TabNumber tab) const {
    static const std::vector<PageContent> none;
    auto found = m_session.contentDict.find(tab);
    return found != m_session.contentDict.end() ? found->second : none;
}

const std::vector<SecretCell>& SecretPopup::contentList() const {
    static const std::vector<SecretCell> none;
    return m_session.adapter ? m_session.adapter->dataList() : none;
}

void SecretPopup::Show() {
    m_session.adConnections.clear();
    m_session.adConnections.push_back(AdSystemManager::onCachedVideo.Subscribe(
        [this](const AdCacheSlotInfo*, bool, bool) { CacheStateChangedForLocation(); }));
    m_session.adConnections.push_back(AdSystemManager::onCachedInterstitial.Subscribe(
        [this](const AdCacheSlotInfo*, bool) { CacheStateChangedForLocation(); }));
    m_session.adConnections.push_back(AdSystemManager::onFailedToCacheVideo.Subscribe(
        [this](const AdCacheSlotInfo*) { CacheStateChangedForLocation(); }));
    m_session.adConnections.push_back(AdSystemManager::onFailedToCacheInterstitial.Subscribe(
        [this](const AdCacheSlotInfo*) { CacheStateChangedForLocation(); }));
    m_session.adConnections.push_back(AdSystemManager::onPriorityListWrapped.Subscribe(
        [this](const std::string&) { CacheStateChangedForLocation(); }));
    m_session.adConnections.push_back(
        AdSystemManager::onChangedProvider.Subscribe([this](const std::string&) { CacheStateChangedForLocation(); }));

    DisplayList(m_session.lastTabOpen);

    refparts::SetText(_copyButtonLabel, Localization::Localized("SECRET_POPUP_BUTTON_COPY"));
    refparts::SetText(_copiedNoticeLabel, Localization::Localized("SECRET_POPUP_BUTTON_COPIED"));
    refparts::SetActive(_copiedNotice, false);
    refparts::SetActive(_copyButton, true);
}

void SecretPopup::Hide() {
    m_session.adConnections.clear();
    SaveIndex();
}

void SecretPopup::CacheStateChangedForLocation() {
    if (m_session.lastTabOpen == TabNumber::Tab2) DisplayList2();
}

int32_t& SecretPopup::RememberedIndex(TabNumber tab) {
    switch (tab) {
    case TabNumber::Tab1:
        return m_session.lastTab1Index;
    case TabNumber::Tab2:
        return m_session.lastTab2Index;
    case TabNumber::Tab3:
        return m_session.lastTab3Index;
    case TabNumber::Tab4:
        return m_session.lastTab4Index;
    }
    return m_session.lastTab1Index;
}

void SecretPopup::SaveIndex() {
    if (!m_session.listHasBeenDisplayedOnce) return;
    const UI::TScrollView::ScrollView* view = _scrollView.get();
    const Container* first = view ? view->GetFirstVisibleContainerOnScreen() : nullptr;
    if (first) RememberedIndex(m_session.lastTabOpen) = first->positionIndex;
}

void SecretPopup::DisplayList(TabNumber tab) {
    SaveIndex();
    SetListContent(tab);
    m_session.lastTabOpen = tab;
    if (UI::TScrollView::ScrollView* view = _scrollView.get())
        view->SetSelection(RememberedIndex(tab), ContainerPivot::Top, 0.0f);
    if (tab == TabNumber::Tab1) m_session.listHasBeenDisplayedOnce = true;
}

void SecretPopup::SetListContent(TabNumber tab) {
    if (!m_session.adapter) return;
    std::vector<SecretCell>& rows = m_session.adapter->dataList();
    rows.clear();
    for (const PageContent& row : Content(tab)) {
        SecretCell cell;
        cell.cellInfo = row.key;
        cell.cellValue = Read(row.value);
        if (row.infoType == SecretCellType::Info || row.infoType == SecretCellType::ClampedInfo) {
            cell.cellType = row.infoType;
        } else {
            cell.cellType = SecretCellType::DoubleInfo;
            cell.cellInfo2 = row.key2;
            cell.cellValue2 = Read(row.value2);
        }
        rows.push_back(std::move(cell));
    }
    SecretCell end;
    end.cellType = SecretCellType::EndList;
    rows.push_back(std::move(end));
    if (UI::TScrollView::ScrollView* view = _scrollView.get()) view->SetAdapter(m_session.adapter);
}

std::string SecretPopup::CopyText(const std::map<TabNumber, std::vector<PageContent>>& content) {
    std::string text;
    for (TabNumber tab : {TabNumber::Tab1, TabNumber::Tab2, TabNumber::Tab3, TabNumber::Tab4}) {
        auto found = content.find(tab);
        if (found == content.end()) continue;
        for (const PageContent& row : found->second) {
            text += row.key + ": " + Read(row.value) + "\n";
            if (row.infoType != SecretCellType::Info && row.infoType != SecretCellType::ClampedInfo)
                text += row.key2 + ": " + Read(row.value2) + "\n";
        }
    }
    return text;
}

void SecretPopup::CopyToClipboard() {
    m_session.infoToBeCopiedToClipboard = CopyText(m_session.contentDict);
    DeviceUtility::SetDeviceClipBoard(m_session.infoToBeCopiedToClipboard);
    if (m_session.noticeRoutine) StopCoroutine(m_session.noticeRoutine);
    m_session.noticeRoutine = StartCoroutine(ShowCopiedNotice());
}

engine::Routine SecretPopup::ShowCopiedNotice() {
    engine::GameObject* notice = _copiedNotice.get();
    engine::ui::Widget* fading = notice ? notice->GetComponent<engine::ui::Widget>() : nullptr;
    if (fading) fading->SetAlpha(1.0f);
    refparts::SetActive(_copiedNotice, true);
    refparts::SetActive(_copyButton, false);
    co_yield engine::WaitForSecondsRealtime{kNoticeHoldSeconds};
    float factor = 0.0f;
    while (factor < 1.0f) {
        factor = std::clamp(factor + RealTimeTracker::deltaTime() / kNoticeFadeSeconds, 0.0f, 1.0f);
        if (fading) fading->SetAlpha(1.0f + (0.0f - 1.0f) * factor);
        if (factor < 1.0f) co_yield {};
    }
    co_yield engine::WaitForSecondsRealtime{kNoticeTailSeconds};
    refparts::SetActive(_copiedNotice, false);
    refparts::SetActive(_copyButton, true);
}

// ---- the file listing

void SecretPopup::CopyAppFileInformationToClipboard() {
    m_session.fileInfoStringBuilder.clear();
    const engine::RuntimePlatform platform = engine::Application::platform();
    const bool android = platform == engine::RuntimePlatform::Android;
    const bool ios = platform == engine::RuntimePlatform::IPhonePlayer;
    struct Folder {
        std::function<std::string()> path;
        FileLogType kind;
    };
    std::vector<Folder> folders = {{[] { return DeviceUtility::GetUserDataPath(); }, FileLogType::Data}};
    if (android) {
        folders.push_back({[] { return DeviceUtility::GetAndroidExternalSavePath(); }, FileLogType::Data});
        folders.push_back({[] { return engine::Application::temporaryCachePath(); }, FileLogType::Cache});
    }
    folders.push_back({[] { return DeviceUtility::GetCachePath(); }, FileLogType::Cache});
    if (ios) folders.push_back({[] { return DeviceUtility::GetUserTempPathiOS(); }, FileLogType::Cache});
    for (const Folder& folder : folders) {
        std::string path;
        try {
            path = folder.path();
        } catch (const std::exception&) {
            continue; // no device bridge to name it
        }
        std::error_code error;
        if (path.empty() || !std::filesystem::is_directory(path, error)) continue;
        WalkDirectoryTree(path, folder.kind);
        m_session.sectionSize = 0;
    }
    char total[48];
    std::snprintf(total, sizeof total, "%.2f", static_cast<double>(m_session.totalSize) / 1000.0 / 1000.0);
    m_session.fileInfoStringBuilder += "Total overall size is " + std::string(total) + " MB\n";
    DeviceUtility::SetDeviceClipBoard(m_session.fileInfoStringBuilder);
    m_session.totalSize = 0;
}

void SecretPopup::WalkDirectoryTree(const std::string& folder, FileLogType kind) {
    namespace fs = std::filesystem;
    using VARNOK::Components::Utilities::FileUtility;
    std::error_code error;
    fs::directory_iterator entries(folder, error);
    if (error) return; // denied or vanished: skipped with everything below it
    std::vector<std::string> files;
    std::vector<std::string> subfolders;
    for (const fs::directory_entry& entry : entries) {
        std::error_code kindError;
        if (entry.is_symlink(kindError)) continue;
        if (entry.is_directory(kindError))
            subfolders.push_back(entry.path().string());
        else if (entry.is_regular_file(kindError))
            files.push_back(entry.path().string());
    }
    std::sort(files.begin(), files.end());
    std::sort(subfolders.begin(), subfolders.end());
    const char* kindName = kind == FileLogType::Data ? "Data" : "Cache";
    for (const std::string& file : files) {
        const std::optional<FileUtility::FileDetails> details = FileUtility::GetFileDetails(file);
        if (!details) continue;
        m_session.sectionSize += static_cast<int64_t>(details->length);
        m_session.totalSize += static_cast<int64_t>(details->length);
        m_session.fileInfoStringBuilder +=
            std::string(kindName) + "," + details->path + "," + details->creationTime.ToString("yyyy-MM-dd") + "," +
            details->lastWriteTime.ToString("yyyy-MM-dd") + "," + std::to_string(details->length) + "\n";
    }
    for (const std::string& subfolder : subfolders)
        WalkDirectoryTree(subfolder, kind);
}

// ---- the texts

std::string SecretPopup::LimitText(int32_t limit, bool reached) {
    if (limit == std::numeric_limits<int32_t>::max()) return "No limit";
    return std::to_string(limit) + " (" + (reached ? "reached" : "not reached") + ")";
}

std::string SecretPopup::GetImpressionLimit(AdType adType, ImpressionLimitType limitType) {
    return LimitText(AdSystemManager::GetImpressionLimit(adType, limitType),
                     AdSystemManager::IsImpressionLimitReached(adType, limitType));
}

std::string SecretPopup::TruncateProviderTier(std::string_view tier,
                                              const std::function<std::string(const std::string&)>& shortProviderId) {
    if (tier.size() <= 1 || tier == "none") return "none";
    const std::string_view saved = AdSystemManager::LAST_SHOWED_PROVIDER_SAVED_SUFFIX;
    bool inParentheses = false;
    if (tier.size() >= saved.size() && tier.substr(tier.size() - saved.size()) == saved) {
        tier.remove_suffix(saved.size());
        inParentheses = true;
        if (tier.empty()) return "none";
    }
    std::string provider;
    std::string suffix;
    const size_t split = tier.find('_');
    if (split != std::string_view::npos) {
        provider = std::string(tier.substr(0, split));
        std::string_view second = tier.substr(split + 1);
        second = second.substr(0, second.find('_'));
        suffix = std::string(second.substr(0, 2));
    }
    const std::string shortened = (shortProviderId ? shortProviderId(provider) : provider) + suffix;
    return inParentheses ? "(" + shortened + ")" : shortened;
}

std::string SecretPopup::TruncateProviderTier(std::string_view tier) {
    return TruncateProviderTier(tier, [](const std::string& id) { return AdSystemManager::GetDebugProviderId(id); });
}

std::string SecretPopup::CacheSlotStatusLine(const CacheSlotFacts& facts,
                                             const std::function<std::string(const std::string&)>& shortProviderId) {
    const char* status = !facts.available    ? "n/a"
                         : facts.cached      ? "ready"
                         : facts.listWrapped ? "pending"
                         : facts.caching     ? "caching"
                                             : "not cached";
    return std::string(status) + "    " + (facts.lastPlayed ? "*" : "") +
           "lp: " + TruncateProviderTier(facts.lastShowedTier, shortProviderId) +
           "    cp: " + TruncateProviderTier(facts.currentTier, shortProviderId) +
           "    nsp: " + TruncateProviderTier(facts.highestCachedTier, shortProviderId);
}

std::string SecretPopup::GetAdCacheSlotStatus(const AdCacheSlotInfo* slot) {
    if (!slot) return "n/a";
    CacheSlotFacts facts;
    facts.available = AdSystemManager::GetAvailabilityForCacheSlot(slot->id);
    facts.cached = AdSystemManager::IsCachedDebug(slot);
    facts.listWrapped = AdSystemManager::HasPriorityListWrapped(slot->id);
    facts.caching = AdSystemManager::IsCachingDebug(slot);
    // These two complain in the log before the ad system is up; there is nothing to show then.
    if (AdSystemManager::isInitialized()) {
        facts.lastPlayed = AdSystemManager::GetLastPlayedCacheSlotID(slot->adType) == slot->id;
        facts.lastShowedTier = AdSystemManager::GetLastShowedProviderTierForCacheSlot(slot);
    }
    facts.currentTier = AdSystemManager::GetCurrentProviderTierForCacheSlot(slot);
    facts.highestCachedTier = AdSystemManager::GetHighestPriorityCachedProviderTierForSlot(slot);
    return CacheSlotStatusLine(facts, [](const std::string& id) { return AdSystemManager::GetDebugProviderId(id); });
}

std::string SecretPopup::ActiveABTestsText() {
    std::string text;
    for (const ABTest::ABTestDataItem& test : ABTest::ABTestData::testData()) {
        if (!ABTest::ABTestManager::IsActive(test.identifier)) continue;
        if (!text.empty()) text += ", ";
        text += test.identifier + ":" + ABTest::ABTestManager::GetPayloadString(test.identifier);
    }
    if (!text.empty()) return text;
    return ABTest::ABTestManager::isInitialized() ? "None" : "Not initialized";
}

std::string SecretPopup::TimeZoneText(TimeSpan offset) {
    // Whole minutes with their sign: half-hour and quarter-hour zones read as they are.
    const int64_t minutes = offset.Ticks() / TimeSpan::TicksPerMinute;
    const int64_t magnitude = minutes < 0 ? -minutes : minutes;
    return std::string("GMT") + (minutes < 0 ? "-" : "+") + TwoDigits(magnitude / 60) + ":" + TwoDigits(magnitude % 60);
}

std::string SecretPopup::KnownDevicesText(std::vector<std::pair<std::string, DateTime>> devices) {
    std::stable_sort(devices.begin(), devices.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    std::string text;
    for (const auto& [device, time] : devices) {
        if (!text.empty()) text += ",";
        text += device + "(" + time.ToString() + ")";
    }
    return text;
}

std::string SecretPopup::MaskCredentials(std::string_view text) {
    static constexpr std::string_view kMarkers[] = {"token", "password", "secret", "key"};
    const std::string lowered = Tessal::Common::Extensions::StringExtensions::ToLowerInvariant(text);
    std::string masked(text);
    for (std::string_view marker : kMarkers) {
        for (size_t at = lowered.find(marker); at != std::string::npos; at = lowered.find(marker, at + 1)) {
            size_t start = at + marker.size();
            // The marker may be part of a longer name ("accessToken", "key_id").
            while (start < lowered.size() &&
                   (std::isalnum(static_cast<unsigned char>(lowered[start])) || lowered[start] == '_'))
                ++start;
            while (start < lowered.size() && (lowered[start] == ' ' || lowered[start] == '"'))
                ++start;
            if (start >= lowered.size() || (lowered[start] != '=' && lowered[start] != ':')) continue;
            ++start;
            while (start < lowered.size() && (lowered[start] == ' ' || lowered[start] == '"'))
                ++start;
            size_t end = start;
            while (end < lowered.size() && lowered[end] != ',' && lowered[end] != ';' && lowered[end] != '&' &&
                   lowered[end] != ' ' && lowered[end] != '"' && lowered[end] != '\n' && lowered[end] != '}')
                ++end;
            if (end > start) masked.replace(start, end - start, std::string(end - start, '*'));
        }
    }
    return masked;
}

// ---- the copy button

ENGINE_REMAP_REFERENCES(SecretPopupCopyButton, engine::Behaviour)

void SecretPopupCopyButton::OnClick() {
    if (SecretPopup* target = popup.get()) target->CopyToClipboard();
}

} // namespace DevTools
