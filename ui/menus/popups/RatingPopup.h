#pragma once
#include "engine/Forward.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "ui/menus/popups/CharacterPopup.h"

// "RatingPopup": asks for a store rating after a run, with a toggle not to be
// asked again. Rate and cancel act only while this is the current popup; rate
// opens the store's rating page in any case.
namespace UI::Generic::Layout {
class Layout;
}

class RatingPopup : public CharacterPopup {
public:
    static constexpr const char* kRatingEvent = "Rate the app popup";
    static constexpr const char* kRatingParameters = "Result;Should ask again";

    // ---- template values
    engine::Ref<engine::ui::Label> bigLabel, pleaseLabel, rateButtonLabel, cancelButtonLabel, notAgainLabel;
    engine::Ref<engine::ui::Toggle> notAgainCheckBox;
    engine::Ref<UI::Generic::Layout::Layout> _checkMarkLayout;

    RatingPopup() = default;

    void Show() override;
    void Hide() override { HideCharacter(); }
    float screenOffset() const override { return DEFAULT_OFFSET_POPUP; }
    void OkClicked();
    void CancelClicked();

protected:
    ENGINE_REFERENCES(RatingPopup, bigLabel, pleaseLabel, rateButtonLabel, cancelButtonLabel, notAgainLabel,
                      notAgainCheckBox, _checkMarkLayout);

private:
    bool IsCurrentPopup() const;
};
