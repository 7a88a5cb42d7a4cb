#pragma once
#include "engine/Forward.h"
#include "engine/loop/Event.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "engine/scene/Subscription.h"
#include "progression/collection/BoardManager.h"
#include "progression/records/HoverboardThemes.h"
#include "ui/menus/boards/HoverboardThemeButton.h"

#include <cstdint>
#include <vector>

namespace UI::Screens::BoardScreenInternal {

// The row of theme buttons under a board preview: the plain board and up to three
// themes by their uiOrder, coloured from the catalogue, with gift and new bubbles,
// each theme's ownership mark and a marker on the chosen button. A press marks the
// theme seen and raises OnClickedTheme(theme index). Buttons beyond the template's
// first are cloned on demand and kept for later boards.
class UIHoverboardThemeShifter : public engine::Behaviour {
public:
    using HoverboardTheme = HoverboardThemes::HoverboardTheme;
    using ScreenContext = Data::Managers::BoardManager::ScreenContext;
    static constexpr int32_t MAX_NUMBER_OF_CUSTOM_THEMES = 3;

    // ---- template values
    engine::Ref<engine::GameObject> _defaultHoverboardThemeButton;
    engine::Ref<engine::GameObject> _customHoverboardThemeButton;
    engine::Ref<engine::Transform> _selectedMarker;

    engine::FreshInCopies<engine::Event<int32_t>> OnClickedTheme;

    // The row's template, the one the board screen uses, made under the parent.
    static UIHoverboardThemeShifter* BuildTemplate(engine::GameObject& parent, engine::Vector3 position);
    void Init(ScreenContext context) { _context = context; }
    void MakeCustomThemesAvailable(const std::vector<HoverboardTheme>& themes);
    void DisableThemeShifter();
    void ResetThemeSelection();
    void ClickedTheme(int32_t index);
    void UpdateSelector(int32_t index);
    void UpdateThemeStates();
    static std::vector<HoverboardTheme> SortThemes(const std::vector<HoverboardTheme>& themes);

    const std::vector<engine::Ref<HoverboardThemeButton>>& customButtons() const { return _made._customButtons; }
    HoverboardThemeButton* defaultButton() const;
    int32_t cachedThemeIndex() const { return _made._cachedThemeIndex; }

    void Awake() override { Create(); }
    void OnDisable() override;

protected:
    ENGINE_REFERENCES(UIHoverboardThemeShifter, _defaultHoverboardThemeButton, _customHoverboardThemeButton,
                      _selectedMarker);

private:
    void Create();
    void Listen(HoverboardThemeButton* button);
    void SetActiveBubbles(HoverboardThemeButton& btn, const HoverboardTheme& ht, Info::Boards::BoardId boardId,
                          int32_t index, int32_t themeCount) const;

    ScreenContext _context = ScreenContext::BoardScreen;
    // The buttons it made, what it shows and listens to; a copy makes its own when it wakes.
    struct Made {
        engine::Vector3 _distanceBetweenButtons{};
        std::vector<engine::Ref<HoverboardThemeButton>> _customButtons;
        Info::Boards::BoardId _cachedBoard = Info::Boards::BoardId::normal;
        int32_t _cachedThemeIndex = 0;
        std::vector<HoverboardTheme> _currentBoardThemes;
        std::vector<HoverboardTheme> _sortedThemes;
        bool _created = false;
        engine::Subscriptions _presses;
    };
    engine::FreshInCopies<Made> _made;
};

} // namespace UI::Screens::BoardScreenInternal
