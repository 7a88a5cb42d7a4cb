#pragma once
#include "engine/Forward.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "engine/scene/Subscription.h"
#include "progression/records/UpgradeType.h"
#include "ui/framework/screens/UIPopup.h"
#include "ui/framework/screens/UIScreen.h"
#include "ui/framework/widgets/SegmentDivider.h"

#include <cstdint>
#include <string>
#include <vector>

// "UpgradeScreen": the single-use boosts and the permanent upgrades as a scrolling
// column of rows under a store-style header and two section dividers, built once at
// Init and refreshed from the save on every show. All rows pulse on one clock that
// advances once a frame however many rows read it. "UpgradePopup" is the compact
// form: the same seven rows, no header, dividers or pulse. Main thread only.
namespace UI::Generic::Layout {
class Layout;
}
class UpgradeContainer;

class UpgradeScreen : public UIScreen {
public:
    static constexpr int32_t SEGMENT_SPACING_HEIGHT = 13;
    static constexpr int32_t ELEMENT_SPACING_HEIGHT = 8;

    // ---- template values
    engine::Ref<engine::ui::ScrollView> _scrollView;
    engine::Ref<engine::GameObject> _upgradePrefab;
    engine::Ref<UI::Generic::Layout::Layout> _contentLayout;
    engine::Ref<engine::GameObject> _segmentDividerPrefab;
    engine::Ref<engine::GameObject> _shopHeaderPrefab;

    static std::string TemplatePath();
    static void BuildTemplate(engine::GameObject& root);

    void Init() override;
    void Show() override { RefreshContent(); }
    std::string GetFlurryName() const override { return "UpgradesUI_shop"; }

    void RefreshContent();
    const std::vector<engine::Ref<UpgradeContainer>>& rows() const { return _made.containers; }
    float animationTime() const { return _made.clock; }

protected:
    ENGINE_REFERENCES(UpgradeScreen, _scrollView, _upgradePrefab, _contentLayout, _segmentDividerPrefab,
                      _shopHeaderPrefab);

private:
    void HandleSafeArea();
    void CreateHeader();
    void CreateUpgrades();
    UpgradeContainer* CreateUpgrade(UpgradeType type);
    void CreateSpacer(int32_t height);
    void CreateSegmentDivider(const SegmentDivider::SegmentDividerPayload& payload);
    float UpdateTimeIfNecessary();

    // Its rows and pulse clock; a copy takes the template values only.
    struct Made {
        std::vector<engine::Ref<UpgradeContainer>> containers;
        float clock = 0.0f;
        int32_t clockFrame = -1;
    };
    engine::FreshInCopies<Made> _made;
};

class UpgradePopup : public UIPopup {
public:
    // ---- template values
    engine::Ref<engine::ui::Label> _header;
    engine::Ref<engine::ui::ScrollView> _scrollView;
    engine::Ref<engine::GameObject> _upgradePrefab;
    engine::Ref<UI::Generic::Layout::Layout> _contentLayout;

    static std::string TemplatePath();
    static void BuildTemplate(engine::GameObject& root);

    void Init() override;
    void Show() override { RefreshContent(); }
    std::string GetFlurryName() const override { return "UpgradesUI_quick"; }
    float screenOffset() const override { return -13.0f; }

    void RefreshContent();
    const std::vector<engine::Ref<UpgradeContainer>>& rows() const { return _made.containers; }

protected:
    ENGINE_REFERENCES(UpgradePopup, _header, _scrollView, _upgradePrefab, _contentLayout);

private:
    // Its rows; a copy makes its own.
    struct Made {
        std::vector<engine::Ref<UpgradeContainer>> containers;
    };
    engine::FreshInCopies<Made> _made;
};
