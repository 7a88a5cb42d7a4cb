#pragma once
#include "engine/Forward.h"
#include "engine/loop/Event.h"
#include "engine/math/Color.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "engine/scene/Subscription.h"
#include "ui/framework/list/ListAdapter.h"
#include "ui/framework/screens/UIPopup.h"
#include "ui/menus/characters/CharacterScreenController.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

// "AgeRestrictionPopup": the age gate. Two wheels, the birth month (named in the
// legal texts' language) and the birth year, each starting on a "----" placeholder;
// accept can be tapped only while the pair is a real month, and registers the first
// day of it as the birthday. The only way out is a valid answer (no top bar, the back
// key does nothing); the consent popup follows when it is then due. Main thread only.
namespace UI {
class CenterOnChild;
}
namespace UI::TScrollView {
class ScrollView;
}
class UIButtonOverlayOff;

namespace UI::Popups::AgeRestrictionPopupInternal {

struct ListContentElement;

struct ListContentElementReferences {
    engine::Ref<UI::TScrollView::ScrollView> scrollView;
    engine::Ref<UI::CenterOnChild> centerOnChild;
};

// One wheel cell: grows and takes the selected colour as it nears the wheel's centre;
// a tap centres the wheel on it.
class ListElementHelper : public engine::Behaviour {
public:
    static constexpr float kScaleDistance = 50.0f;
    static constexpr float kScaleGrowth = 0.6f;

    // ---- template values
    engine::Ref<engine::ui::Label> _label;
    engine::Color _defaultColor;
    engine::Color _selectedColor;

    ListElementHelper() = default;

    void Bind(ListContentElement& element, ListContentElementReferences references);
    int32_t value() const { return _bound._value; }
    void OnClick();
    void Update() override;

protected:
    ENGINE_REFERENCES(ListElementHelper, _label);

private:
    // What it was bound to; a copy is bound on its own.
    struct Bound {
        ListContentElementReferences _references;
        engine::Ref<engine::ui::Panel> _scrollViewPanel;
        int32_t _value = std::numeric_limits<int32_t>::min();
    };
    engine::FreshInCopies<Bound> _bound;
};

struct ListContentElement {
    std::string content;
    // The month 1-12 or the year; the placeholder has the smallest value.
    int32_t value = std::numeric_limits<int32_t>::min();
    // The cell that last showed the entry.
    engine::Ref<ListElementHelper> helper;
};

class ListContentElementAdapter : public UI::TScrollView::ListAdapter<ListContentElement> {
public:
    ListContentElementAdapter(std::vector<ListContentElement> list, engine::GameObject* cellTemplate,
                              ListContentElementReferences references);
    std::shared_ptr<UI::TScrollView::Container> GetContainer(std::shared_ptr<UI::TScrollView::Container> container,
                                                             int32_t dataIndex, bool isMeasurePass) override;

private:
    engine::Ref<engine::GameObject> _ageCellPrefab;
    ListContentElementReferences _references;
};

} // namespace UI::Popups::AgeRestrictionPopupInternal

class AgeRestrictionPopup : public UIPopup {
public:
    using ListContentElement = UI::Popups::AgeRestrictionPopupInternal::ListContentElement;

    static constexpr int32_t YEAR_START = 1900;
    static constexpr int32_t YEAR_END = 2018;
    static constexpr int32_t INITIAL_YEAR = 2000;
    static constexpr const char* DEFAULT_VALUE_MONTH = "----";
    static constexpr const char* DEFAULT_VALUE_YEAR = "----";
    static constexpr int32_t kPlaceholderValue = std::numeric_limits<int32_t>::min();

    // ---- template values
    engine::Ref<engine::GameObject> _ageCellPrefab;
    engine::Ref<UI::TScrollView::ScrollView> _listViewMonth;
    engine::Ref<UI::TScrollView::ScrollView> _listViewYear;
    engine::Ref<UIButtonOverlayOff> _acceptButton;
    engine::Ref<engine::ui::Label> _title;
    engine::Ref<engine::ui::Label> _okLabel;
    // Where the character stands beside the wheels.
    engine::Ref<engine::GameObject> _characterModelGuideWidget;

    static constexpr int32_t CHARACTER_LAYER = 31;

    AgeRestrictionPopup() = default;

    void Init() override;
    void Show() override;
    void Hide() override;
    void LoseFocus() override;
    void GainFocus() override;
    void OnDestroy() override;
    bool ShouldShowTopBar() const override { return false; }
    void BackButtonPressed() override {}

    void AcceptClicked();
    void MonthArrowUpClicked();
    void MonthArrowDownClicked();
    void YearArrowUpClicked();
    void YearArrowDownClicked();

    // Whether the year and month, written "yyyyMM", read back exactly as a date.
    static bool IsValidDateTime(int32_t year, int32_t month);
    // The placeholder, then the culture's months, each lower-cased and title-cased.
    static std::vector<ListContentElement> MonthEntries();
    // The years in order with the placeholder just before INITIAL_YEAR.
    static std::vector<ListContentElement> YearEntries();

    // The values of the entries the wheels are centring on.
    int32_t selectedMonth() const;
    int32_t selectedYear() const;
    // The character beside the wheels once its model arrived.
    CharacterScreenController* character() const { return _guide._character.get(); }

protected:
    ENGINE_REFERENCES(AgeRestrictionPopup, _listViewMonth, _listViewYear, _acceptButton, _title, _okLabel,
                      _characterModelGuideWidget);

private:
    void SetUpWheel(UI::TScrollView::ScrollView* view, std::vector<ListContentElement> entries,
                    std::shared_ptr<UI::Popups::AgeRestrictionPopupInternal::ListContentElementAdapter>& adapter);
    void CentreOnPlaceholder(UI::TScrollView::ScrollView* view,
                             const UI::Popups::AgeRestrictionPopupInternal::ListContentElementAdapter& adapter);
    void OnSelectionChanged();
    void ArrowClicked(UI::TScrollView::ScrollView* view, bool up);
    static int32_t SelectedValue(const UI::TScrollView::ScrollView* view);

    // The wheels' adapters, made when it is shown; a copy makes its own.
    struct Wheels {
        std::shared_ptr<UI::Popups::AgeRestrictionPopupInternal::ListContentElementAdapter> _monthAdapter;
        std::shared_ptr<UI::Popups::AgeRestrictionPopupInternal::ListContentElementAdapter> _yearAdapter;
    };
    engine::FreshInCopies<Wheels> _wheels;
    void CharacterArrived(CharacterScreenController* character);
    void PlaceCharacterOverGuide();

    // What it listens to and the character over the guide; a copy starts with none.
    struct Guide {
        engine::Subscriptions _wheelEvents;
        engine::Ref<CharacterScreenController> _character;
        // A model for an earlier showing arrives to nobody.
        std::shared_ptr<uint64_t> _characterGeneration = std::make_shared<uint64_t>(0);
    };
    engine::FreshInCopies<Guide> _guide;
};
