/*
 * Lists the ad cache slots with their providers and keeps the status of each row current. The
 * popup's Init clones one template per slot and one per provider, and hands every clone its data,
 * after which the clone draws itself. A shared base subscribes rows to the ad manager's static
 * events while they are enabled and redraws them through the virtual Refresh. A row may be enabled
 * before it has data, so Refresh does nothing until Init has run. The row buttons go straight to
 * the manager's debug calls.
 */
#include "devtools/ads/AdSystemTesterPopup.h"

#include "ads/setup/AdCacheSlots.h"
#include "ads/setup/AdSystemManager.h"
#include "engine/loop/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/controls/Table.h"
#include "engine/ui/widgets/Label.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/helpers/RefParts.h"

#include <utility>

namespace DevTools {

using Tessal::Common::Ads::AdCacheSlotInfo;
using Tessal::Common::Ads::AdLocationInfo;
using Tessal::Common::Ads::AdProviderInfo;

namespace {} // namespace

// ---- both rows

void AdTesterRow::OnEnable() {
    // Clearing first keeps a second enable without a disable in between from doubling the
    // subscriptions.
    _connections.Clear();
    // Events that name a slot redraw just the rows of that slot, while those carrying a string
    // redraw the row regardless. All the handlers capture this, so the connections must not
    // outlive the row; OnDisable drops them.
    auto forSlot = [this](const AdCacheSlotInfo* changed) { RefreshFor(changed); };
    auto shown = [this](const AdCacheSlotInfo* changed, const AdLocationInfo*) { RefreshFor(changed); };
    auto any = [this](const std::string&) { Refresh(); };
    _connections.Add(AdSystemManager::onCachedVideo.Subscribe(
        [this](const AdCacheSlotInfo* changed, bool, bool) { RefreshFor(changed); }));
    _connections.Add(AdSystemManager::onCachedInterstitial.Subscribe(
        [this](const AdCacheSlotInfo* changed, bool) { RefreshFor(changed); }));
    _connections.Add(AdSystemManager::onFailedToCacheVideo.Subscribe(forSlot));
    _connections.Add(AdSystemManager::onFailedToCacheInterstitial.Subscribe(forSlot));
    // These six events share one signature, so a single loop and handler serve them; the location
    // argument is ignored.
    for (auto* event : {&AdSystemManager::onShowedVideo, &AdSystemManager::onShowedInterstitial,
                        &AdSystemManager::onFailedToShowVideo, &AdSystemManager::onFailedToShowInterstitial,
                        &AdSystemManager::onDismissedVideo, &AdSystemManager::onDismissedInterstitial})
        _connections.Add(event->Subscribe(shown));
    _connections.Add(AdSystemManager::onPriorityListWrapped.Subscribe(any));
    _connections.Add(AdSystemManager::onChangedProvider.Subscribe(any));
    // Catches up with whatever changed while the row was disabled and not listening.
    Refresh();
}

void AdTesterRow::OnDisable() {
    _connections.Clear();
}

// Slots are compared by address, so an event has to carry the same slot object that Init was
// given. The null check keeps a row without a slot from matching an event without one.
void AdTesterRow::RefreshFor(const AdCacheSlotInfo* changed) {
    if (changed && changed == slot()) Refresh();
}

// Static, so the callbacks that call it need no row pointer and still work if the row is gone when
// the ad ends. Without a screen controller the notice is dropped.
void AdTesterRow::GiveDebugReward() {
    if (UIScreenController::IsInstanced()) UIScreenController::Instance()->QueueErrorMessageSlidein(DEBUG_REWARD_TEXT);
}

// ---- a slot's row

ENGINE_REMAP_REFERENCES(AdCacheSlotTesterCell, AdTesterRow)

void AdCacheSlotTesterCell::Init(const AdCacheSlotInfo* adCacheSlotInfo) {
    _adCacheSlotInfo = adCacheSlotInfo;
    Refresh();
}

void AdCacheSlotTesterCell::Refresh() {
    if (!_adCacheSlotInfo) return;
    std::string tier = AdSystemManager::GetCurrentProviderTierForCacheSlot(_adCacheSlotInfo);
    // An empty tier would leave the second line blank; with this it reads "cp: none" under the
    // slot's id.
    if (tier.empty()) tier = "none";
    if (engine::ui::Label* label = _statusLabel.get())
        label->SetText(
            engine::FormatIndexed(std::string("[c]") + MAIN_TEXT_COLOR + "{0}\n" + SECONDARY_TEXT_COLOR + "cp: {1}",
                                  {_adCacheSlotInfo->id, tier}));
    refparts::SetActive(_successIcon, AdSystemManager::IsCachedDebug(_adCacheSlotInfo));
}

void AdCacheSlotTesterCell::Cache() {
    AdSystemManager::DebugCacheAdOnSlot(_adCacheSlotInfo);
}

void AdCacheSlotTesterCell::Show() {
    AdSystemManager::DebugShowAdOnSlot(_adCacheSlotInfo, [] { GiveDebugReward(); });
}

// ---- a provider's row

ENGINE_REMAP_REFERENCES(AdProviderTesterCell, AdTesterRow)

void AdProviderTesterCell::Init(std::shared_ptr<AdProviderInfo> adProviderInfo, const AdCacheSlotInfo* adCacheSlotInfo,
                                std::string cacheID) {
    // The provider is shared, so the row keeps it alive, whereas the slot is a plain pointer that
    // must outlive the row. The three values are set before Refresh because it reads them all.
    _adProviderInfo = std::move(adProviderInfo);
    _adCacheSlotInfo = adCacheSlotInfo;
    _cacheID = std::move(cacheID);
    Refresh();
}

void AdProviderTesterCell::Refresh() {
    if (!_adProviderInfo || !_adCacheSlotInfo) return;
    if (engine::ui::Label* label = _providerName.get())
        label->SetText(engine::FormatIndexed(std::string("[c]") + MAIN_TEXT_COLOR + "{0}\n" + SECONDARY_TEXT_COLOR +
                                                 "[sub]cid : {1}",
                                             {_adProviderInfo->providerTier, _cacheID}));
    const bool cached = AdSystemManager::IsProviderCachedDebug(*_adProviderInfo, _adCacheSlotInfo);
    const bool caching = AdSystemManager::IsProviderCachingDebug(*_adProviderInfo, _adCacheSlotInfo);
    refparts::SetActive(_cachedIcon, cached);
    refparts::SetActive(_cachingIcon, caching);
    // No-fill is worked out by exclusion: it also shows for a provider that has not been asked for
    // an ad yet.
    refparts::SetActive(_noFillIcon, !cached && !caching);
}

void AdProviderTesterCell::Cache() {
    if (_adProviderInfo) AdSystemManager::DebugCacheAdForProvider(*_adProviderInfo, _adCacheSlotInfo);
}

void AdProviderTesterCell::Show() {
    if (_adProviderInfo)
        AdSystemManager::DebugShowAdForProvider(*_adProviderInfo, _adCacheSlotInfo, [] { GiveDebugReward(); });
}

// ---- the popup

ENGINE_REMAP_REFERENCES(AdSystemTesterPopup, UIPopup)

engine::GameObject* AdSystemTesterPopup::AddRow(const engine::Ref<engine::GameObject>& cellTemplate) {
    engine::GameObject* parent = _cellParent.get();
    const engine::GameObject* original = cellTemplate.get();
    // Callers must expect null here, when the parent or the template is not set.
    if (!parent || !original) return nullptr;
    engine::GameObject* row = engine::Instantiate(original, parent->transform());
    // Makes the copy visible whatever state the template was in.
    row->SetActive(true);
    return row;
}

// Adds each slot's row directly before its providers' rows, and that creation order is what groups
// them. A slot with two providers followed by one without a list gives four rows: slot, provider,
// provider, slot.
void AdSystemTesterPopup::Init() {
    _adSlots.clear();
    for (const AdCacheSlotInfo* slot : AdCacheSlots::adCacheSlots())
        if (slot != AdCacheSlots::UNDETERMINED_SLOT()) _adSlots.push_back(slot);
    for (const AdCacheSlotInfo* slot : _adSlots) {
        engine::GameObject* row = AddRow(_adCacheSlotCellTemplate);
        if (auto* cell = row ? row->GetComponent<AdCacheSlotTesterCell>() : nullptr) cell->Init(slot);
        auto providers = AdSystemManager::DebugGetProviderListForSlot(slot);
        if (!providers) continue;
        for (const auto& provider : *providers) {
            engine::GameObject* providerRow = AddRow(_adProviderCellTemplate);
            if (auto* cell = providerRow ? providerRow->GetComponent<AdProviderTesterCell>() : nullptr)
                cell->Init(provider, slot, AdSystemManager::DebugGetCacheIdForProvider(*provider, slot));
        }
    }
    // One layout pass after the last row is enough, since the loop does not depend on row
    // positions.
    if (engine::ui::Table* table = _cellParentTable.get()) table->Reposition();
}

} // namespace DevTools
