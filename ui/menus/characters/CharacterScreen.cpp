/*
 * Runs the character menu: a scrolled list of slots and, around it, the name, timer, ribbons,
 * sticker, theme buttons and select button of the character in the centre. Init builds the list
 * and the button; Show subscribes to events and centres the list, and Hide drops the
 * subscriptions. Update reads the centred slot and passes a new character to
 * ChangeCurrentlyShownCharacter, which stores it in the CharacterScreenManager, shows its 3D model
 * and refreshes the widgets. The manager's currentlyShown fields are the state these steps share,
 * so they are written before a refresh reads them.
 */
#include "ui/menus/characters/CharacterScreen.h"

#include "analytics/facade/Flurry.h"
#include "engine/rendering/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/controls/Grid.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/core/Panel.h"
#include "engine/ui/widgets/Label.h"
#include "events/OvEventsManagerController.h"
#include "foundation/logging/SDebug.h"
#include "foundation/scheduling/tasks/CoroutineUtil.h"
#include "localization/Localized.h"
#include "progression/collection/CharacterStickerManager.h"
#include "progression/hooks/CharacterScreens.h"
#include "progression/hooks/SocialNetwork.h"
#include "progression/records/Outfits.h"
#include "startup/hooks/BundleScreens.h"
#include "storage/save/facades/PlayerSave.h"
#include "store/promotions/PromotionKinds.h"
#include "store/promotions/PromotionManager.h"
#include "ui/framework/centering/CenterOnChild.h"
#include "ui/framework/colors/ColorData.h"
#include "ui/framework/colors/GlobalColors.h"
#include "ui/framework/colors/GlobalColorsGenerated.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/sound/UISound.h"
#include "ui/menus/characters/CharacterScreenManager.h"
#include "ui/menus/characters/CharacterSelectButton.h"
#include "ui/menus/characters/UICharacterThemeShifter.h"
#include "ui/menus/models/UIModelController.h"
#include "ui/menus/strip/StripSafeArea.h"

#include <boost/describe/enum_to_string.hpp>

#include <algorithm>
#include <cmath>
#include <string>

namespace UI::Screens {

using namespace CharacterScreenInternal;

namespace {

// May be null; the callers here check for that and go on without a model.
Menus::UIModelController* Models() {
    return Menus::UIModelController::Instance();
}

using Localization::Localized;

// Takes the controller as an argument, so that the delayed call made by Show can pass whichever
// one exists by then, or null.
void SetMenu3DCamerasEnabled(UIScreenController* controller, bool enabled) {
    if (!controller) return;
    for (engine::Camera* camera : {controller->Camera3D.get(), controller->Camera3DClip.get()})
        if (camera) camera->SetEnabled(enabled);
}

} // namespace

ENGINE_REMAP_REFERENCES(CharacterScreen, UIScreen)

void CharacterScreen::Init() {
    // Comes first, since building the list and the theme buttons below read the shown character
    // from it.
    _shown._screenManagerInstance = &CharacterScreenManager::Instance();
    if (engine::ui::Grid* grid = _characterGrid.get()) {
        // The centerer has to be known before InitializeScrollList, which clears its centre and
        // then sets a new one. The width is what ScaleScrollModels measures distances with.
        _shown._cellWidth = grid->cellWidth;
        _shown._centerer = engine::Ref<UI::CenterOnChild>(grid->gameObject()->GetComponent<UI::CenterOnChild>());
    }
    OvEventsManagerController* events = OvEventsManagerController::existing();
    IEventManager* active = events ? events->GetActiveEventManager(OvEventType::None) : nullptr;
    _shown._cachedActiveEventType = active ? active->GetEventType() : OvEventType::None;
    InitializeScrollList();
    if (engine::GameObject* buttonTemplate = _selectButtonTemplate.get()) {
        engine::Transform* anchor = _centerAnchor ? _centerAnchor->transform() : transform();
        engine::GameObject* button = engine::Instantiate(buttonTemplate, anchor, false);
        button->SetName(buttonTemplate->name());
        button->SetActive(true);
        button->transform()->SetLocalPosition(SELECT_BUTTON_POSITION);
        _shown._characterSelectButton =
            engine::Ref<CharacterSelectButton>(button->GetComponent<CharacterSelectButton>());
        UpdateThemeShifter(_shown._screenManagerInstance->currentlyShownCharacter,
                           _shown._screenManagerInstance->currentlyShownThemeIndex);
        if (CharacterSelectButton* b = _shown._characterSelectButton.get())
            b->InitButton(CharacterSelectButton::ButtonContext::CharacterScreen);
    }
    if (engine::GameObject* countdown = _timerTemplate.get()) {
        engine::Transform* parent = _timerContainer ? _timerContainer->transform() : transform();
        engine::GameObject* made = engine::Instantiate(countdown, parent, false);
        // Made hidden; ShowTimer turns it on once there is time to count.
        made->SetActive(false);
        _shown._timer = engine::Ref<UI::Generic::TimerHelper>(made->GetComponent<UI::Generic::TimerHelper>());
    }
    HandleSafeArea();
    // Set last: until then Update returns at once, so it does not meet a half-built screen.
    _shown._hasInited = true;
}

void CharacterScreen::HandleSafeArea() {
    StripSafeArea::Apply(_ribbonsContainer, {&_scrollListParent});
}

// Slots are switched off and taken out of the grid at once, so the new list's Reposition does not
// count old ones among its cells, whenever the engine gets round to destroying them.
void CharacterScreen::DestroyOldList() {
    for (engine::GameObject* slot : _shown._slotObjects) {
        // The list holds plain pointers, so a slot that was destroyed elsewhere has to be skipped.
        if (!engine::IsAlive(slot)) continue;
        slot->SetActive(false);
        slot->transform()->SetParent(nullptr, false);
        engine::Destroy(slot);
    }
    _shown._slotObjects.clear();
    _shown._characterListManager.reset();
}

// Builds the list from nothing, in Init and again when RefreshCharacterListIfNeeded sees a change.
// The manager instance, the centerer and the currently shown character must be set beforehand; the
// new list ends up centred on that character.
void CharacterScreen::InitializeScrollList() {
    // Lowered so that the first centre is chosen anew for this list. That has to happen before the
    // list manager loads its first models, which are the ones around that centre.
    _shown._initialCenteredCharacterSelected = false;
    SelectInitialCenteredCharacter();
    DestroyOldList();
    if (engine::ui::Grid* grid = _characterGrid.get()) {
        grid->gameObject()->SetActive(true);
        engine::Vector3 p = grid->transform()->localPosition();
        grid->transform()->SetLocalPosition({0, p.y, p.z});
    }
    // The panel's position and its clip offset go back to zero together; resetting one alone would
    // leave the visible window beside the cells.
    if (engine::GameObject* panel = _scrollPanel.get()) {
        panel->transform()->SetLocalPosition({});
        if (auto* clip = panel->GetComponent<engine::ui::Panel>()) clip->SetClipOffset({0, 0});
    }
    // The old centre was a slot that has just been destroyed.
    if (UI::CenterOnChild* centerer = _shown._centerer.get()) centerer->ClearCenterObject();
    CacheActiveEventType();
    // Kept for DetectChangeInCharacterList, which compares it id by id with the characters
    // available later.
    _shown._characterList = CharacterManager::GetAvailableCharacters(true);
    // While this is false, Update leaves the slots' state alone and no refresh rebuilds the list.
    // The cached index of -1 differs from any real one, so the first Update after that calls
    // UpdateSlotsState even when slot 0 is centred.
    _shown._scrollListInitialized = false;
    _shown._cachedCenteredIndex = -1;
    _shown._characterListManager = std::make_unique<CharacterListManager>(_shown._characterList.size(), this);
    engine::GameObject* slotTemplate = _slotTemplate.get();
    engine::ui::Grid* grid = _characterGrid.get();
    if (!slotTemplate || !grid) return;
    for (size_t i = 0; i < _shown._characterList.size(); ++i) {
        const CharacterId id = _shown._characterList[i].first;
        engine::GameObject* slotObject = engine::Instantiate(slotTemplate, grid->transform(), false);
        slotObject->SetName(boost::describe::enum_to_string(id, "?"));
        slotObject->SetActive(true);
        auto* slot = slotObject->GetComponent<CharacterScrollListSlot>();
        // The index is the slot's place in the grid as well as in the list manager;
        // ScaleScrollModels relies on cell i lying at i times the cell width.
        slot->index = static_cast<int32_t>(i);
        slot->characterId = id;
        slot->themeIndex = CharacterManager::GetOutfitIndex(id);
        if (ScrollListCharacterUI* cell = slot->ui.get())
            cell->Init2D(id, id == _shown._screenManagerInstance->currentlyShownCharacter);
        _shown._characterListManager->Set(slot->index, slot);
        _shown._slotObjects.push_back(slotObject);
    }
    // Loading starts once all slots are registered, and centring comes after Reposition, because
    // it needs the cells in their final places.
    _shown._characterListManager->LoadAInitialModels();
    grid->Reposition();
    CenterScrollOnCharacterType(_shown._screenManagerInstance->currentlyShownCharacter);
}

// Picks the first centre by rank: a character forced from outside, then the one of a running
// event, then the player's own. It acts once per list. Besides the id it leaves a flag raised,
// which tells InitializeCentererIfNeeded which case won.
void CharacterScreen::SelectInitialCenteredCharacter() {
    if (_shown._initialCenteredCharacterSelected) return;
    _shown._initialCenteredCharacterSelected = true;
    // The flag is left up here, because InitializeCentererIfNeeded still has to see it.
    if (CharacterScreens::externalForceCenterOnCharacter) {
        _shown._initiallyCenteredCharacterId = CharacterScreens::externalSelectedCharacter;
        return;
    }
    _shown._initiallyCenteredCharacterId = PlayerSave::currentCharacterId();
    const std::optional<CharacterId> eventCharacter = CharacterScreenManager::GetCharacterTypeActiveInEvent();
    if (!eventCharacter) {
        CharacterScreenManager::forceCenterOnCurrentlySelectedCharacter = true;
        return;
    }
    _shown._initiallyCenteredCharacterId = *eventCharacter;
    CharacterScreenManager::forceCenterOnEventCharacter = true;
}

// Acts on the first raised flag in the order external, event, player's own. With no flag up it
// brings back the character shown before, whose model screen Hide had deactivated.
void CharacterScreen::InitializeCentererIfNeeded() {
    SelectInitialCenteredCharacter();
    // Lowers all three flags, not just the one acted on, or one of lower rank would move the list
    // at the next Show.
    auto clearFlags = [] {
        CharacterScreenManager::forceCenterOnEventCharacter = false;
        CharacterScreens::externalForceCenterOnCharacter = false;
        CharacterScreenManager::forceCenterOnCurrentlySelectedCharacter = false;
    };
    if (CharacterScreens::externalForceCenterOnCharacter) {
        clearFlags();
        const CharacterId id = CharacterScreens::externalSelectedCharacter;
        CenterScrollOnCharacterType(id);
        ChangeCurrentlyShownCharacter(id, CharacterManager::GetOutfitIndex(id));
    } else if (CharacterScreenManager::forceCenterOnEventCharacter) {
        clearFlags();
        CenterScrollOnCharacterType(_shown._initiallyCenteredCharacterId);
        ChangeCurrentlyShownCharacter(_shown._initiallyCenteredCharacterId,
                                      CharacterManager::GetOutfitIndex(_shown._initiallyCenteredCharacterId));
    } else if (CharacterScreenManager::forceCenterOnCurrentlySelectedCharacter) {
        clearFlags();
        CenterScrollOnCharacterType(PlayerSave::currentCharacterId());
        ChangeCurrentlyShownCharacter(PlayerSave::currentCharacterId(), PlayerSave::currentOutfitIndex());
    } else if (_shown._hasShownModel) {
        ChangeCurrentlyShownCharacter(_shown._screenManagerInstance->currentlyShownCharacter,
                                      _shown._screenManagerInstance->currentlyShownThemeIndex);
    } else {
        // Nothing is forced and nothing was shown yet, so Update takes whichever slot is centred.
        Update();
    }
}

// The asked character may have no slot in this list, so the search falls back to the player's
// current one and then to a fixed default. If none of them has a slot, the scroll position stays
// as it is.
void CharacterScreen::CenterScrollOnCharacterType(CharacterId charId) {
    if (!_shown._characterListManager) return;
    CharacterScrollListSlot* slot = (*_shown._characterListManager)[charId];
    if (!slot) slot = (*_shown._characterListManager)[PlayerSave::currentCharacterId()];
    if (!slot) slot = (*_shown._characterListManager)[DEFAULT_CHARACTER_TO_CENTER];
    if (!slot) {
        SDebug::LogError(std::string(kLogPrefix) + "Could not find character to center on. Aborting centering.");
        return;
    }
    if (UI::CenterOnChild* centerer = _shown._centerer.get()) {
        centerer->CenterOnTransform(slot->transform(), true);
        centerer->Recenter();
    }
}

// Stores the choice first, as UpdateUIElements reads it back from the manager. While a popup is up
// the model is not shown; the handler of the last popup's closing calls this again with the stored
// values.
void CharacterScreen::ChangeCurrentlyShownCharacter(CharacterId charId, int32_t index) {
    _shown._screenManagerInstance->currentlyShownCharacter = charId;
    _shown._screenManagerInstance->currentlyShownThemeIndex = index;
    if (!UIScreenController::PopupShowing())
        if (Menus::UIModelController* models = Models()) models->ShowMenuModel(charId, index, ModelScreen::Character);
    UpdateUIElements();
    // UpdateUIElements returns early for a character without a data record; this call updates the
    // theme buttons in that case too.
    UpdateThemeShifter(charId, index);
}

// Models of neighbouring slots arrive through here as well, so a model counts only if its
// character is the one currently shown and the screen is active.
void CharacterScreen::OnSingleModelLoaded(CharacterId characterId) {
    if (gameObject()->activeInHierarchy() && characterId == _shown._screenManagerInstance->currentlyShownCharacter)
        ChangeCurrentlyShownCharacter(characterId, _shown._screenManagerInstance->currentlyShownThemeIndex);
}

// Hides the theme buttons altogether for a character that has no outfits.
void CharacterScreen::UpdateThemeShifter(CharacterId charId, int32_t index) {
    UICharacterThemeShifter* shifter = _characterThemeShifter.get();
    if (!shifter) return;
    const bool has = Outfits::HasCharacter(charId);
    shifter->gameObject()->SetActive(has);
    if (!has) return;
    shifter->MakeCustomThemesAvailable(Outfits::TryGetOutfitsForCharacter(charId).value_or(std::vector<Outfit>{}));
    shifter->UpdateUIForCharacter(charId, index);
}

// Null without a centerer, without a selected object, or when that object carries no slot. Callers
// bring their own fallback, such as the cached index or slot 0.
CharacterScrollListSlot* CharacterScreen::CenteredSlot() const {
    UI::CenterOnChild* centerer = _shown._centerer.get();
    engine::GameObject* selected = centerer ? centerer->selectedObject() : nullptr;
    return selected ? selected->GetComponent<CharacterScrollListSlot>() : nullptr;
}

// The step for one frame: tell the list manager about a new centre, show the centred character,
// rescale the models, then follow popups opening and closing. InitializeCentererIfNeeded also
// calls it directly.
void CharacterScreen::Update() {
    if (!_shown._hasInited || !_shown._characterListManager) return;
    CharacterScrollListSlot* centred = CenteredSlot();
    if (_shown._scrollListInitialized) {
        // With nothing centred, the first slot counts as the centre. The list manager hears of it
        // only when the index changes, so UpdateSlotsState does not run in every frame.
        const int32_t index = centred ? std::max(centred->index, 0) : 0;
        if (index != _shown._cachedCenteredIndex) {
            _shown._cachedCenteredIndex = index;
            _shown._characterListManager->UpdateSlotsState(index);
        }
    }
    if (centred) {
        // The first character this screen shows by scrolling. The call stores it as the current
        // one, so the test below finds no difference and does not show it a second time.
        if (!_shown._hasShownModel) {
            _shown._hasShownModel = true;
            ChangeCurrentlyShownCharacter(centred->characterId, CharacterManager::GetOutfitIndex(centred->characterId));
            if (ScrollListCharacterUI* cell = centred->ui.get()) cell->CenteredInMenu();
        }
        if (centred->characterId != _shown._screenManagerInstance->currentlyShownCharacter) {
            RefreshScrollListUiOverlay(centred->index);
            // The player's current character takes the outfit in use, another one the outfit index
            // stored for it.
            const int32_t outfit = centred->characterId == PlayerSave::currentCharacterId()
                                       ? PlayerSave::currentOutfitIndex()
                                       : CharacterManager::GetOutfitIndex(centred->characterId);
            ChangeCurrentlyShownCharacter(centred->characterId, outfit);
            if (ScrollListCharacterUI* cell = centred->ui.get()) cell->CenteredInMenu();
        }
    }
    ScaleScrollModels(false, 0);
    UIScreenController* controller = UIScreenController::Instance();
    _shown._popupActive = controller && controller->isShowingPopup();
    _shown._inappOverlayActive = controller && controller->IsInAppPurchaseOverlayVisible();
    // _charactersEnabled remembers whether the slots are on, so they are switched off once when a
    // popup or the purchase overlay opens, and on once when the last of these is gone.
    if (_shown._popupActive || _shown._inappOverlayActive) {
        if (_shown._charactersEnabled) {
            _shown._characterListManager->DisableAllSlots();
            _shown._charactersEnabled = false;
        }
    } else if (!_shown._charactersEnabled) {
        _shown._characterListManager->EnableVisibleSlots(_shown._cachedCenteredIndex);
        // Has to be true before the next line, as RefreshCharacterListIfNeeded does nothing while
        // it is false. A change of the list that came during the popup is picked up here.
        _shown._charactersEnabled = true;
        RefreshCharacterListIfNeeded();
        UpdateUIElements();
    }
}

void CharacterScreen::RefreshScrollListUiOverlay(int32_t center) {
    if (!_shown._characterListManager) return;
    for (CharacterScrollListSlot* slot : _shown._characterListManager->slots()) {
        const int32_t d = std::abs(slot->index - center);
        // The centred slot has distance 0 and is left out; Update calls CenteredInMenu on its cell
        // instead.
        if (d >= 1 && d <= SCROLL_CHARACTER_UI_VISIBILITY_COUNT)
            if (ScrollListCharacterUI* cell = slot->ui.get()) cell->RefreshUI(false);
    }
}

// Sizes the models near the centre by their distance from it, so that they grow as they scroll in.
// With forceScaleSingleCharacter only the model at scrollIndex is touched, and only if it lies in
// the window around the centre.
void CharacterScreen::ScaleScrollModels(bool forceScaleSingleCharacter, int32_t scrollIndex) {
    if (!_shown._characterListManager) return;
    const float x = _scrollPanel ? _scrollPanel->transform()->localPosition().x : 0.0f;
    CharacterScrollListSlot* centred = CenteredSlot();
    // While no slot is centred, the window stays around the last centre known.
    const int32_t c = centred ? centred->index : _shown._cachedCenteredIndex;
    const int32_t count = static_cast<int32_t>(_shown._characterListManager->size());
    for (int32_t i = std::max(0, c - SCALE_MODEL_COUNT); i < std::min(count, c + SCALE_MODEL_COUNT); ++i) {
        if (forceScaleSingleCharacter && i != scrollIndex) continue;
        CharacterScrollListSlot* slot = (*_shown._characterListManager)[i];
        if (!slot || !slot->model) continue;
        // The panel moves against the scroll, so the size of x is the distance scrolled. With
        // cells 100 wide and x at -250, slot 2 is |250 - 200| = 50 away; if the distance factor
        // were 2, t would be 50 / 200 = 0.25. The clamp keeps farther models at 1.
        float t = std::fabs(std::fabs(x) - static_cast<float>(i) * _shown._cellWidth) /
                  (_shown._cellWidth * SCALE_MODEL_MAX_DISTANCE_FACTOR);
        t = std::clamp(t, 0.0f, 1.0f);
        // A smoothstep: 0 stays 0, 0.25 becomes 0.0625 * 2.5 = 0.156, 0.5 stays 0.5 and 1 stays 1,
        // so the size changes gently at both ends. At 0 the model has the focused scale, at 1 the
        // default one.
        const float smooth = t * t * (3 - 2 * t);
        const float scale = FOCUSED_SCALE_FACTOR + (DEFAULT_SCALE_FACTOR - FOCUSED_SCALE_FACTOR) * smooth;
        slot->model->transform()->SetLocalScale({scale, scale, scale});
    }
}

// Sets the widgets around the model from the current state, so it can be called again whenever
// something may have changed. A character without a data record leaves them all as they were.
void CharacterScreen::UpdateUIElements() {
    // The character the model screen shows; while it shows no model (one still loading
    // or none to be had), the centred one rather than the player's own.
    Menus::UIModelController* models = Models();
    const CharacterId id = models && models->GetActiveCharacterModel(ModelScreen::Character)
                               ? models->GetActiveCharacterId(ModelScreen::Character)
                               : _shown._screenManagerInstance->currentlyShownCharacter;
    const auto& data = Characters::characterData();
    auto found = data.find(id);
    if (found == data.end()) return;
    const Characters::Model& model = found->second;
    const bool owned = CharacterManager::IsCharacterOwned(id);

    TimeSpan timeLeft;
    bool show = false;
    // Two countdowns can claim the timer. This one, for a limited character the player does not
    // own, goes first; the event's below overwrites its time and colours when both apply.
    if (!owned && model.hasOnlineSettings) {
        timeLeft = CharacterManager::CharacterExpirationTimespan(id);
        if (UI::Generic::TimerHelper* countdown = _shown._timer.get())
            countdown->SetTimerColors(engine::Color(GlobalColorsGenerated::DISCOUNT_STICKER_LABEL_COLOR),
                                      engine::Color(GlobalColorsGenerated::DISCOUNT_STICKER_COLOR));
        show = true;
    }
    const bool matches = CharacterSelectButton::CurrentlyShownCharacterMatchesEventItem();
    OvEventsManagerController* events = OvEventsManagerController::existing();
    const bool characterEvent = _shown._cachedActiveEventType == OvEventType::CharacterDay ||
                                _shown._cachedActiveEventType == OvEventType::ExpiredLimitedCharacter;
    // On a character day the event's countdown shows for owners too; for an expired limited
    // character it shows only while the character is not owned.
    if (matches && characterEvent && events && events->GetActiveEventManager(OvEventType::None) &&
        (!owned || _shown._cachedActiveEventType == OvEventType::CharacterDay)) {
        timeLeft = TimeSpan::FromSeconds(static_cast<double>(events->TimeLeftInSeconds()));
        if (UI::Generic::TimerHelper* countdown = _shown._timer.get())
            countdown->SetTimerColors(engine::Color(GlobalColors::GIFT_LABEL_COLOR),
                                      engine::Color(GlobalColors::GIFT_COLOR));
        show = true;
    }
    // While the events controller hides its timer, a character matching the event keeps the
    // countdown only if it is owned.
    if (matches && show && OvEventsManagerController::TimerHidden()) show = owned;
    ShowTimer(show, timeLeft);
    SetEventRibbonActive(matches, id);

    const UI::ColorData& palette = UI::ColorData::instance();
    if (engine::ui::Label* title = _nameTitle.get()) {
        title->SetText(Localized(model.name));
        title->SetColor(palette.midnight);
    }
    if (engine::ui::Label* subtitle = _nameSubtitle.get()) {
        std::string text = model.characterLimitedDescription ? Localized(*model.characterLimitedDescription) : "";
        // The outfit's title replaces the character's own limited text, but only when its
        // translation is not empty.
        if (auto outfit = Outfits::GetOutfitForCharacter(id, _shown._screenManagerInstance->currentlyShownThemeIndex))
            if (std::string outfitTitle = Localized(outfit->title); !outfitTitle.empty()) text = outfitTitle;
        subtitle->SetText(text);
        subtitle->SetColor(palette.peacock);
    }
    UpdateMultiplierMarks(id);
    // The theme buttons and the sticker follow the manager's character and theme, not id, which
    // can still be the character whose model is on screen.
    UpdateThemeShifter(_shown._screenManagerInstance->currentlyShownCharacter,
                       _shown._screenManagerInstance->currentlyShownThemeIndex);
    UpdateCharacterSticker(_shown._screenManagerInstance->currentlyShownCharacter,
                           _shown._screenManagerInstance->currentlyShownThemeIndex);
    if (CharacterSelectButton* button = _shown._characterSelectButton.get())
        button->ReloadButton(false, CharacterId::slick);
}

// A hidden countdown is also stopped, so it does not run on behind an inactive object.
void CharacterScreen::ShowTimer(bool show, TimeSpan timeLeft) {
    UI::Generic::TimerHelper* countdown = _shown._timer.get();
    if (!countdown) return;
    countdown->gameObject()->SetActive(show);
    if (show)
        countdown->StartTimer(timeLeft);
    else
        countdown->StopTimer();
}

bool CharacterScreen::ShouldEnableCharacterDayParticleSystem() {
    OvEventsManagerController* events = OvEventsManagerController::existing();
    return events && events->GetActiveEventManager(OvEventType::CharacterDay) && !UIScreenController::PopupShowing() &&
           CharacterSelectButton::CurrentlyShownCharacterMatchesEventItem();
}

// The marks of a character that earns a multiplier: a character day for it, or the
// triple-item promotion's multiplier on it.
void CharacterScreen::UpdateMultiplierMarks(CharacterId id) {
    // A popup keeps the marks off in both cases: this test fails while one is up, and the
    // promotion is then not asked.
    bool on = ShouldEnableCharacterDayParticleSystem();
    if (!on && !UIScreenController::PopupShowing()) {
        auto promotion =
            PromotionManager::Instance().TryGetCurrentPromotion<VARNOK::Orvane::Promotion::TripleItemPromotion>();
        on = promotion && promotion->ShouldHaveMultiplier(id);
    }
    for (const engine::Ref<engine::GameObject>* mark : {&_characterDayParticleSystem, &_characterDayMultiplierSprite})
        if (engine::GameObject* object = mark->get()) object->SetActive(on);
}

// Sets up both ribbons on every call, with a default payload for one that has nothing to tell, so
// that texts of the character shown before do not stay.
void CharacterScreen::SetEventRibbonActive(bool characterMatchesEvent, CharacterId currentCharacter) {
    RibbonHelper::RibbonPayload comeback;
    RibbonHelper::RibbonPayload multiplier;
    auto promotion =
        PromotionManager::Instance().TryGetCurrentPromotion<VARNOK::Orvane::Promotion::TripleItemPromotion>();
    OvEventsManagerController* events = OvEventsManagerController::existing();
    IEventManager* active = events ? events->GetActiveEventManager(OvEventType::None) : nullptr;
    // The promotion goes before the event: when it multiplies this character, the event's texts
    // are not fetched and the comeback ribbon gets its default payload.
    if (promotion && promotion->ShouldHaveMultiplier(currentCharacter)) {
        multiplier.shouldShow = true;
        multiplier.line1 = Localized("MULTIPLIER_RIBBON_SCORE");
        multiplier.line2 = Localized("MULTIPLIER_RIBBON_MULTIPLIER");
        multiplier.timeLeft = promotion->TimeLeftLocal();
    } else if (active) {
        const OvEventType type = active->GetEventType();
        std::string line1, line2, line3;
        // The active event has a single type, so at most one of these is true. Both payloads get
        // the same texts, and the flag decides which ribbon shows them: the comeback one for an
        // expired character, the multiplier one for a character day.
        const bool day = type == OvEventType::CharacterDay && characterMatchesEvent;
        const bool expired = type == OvEventType::ExpiredLimitedCharacter && characterMatchesEvent;
        if (day || expired) active->GetRibbonDescription(line1, line2, line3);
        comeback = {expired, line1, line2, line3, TimeSpan()};
        multiplier = {day, line1, line2, line3,
                      TimeSpan::FromSeconds(static_cast<double>(events->TimeLeftInSeconds()))};
    }
    if (RibbonHelper* ribbon = _comebackRibbon.get()) ribbon->Setup(comeback);
    if (RibbonHelper* ribbon = _multiplierRibbon.get()) ribbon->Setup(multiplier);
}

// Chooses the sticker on the select button for one character and theme. The last two kinds need
// index 0, the character without a theme, while a gift can go with any outfit found for the index.
void CharacterScreen::UpdateCharacterSticker(CharacterId charId, int32_t index) {
    CharacterSelectButton* button = _shown._characterSelectButton.get();
    if (!button) return;
    const auto& data = Characters::characterData();
    auto found = data.find(charId);
    const bool limited = found != data.end() && found->second.hasOnlineSettings;
    const bool matches = CharacterSelectButton::CurrentlyShownCharacterMatchesEventItem();
    const bool eventType = _shown._cachedActiveEventType == OvEventType::CharacterDay ||
                           _shown._cachedActiveEventType == OvEventType::ExpiredLimitedCharacter;
    const std::optional<Outfit> outfit = Outfits::GetOutfitForCharacter(charId, index);
    using Sticker = CharacterSelectButton::StickerType;
    Sticker sticker = Sticker::None;
    // The first match wins. An outfit with price 0 that is still locked is a gift even during an
    // event, and a character matching the event gets the event sticker although it may also be
    // limited and not owned.
    if (outfit && outfit->price == 0 && !CharacterStickerManager::IsThemeUnlockedForCharacter(charId, index))
        sticker = Sticker::Gift;
    else if (matches && index == 0 && eventType)
        sticker = Sticker::Event;
    else if (index == 0 && limited && !CharacterManager::IsCharacterOwned(charId))
        sticker = Sticker::Limited;
    button->SetSticker(sticker);
}

// Tells whether the running event differs from the last one seen, and remembers the new one. The
// id is compared as well, so one character day following another counts as a change; with no event
// the id is -1.
bool CharacterScreen::CacheActiveEventType() {
    OvEventsManagerController* events = OvEventsManagerController::existing();
    IEventManager* active = events ? events->GetActiveEventManager(OvEventType::None) : nullptr;
    const OvEventType type = active ? active->GetEventType() : OvEventType::None;
    const int64_t id = active ? active->GetEventID() : -1;
    if (type == _shown._cachedActiveEventType && id == _shown._cachedActiveEventID) return false;
    _shown._cachedActiveEventType = type;
    _shown._cachedActiveEventID = id;
    return true;
}

// The order of the tests matters: DetectChangeInCharacterList uses up the change it reports, so it
// is asked only when a rebuild can follow. Asked while a popup is up, it would lose the change.
void CharacterScreen::RefreshCharacterListIfNeeded() {
    if (_shown._scrollListInitialized && _shown._charactersEnabled && DetectChangeInCharacterList())
        InitializeScrollList();
}

bool CharacterScreen::DetectChangeInCharacterList() {
    // Done before the forced refresh is looked at, so the cached event is up to date whichever
    // test decides.
    const bool eventChanged = CacheActiveEventType();
    if (CharacterScreens::forceRefreshOnCharacterScreen) {
        CharacterScreens::forceRefreshOnCharacterScreen = false;
        return true;
    }
    if (eventChanged) return true;
    const CharacterManager::CharacterList& now = CharacterManager::GetAvailableCharacters(false);
    // The same characters in another order also count as a change, because the slots take their
    // indexes from this order.
    if (now.size() != _shown._characterList.size()) return true;
    for (size_t i = 0; i < now.size(); ++i)
        if (now[i].first != _shown._characterList[i].first) return true;
    return false;
}

// A tap on a cell away from the centre only centres it. A tap on the centred one selects its
// character, provided it is owned and shown in its stored theme: with theme 0 stored and theme 2
// being previewed, the tap selects nothing.
void CharacterScreen::ScrollClicked(engine::Vector2 pos) {
    const CharacterId id = _shown._screenManagerInstance->currentlyShownCharacter;
    UI::CenterOnChild* centerer = _shown._centerer.get();
    if (!centerer) return;
    const bool wasCentred = centerer->CenterOnClosestChildAtPosition(pos);
    if (!wasCentred || !CharacterManager::IsCharacterOwned(id)) return;
    const int32_t stored = CharacterManager::GetOutfitIndex(id);
    if (_shown._screenManagerInstance->currentlyShownThemeIndex != stored) return;
    const auto& data = Characters::characterData();
    auto found = data.find(id);
    // A character unlocked through Facebook cannot be selected while the player is logged out or a
    // login is still running.
    if (found != data.end() && found->second.unlockType == PurchaseData::UnlockType::Facebook &&
        (!SocialNetwork::facebookIsLoggedIn() || _shown._screenManagerInstance->IsFacebookLoginRunning()))
        return;
    if (Menus::UIModelController* models = Models())
        models->SelectThemeForCurrentModel(stored);
    else
        _shown._screenManagerInstance->SelectCharacter(id, stored);
    UpdateSelectedCharacter();
    if (_selectSound) UISound::Play(_selectSound);
}

// Saves the shown outfit as the character's choice, then passes it to the theme buttons, the
// select button and the character's slot in the list. It runs after a selecting tap and on
// onCharacterSelected.
void CharacterScreen::UpdateSelectedCharacter() {
    Menus::UIModelController* models = Models();
    const CharacterId id =
        models ? models->currentlyShownModel() : _shown._screenManagerInstance->currentlyShownCharacter;
    const int32_t outfit =
        models ? models->currentlyShownThemeIndex() : _shown._screenManagerInstance->currentlyShownThemeIndex;
    // A theme may merely be on preview, so nothing is written for a character or an outfit the
    // player does not have.
    if (!CharacterManager::IsCharacterOwned(id) || !CharacterManager::IsOutfitUnlocked(id, outfit)) return;
    CharacterManager::SetOutfitSelectionIndex(id, outfit);
    if (UICharacterThemeShifter* shifter = _characterThemeShifter.get()) shifter->UpdateUIForCharacter(id, outfit);
    if (CharacterSelectButton* button = _shown._characterSelectButton.get())
        button->ReloadButton(false, CharacterId::slick);
    if (_shown._scrollListInitialized && _shown._characterListManager)
        _shown._characterListManager->RefreshCharacter(id, outfit);
}

// Previews a theme without saving it: only the shown index changes here. UpdateSelectedCharacter
// is the place where an outfit is stored.
void CharacterScreen::OnThemeButtonClicked(int32_t index) {
    _shown._screenManagerInstance->currentlyShownThemeIndex = index;
    if (Menus::UIModelController* models = Models())
        models->ShowMenuModel(_shown._screenManagerInstance->currentlyShownCharacter, index, ModelScreen::Character);
    UpdateUIElements();
}

void CharacterScreen::OnCharacterUnlocked(CharacterId charId, int32_t version) {
    ChangeCurrentlyShownCharacter(charId, version);
    // Index 0 is the character itself, so only outfits from 1 up are logged as bought.
    if (version < 1) return;
    if (const std::optional<Outfit> outfit = Outfits::GetOutfitForCharacter(charId, version))
        Flurry::LogEventWithAParameter("Outfit bought", "Id", Localized(outfit->title));
}

// The manager's fields are set before the refresh, because a rebuilt list centres on the character
// they name. If no rebuild was needed, the last call still shows the event's character.
void CharacterScreen::CharacterEventStarted() {
    if (std::optional<CharacterId> id = CharacterScreenManager::GetCharacterTypeActiveInEvent()) {
        _shown._screenManagerInstance->currentlyShownCharacter = *id;
        _shown._screenManagerInstance->currentlyShownThemeIndex = CharacterManager::GetOutfitIndex(*id);
        RefreshCharacterListIfNeeded();
        ChangeCurrentlyShownCharacter(*id, _shown._screenManagerInstance->currentlyShownThemeIndex);
    }
}

// Goes back to the player's own character, again storing it before the list is refreshed, so that
// a rebuilt list does not look for a character that left with the event.
void CharacterScreen::CharacterEventFinished() {
    const CharacterId id = PlayerSave::currentCharacterId();
    _shown._screenManagerInstance->currentlyShownCharacter = id;
    _shown._screenManagerInstance->currentlyShownThemeIndex = CharacterManager::GetOutfitIndex(id);
    RefreshCharacterListIfNeeded();
    ChangeCurrentlyShownCharacter(id, _shown._screenManagerInstance->currentlyShownThemeIndex);
}

// Used when the application resumes and when the Facebook status changes, as both may alter which
// characters are available or what the widgets should say.
void CharacterScreen::RefreshCharacterScreen() {
    RefreshCharacterListIfNeeded();
    UpdateUIElements();
}

// The handlers subscribed here capture the screen and stay until Hide clears them. The list is
// refreshed before InitializeCentererIfNeeded, because a rebuild raises the flags which that
// method then acts on.
void CharacterScreen::Show() {
    BundleScreens::characterScreenShown.Invoke();
    UIScreenController* controller = UIScreenController::Instance();
    const bool firstShow = _shown._firstShow;
    if (firstShow) {
        // The menu cameras wait a frame on the first show, until the list's models are placed.
        SetMenu3DCamerasEnabled(controller, false);
        // Init has already built the list, so a refresh asked for earlier is met and would only
        // build it twice.
        CharacterScreens::forceRefreshOnCharacterScreen = false;
    }
    _shown._shownConnections.Add(UIScreenController::OnPopupShown.Subscribe([this](const std::string&) {
        if (engine::GameObject* particles = _characterDayParticleSystem.get()) particles->SetActive(false);
    }));
    _shown._shownConnections.Add(UIScreenController::OnLastPopupClosed.Subscribe([this] {
        if (engine::GameObject* particles = _characterDayParticleSystem.get())
            particles->SetActive(ShouldEnableCharacterDayParticleSystem());
        // Shows the model that ChangeCurrentlyShownCharacter left out while the popup was up.
        if (_shown._hasShownModel)
            ChangeCurrentlyShownCharacter(_shown._screenManagerInstance->currentlyShownCharacter,
                                          _shown._screenManagerInstance->currentlyShownThemeIndex);
    }));
    _shown._shownConnections.Add(
        UIScreenController::OnApplicationResumed.Subscribe([this] { RefreshCharacterScreen(); }));
    _shown._shownConnections.Add(
        OvEventsManagerController::OnOvEventStartedHandler.Subscribe([this] { CharacterEventStarted(); }));
    _shown._shownConnections.Add(
        OvEventsManagerController::OnOvEventFinishedHandler.Subscribe([this] { CharacterEventFinished(); }));
    RefreshCharacterListIfNeeded();
    if (UICharacterThemeShifter* shifter = _characterThemeShifter.get())
        _shown._shownConnections.Add(
            shifter->OnThemeButtonPressed.Subscribe([this](int32_t index) { OnThemeButtonClicked(index); }));
    _shown._shownConnections.Add(CharacterScreenManager::characterUnlocked.Subscribe(
        [this](CharacterId id, int32_t outfit) { OnCharacterUnlocked(id, outfit); }));
    _shown._shownConnections.Add(
        CharacterScreenManager::onCharacterSelected.Subscribe([this] { UpdateSelectedCharacter(); }));
    _shown._shownConnections.Add(
        CharacterScreenManager::onFacebookStatusChanged.Subscribe([this] { RefreshCharacterScreen(); }));
    InitializeCentererIfNeeded();
    UpdateThemeShifter(_shown._screenManagerInstance->currentlyShownCharacter,
                       _shown._screenManagerInstance->currentlyShownThemeIndex);
    if (firstShow) {
        // Over at once: a showing again within this frame is not a first one.
        _shown._firstShow = false;
        // It runs on the shared runner, which outlives the screen: it touches nothing of the screen.
        Tessal::Common::Utility::CoroutineUtil::StartCoroutine(
            Tessal::Common::Utility::CoroutineUtil::ExecuteActionNextFrame(
                [] { SetMenu3DCamerasEnabled(UIScreenController::Instance(), true); }));
    }
    UpdateUIElements();
    CharacterScrollListSlot* centred = CenteredSlot();
    RefreshScrollListUiOverlay(centred ? centred->index : 0);
}

// The handlers go first, so that nothing raised by the manager or the model controller while
// closing can call back into a hidden screen.
void CharacterScreen::Hide() {
    _shown._shownConnections.Clear();
    _shown._screenManagerInstance->OnCharacterScreenHide();
    if (Menus::UIModelController* models = Models()) models->DeactivateModelScreen(ModelScreen::Character, true);
}

// The sprite is judged anew on return, since the event or the shown character may have changed
// while the screen was without focus.
void CharacterScreen::GainFocus() {
    BundleScreens::characterScreenShown.Invoke();
    if (engine::GameObject* sprite = _characterDayMultiplierSprite.get())
        sprite->SetActive(ShouldEnableCharacterDayParticleSystem());
}

void CharacterScreen::LoseFocus() {
    if (engine::GameObject* sprite = _characterDayMultiplierSprite.get()) sprite->SetActive(false);
}

// The message counts as handled even when its argument is not a position; it is then simply
// ignored.
bool CharacterScreen::OnMessage(std::string_view method, const engine::ui::MessageArgument& argument) {
    if (method != "ScrollClicked") return false;
    if (const auto* pos = std::get_if<engine::Vector2>(&argument)) ScrollClicked(*pos);
    return true;
}

} // namespace UI::Screens
