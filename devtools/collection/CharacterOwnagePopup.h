/*
 * Declares a list popup and the cell that shows one of its entries, joined by the single-template
 * adapter. The popup holds the filter flag, the entries and the adapter, while a cell holds a copy
 * of its entry and its own owned state, so a tap on a row works without going back to the popup.
 * Init empties the list and Show fills it, so list() has entries only after Show.
 */
#pragma once
#include "devtools/common/SingleTemplateListAdapter.h"
#include "engine/Forward.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "progression/records/Characters.h"
#include "ui/framework/screens/UIPopup.h"

#include <memory>
#include <utility>
#include <vector>

namespace UI::TScrollView {
class ScrollView;
}

// The character ownership tester: the characters (only the owned ones, or all) in a
// list whose rows give or take back each character's price in tokens. Collecting
// the full price unlocks a character; taking it back lowers the tokens only.
namespace DevTools {

using CharacterEntry = std::pair<Characters::CharacterId, Characters::Model>;

class CharacterOwnageDebugCellHelper : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Label> _title;
    engine::Ref<engine::ui::Label> _description;
    engine::Ref<engine::GameObject> _offIcon;
    engine::Ref<engine::GameObject> _onIcon;

    CharacterOwnageDebugCellHelper() = default;
    CharacterOwnageDebugCellHelper(const CharacterOwnageDebugCellHelper&) = default;

    void Init(Characters::CharacterId id, const Characters::Model& model);
    void ToggleActive();
    // Gives the cell's own state, not a new answer from CharacterManager: Init sets it and each
    // tap flips it.
    bool owned() const { return _currentIconState; }
    Characters::CharacterId id() const { return _character.first; }

protected:
    ENGINE_REFERENCES(CharacterOwnageDebugCellHelper, _title, _description, _offIcon, _onIcon);

private:
    void ShowIcons();
    bool _currentIconState = false;
    // Filler until Init. A tap before that would act on this id with a default model.
    CharacterEntry _character{Characters::CharacterId::slick, {}};
};

class CharacterOwnagePopup : public UIPopup {
public:
    using CharacterOwnageListAdapter = SingleTemplateListAdapter<CharacterEntry, CharacterOwnageDebugCellHelper>;

    // ---- template values
    engine::Ref<engine::GameObject> _cellTemplate;
    engine::Ref<UI::TScrollView::ScrollView> _scrollView;
    engine::Ref<engine::GameObject> _offIcon;
    engine::Ref<engine::GameObject> _onIcon;

    CharacterOwnagePopup() = default;
    CharacterOwnagePopup(const CharacterOwnagePopup&) = default;

    float screenOffset() const override { return -13.0f; }
    void Init() override;
    void Show() override;
    void ToggleActive();

    const std::vector<CharacterEntry>& list() const { return _list; }

    static std::string TemplatePath();
    static void BuildTemplate(engine::GameObject& root);

protected:
    // _cellTemplate is not listed: it points to a separate asset, not to an object inside the
    // popup's own tree.
    ENGINE_REFERENCES(CharacterOwnagePopup, _scrollView, _offIcon, _onIcon);

private:
    void ShowFilterIcons();
    bool _showAllCharacters = false;
    std::vector<CharacterEntry> _list;
    // Shared with the scroll view. Each Show replaces it, since an adapter keeps the list it was
    // made with.
    std::shared_ptr<CharacterOwnageListAdapter> _adapter;
};

} // namespace DevTools
