/*
 * Keeps the popup's model, texts, sticker, countdown and action button in step with two shared
 * sources: the manager, which holds the offered character and the chosen outfit index, and the
 * model controller, which knows what is in view. Init places the parts, and Show resets the index
 * and subscribes. An outfit press or an unlock writes the new index to the manager first and then
 * redraws from it. Hide ends the subscriptions, leaves the model screen and reports what was
 * gathered since Show.
 */
#include "ui/events/LimitedCharacterPopup.h"
#include "ui/events/LimitedPopupSteps.h"

#include "analytics/facade/Flurry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/core/Widget.h"
#include "engine/ui/widgets/Label.h"
#include "events/offers/LimitedCharacterPopupManager.h"
#include "foundation/extensions/StringExtensions.h"
#include "localization/Localized.h"
#include "localization/Strings.h"
#include "progression/collection/CharacterManager.h"
#include "progression/collection/CharacterStickerManager.h"
#include "progression/records/Outfits.h"
#include "ui/framework/colors/ColorData.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/screens/UIScreens.h"
#include "ui/framework/timers/TimerHelper.h"
#include "ui/menus/characters/CharacterScreenManager.h"
#include "ui/menus/characters/UICharacterThemeShifter.h"
#include "ui/menus/models/UIModelController.h"

#include <algorithm>
#include <optional>

namespace {

using CharacterId = Characters::CharacterId;
using StickerType = CharacterSelectButton::StickerType;
using UI::Screens::CharacterScreenManager;
constexpr ModelScreen kScreen = ModelScreen::LimitedCharacterPopup;

using Localization::Localized;
using Tessal::Common::Extensions::StringExtensions;

// Analytics names use the default language, so they do not vary with the player's. A key without a
// default text comes back as itself, and an empty key as an empty string.
std::string Default(const std::string& key) {
    if (key.empty()) return {};
    return std::string(Strings::GetDefault(key).value_or(key));
}

// An id the catalogue lacks gives null instead of throwing, so callers test the pointer before
// they read the name or hasOnlineSettings.
const Characters::Model* Entry(CharacterId id) {
    const auto& catalogue = Characters::characterData();
    const auto found = catalogue.find(id);
    return found == catalogue.end() ? nullptr : &found->second;
}

Menus::UIModelController* Models() {
    return Menus::UIModelController::Instance();
}

} // namespace

ENGINE_REMAP_REFERENCES(LimitedCharacterPopup, UIPopup)

LimitedCharacterPopup::CharacterId LimitedCharacterPopup::Character() {
    return LimitedCharacterPopupManager::Instance().currentCharacter();
}

int32_t LimitedCharacterPopup::ShownOutfit() {
    return LimitedCharacterPopupManager::Instance().currentThemeIndex();
}

std::string LimitedCharacterPopup::GetThemeNameForAnalytics(const Outfit& outfit) {
    return Default(outfit.title);
}

void LimitedCharacterPopup::Init() {
    // The anchor is handed over only while the controller has none for this popup, so one that is
    // already set is not replaced.
    if (Menus::UIModelController* models = Models(); models && !models->limitedCharacterPopupAnchor)
        models->limitedCharacterPopupAnchor = _characterAnchor;
    // PlaceTimer gives null when the prefab has no TimerHelper, which is why later uses of _timer
    // test it again.
    if (engine::GameObject* prefab = _timerPrefab.get())
        _timer = engine::Ref<UI::Generic::TimerHelper>(
            LimitedPopupSteps::PlaceTimer(*prefab, _timerParent.get(), *transform()));
    if (engine::GameObject* prefab = _characterSelectButtonPrefab.get()) {
        engine::GameObject* made =
            LimitedPopupSteps::PlaceButton(*prefab, _characterSelectButtonParent.get(), *transform());
        _characterSelectButton = engine::Ref<CharacterSelectButton>(made->GetComponent<CharacterSelectButton>());
    }
    if (auto* shifter = _characterThemeShifter.get()) shifter->InitValues(Character(), ShownOutfit());
    // This has to follow the placing of the button: SetSticker passes the type on only to a button
    // that exists.
    SetSticker(StickerType::Limited);
    if (CharacterSelectButton* button = _characterSelectButton.get())
        button->InitButton(CharacterSelectButton::ButtonContext::LimitedCharacterPopup);
}

void LimitedCharacterPopup::ShowModel() {
    if (Menus::UIModelController* models = Models()) models->ShowMenuModel(Character(), ShownOutfit(), kScreen);
}

void LimitedCharacterPopup::Show() {
    // The reset comes first because ShowModel and UpdateUIElements read the index back from the
    // manager. A showing that ended on outfit 2 is thus followed by one that opens on outfit 0.
    LimitedCharacterPopupManager::Instance().SetCurrentThemeIndex(0);
    ShowModel();
    // The model goes before the texts, since this step asks the controller which character is in
    // view.
    UpdateUIElements();
    // Emptying the list first keeps a second Show without a Hide in between from handling each
    // event twice.
    _shown.Clear();
    const CharacterId character = Character();
    if (auto* shifter = _characterThemeShifter.get()) {
        _shown.Add(shifter->OnThemeButtonPressed.Subscribe([this](int32_t index) { OnThemeButtonClicked(index); }));
        shifter->gameObject()->SetActive(Outfits::HasCharacter(character));
    }
    // These handlers capture this directly, so the subscriptions must end before the popup does;
    // Hide clears them.
    _shown.Add(CharacterScreenManager::onCharacterSelected.Subscribe([this] { UpdateSelectedCharacter(); }));
    _shown.Add(CharacterScreenManager::characterUnlocked.Subscribe(
        [this](CharacterId id, int32_t version) { OnCharacterUnlocked(id, version); }));
    _shown.Add(UIScreenController::OnApplicationResumed.Subscribe([this] { HidePopupIfNeeded(); }));
    if (!CharacterManager::HasCharacterBeenSeen(character)) CharacterManager::MarkCharacterAsSeen(character);
    _characterWasBought = false;
    _boughtThemeNames.clear();
}

// Redraws all but the model, from the character in view and the manager's outfit index. It can be
// repeated at will, as each part is set anew and not adjusted from its last state.
void LimitedCharacterPopup::UpdateUIElements() {
    Menus::UIModelController* models = Models();
    // The character in view; without the menu's 3D scene, the offer's own.
    const CharacterId character = models ? models->currentlyShownModel() : Character();
    const int32_t outfitIndex = ShownOutfit();
    const Characters::Model* entry = Entry(character);
    const std::optional<Outfit> outfit = Outfits::GetOutfitForCharacter(character, outfitIndex);
    // Without online settings the timer is left as it stands. With them, an owned character stops
    // and hides it, and an unowned one restarts it with the time that remains at this moment.
    if (entry && entry->hasOnlineSettings) {
        if (CharacterManager::IsCharacterOwned(character)) {
            if (UI::Generic::TimerHelper* timer = _timer.get()) {
                timer->StopTimer();
                timer->gameObject()->SetActive(false);
            }
            SetSticker(StickerType::None);
        } else {
            // This is only a starting value. UpdateCharacterSticker below replaces it with Gift or
            // None when the index has an outfit record, or with Event when the character matches
            // the event's item; otherwise Limited stays.
            SetSticker(StickerType::Limited);
            if (UI::Generic::TimerHelper* timer = _timer.get()) {
                timer->gameObject()->SetActive(true);
                timer->StartTimer(CharacterManager::CharacterExpirationTimespan(character));
            }
        }
    }
    const UI::ColorData& colors = UI::ColorData::instance();
    if (engine::ui::Label* title = _nameTitle.get()) {
        title->SetText(entry ? Localized(entry->name) : std::string());
        title->SetColor(colors.midnight);
    }
    if (engine::ui::Label* subtitle = _nameSubTitle.get()) {
        // The limited description is the fallback. It gives way to the outfit's title only when
        // that title is not empty after localization, so a missing text does not blank the line.
        std::string text = entry && entry->characterLimitedDescription ? Localized(*entry->characterLimitedDescription)
                                                                       : std::string();
        if (outfit)
            if (std::string outfitTitle = Localized(outfit->title); !outfitTitle.empty()) text = outfitTitle;
        subtitle->SetText(text);
        subtitle->SetColor(colors.peacock);
    }
    UpdateThemeShifter(character, outfitIndex);
    UpdateCharacterSticker(character, outfitIndex);
    if (CharacterSelectButton* button = _characterSelectButton.get()) button->ReloadButton(false, CharacterId::slick);
}

// The shifter gets the character's outfits before it is told which index is chosen. A character
// without outfits has the shifter hidden and nothing else touched.
void LimitedCharacterPopup::UpdateThemeShifter(CharacterId charId, int32_t index) {
    auto* shifter = _characterThemeShifter.get();
    if (!shifter) return;
    const bool has = Outfits::HasCharacter(charId);
    shifter->gameObject()->SetActive(has);
    if (!has) return;
    if (std::optional<std::vector<Outfit>> outfits = Outfits::TryGetOutfitsForCharacter(charId))
        shifter->MakeCustomThemesAvailable(*outfits);
    shifter->UpdateUIForCharacter(charId, index);
}

void LimitedCharacterPopup::UpdateCharacterSticker(CharacterId charId, int32_t index) {
    if (std::optional<Outfit> outfit = Outfits::GetOutfitForCharacter(charId, index)) {
        // Gift marks a free outfit still to be taken: price 0 and locked gives Gift, price 0 and
        // unlocked gives None, and price 50 gives None either way.
        const bool gift = outfit->price == 0 && !CharacterStickerManager::IsThemeUnlockedForCharacter(charId, index);
        SetSticker(gift ? StickerType::Gift : StickerType::None);
        return;
    }
    // From here on the index has no outfit record. If neither branch below applies, the sticker
    // keeps the value UpdateUIElements gave it.
    const Characters::Model* entry = Entry(charId);
    if (CharacterManager::IsCharacterOwned(charId) || !entry || !entry->hasOnlineSettings)
        SetSticker(StickerType::None);
    else if (LimitedCharacterPopupManager::Instance().CurrentlyShownCharacterMatchesEventItem())
        SetSticker(StickerType::Event);
}

// The type is stored as well as passed on, so sticker() answers even when no button was placed.
void LimitedCharacterPopup::SetSticker(StickerType type) {
    _sticker = type;
    if (CharacterSelectButton* button = _characterSelectButton.get()) button->SetSticker(type);
}

void LimitedCharacterPopup::OnThemeButtonClicked(int32_t index) {
    // A press on the outfit already shown ends here and spares a reload of the model and a restart
    // of the countdown.
    if (index == ShownOutfit()) return;
    LimitedCharacterPopupManager::Instance().SetCurrentThemeIndex(index);
    ShowModel();
    UpdateUIElements();
}

// Runs on a character selection and after an unlock. The outfit in view becomes the stored
// selection only when both the character and that outfit are owned, so previewing a locked outfit
// leaves the player's choice alone.
void LimitedCharacterPopup::UpdateSelectedCharacter() {
    if (CharacterSelectButton* button = _characterSelectButton.get()) button->ReloadButton(false, CharacterId::slick);
    Menus::UIModelController* models = Models();
    const CharacterId character = models ? models->currentlyShownModel() : Character();
    // Character and outfit index come from the same source, either both from the controller or
    // both from the manager, so the index belongs to the character it is used with.
    const int32_t outfit = models ? models->currentlyShownThemeIndex() : ShownOutfit();
    if (!CharacterManager::IsCharacterOwned(character) || !CharacterManager::IsOutfitUnlocked(character, outfit))
        return;
    CharacterManager::SetOutfitSelectionIndex(character, outfit);
    if (auto* shifter = _characterThemeShifter.get()) shifter->UpdateUIForCharacter(character, outfit);
}

void LimitedCharacterPopup::OnCharacterUnlocked(CharacterId charId, int32_t version) {
    // Another character's unlock (a reward paid meanwhile) is no purchase here, and
    // its outfit index means nothing for this character.
    if (charId != Character()) return;
    LimitedCharacterPopupManager::Instance().SetCurrentThemeIndex(version);
    UpdateSelectedCharacter();
    UpdateUIElements();
    _characterWasBought = true;
    // Version 0 adds no title, while version 2 adds that of outfit 2 if it has a record.
    // LogFlurryEvent looks these titles up again, so both places must build them with
    // GetThemeNameForAnalytics.
    if (version >= 1)
        if (std::optional<Outfit> outfit = Outfits::GetOutfitForCharacter(charId, version))
            _boughtThemeNames.push_back(GetThemeNameForAnalytics(*outfit));
}

void LimitedCharacterPopup::HidePopupIfNeeded() {
    if (LimitedCharacterPopupManager::Instance().IsCharacterAvailable()) return;
    LimitedPopupSteps::CloseUpTo(screenName, UIScreens::LIMITED_CHARACTER_POPUP);
}

void LimitedCharacterPopup::GainFocus() {
    // LoseFocus deactivates the model screen, so the model has to be shown again whenever focus
    // comes back.
    ShowModel();
}

void LimitedCharacterPopup::LoseFocus() {
    if (Menus::UIModelController* models = Models()) models->DeactivateModelScreen(kScreen, true);
}

void LimitedCharacterPopup::Hide() {
    // Unsubscribing first means that no unlock or resume signalled during the closing can redraw a
    // popup that is going away.
    _shown.Clear();
    LimitedPopupSteps::LeaveModelScreen(kScreen);
    LogFlurryEvent();
}

// With name "mina", outfits "Red" and "Blue", and Blue bought, the keys are "Character mina
// bought;mina_Red bought;mina_Blue bought;" and the values "yes;no;yes;". Only the character's
// name is lowered; titles keep their case.
void LimitedCharacterPopup::LogFlurryEvent() const {
    const CharacterId character = Character();
    const Characters::Model* entry = Entry(character);
    const std::string name = StringExtensions::ToLowerInvariant(entry ? Default(entry->name) : std::string());
    LimitedPopupSteps::ClosedReport report;
    report.Add("Character " + name, _characterWasBought);
    if (std::optional<std::vector<Outfit>> outfits = Outfits::TryGetOutfitsForCharacter(character))
        for (const Outfit& outfit : *outfits) {
            const std::string title = GetThemeNameForAnalytics(outfit);
            const bool bought =
                std::find(_boughtThemeNames.begin(), _boughtThemeNames.end(), title) != _boughtThemeNames.end();
            report.Add(name + "_" + title, bought);
        }
    Flurry::LogEventWithSeveralParameters(kClosedEvent, report.keys, report.values);
}
