#pragma once
#include "engine/Forward.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "ui/framework/screens/UIPopup.h"

#include <string_view>

// "WithdrawConsentPopup": asks whether to withdraw the behavioural-ads consent.
// Withdrawing stores the refusal, closes this popup and the settings popup beneath
// it without raising the last-popup-closed event, and asks for consent again; no
// and close only log the answer and close. Main thread only.

class WithdrawConsentPopup : public UIPopup {
public:
    static constexpr const char* kWithdrawnEvent = "Consent withdrawn";

    // ---- template values
    engine::Ref<engine::ui::Label> _header, _bodyText, _requirement, _verification, _okLabel, _cancelLabel;

    WithdrawConsentPopup() = default;

    void Init() override;
    float screenOffset() const override { return DEFAULT_OFFSET_POPUP; }
    void WithdrawClicked();
    void OnNoClicked();
    void OnClose();

protected:
    ENGINE_REFERENCES(WithdrawConsentPopup, _header, _bodyText, _requirement, _verification, _okLabel, _cancelLabel);

private:
    static void LogResult(std::string_view result);
};
