#pragma once
#include "engine/Forward.h"
#include "engine/loop/Event.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "engine/scene/Subscription.h"
#include "progression/records/Characters.h"
#include "ui/framework/screens/UIPopup.h"
#include "ui/menus/characters/CharacterSelectButton.h"

#include <string>
#include <vector>

// "LimitedCharacterPopup": the limited-time character the limited-character offer
// names, as a 3D preview in the outfit chosen below it, with its name and limited
// text (or the outfit's title), the character screen's action button with a
// sticker, and a countdown to the character's end while it is not owned. It keeps
// what was bought while it was open (the character, outfits by their
// default-language titles) and reports that when it closes. A resume after the
// offer's end closes it. Main thread only.
namespace UI::Generic {
class TimerHelper;
}
namespace UI::Screens::CharacterScreenInternal {
class UICharacterThemeShifter;
}
class Outfit;

class LimitedCharacterPopup : public UIPopup {
public:
    using CharacterId = Characters::CharacterId;
    using StickerType = CharacterSelectButton::StickerType;
    static constexpr const char* kClosedEvent = "Limited character popup closed";

    // ---- template values
    engine::Ref<engine::GameObject> _characterAnchor;
    engine::Ref<engine::ui::Label> _nameTitle, _nameSubTitle;
    engine::Ref<UI::Screens::CharacterScreenInternal::UICharacterThemeShifter> _characterThemeShifter;
    engine::Ref<engine::GameObject> _timerPrefab;
    engine::Ref<engine::ui::Widget> _timerParent;
    engine::Ref<engine::GameObject> _characterSelectButtonPrefab;
    engine::Ref<engine::ui::Widget> _characterSelectButtonParent;

    void Init() override;
    void Show() override;
    void Hide() override;
    void GainFocus() override;
    void LoseFocus() override;
    float screenOffset() const override { return -13.0f; }

    void UpdateUIElements();
    void UpdateThemeShifter(CharacterId charId, int32_t index);
    void UpdateCharacterSticker(CharacterId charId, int32_t index);
    void LogFlurryEvent() const;
    static std::string GetThemeNameForAnalytics(const Outfit& outfit);

    void OnThemeButtonClicked(int32_t index);
    void UpdateSelectedCharacter();
    void OnCharacterUnlocked(CharacterId charId, int32_t version);
    void HidePopupIfNeeded();

    CharacterSelectButton* characterSelectButton() const { return _characterSelectButton.get(); }
    UI::Generic::TimerHelper* timer() const { return _timer.get(); }
    StickerType sticker() const { return _sticker; }
    bool characterWasBought() const { return _characterWasBought; }
    const std::vector<std::string>& boughtThemeNames() const { return _boughtThemeNames; }

protected:
    ENGINE_REFERENCES(LimitedCharacterPopup, _characterAnchor, _timerPrefab, _characterSelectButtonPrefab, _nameTitle,
                      _nameSubTitle, _characterThemeShifter, _timerParent, _characterSelectButtonParent,
                      _characterSelectButton, _timer);
    static CharacterId Character();
    static int32_t ShownOutfit();

    engine::Ref<CharacterSelectButton> _characterSelectButton;
    engine::Ref<UI::Generic::TimerHelper> _timer;

private:
    void SetSticker(StickerType type);
    void ShowModel();

    std::vector<std::string> _boughtThemeNames;
    bool _characterWasBought = false;
    StickerType _sticker = StickerType::None;
    // Subscriptions belong to the showing; a copy starts without any.
    engine::Subscriptions _shown;
};
