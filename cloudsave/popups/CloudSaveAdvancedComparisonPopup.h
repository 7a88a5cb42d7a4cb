#pragma once
#include "engine/Forward.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "ui/framework/screens/UIPopup.h"

#include <string>

// "CloudSaveAdvancedComparisonPopup": every progress value of both copies of the
// conflict in one table, the device and the last save first; the recommended side
// carries its banner. Each showing rebuilds the table from the conflict the cloud
// save holds; without one it keeps what it showed. Main thread only.

namespace Cloud::UI {

// One row of the table.
class CloudSaveAdvancedComparisonRow : public engine::Behaviour {
public:
    struct CloudSaveComparisonRowPayload {
        std::string name;
        std::string localValue;
        std::string onlineValue;
        bool showBackground = false;
        bool isLocalImprovement = false;
        bool isOnlineImprovement = false;
    };

    engine::Ref<engine::ui::Label> _name;
    engine::Ref<engine::ui::Label> _localValue;
    engine::Ref<engine::ui::Label> _onlineValue;
    engine::Ref<engine::ui::Sprite> _background;

    CloudSaveAdvancedComparisonRow() = default;

    void SetupRow(const CloudSaveComparisonRowPayload& payload);
    static void ColorTextField(engine::ui::Label& label, bool isImprovement);

protected:
    ENGINE_REFERENCES(CloudSaveAdvancedComparisonRow, _name, _localValue, _onlineValue, _background);
};

class CloudSaveAdvancedComparisonPopup : public UIPopup {
public:
    static constexpr float ROW_HEIGHT = 26.0f;

    engine::Ref<engine::ui::Label> _localHeadline;
    engine::Ref<engine::ui::Label> _onlineHeadline;
    engine::Ref<engine::ui::Sprite> _headerBackground;
    engine::Ref<engine::ui::Sprite> _contentBackground;
    engine::Ref<engine::ui::Sprite> _localBanner;
    engine::Ref<engine::ui::Sprite> _onlineBanner;
    engine::Ref<CloudSaveAdvancedComparisonRow> _rowTemplate;
    engine::Ref<engine::GameObject> _rowLayout;

    CloudSaveAdvancedComparisonPopup() = default;

    void Init() override;
    void Show() override;
    float screenOffset() const override { return -13.0f; }

    static std::string TemplatePath();
    static void BuildTemplate(engine::GameObject& root);

protected:
    ENGINE_REFERENCES(CloudSaveAdvancedComparisonPopup, _localHeadline, _onlineHeadline, _headerBackground,
                      _contentBackground, _localBanner, _onlineBanner, _rowTemplate, _rowLayout);

private:
    void SetupBasic();
    void SetupComparison();
};

} // namespace Cloud::UI
