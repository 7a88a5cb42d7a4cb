#pragma once
#include "cloudsave/popups/CloudSavePopupParts.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "ui/framework/screens/UIPopup.h"

// "CloudSavePromotionPopup": the conflict's cloud copy is the better one; shows when
// it was saved and its two strongest values, and loads it after a question. Each
// showing reads the conflict the cloud save holds then; leaving the popup, whatever
// the player chose, queues the cloud-save banner of the state. Main thread only.

namespace Cloud::UI {

class CloudSavePromotionPopup : public UIPopup {
public:
    static constexpr float SLIDEIN_DELAY = 0.5f;

    ProgressCells _cells;
    engine::Ref<engine::ui::Label> _headline;
    engine::Ref<engine::ui::Label> _subline;
    engine::Ref<engine::ui::Label> _bannerTopLabel;
    engine::Ref<engine::ui::Label> _bannerBottomLabel;
    engine::Ref<engine::ui::Label> _subtext;
    engine::Ref<engine::ui::Label> _buttonLabel;
    engine::Ref<engine::ui::Sprite> _banner;
    engine::Ref<engine::ui::Sprite> _skyline;

    CloudSavePromotionPopup() = default;

    void Init() override;
    void Show() override;
    void Hide() override;
    float screenOffset() const override { return -13.0f; }
    void ButtonClicked();
    void MoreInformationClicked();

    static std::string TemplatePath();
    static void BuildTemplate(engine::GameObject& root);

protected:
    ENGINE_REFERENCES(CloudSavePromotionPopup, _cells, _headline, _subline, _bannerTopLabel, _bannerBottomLabel,
                      _subtext, _buttonLabel, _banner, _skyline);

private:
    void SetupBasic();
    void SetupConflict();
};

} // namespace Cloud::UI
