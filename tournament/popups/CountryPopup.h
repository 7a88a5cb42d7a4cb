#pragma once
#include "engine/Forward.h"
#include "engine/loop/Event.h"
#include "engine/math/Color.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "engine/ui/input/PointerHandler.h"
#include "tournament/countries/CountryData.h"
#include "ui/framework/list/AbstractListAdapter.h"
#include "ui/framework/screens/UIPopup.h"

#include <memory>
#include <string>
#include <vector>

namespace UI::TScrollView {
class ScrollView;
}
namespace UI::Generic::Layout {
class HorizontalLayout;
}

namespace ZurEra {

class CountryPopup;

// One row of the country choice: name, flag and the status icon (the chosen
// country, the current tournament's). A tap chooses the row's country.
class CountryCellController : public engine::Behaviour, public engine::ui::IPointerHandler {
public:
    engine::Ref<engine::ui::Label> countryName;
    engine::Ref<engine::ui::Sprite> countryFlag;
    engine::Ref<engine::ui::Sprite> statusSprite;
    std::string countryLocale;

    void OnClick() override;
    ENGINE_REFERENCES(CountryCellController, countryName, countryFlag, statusSprite);

    // Set by the list's adapter.
    CountryPopup* popup = nullptr;
    std::shared_ptr<UI::TScrollView::Container> container;
};

// The popup in which the player chooses the tournament country ("CountryPopup").
// The choice takes effect with a later tournament; closing it refreshes the
// tournament and fetches the next one when the current one is over for the player.
class CountryPopup : public UIPopup {
public:
    static constexpr const char* kSelectedIcon = "icon_character_selected";
    static constexpr const char* kPendingIcon = "icon_timer";
    static constexpr const char* kCurrentIcon = "icon_character_owned";
    static constexpr engine::Color COUNTRY_POPUP_SELECTED_CELL_TEXT_COLOUR{3 / 255.0f, 116 / 255.0f, 165 / 255.0f, 1};
    static constexpr engine::Color COUNTRY_POPUP_NORMAL_CELL_TEXT_COLOUR{11 / 255.0f, 43 / 255.0f, 83 / 255.0f, 1};

    class CountryListAdapter : public UI::TScrollView::AbstractListAdapter {
    public:
        CountryListAdapter(const std::vector<Country>& countries, engine::GameObject& cell, CountryPopup& popup)
            : _countries(countries), _cell(&cell), _countryPopup(&popup) {}
        int32_t GetDataEntryCount() override { return static_cast<int32_t>(_countries.size()); }
        std::shared_ptr<UI::TScrollView::Container> GetContainer(std::shared_ptr<UI::TScrollView::Container> container,
                                                                 int32_t dataIndex, bool isMeasurePass) override;

    private:
        const std::vector<Country>& _countries;
        engine::GameObject* _cell;
        CountryPopup* _countryPopup;
    };

    // Template parts.
    engine::Ref<UI::TScrollView::ScrollView> _countryListView;
    engine::Ref<engine::GameObject> _countryCell;
    engine::Ref<engine::ui::Label> _popupTitle;
    engine::Ref<engine::ui::Sprite> _currentCountryFlag;
    engine::Ref<engine::ui::Label> _currentCountryName;
    engine::Ref<engine::ui::Label> _infoText;
    engine::Ref<UI::Generic::Layout::HorizontalLayout> _currentCountryLayout;

    void Init() override;
    void Show() override;
    void Hide() override;
    float screenOffset() const override { return DEFAULT_OFFSET_POPUP; }
    ENGINE_REFERENCES(CountryPopup, _countryListView, _popupTitle, _currentCountryFlag, _currentCountryName, _infoText,
                      _currentCountryLayout);

    void UpdatePopupUI();
    void SelectCurrentCountry();
    void OnClickContainer(CountryCellController& cell);
    void TournamentChanged(const struct TournamentChangedEventArgs& args);

    static std::string TemplatePath();
    static void BuildTemplate(engine::GameObject& root);

private:
    engine::Routine DelayedSelect();

    std::shared_ptr<CountryListAdapter> _adapter;
    bool _firstShow = true;
    // Held by pointer so that the template stays copyable (an instance is a copy).
    std::shared_ptr<engine::Connection> _tournamentChanged;
};

} // namespace ZurEra
