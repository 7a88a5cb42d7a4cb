/*
 * Builds and runs the popup for choosing a tournament country. Build assembles the template and
 * its row, Init connects the country list through an adapter, and Show scrolls to the current
 * country. The adapter fills rows from the manager's state, so a tap first changes the manager's
 * country and then has the list refilled. Hide asks for a tournament refresh and leaves a handler
 * behind that may fetch the next tournament once the answer arrives.
 */
#include "tournament/popups/CountryPopup.h"

#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/controls/DragScrollView.h"
#include "engine/ui/core/BoxCollider.h"
#include "engine/ui/core/Panel.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "foundation/extensions/StringExtensions.h"
#include "foundation/utilities/time/CDateTime.h"
#include "localization/Localized.h"
#include "tournament/ZurEraRoot.h"
#include "tournament/countries/CountryManager.h"
#include "tournament/popups/PopupFrame.h"
#include "ui/framework/buttons/UIButtonChangeScreen.h"
#include "ui/framework/colors/ColorData.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/helpers/TemplateParts.h"
#include "ui/framework/list/Container.h"
#include "ui/framework/list/ScrollView.h"
#include "ui/framework/list/TUIScrollView.h"
#include "ui/framework/popups/PopupScheme.h"
#include "ui/framework/screens/UIScreens.h"
#include "ui/framework/widgets/layouts/HorizontalLayout.h"

namespace ZurEra {

namespace {

using Localization::Localized;
using Tessal::Common::Extensions::StringExtensions;

using uitemplate::Part;
using uitemplate::WidgetPart;

// The list is six row heights tall: 240 / 40.
constexpr int32_t kCellWidth = 260;
constexpr int32_t kCellHeight = 40;
constexpr int32_t kListHeight = 240;

// Creates the template's parts and stores them in the popup's fields, which the methods below
// read. The depths rise from the list panel at 2 to the row parts at 4 and the close button at 7.
void Build(engine::GameObject& root) {
    auto* popup = root.AddComponent<CountryPopup>();
    const PopupFrame frame = BuildPopupFrame(root, 400, 175);
    engine::GameObject& body = frame.body;
    popup->_popupTitle = frame.title;
    engine::GameObject* current = Part(body, "CurrentCountry", {0, 140, 0});
    popup->_currentCountryLayout = current->AddComponent<UI::Generic::Layout::HorizontalLayout>();
    popup->_currentCountryFlag = WidgetPart<engine::ui::Sprite>(*current, "Flag", 30, 20, 3);
    popup->_currentCountryName = WidgetPart<engine::ui::Label>(*current, "Name", 200, 26, 3);
    popup->_infoText = WidgetPart<engine::ui::Label>(body, "Info", 260, 40, 3, {0, 105, 0});

    engine::GameObject* list = Part(body, "List", {0, -40, 0});
    auto* panel = list->AddComponent<engine::ui::Panel>();
    panel->SetDepth(2);
    panel->SetClipping(engine::ui::Clipping::Clip);
    panel->SetBaseClipRegion({0, 0, static_cast<float>(kCellWidth), static_cast<float>(kListHeight)});
    auto* drag = list->AddComponent<UI::TScrollView::TUIScrollView>();
    auto* view = list->AddComponent<UI::TScrollView::ScrollView>();
    view->_arrangement = UI::TScrollView::ScrollView::Arrangement::Vertical;
    // The drag component and the list view share one object; this link tells the first which list
    // it moves.
    drag->scrollView = view;
    popup->_countryListView = view;

    // The row is created apart from the popup's own tree. The adapter makes each container from
    // it, and _countryCell is not among the references that CountryPopup lists for remapping.
    engine::GameObject* cell = engine::GameObject::CreateAsset("CountryCell");
    cell->AddComponent<engine::ui::Widget>()->SetDimensions(kCellWidth, kCellHeight);
    // The size is set first because the collider is fitted to the widget.
    cell->AddComponent<engine::ui::BoxCollider>()->FitToWidget();
    cell->AddComponent<engine::ui::DragScrollView>();
    auto* controller = cell->AddComponent<CountryCellController>();
    controller->countryFlag = WidgetPart<engine::ui::Sprite>(*cell, "Flag", 30, 20, 4, {-110, 0, 0});
    controller->countryName = WidgetPart<engine::ui::Label>(*cell, "Name", 180, 26, 4, {0, 0, 0});
    controller->statusSprite = WidgetPart<engine::ui::Sprite>(*cell, "Status", 24, 24, 4, {110, 0, 0});
    popup->_countryCell = cell;

    engine::ui::Sprite* close = WidgetPart<engine::ui::Sprite>(body, "1CloseButton", 32, 32, 7, {135, 185, 0});
    close->gameObject()->AddComponent<engine::ui::BoxCollider>()->FitToWidget();
    close->gameObject()->AddComponent<UIButtonChangeScreen>()->screenChangeType =
        UIButtonChangeScreen::ScreenChangeType::ClosePopup;
}

} // namespace

ENGINE_REMAP_REFERENCES(CountryCellController, engine::Behaviour)

void CountryCellController::OnClick() {
    // The popup is unset on the template row and filled in by the adapter when it creates an
    // instance.
    if (popup) popup->OnClickContainer(*this);
}

ENGINE_REMAP_REFERENCES(CountryPopup, UIPopup)

std::string CountryPopup::TemplatePath() {
    return std::string(UIScreenController::POPUP_RESOURCE_PATH) + std::string(UIScreens::COUNTRY_POPUP);
}

void CountryPopup::BuildTemplate(engine::GameObject& root) {
    PopupScheme::Framed(Build)(root);
}

// Fills one row for the list view. A null container means a new row is needed; otherwise an
// existing one is reused, so everything that depends on the country must be written again. The
// index is not checked and must lie between 0 and GetDataEntryCount() - 1.
std::shared_ptr<UI::TScrollView::Container>
CountryPopup::CountryListAdapter::GetContainer(std::shared_ptr<UI::TScrollView::Container> container, int32_t dataIndex,
                                               bool) {
    if (!container) {
        container = std::make_shared<UI::TScrollView::Container>(*_cell);
        CountryCellController* created = container->prefabInstance->GetComponent<CountryCellController>();
        created->popup = _countryPopup;
        // Stored as exactly this pointer type, since the any_cast below throws on any other.
        container->controlComponent = created;
    }
    auto* cell = std::any_cast<CountryCellController*>(container->controlComponent);
    // OnClickContainer takes the row's position from here.
    cell->container = container;
    const Country& country = _countries[static_cast<size_t>(dataIndex)];
    if (engine::ui::Label* name = cell->countryName.get()) name->SetText(Localized(country.displayNameID));
    if (engine::ui::Sprite* flag = cell->countryFlag.get()) flag->SetSpriteName(country.flag);
    cell->countryLocale = country.countryCode;

    engine::ui::Sprite* status = cell->statusSprite.get();
    engine::ui::Label* name = cell->countryName.get();
    IManager* manager = ZurEraRoot::manager();
    bool shown = false;
    engine::Color colour = COUNTRY_POPUP_NORMAL_CELL_TEXT_COLOUR;
    if (manager) {
        const ITournament* tournament = manager->tournament();
        // Only the manager's and the tournament's countries are lowered, so the match relies on
        // lower-case codes in the country list: a tournament in "DE" matches a row with "de".
        const bool isCurrent =
            tournament && StringExtensions::ToLowerInvariant(tournament->country()) == cell->countryLocale;
        if (StringExtensions::ToLowerInvariant(manager->country()) == cell->countryLocale) {
            shown = true;
            // The chosen country gets the pending icon while the current tournament runs for
            // another one. With FR chosen during a DE tournament, the FR row shows the timer in
            // the selected colour, the DE row shows the current icon in the normal colour, and the
            // other rows show no icon.
            if (status) status->SetSpriteName(!tournament || isCurrent ? kSelectedIcon : kPendingIcon);
            colour = COUNTRY_POPUP_SELECTED_CELL_TEXT_COLOUR;
        } else if (isCurrent) {
            shown = true;
            if (status) status->SetSpriteName(kCurrentIcon);
        }
    }
    // Set for every row, including those without a status, because a reused row may still carry
    // the icon and colour of another country.
    if (status) status->gameObject()->SetActive(shown);
    if (name) name->SetColor(colour);
    return container;
}

void CountryPopup::Init() {
    engine::GameObject* cell = _countryCell.get();
    if (cell && _countryListView) {
        // The adapter keeps a reference to the country list and plain pointers to the row and this
        // popup, so all three must outlive it.
        _adapter = std::make_shared<CountryListAdapter>(CountryManager::instance().GetListOfCountries(), *cell, *this);
        _countryListView->SetAdapter(_adapter);
    }
    if (engine::ui::Label* title = _popupTitle.get()) {
        title->SetText(Localized("SETTINGS_POPUP_COUNTRY_TITLE"));
        title->SetFontSize(23);
        title->SetColor(UI::ColorData::instance().midnight);
    }
    if (engine::ui::Label* info = _infoText.get()) {
        info->SetText(Localized("SETTINGS_POPUP_COUNTRY_DESCRIPTION"));
        info->SetColor(UI::ColorData::instance().peacock);
    }
    if (engine::ui::Label* name = _currentCountryName.get()) name->SetColor(UI::ColorData::instance().peacock);
}

void CountryPopup::UpdatePopupUI() {
    const Country current = CountryManager::instance().GetCurrentTournamentCountry();
    if (engine::ui::Sprite* flag = _currentCountryFlag.get()) flag->SetSpriteName(current.flag);
    if (engine::ui::Label* name = _currentCountryName.get())
        name->SetText(StringExtensions::ToUpperInvariant(Localized(current.displayNameID)));
    // Aligned last, after the flag and the name have received their new contents.
    if (auto* layout = _currentCountryLayout.get()) layout->Align();
}

void CountryPopup::Show() {
    UpdatePopupUI();
    // The first show selects the row only after one yield of the coroutine; later shows do it at
    // once.
    if (_firstShow) {
        _firstShow = false;
        StartCoroutine(DelayedSelect());
    } else {
        SelectCurrentCountry();
    }
}

engine::Routine CountryPopup::DelayedSelect() {
    co_yield {};
    SelectCurrentCountry();
}

// Puts the current country's row at the top edge of the list, with no offset.
void CountryPopup::SelectCurrentCountry() {
    if (auto* view = _countryListView.get())
        view->SetSelection(CountryManager::instance().GetCurrentCountryIndex(), UI::TScrollView::ContainerPivot::Top,
                           0);
}

void CountryPopup::OnClickContainer(CountryCellController& cell) {
    IManager* manager = ZurEraRoot::manager();
    if (!manager) return;
    // Codes are lower case in the rows and upper case at the manager. The country must be set
    // before the list is refilled, since GetContainer reads it from the manager to choose icons
    // and colours.
    manager->SetCountry(StringExtensions::ToUpperInvariant(cell.countryLocale));
    UpdatePopupUI();
    auto* view = _countryListView.get();
    // The choice is already made at this point; without a view or container only the redraw is
    // skipped.
    if (!view || !cell.container) return;
    // Refilled so that the pressed row stays where it is; every visible row redraws.
    const float rootY = view->transform()->localPosition().y;
    // The offset is the row's top relative to the list's scroll position: a top of 120 with the
    // root at 80 gives 40.
    view->SetSelection(cell.container->positionIndex, UI::TScrollView::ContainerPivot::None,
                       cell.container->top - rootY);
}

void CountryPopup::Hide() {
    IManager* manager = ZurEraRoot::manager();
    if (!manager) return;
    // One handler however often the popup closes before the tournament answers.
    _tournamentChanged = std::make_shared<engine::Connection>(manager->tournamentChanged().Subscribe(
        [this](const TournamentChangedEventArgs& args) { TournamentChanged(args); }));
    // Comes after the subscription, so that a change raised during the refresh is not missed. The
    // handler uses this popup after it has closed, which is why the connection is a member.
    manager->RefreshTournament();
}

void CountryPopup::TournamentChanged(const TournamentChangedEventArgs& args) {
    IManager* manager = ZurEraRoot::manager();
    if (!manager) return;
    // Other changes leave the handler in place, and it goes on waiting for an updated tournament.
    if (!args.tournamentWasUpdated) return;
    const ITournament* tournament = manager->tournament();
    // The next tournament is fetched only if the chosen country differs from the current one, the
    // fetch time has passed, and the player has nothing at stake: no score yet, or a result
    // already in. With a score of 500 and no result, the player stays in the current tournament.
    if (tournament && manager->country() != tournament->country() &&
        manager->nextTournamentFetchTime() < Tessal::CDateTime::UtcNow() &&
        (manager->score() == 0 || tournament->hasResult()))
        manager->FetchNextTournament();
    // One updated tournament ends the wait, whether or not a fetch followed; the next Hide
    // subscribes again.
    _tournamentChanged.reset();
}

} // namespace ZurEra
