/*
 * Runs an age gate of two scrolling wheels, month and year, whose accept button is enabled only
 * while they form a valid date. Init gives each wheel an entry list, an adapter that binds cells
 * to entries, and a centring component; the centred cell's value is the selection. Show subscribes
 * to selection changes and requests a guide character, which arrives by callback and is placed
 * over its widget a frame later. Hide drops the subscriptions and the character and advances the
 * generation counter that the request was tied to.
 */
#include "ui/menus/settings/AgeRestrictionPopup.h"

#include "engine/math/Vector3.h"
#include "engine/rendering/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/core/Panel.h"
#include "engine/ui/widgets/Label.h"
#include "foundation/extensions/GameObjectExtensions.h"
#include "foundation/logging/SDebug.h"
#include "foundation/scheduling/timers/Timer.h"
#include "foundation/utilities/time/DateTime.h"
#include "localization/Strings.h"
#include "platform/CultureInfo.h"
#include "startup/LegalKeys.h"
#include "startup/config/AgeRestriction.h"
#include "ui/framework/buttons/UIButtonOverlayOff.h"
#include "ui/framework/centering/CenterOnChild.h"
#include "ui/framework/colors/ColorData.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/helpers/RefParts.h"
#include "ui/framework/list/Container.h"
#include "ui/framework/list/ScrollView.h"
#include "ui/framework/screens/UIScreens.h"
#include "ui/framework/widgets/buttons/ButtonText.h"
#include "ui/menus/characters/CharacterModelPreviewFactory.h"
#include "ui/menus/characters/CharacterScreenController.h"
#include "ui/menus/models/UIModelController.h"

#include <any>
#include <cmath>
#include <cstdlib>
#include <utility>

using UI::Popups::AgeRestrictionPopupInternal::ListContentElementAdapter;
using UI::Popups::AgeRestrictionPopupInternal::ListContentElementReferences;
using UI::Popups::AgeRestrictionPopupInternal::ListElementHelper;
using UI::TScrollView::Container;
using UI::TScrollView::ContainerPivot;

namespace {

// The value as the usual "0000"/"00" number formats write it: zero-padded digits,
// a minus sign in front of them.
std::string Padded(int32_t value, size_t width) {
    // Widened to 64 bits because negating the lowest int32 would overflow. The width counts digits
    // and not the sign: 7 at width 2 gives "07", and -1 at width 4 gives "-0001".
    const int64_t wide = value;
    std::string digits = std::to_string(wide < 0 ? -wide : wide);
    if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
    return wide < 0 ? "-" + digits : digits;
}

// The centring component sits on the scroll view's own object. A null view gives null, so callers
// can pass an unset reference and test only the result.
UI::CenterOnChild* CentringOf(const UI::TScrollView::ScrollView* view) {
    return view ? view->gameObject()->GetComponent<UI::CenterOnChild>() : nullptr;
}

} // namespace

// ---- the cells

ENGINE_REMAP_REFERENCES(ListElementHelper, engine::Behaviour)

void ListElementHelper::Bind(ListContentElement& element, ListContentElementReferences references) {
    // Runs again each time a cell is reused, replacing its value and text. The new entry is
    // pointed at this cell, but the entry it showed before keeps its old pointer; ArrowClicked
    // therefore compares values before using one.
    _bound._references = std::move(references);
    if (UI::TScrollView::ScrollView* view = _bound._references.scrollView.get())
        _bound._scrollViewPanel = engine::Ref<engine::ui::Panel>(view->rootPanel());
    _bound._value = element.value;
    element.helper = this;
    if (engine::ui::Label* label = _label.get()) label->SetText(element.content);
}

void ListElementHelper::Update() {
    const engine::ui::Panel* panel = _bound._scrollViewPanel.get();
    if (!panel) return;
    // The clip offset follows the scrolling, so this is the cell's vertical distance from the
    // middle of the visible area.
    const float d = std::fabs(transform()->localPosition().y - panel->clipOffset().y);
    // Falls linearly from 1 at the middle to 0 at kScaleDistance and stays 0 beyond. A cell
    // halfway out gets t = 0.5, hence half of kScaleGrowth and a colour midway between default and
    // selected.
    const float t = d < kScaleDistance ? 1.0f - d / kScaleDistance : 0.0f;
    const float scale = 1.0f + kScaleGrowth * t;
    transform()->SetLocalScale(engine::Vector3{scale, scale, scale});
    if (engine::ui::Label* label = _label.get()) label->SetColor(engine::Color::Lerp(_defaultColor, _selectedColor, t));
}

void ListElementHelper::OnClick() {
    // Tapping a cell only asks for it to be centred; the selection changes through the centring
    // component, as it does when the wheel is scrolled.
    if (UI::CenterOnChild* centring = _bound._references.centerOnChild.get())
        centring->CenterOnTransform(transform(), false);
}

// ---- the adapter

ListContentElementAdapter::ListContentElementAdapter(std::vector<ListContentElement> list,
                                                     engine::GameObject* cellTemplate,
                                                     ListContentElementReferences references)
    : ListAdapter<ListContentElement>(std::move(list)), _ageCellPrefab(cellTemplate),
      _references(std::move(references)) {}

// A null container means a new cell must be made from the template; otherwise the recycled one is
// just rebound. Without a template it returns null. The index must lie within the list, since at()
// throws outside it.
std::shared_ptr<Container> ListContentElementAdapter::GetContainer(std::shared_ptr<Container> container,
                                                                   int32_t dataIndex, bool) {
    if (!container) {
        engine::GameObject* prefab = _ageCellPrefab.get();
        if (!prefab) return nullptr;
        container = std::make_shared<Container>(*prefab);
        engine::GameObject* instance = container->prefabInstance.get();
        // Stored as exactly this Ref type because the any_cast below matches on the exact type.
        // The pointer form of the cast yields null on a mismatch instead of throwing, and the cell
        // would then stay unbound.
        container->controlComponent =
            engine::Ref<ListElementHelper>(instance ? instance->GetComponent<ListElementHelper>() : nullptr);
    }
    if (const auto* cell = std::any_cast<engine::Ref<ListElementHelper>>(&container->controlComponent))
        if (ListElementHelper* helper = cell->get())
            helper->Bind(_dataList.at(static_cast<size_t>(dataIndex)), _references);
    return container;
}

// ---- the popup

ENGINE_REMAP_REFERENCES(AgeRestrictionPopup, UIPopup)

bool AgeRestrictionPopup::IsValidDateTime(int32_t year, int32_t month) {
    ::DateTime parsed;
    // The padding keeps the text at the six digits the format expects: year 2001 and month 3
    // become "200103", where unpadded they would be "20013". Month 13 gives "200113" and is
    // refused.
    return ::DateTime::TryParseExact(Padded(year, 4) + Padded(month, 2), "yyyyMM", DateTimeStyles::None, parsed);
}

std::vector<AgeRestrictionPopup::ListContentElement> AgeRestrictionPopup::MonthEntries() {
    const CultureInfo culture = Strings::GetLegalCultureInfo();
    std::vector<ListContentElement> entries;
    // The placeholder comes first in the month wheel, so month n stands at index n.
    entries.push_back({DEFAULT_VALUE_MONTH, kPlaceholderValue, {}});
    int32_t month = 1;
    for (std::string_view name : culture.AbbreviatedMonthNames()) {
        // An empty name is skipped without using up a number, so twelve names followed by an empty
        // thirteenth give the values 1 to 12.
        if (name.empty()) continue;
        // Lowercased first because title casing, as .NET defines it, leaves words written all in
        // capitals unchanged.
        entries.push_back({culture.ToTitleCase(culture.ToLower(name)), month++, {}});
    }
    return entries;
}

std::vector<AgeRestrictionPopup::ListContentElement> AgeRestrictionPopup::YearEntries() {
    std::vector<ListContentElement> entries;
    for (int32_t year = YEAR_START; year <= YEAR_END; ++year) {
        // The placeholder goes in just before the initial year, so the wheel opens there and not
        // at the oldest year. Were that year 2000, the order would run 1999, placeholder, 2000.
        if (year == INITIAL_YEAR) entries.push_back({DEFAULT_VALUE_YEAR, kPlaceholderValue, {}});
        entries.push_back({std::to_string(year), year, {}});
    }
    return entries;
}

// The adapter is an out parameter because the popup keeps it after setup: Show and ArrowClicked
// look entries up in it later. A missing view leaves it null, which both of them check for.
void AgeRestrictionPopup::SetUpWheel(UI::TScrollView::ScrollView* view, std::vector<ListContentElement> entries,
                                     std::shared_ptr<ListContentElementAdapter>& adapter) {
    if (!view) return;
    UI::CenterOnChild* centring = CentringOf(view);
    if (!centring) centring = view->gameObject()->AddComponent<UI::CenterOnChild>();
    adapter = std::make_shared<ListContentElementAdapter>(std::move(entries), _ageCellPrefab.get(),
                                                          ListContentElementReferences{view, centring});
    view->SetAdapter(adapter);
    // Has to follow SetAdapter, as the view can only select an index among entries it already has.
    CentreOnPlaceholder(view, *adapter);
}

void AgeRestrictionPopup::CentreOnPlaceholder(UI::TScrollView::ScrollView* view,
                                              const ListContentElementAdapter& adapter) {
    UI::CenterOnChild* centring = CentringOf(view);
    if (!centring) return;
    const std::vector<ListContentElement>& entries = adapter.dataList();
    // Index 0 is the fallback when no entry carries the placeholder value. In the month wheel the
    // placeholder is at 0 anyway; in the year wheel it is at INITIAL_YEAR minus YEAR_START, for
    // example 100 for 1900 and 2000.
    int32_t placeholder = 0;
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].value == kPlaceholderValue) placeholder = static_cast<int32_t>(i);
    view->SetSelection(placeholder, ContainerPivot::Center, 0.0f);
    // Set up before the popup is first active, the centring may have found no scroll
    // view and switched itself off: on again, it centres at once.
    if (!centring->enabled()) centring->SetEnabled(true);
    // Done last, when the view has moved and the component is enabled, so that the placeholder's
    // cell becomes the selected one.
    centring->Recenter();
}

void AgeRestrictionPopup::Init() {
    SetUpWheel(_listViewMonth.get(), MonthEntries(), _wheels._monthAdapter);
    SetUpWheel(_listViewYear.get(), YearEntries(), _wheels._yearAdapter);
    if (engine::ui::Label* title = _title.get()) {
        title->SetText(Strings::GetLegal(LegalKeys::AgeRestrictionTitle));
        title->SetColor(UI::ColorData::instance().midnight);
    }
    if (engine::ui::Label* ok = _okLabel.get()) ok->SetText(Strings::GetLegal(LegalKeys::AgeRestrictionOk));
    // Gives the accept button its state before any wheel has moved.
    OnSelectionChanged();
}

void AgeRestrictionPopup::Show() {
    // Dropping earlier subscriptions first keeps a repeated Show from handling each wheel event
    // twice.
    _guide._wheelEvents.Clear();
    // The wheels keep their place between showings; the first one starts them on the placeholders.
    const auto unset = [](const UI::TScrollView::ScrollView* view) {
        const UI::CenterOnChild* centring = CentringOf(view);
        return centring && !centring->selectedObject();
    };
    if (_wheels._monthAdapter && unset(_listViewMonth.get()))
        CentreOnPlaceholder(_listViewMonth.get(), *_wheels._monthAdapter);
    if (_wheels._yearAdapter && unset(_listViewYear.get()))
        CentreOnPlaceholder(_listViewYear.get(), *_wheels._yearAdapter);
    for (UI::TScrollView::ScrollView* view : {_listViewMonth.get(), _listViewYear.get()})
        if (UI::CenterOnChild* centring = CentringOf(view)) {
            // The handlers capture this popup directly, so the subscriptions are held in
            // _wheelEvents, where Hide can end them.
            _guide._wheelEvents.Add(centring->selectedObjectChanged.Subscribe([this] { OnSelectionChanged(); }));
            _guide._wheelEvents.Add(centring->selectedObjectReselected.Subscribe([this] { OnSelectionChanged(); }));
        }
    // Wheels that kept their place may raise no event, so the button state is worked out once
    // here.
    OnSelectionChanged();
    // A fresh character each showing; one still on its way from an earlier showing goes.
    ++*_guide._characterGeneration;
    // The request is tied to the counter after its increase above. The next increase, in Hide or a
    // later Show, marks it as outdated.
    if (Menus::CharacterModelPreviewFactory* factory = Menus::CharacterModelPreviewFactory::Instance())
        factory->GetSimpleScreenModel(
            Characters::CharacterId::slick, 0, [this](CharacterScreenController* c) { CharacterArrived(c); },
            Menus::PreviewOwner::Of(_guide._characterGeneration));
}

void AgeRestrictionPopup::Hide() {
    _guide._wheelEvents.Clear();
    // A character still loading at this point belongs to a showing that has ended, and must not
    // arrive in a closed popup.
    ++*_guide._characterGeneration;
    if (CharacterScreenController* character = _guide._character.get()) engine::Destroy(character->gameObject());
    // Cleared so that the focus handlers and a pending placement find no character to act on.
    _guide._character = {};
}

void AgeRestrictionPopup::OnDestroy() {
    UIPopup::OnDestroy();
    // The character stands under the menu's anchor, not under the popup: it would outlive a gate gone unclosed.
    if (CharacterScreenController* character = _guide._character.get()) engine::Destroy(character->gameObject());
    _guide._character = {};
}

void AgeRestrictionPopup::LoseFocus() {
    // Switched off rather than destroyed, so GainFocus can bring the same character back without a
    // new request.
    if (CharacterScreenController* character = _guide._character.get()) character->gameObject()->SetActive(false);
}

void AgeRestrictionPopup::GainFocus() {
    if (CharacterScreenController* character = _guide._character.get()) {
        character->gameObject()->SetActive(true);
        character->SetFreeze(0);
    }
}

// Callback of the request made in Show. A null character leaves the popup working without one.
void AgeRestrictionPopup::CharacterArrived(CharacterScreenController* character) {
    if (!character) return;
    _guide._character = engine::Ref<CharacterScreenController>(character);
    engine::GameObject* model = character->gameObject();
    Tessal::Common::Extensions::GameObjectExtensions::SetLayerRecursively(model, CHARACTER_LAYER);
    const Menus::UIModelController* models = Menus::UIModelController::Instance();
    engine::GameObject* anchor = models ? models->TutorialPopupAnchor.get() : nullptr;
    engine::Transform* t = model->transform();
    // Without an anchor the model becomes a scene root. The local pose is reset after parenting,
    // so it is relative to whichever parent was set.
    t->SetParent(anchor ? anchor->transform() : nullptr, false);
    t->SetLocalPosition({});
    t->SetLocalRotation(engine::Quaternion::identity());
    t->SetLocalScale({1, 1, 1});
    character->SetFreeze(0);
    // The cameras place it a frame later, once the popup's layout stands.
    Tessal::Common::Timer::Timer::ExecuteNextFrame(
        refparts::WhileAlive<&AgeRestrictionPopup::PlaceCharacterOverGuide>(*this));
}

void AgeRestrictionPopup::PlaceCharacterOverGuide() {
    CharacterScreenController* character = _guide._character.get();
    const engine::GameObject* guide = _characterModelGuideWidget.get();
    // A frame has passed since the placement was scheduled, and Hide may have removed the
    // character in the meantime.
    if (!character || !guide) return;
    engine::Transform* t = character->transform();
    const UIScreenController* controller = UIScreenController::Instance();
    const engine::Camera* camera2D = controller ? controller->Camera2DNormal.get() : nullptr;
    const engine::Camera* camera3D = controller ? controller->Camera3D.get() : nullptr;
    if (camera2D && camera3D) {
        // The widget and the model are seen by different cameras, so their world positions cannot
        // be compared directly. The guide's position goes through the 2D camera to the screen,
        // then back through the 3D camera into its world.
        engine::Vector3 screen = camera2D->WorldToScreenPoint(guide->transform()->position());
        // For ScreenToWorldPoint, z is the distance from the camera. At 0 a perspective camera
        // would map every screen point to its own position.
        screen.z = 1;
        t->SetPosition(camera3D->ScreenToWorldPoint(screen));
    }
    // A fixed shift in the parent's space, added after the world position is set because that call
    // would overwrite it. If a camera is missing, the shift starts from the zero set on arrival
    // and the model stands at (-5.5, 5, 0).
    t->SetLocalPosition(t->localPosition() + engine::Vector3{-5.5f, 5, 0});
    t->SetLocalRotation(engine::Quaternion::Euler(engine::Vector3{9, -162, 0}));
    t->SetLocalScale({13, 13, 13});
}

// Any missing link, from the view to the cell's helper, gives the placeholder value, so "nothing
// selected" and "placeholder selected" look the same to callers.
int32_t AgeRestrictionPopup::SelectedValue(const UI::TScrollView::ScrollView* view) {
    const UI::CenterOnChild* centring = CentringOf(view);
    const engine::GameObject* selected = centring ? centring->selectedObject() : nullptr;
    const ListElementHelper* helper = selected ? selected->GetComponent<ListElementHelper>() : nullptr;
    return helper ? helper->value() : kPlaceholderValue;
}

int32_t AgeRestrictionPopup::selectedMonth() const {
    return SelectedValue(_listViewMonth.get());
}

int32_t AgeRestrictionPopup::selectedYear() const {
    return SelectedValue(_listViewYear.get());
}

void AgeRestrictionPopup::OnSelectionChanged() {
    UIButtonOverlayOff* accept = _acceptButton.get();
    if (!accept) return;
    // Both wheels are read again on each change, so setting one is not enough, and moving either
    // to an invalid value disables the button again.
    IsValidDateTime(selectedYear(), selectedMonth()) ? accept->GoToNormalState() : accept->GoToNotAvailableState();
    // Refreshed after the button changes state, so the text can follow the new state.
    if (engine::ui::Label* ok = _okLabel.get())
        if (UI::Generic::ButtonText* text = ok->GetComponent<UI::Generic::ButtonText>()) text->Refresh();
}

// Moves a wheel by one entry, where up means the next index, a later month or year. The view must
// be one of the popup's two wheels; another one finds no adapter and nothing happens.
void AgeRestrictionPopup::ArrowClicked(UI::TScrollView::ScrollView* view, bool up) {
    if (!view) return;
    ListContentElementAdapter* adapter = view == _listViewMonth.get()  ? _wheels._monthAdapter.get()
                                         : view == _listViewYear.get() ? _wheels._yearAdapter.get()
                                                                       : nullptr;
    UI::CenterOnChild* centring = CentringOf(view);
    if (!adapter || !centring) return;
    std::vector<ListContentElement>& entries = adapter->dataList();
    const int32_t count = static_cast<int32_t>(entries.size());
    const int32_t current = SelectedValue(view);
    int32_t index = -1;
    // The selection is known only by its value, so its index is looked up here. This relies on
    // values being unique within a wheel, which the placeholder must respect too.
    for (int32_t i = 0; i < count; ++i)
        if (entries[static_cast<size_t>(i)].value == current) index = i;
    if (index < 0) return;
    int32_t next = index + (up ? 1 : -1);
    // Adding count before the remainder keeps the result from going negative, as % in C++ takes
    // the sign of the dividend. With 13 month entries, down from index 0 gives (-1 + 13) % 13 =
    // 12, and up from 12 gives 26 % 13 = 0.
    if (view->infinite()) next = (next + count) % count;
    // A wheel that does not wrap stops at its ends.
    if (next < 0 || next >= count) return;
    // The entry's cell, unless it has been recycled for another entry since.
    ListElementHelper* helper = entries[static_cast<size_t>(next)].helper.get();
    // A cell that is still bound and active can be centred directly. Otherwise the view scrolls by
    // index, which needs no existing cell.
    if (helper && helper->value() == entries[static_cast<size_t>(next)].value &&
        helper->gameObject()->activeInHierarchy())
        centring->CenterOnTransform(helper->transform(), false);
    else
        view->SmoothScrollToIndex(next, ContainerPivot::Center, nullptr);
}

void AgeRestrictionPopup::MonthArrowUpClicked() {
    ArrowClicked(_listViewMonth.get(), true);
}

void AgeRestrictionPopup::MonthArrowDownClicked() {
    ArrowClicked(_listViewMonth.get(), false);
}

void AgeRestrictionPopup::YearArrowUpClicked() {
    ArrowClicked(_listViewYear.get(), true);
}

void AgeRestrictionPopup::YearArrowDownClicked() {
    ArrowClicked(_listViewYear.get(), false);
}

void AgeRestrictionPopup::AcceptClicked() {
    const int32_t year = selectedYear();
    const int32_t month = selectedMonth();
    UIScreenController* controller = UIScreenController::Instance();
    if (IsValidDateTime(year, month)) {
        // The wheels ask for no day, so the first of the month stands in: March 2001 is registered
        // as 1 March 2001.
        Info::AgeRestriction::RegisterUserBirthday(::DateTime(year, month, 1));
        if (controller) controller->CloseActivePopups(UIScreens::AGE_RESTRICTION_POPUP);
    } else {
        SDebug::LogError("[AgeRestrictionPopup] Input is invalid");
    }
    // After a valid entry this is asked once the birthday is registered and the gate closed, so
    // the answer can depend on the new birthday.
    if (Info::AgeRestriction::shouldShowBehaviouralAdsConsentPopup() && controller)
        controller->PushPopup(UIScreens::CONSENT_POPUP);
}
