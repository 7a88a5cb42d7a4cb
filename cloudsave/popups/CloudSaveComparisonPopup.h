#pragma once
#include "cloudsave/popups/CloudSavePopupParts.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "ui/framework/screens/UIPopup.h"

#include <array>
#include <string>

// "CloudSaveComparisonPopup": this device's progress and the online progress side by
// side, each with its last save time, its two most telling values and a keep
// button; the recommended side carries the banner. Each showing compares the
// current local progress with the cloud copy of the conflict the cloud save holds;
// without one it keeps what it showed. Main thread only.

namespace Cloud::UI {

class CloudSaveComparisonPopup : public UIPopup {
public:
    static constexpr float SLIDEIN_DELAY = 0.5f;
    static constexpr size_t kCells = ProgressCells::kCells;

    // One side: its icon, the banner with its two lines, button label, its
    // progress cells and what was paid for on it.
    struct Block : ProgressCells {
        engine::Ref<engine::ui::Sprite> topIcon;
        engine::Ref<engine::GameObject> banner;
        engine::Ref<engine::ui::Label> bannerTopLabel;
        engine::Ref<engine::ui::Label> bannerBottomLabel;
        engine::Ref<engine::ui::Label> buttonLabel;
        engine::Ref<engine::ui::Label> coinsLabel;
        engine::Ref<engine::ui::Label> purchasesLabel;
    };

    engine::Ref<engine::ui::Label> _headline;
    engine::Ref<engine::ui::Label> _subline;
    // The underlined link to the whole table.
    engine::Ref<engine::ui::Label> _moreInformation;
    Block _local;
    Block _cloud;

    CloudSaveComparisonPopup() = default;

    void Init() override;
    void Show() override;
    float screenOffset() const override { return -13.0f; }
    void KeepLocalClicked();
    void KeepCloudClicked();
    void MoreInformationClicked();

    static std::string TemplatePath();
    static void BuildTemplate(engine::GameObject& root);

protected:
    BOOST_DESCRIBE_CLASS(CloudSaveComparisonPopup, (), (), (), (_headline, _subline, _moreInformation, _local, _cloud))
    void OnInstantiated(const engine::CloneMap& map) override;

private:
    void SetupConflict();
    std::string AnalyticsSource() const;
};
// A block's own references: those of the cells it derives from are not among them.
BOOST_DESCRIBE_STRUCT(CloudSaveComparisonPopup::Block, (ProgressCells),
                      (topIcon, banner, bannerTopLabel, bannerBottomLabel, buttonLabel, coinsLabel, purchasesLabel))

} // namespace Cloud::UI
