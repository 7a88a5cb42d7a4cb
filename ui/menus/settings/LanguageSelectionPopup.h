#pragma once
#include "engine/Forward.h"
#include "engine/math/Color.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "engine/scene/Subscription.h"
#include "localization/Locale.h"
#include "ui/framework/list/ListAdapter.h"
#include "ui/framework/screens/UIPopup.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

// "LanguageSelectionPopup": the game's languages in a recycled list, padded with
// empty rows to at least seven, the current one marked. Tapping the current one
// makes it the player's explicit choice; tapping another asks for confirmation,
// which stores it, refreshes the whole interface and reopens the list. Main thread only.
namespace UI::TScrollView {
class ScrollView;
}

class LanguageSelectionPopup;

namespace UI::Popups::LanguageSelectionPopupInternal {

class LanguageCellController : public engine::Behaviour {
public:
    static constexpr const char* SPRITENAME_SELECTED = "icon_character_selected";

    // ---- template values
    engine::Color _normalTextColor;
    engine::Color _selectedTextColor;
    engine::Ref<engine::ui::Label> _languageLabel;
    engine::Ref<engine::ui::Sprite> _statusSprite;

    LanguageCellController();

    // The popup that hears the row's taps.
    void Listen(LanguageSelectionPopup* popup);

    const std::optional<Tessal::Common::LocalizationManager::Locale>& locale() const { return _shown._locale; }
    void UpdateContent(const std::optional<Tessal::Common::LocalizationManager::Locale>& newLocale);
    bool marked() const { return _shown._marked; }
    void OnClick();

protected:
    ENGINE_REFERENCES(LanguageCellController, _languageLabel, _statusSprite);

private:
    // Whom it tells and what it shows; a copy is told by the list that takes it.
    struct Shown {
        engine::Ref<LanguageSelectionPopup> listener;
        std::optional<Tessal::Common::LocalizationManager::Locale> _locale;
        bool _marked = false;
    };
    engine::FreshInCopies<Shown> _shown;
};

} // namespace UI::Popups::LanguageSelectionPopupInternal

class LanguageSelectionPopup : public UIPopup {
public:
    static constexpr int32_t kMinimumRows = 7;
    using Entry = std::optional<Tessal::Common::LocalizationManager::Locale>;

    class LanguageListAdapter : public UI::TScrollView::ListAdapter<Entry> {
    public:
        LanguageListAdapter(std::vector<Entry> list, engine::GameObject* cellTemplate, LanguageSelectionPopup& popup);
        std::shared_ptr<UI::TScrollView::Container> GetContainer(std::shared_ptr<UI::TScrollView::Container> container,
                                                                 int32_t dataIndex, bool isMeasurePass) override;

    private:
        engine::Ref<engine::GameObject> _cellTemplate;
        engine::Ref<LanguageSelectionPopup> _popup;
    };

    // ---- template values
    engine::Ref<engine::GameObject> _languageCell;
    engine::Ref<UI::TScrollView::ScrollView> _languageListView;
    engine::Ref<engine::ui::Label> _popupTitle;
    engine::Ref<engine::ui::Label> _popupSubtitle;

    LanguageSelectionPopup() = default;

    void Init() override;
    void Show() override { UpdateLabels(); }
    float screenOffset() const override { return DEFAULT_OFFSET_POPUP; }
    void OnClickContainer(UI::Popups::LanguageSelectionPopupInternal::LanguageCellController& cell);
    const std::vector<Entry>& entries() const;

protected:
    ENGINE_REFERENCES(LanguageSelectionPopup, _languageListView, _popupTitle, _popupSubtitle);

private:
    void UpdateLabels();

    // The list's adapter, made when it is shown; a copy makes its own.
    struct Shown {
        std::shared_ptr<LanguageListAdapter> _adapter;
    };
    engine::FreshInCopies<Shown> _shown;
};
