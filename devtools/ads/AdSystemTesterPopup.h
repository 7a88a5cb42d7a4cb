#pragma once
#include "ads/core/AdProviderInfo.h"
#include "ads/setup/AdCacheSlotInfo.h"
#include "engine/Forward.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "engine/scene/Subscription.h"
#include "foundation/Event.h"
#include "ui/framework/screens/UIPopup.h"

#include <memory>
#include <string>
#include <vector>

// "AdSystemTesterPopup": every cache slot of the ad system, each followed by the
// providers of its waterfall, with live cached / caching icons, and buttons that
// cache or show an ad on a slot or with one provider on a slot. A video shown from
// here pays only a notice. The rows follow the ad system's events while enabled.
namespace DevTools {

// What both rows share: the refresh on the ad system's events while enabled, and
// the reward of a tester's video.
class AdTesterRow : public engine::Behaviour {
public:
    static constexpr const char* MAIN_TEXT_COLOR = "[004A80FF]";
    static constexpr const char* SECONDARY_TEXT_COLOR = "[0374A5FF]";
    static constexpr const char* DEBUG_REWARD_TEXT = "<Empty Debug Reward>";

    AdTesterRow() = default;

    void OnEnable() override;
    void OnDisable() override;
    static void GiveDebugReward();

protected:
    virtual void Refresh() = 0;
    virtual const Tessal::Common::Ads::AdCacheSlotInfo* slot() const = 0;

private:
    void RefreshFor(const Tessal::Common::Ads::AdCacheSlotInfo* changed);
    // A copy listens once it is enabled itself.
    engine::Subscriptions _connections;
};

class AdCacheSlotTesterCell : public AdTesterRow {
public:
    engine::Ref<engine::ui::Label> _statusLabel;
    engine::Ref<engine::GameObject> _successIcon;

    AdCacheSlotTesterCell() = default;
    AdCacheSlotTesterCell(const AdCacheSlotTesterCell&) = default;

    void Init(const Tessal::Common::Ads::AdCacheSlotInfo* adCacheSlotInfo);
    void Cache();
    void Show();
    const Tessal::Common::Ads::AdCacheSlotInfo* slot() const override { return _adCacheSlotInfo; }

protected:
    ENGINE_REFERENCES(AdCacheSlotTesterCell, _statusLabel, _successIcon);
    void Refresh() override;

private:
    const Tessal::Common::Ads::AdCacheSlotInfo* _adCacheSlotInfo = nullptr;
};

class AdProviderTesterCell : public AdTesterRow {
public:
    engine::Ref<engine::ui::Label> _providerName;
    engine::Ref<engine::GameObject> _cachedIcon;
    engine::Ref<engine::GameObject> _cachingIcon;
    engine::Ref<engine::GameObject> _noFillIcon;

    AdProviderTesterCell() = default;
    AdProviderTesterCell(const AdProviderTesterCell&) = default;

    void Init(std::shared_ptr<Tessal::Common::Ads::AdProviderInfo> adProviderInfo,
              const Tessal::Common::Ads::AdCacheSlotInfo* adCacheSlotInfo, std::string cacheID);
    void Cache();
    void Show();
    const Tessal::Common::Ads::AdCacheSlotInfo* slot() const override { return _adCacheSlotInfo; }
    const Tessal::Common::Ads::AdProviderInfo* provider() const { return _adProviderInfo.get(); }

protected:
    ENGINE_REFERENCES(AdProviderTesterCell, _providerName, _cachedIcon, _cachingIcon, _noFillIcon);
    void Refresh() override;

private:
    std::shared_ptr<Tessal::Common::Ads::AdProviderInfo> _adProviderInfo;
    const Tessal::Common::Ads::AdCacheSlotInfo* _adCacheSlotInfo = nullptr;
    std::string _cacheID;
};

class AdSystemTesterPopup : public UIPopup {
public:
    // ---- template values
    engine::Ref<engine::GameObject> _adCacheSlotCellTemplate;
    engine::Ref<engine::GameObject> _cellParent;
    engine::Ref<engine::GameObject> _adProviderCellTemplate;
    engine::Ref<engine::ui::Table> _cellParentTable;

    AdSystemTesterPopup() = default;
    AdSystemTesterPopup(const AdSystemTesterPopup&) = default;

    float screenOffset() const override { return -13.0f; }
    void Init() override;

    const std::vector<const Tessal::Common::Ads::AdCacheSlotInfo*>& adSlots() const { return _adSlots; }

    static std::string TemplatePath();
    static void BuildTemplate(engine::GameObject& root);

protected:
    ENGINE_REFERENCES(AdSystemTesterPopup, _cellParent, _cellParentTable);

private:
    engine::GameObject* AddRow(const engine::Ref<engine::GameObject>& cellTemplate);
    std::vector<const Tessal::Common::Ads::AdCacheSlotInfo*> _adSlots;
};

} // namespace DevTools
