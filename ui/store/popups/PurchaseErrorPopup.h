#pragma once
#include "engine/Forward.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "ui/framework/screens/UIPopup.h"

#include <string>

// "PurchaseErrorPopup": a real-money purchase failed. It shows the purchase flow's
// popup data (kept from the last show when there is none) and an OK label; closed
// during a run while the revive offer waits for bought keys, it declines the revive.
// Main thread only.

class PurchaseErrorPopup : public UIPopup {
public:
    // ---- template values
    engine::Ref<engine::ui::Label> _title;
    engine::Ref<engine::ui::Label> _description;
    engine::Ref<engine::ui::Label> _okButtonLabel;

    PurchaseErrorPopup() = default;

    static std::string TemplatePath();
    static void BuildTemplate(engine::GameObject& root);

    void Show() override;
    void Hide() override;
    bool ShouldShowTopBar() const override { return !isInRun(); }
    float screenOffset() const override { return ShouldShowTopBar() ? -13.0f : 0.0f; }
    bool isInRun() const;

protected:
    ENGINE_REFERENCES(PurchaseErrorPopup, _title, _description, _okButtonLabel);
};
