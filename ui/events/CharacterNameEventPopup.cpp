/*
 * Runs the popup of a word-collecting character event: a strip of 3D characters with one in focus,
 * a description box, skip buttons and a countdown. Show remembers which event it was opened for,
 * and later steps ask Manager() whether that event still runs, doing nothing if not. Skipping by
 * keys or by video ends in ScrollToNextCharacter, which advances the event, adds an entry and
 * animates the strip. Models arrive through callbacks, so a generation counter, raised whenever
 * the strip is cleared, tells late arrivals and delayed steps that their strip is gone.
 */
#include "ui/events/CharacterNameEventPopup.h"

#include "engine/loop/Debug.h"
#include "engine/loop/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/rendering/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/text/Utf8.h"
#include "engine/ui/core/BoxCollider.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "events/OvEventsManagerController.h"
#include "events/charactername/CharacterNameEventManager.h"
#include "foundation/extensions/MiscExtensions.h"
#include "foundation/extensions/StringExtensions.h"
#include "foundation/extensions/TransformUtility.h"
#include "localization/hooks/OnlineSettingsLookup.h"
#include "progression/records/Characters.h"
#include "store/purchase/PurchaseHandler.h"
#include "ui/events/OvEventsPopup.h"
#include "ui/framework/colors/ColorData.h"
#include "ui/framework/colors/GlobalColors.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/helpers/RefParts.h"
#include "ui/framework/hooks/EventVideos.h"
#include "ui/framework/screens/UIScreens.h"
#include "ui/framework/timers/TimerHelper.h"
#include "ui/menus/characters/CharacterModelPreviewFactory.h"
#include "ui/menus/characters/CharacterScreenController.h"
#include "ui/menus/characters/CharacterScreenManager.h"
#include "ui/menus/characters/CharacterSelectButton.h"

#include <boost/describe/enum_to_string.hpp>

#include <cstdio>

namespace {

using Tessal::Common::Extensions::MiscExtensions;
using Tessal::Common::Extensions::StringExtensions;
using Tessal::Common::Utility::TransformUtility;
using CharacterScreenManager = UI::Screens::CharacterScreenManager;

using refparts::SetActive;

using refparts::SetText;

// Gives the enumerator's name, or an empty text for a value that has none.
std::string IdName(Characters::CharacterId id) {
    return boost::describe::enum_to_string(id, "");
}

// May return none; the callers check before using it.
OvEventsManagerController* Scheduler() {
    return OvEventsManagerController::existing();
}

} // namespace

ENGINE_REMAP_REFERENCES(CharacterNameEventPopup, UIPopup)

bool CharacterNameEventPopup::isAllowedToSkipWithAds() {
    // A missing setting and an unreadable one both fall back to the default, but only the
    // unreadable one is logged.
    std::string text;
    if (!OnlineSettingsLookup::TryGetValue(ONLINESETTINGS_ALLOW_SKIP_WITH_ADS_KEY, text))
        return DEFAULT_ALLOW_SKIP_WITH_ADS;
    // Read as the online settings read every bool: either word in any case, blanks around it.
    const std::string word = StringExtensions::ToLowerInvariant(StringExtensions::Trim(text));
    if (word == "true") return true;
    if (word == "false") return false;
    // Reached by any other word: " True " was accepted above, while "1" or "yes" is logged and
    // ignored.
    engine::Debug::LogError(std::string("[CharacterNameEventPopup] \"") + ONLINESETTINGS_ALLOW_SKIP_WITH_ADS_KEY +
                            "\" is not a bool: " + text);
    return DEFAULT_ALLOW_SKIP_WITH_ADS;
}

// Puts a colour tag before each letter and one blank after each character. The first `lit` letters
// get the lit colour and the rest the dim one; blanks inside the word get no tag and do not use up
// a lit letter.
std::string CharacterNameEventPopup::ColouredWord(const std::string& word, int32_t lit, engine::Color32 litColour,
                                                  engine::Color32 dimColour) {
    const std::string litTag = MiscExtensions::ToUIHex(litColour);
    const std::string dimTag = MiscExtensions::ToUIHex(dimColour);
    std::string out;
    // By letter, not by byte: a tag inside a multi-byte letter would break it.
    int64_t position = 0;
    // Decode moves i forward by a whole letter, so the loop header counts only the letter
    // position.
    for (size_t i = 0; i < word.size(); ++position) {
        const size_t start = i;
        const char32_t c = engine::Utf8::Decode(word, i);
        // A blank takes up a position without being a collected letter, so the limit moves along
        // with it. For "AB C" with 3 lit, the blank at position 2 raises the limit to 4, and C at
        // position 3 is still lit; with 2 lit the limit becomes 3 and C is dim.
        if (c == U' ')
            ++lit;
        else
            out += position < lit ? litTag : dimTag;
        // Copies the letter's original bytes, from where it started to where Decode stopped.
        out.append(word, start, i - start);
        out += ' ';
    }
    // Removes the blank after the last character. An empty word leaves nothing to remove, and
    // pop_back on an empty string is not allowed.
    if (!out.empty()) out.pop_back();
    return out;
}

// ---- life

void CharacterNameEventPopup::Init() {
    // Only stored here; Show gives these colours to the timer after starting it.
    _shown._timerBackgroundColor = GlobalColors::EVENTS_POPUP_CATEGORY_DEFAULT_TIMER_COLOR;
    _shown._timerContentColor = GlobalColors::EVENTS_POPUP_CATEGORY_DEFAULT_TIMER_CONTENT_COLOR;
    if (engine::GameObject* prefab = _selectButtonPrefab.get()) {
        engine::GameObject* anchor = _centerAnchor.get();
        engine::GameObject* made = engine::Instantiate(prefab, anchor ? anchor->transform() : nullptr, false);
        made->SetActive(true);
        CharacterSelectButton* button = made->GetComponent<CharacterSelectButton>();
        // Without the component the reference stays empty. The later uses check for that, so the
        // popup still opens without a working select button.
        if (!button) {
            engine::Debug::LogError("Failed to initialized select button");
        } else {
            TransformUtility::SetLayerRecursively(made->transform(), 30);
            made->transform()->SetLocalPosition({0, -173, 0});
            button->SetSticker(CharacterSelectButton::StickerType::Event);
            button->InitButton(CharacterSelectButton::ButtonContext::CharacterNameEventPopup);
            _shown._selectButton = engine::Ref<CharacterSelectButton>(button);
        }
    }
    if (engine::GameObject* prefab = _timerPrefab.get()) {
        engine::GameObject* made = engine::Instantiate(prefab, _timerContainer.get(), false);
        made->SetActive(true);
        _shown._timer = engine::Ref<UI::Generic::TimerHelper>(made->GetComponent<UI::Generic::TimerHelper>());
    }
    engine::ui::BoxCollider* keys =
        _skipWithKeysButtonWidget ? _skipWithKeysButtonWidget->GetComponent<engine::ui::BoxCollider>() : nullptr;
    engine::ui::BoxCollider* ad =
        _skipWithAdButtonWidget ? _skipWithAdButtonWidget->GetComponent<engine::ui::BoxCollider>() : nullptr;
    // Only logged: whichever collider was found is still stored, and SetSkipCollidersEnabled
    // checks each one separately.
    if (!keys || !ad) engine::Debug::LogError("Failed to find colliders on skip buttons");
    _shown._skipWithKeysButtonCollider = engine::Ref<engine::ui::BoxCollider>(keys);
    _shown._skipWithAdButtonCollider = engine::Ref<engine::ui::BoxCollider>(ad);
}

void CharacterNameEventPopup::Show() {
    OvEventsManagerController* scheduler = Scheduler();
    CharacterNameEventManager* manager =
        scheduler ? scheduler->GetTypeOfActiveEventManager<CharacterNameEventManager>() : nullptr;
    // These two values are what Manager() checks against. They must be set before the strip and
    // the texts are filled, because those steps stop when Manager() returns none.
    _shown._hasManager = manager != nullptr;
    _shown._eventId = manager ? manager->GetEventID() : 0;

    // The callbacks below hold this reference instead of a bare pointer and look the popup up
    // again when they run, since it may be destroyed while a subscription or a model request is
    // still open.
    engine::Ref<CharacterNameEventPopup> self(this);
    // Dropping earlier subscriptions first keeps a second Show without a Hide from reacting twice
    // to each event.
    _shown._connections.Clear();
    auto hideIfNeeded = refparts::WhileAlive<&CharacterNameEventPopup::HidePopupIfNeeded>(*this);
    _shown._connections.Add(OvEventsManagerController::OnOvEventFinishedHandler.Subscribe(hideIfNeeded));
    _shown._connections.Add(UIScreenController::OnApplicationResumed.Subscribe(hideIfNeeded));
    _shown._connections.Add(
        CharacterScreenManager::characterUnlocked.Subscribe([self](Characters::CharacterId, int32_t) {
            CharacterNameEventPopup* popup = self.get();
            if (!popup) return;
            popup->RefreshDescriptionBox();
            // An unlock can change whether skipping is possible, so the skip buttons are refreshed
            // here; the selection handler below leaves them alone.
            if (popup->Manager()) popup->RefreshSkipButtons();
            if (CharacterSelectButton* button = popup->_shown._selectButton.get()) button->ReloadButton(false, {});
        }));
    _shown._connections.Add(CharacterScreenManager::onCharacterSelected.Subscribe([self] {
        CharacterNameEventPopup* popup = self.get();
        if (!popup) return;
        popup->RefreshDescriptionBox();
        if (CharacterSelectButton* button = popup->_shown._selectButton.get()) button->ReloadButton(false, {});
    }));

    // The clip camera is shared through the screen controller. It is switched to perspective for
    // the 3D strip, and Hide must switch it back to orthographic.
    if (UIScreenController* controller = UIScreenController::Instance())
        if (engine::Camera* clip = controller->Camera3DClip.get()) {
            UIScreenController::RecalculateViewportRectForClipCamera(clip, true);
            UIScreenController::SetCameraToOrtographic(clip, false);
            UIScreenController::CalculateCameraFieldOfView(clip, 640.0f, 450.0f);
        }

    // Comes after the event has been recorded and before ReloadSelectButton, which reads the
    // focused entry of the new strip.
    RebuildStrip();

    // Both titles stay empty when no such event is active, which clears any text from an earlier
    // showing.
    std::string first, second;
    if (IEventManager* manager = scheduler ? scheduler->GetActiveEventManager(OvEventType::CharacterName) : nullptr)
        manager->GetPopupTitle(first, second);
    if (engine::ui::Label* title = _firstTitle.get()) {
        title->SetText(first);
        title->SetColor(UI::ColorData::instance().midnight);
    }
    SetText(_secondTitle, second);

    RefreshDescriptionBox();
    // A scroll that did not run to its end would have left the colliders off, so each showing
    // turns them on again.
    SetSkipCollidersEnabled(true);
    ReloadSelectButton();
    if (UI::Generic::TimerHelper* timer = _shown._timer.get()) {
        // Without a scheduler the countdown starts at zero.
        timer->StartTimer(TimeSpan::FromSeconds(static_cast<double>(scheduler ? scheduler->TimeLeftInSeconds() : 0)));
        timer->SetTimerColors(_shown._timerContentColor, _shown._timerBackgroundColor);
    }
}

// Undoes Show: subscriptions go first so that no event reaches a popup being taken down, then the
// models, the camera settings and the timer.
void CharacterNameEventPopup::Hide() {
    _shown._connections.Clear();
    ClearStrip();
    ++*_shown._generation;
    if (UIScreenController* controller = UIScreenController::Instance())
        if (engine::Camera* clip = controller->Camera3DClip.get()) {
            UIScreenController::RecalculateViewportRectForClipCamera(clip, false);
            UIScreenController::SetCameraToOrtographic(clip, true);
        }
    if (UI::Generic::TimerHelper* timer = _shown._timer.get()) timer->StopTimer();
    // From here Manager() returns none, so a video result or another late call finds no event to
    // change.
    _shown._hasManager = false;
}

// Only hides the anchors; the strip's entries and models stay until GainFocus replaces them.
void CharacterNameEventPopup::LoseFocus() {
    SetActive(_overlayClipAnchor, false);
    SetActive(_characterScrollAnchor, false);
    SetActive(_categoryModelAnchor, false);
}

void CharacterNameEventPopup::GainFocus() {
    SetActive(_overlayClipAnchor, true);
    SetActive(_characterScrollAnchor, true);
    SetActive(_categoryModelAnchor, true);
    // The strip is built anew from the event's present state. This also resets the anchor position
    // and the focus index, so nothing depends on where the strip stood when focus was lost.
    RebuildStrip();
}

// Called when an event finishes and when the application resumes. The popup stays open if its own
// event is still the active one.
void CharacterNameEventPopup::HidePopupIfNeeded() {
    if (Manager()) return;
    _shown._hasManager = false;
    if (UIScreenController* controller = UIScreenController::Instance())
        controller->CloseActivePopups(UIScreens::CHARACTER_NAME_EVENT_POPUP);
}

// Looks the event up on each call, so no pointer to a manager is kept that could outlive it. The
// active event must be of this kind and carry the id recorded by Show: a popup opened for event 7
// gets none once event 8 is running, even if both are character name events.
CharacterNameEventManager* CharacterNameEventPopup::Manager() const {
    OvEventsManagerController* scheduler = _shown._hasManager ? Scheduler() : nullptr;
    IEventManager* active = scheduler ? scheduler->GetActiveEventManager(OvEventType::None) : nullptr;
    // The cast gives none both for another kind of event and for no event at all.
    auto* manager = dynamic_cast<CharacterNameEventManager*>(active);
    return manager && manager->GetEventID() == _shown._eventId ? manager : nullptr;
}

// ---- the strip

void CharacterNameEventPopup::RebuildStrip() {
    ClearStrip();
    FillStrip();
    RefreshListElements();
    RefreshCategoryElements();
}

void CharacterNameEventPopup::ClearStrip() {
    // Raised before anything is destroyed. Model requests and the automatic advance that belong to
    // the old strip compare their saved number with this one and give up.
    ++*_shown._generation;
    // Entries whose model has not arrived hold an empty reference and are skipped; such a model is
    // destroyed by its own callback.
    for (auto& [id, controller] : _shown._characterControllers)
        if (CharacterScreenController* c = controller.get()) engine::Destroy(c->gameObject());
    _shown._characterControllers.clear();
}

// Lays out the strip so that the focused entry stands in slot 1. The anchor sits at minus one
// spacing and slot n at n spacings, so slot 1 ends up at 0. If the first character is selected,
// entry 0 has the focus and filling starts at slot 1; otherwise entry 1 has the focus and filling
// starts at slot 0, leaving the previous character on the left.
void CharacterNameEventPopup::FillStrip() {
    if (engine::GameObject* anchor = _characterScrollAnchor.get()) {
        const engine::Vector3 at = anchor->transform()->localPosition();
        anchor->transform()->SetLocalPosition({-SPACING_BETWEEN_CHARACTERS, at.y, at.z});
    }
    CharacterNameEventManager* manager = Manager();
    if (!manager) return;
    const std::vector<Characters::CharacterId> characters = manager->GetCharactersToDisplay();
    _shown._isFirstFocused = manager->IsFirstCharacterSelected();
    _shown._isLastFocused = manager->IsLastCharacterSelected();
    // A character whose collection is complete is placed in the same way, then the strip moves on
    // by itself after a delay.
    if (manager->HasCompletedCollectionForSelectedCharacter()) {
        const bool first = manager->IsFirstCharacterSelected();
        _shown._currentlyFocusedIndex = first ? 0 : 1;
        _shown._scrollPopulationStartFromSlot = first ? 1 : 0;
        // The routine waits before it does anything, so the entries inserted below exist by the
        // time it scrolls. It is given the present generation, which makes it lapse if the strip
        // is rebuilt meanwhile.
        StartCoroutine(AutoAdvance(*_shown._generation));
    } else {
        _shown._currentlyFocusedIndex = _shown._isFirstFocused ? 0 : 1;
        _shown._scrollPopulationStartFromSlot = _shown._isFirstFocused ? 1 : 0;
    }
    for (Characters::CharacterId id : characters)
        InsertCharacter(id);
    // Covers what hangs under the anchor now; a model that arrives later sets its own layer.
    if (engine::GameObject* anchor = _characterScrollAnchor.get())
        TransformUtility::SetLayerRecursively(anchor->transform(), kStripLayer);
}

engine::Routine CharacterNameEventPopup::AutoAdvance(uint64_t generation) {
    co_yield engine::WaitForSeconds{AUTO_ADVANCE_DELAY};
    // Scrolls only if the strip is still the one the delay was started for.
    if (*_shown._generation == generation) ScrollToNextCharacter();
}

// Adds an entry at the end of the strip and requests its model. Entry and slot are different
// numbers: with the first character focused, the first two inserts get entries 0 and 1 but slots 1
// and 2.
void CharacterNameEventPopup::InsertCharacter(Characters::CharacterId id) {
    CharacterNameEventManager* manager = Manager();
    if (!manager) return;
    // The entry stands from now on, with or without a model: the focus and the
    // scroll count entries, and a model may come later or never.
    const size_t entry = _shown._characterControllers.size();
    _shown._characterControllers.emplace_back(id, engine::Ref<CharacterScreenController>());
    // The slot is used up even if no model can be built, so a failed character leaves a gap and
    // its neighbours keep their places.
    const int32_t slot = _shown._scrollPopulationStartFromSlot++;
    // Decided at the time of the insert. ScrollToNextCharacter therefore moves the index first,
    // which makes the entry it appends an unfocused one.
    const bool focused = static_cast<int32_t>(entry) == _shown._currentlyFocusedIndex;
    Menus::CharacterModelPreviewFactory* factory = Menus::CharacterModelPreviewFactory::Instance();
    const auto& catalogue = Characters::characterData();
    // Checked before the request, because at() below needs a known id.
    if (!factory || !catalogue.contains(id)) {
        engine::Debug::LogError("CharacterNameEventPopup: no model for character " + IdName(id));
        return;
    }
    engine::Ref<CharacterNameEventPopup> self(this);
    // Copied by value: the callback compares this number with the counter as it stands when the
    // model arrives.
    const uint64_t generation = *_shown._generation;
    factory->GetCharacterWordEventScreenModel(
        catalogue.at(id).modelName, CharacterScreenManager::GetLastSelectedThemeForCharacterType(id),
        [self, id, entry, slot, focused, generation](CharacterScreenController* controller) {
            CharacterNameEventPopup* popup = self.get();
            if (!controller) {
                engine::Debug::LogError("CharacterNameEventPopup: the model of " + IdName(id) + " failed to build");
                return;
            }
            // The popup may be gone, or the strip cleared, by the time the model is ready. Nobody
            // else holds the model then, so it is destroyed here; storing it would put it into an
            // entry of another strip.
            if (!popup || *popup->_shown._generation != generation ||
                entry >= popup->_shown._characterControllers.size()) {
                engine::Destroy(controller->gameObject());
                return;
            }
            popup->_shown._characterControllers[entry].second = engine::Ref<CharacterScreenController>(controller);
            engine::GameObject* model = controller->gameObject();
            char name[16];
            // Entry 0 of a character gets "001" in front of its id name, so the objects are named
            // in strip order.
            std::snprintf(name, sizeof(name), "%03zu", entry + 1);
            model->SetName(name + IdName(id));
            engine::Transform* t = model->transform();
            engine::GameObject* anchor = popup->_characterScrollAnchor.get();
            t->SetParent(anchor ? anchor->transform() : nullptr, false);
            // The position is relative to the anchor, so a scroll moves only the anchor and x
            // stays fixed by the slot.
            t->SetLocalPosition({static_cast<float>(slot) * SPACING_BETWEEN_CHARACTERS,
                                 focused ? FOCUSED_Y_POSITION_ON_SCROLL : DEFAULT_Y_POSITION_ON_SCROLL, 0});
            t->SetLocalRotation(engine::Quaternion::Euler(0, 180, 0));
            const float scale = focused ? FOCUSED_SCALE_FACTOR : DEFAULT_SCALE_FACTOR;
            t->SetLocalScale({scale, scale, scale});
            controller->SetFreeze(focused ? FOCUSED_FREEZE_VALUE : DEFAULT_FREEZE_VALUE);
            TransformUtility::SetLayerRecursively(t, kStripLayer);
        },
        Menus::PreviewOwner::Of(_shown._generation));
}

void CharacterNameEventPopup::RefreshListElements() {
    CharacterNameEventManager* manager = Manager();
    if (!manager) return;
    SetActive(_completeSignWidget, manager->ShouldShowTheCompletedSign());
    RefreshSkipButtons();
    SetText(_skipButtonKeyAmount, std::to_string(manager->GetNumberOfKeysToSkip()));
    // The select button follows the focus index, so callers must have moved the index before
    // refreshing.
    ReloadSelectButton();
}

// Shows at most one of the two skip buttons. If skipping is possible, the video button appears
// when videos are allowed and one is cached, and the key button otherwise; if skipping is not
// possible, both are hidden.
void CharacterNameEventPopup::RefreshSkipButtons() {
    CharacterNameEventManager* manager = Manager();
    if (!manager) return;
    const bool cached = EventVideos::IsCached(EventVideos::WORDY_WEEKEND_VIDEOS);
    const bool allowed = isAllowedToSkipWithAds();
    const bool able = manager->IsAbleToSkip();
    SetActive(_skipWithAdButtonWidget, allowed && cached && able);
    SetActive(_skipWithKeysButtonWidget, able && !(allowed && cached));
    // Logged also when no video was cached, as long as the video button would have been offered,
    // so the log holds both outcomes.
    if (able && allowed) EventVideos::LogAttemptToShowButton(EventVideos::WORDY_WEEKEND_VIDEOS, cached);
}

void CharacterNameEventPopup::ReloadSelectButton() {
    CharacterSelectButton* button = _shown._selectButton.get();
    // The focus index can point past the list, for example at 1 while the strip holds a single
    // entry or none. The negative check comes first because the cast would turn -1 into a huge
    // number.
    if (!button || _shown._currentlyFocusedIndex < 0 ||
        static_cast<size_t>(_shown._currentlyFocusedIndex) >= _shown._characterControllers.size())
        return;
    button->ReloadButton(true, _shown._characterControllers[static_cast<size_t>(_shown._currentlyFocusedIndex)].first);
}

void CharacterNameEventPopup::RefreshCategoryElements() {
    CharacterNameEventManager* manager = Manager();
    if (!manager) return;
    const OvEventCategory category = manager->GetEventCategory();
    if (category == OvEventCategory::Cat1) {
        // Made once and kept across strip rebuilds; later refreshes only place it and show or hide
        // it.
        if (!_shown._lpModel)
            if (engine::GameObject* prefab = _lpModelPrefab.get()) {
                engine::GameObject* anchor = _categoryModelAnchor.get();
                engine::GameObject* made = engine::Instantiate(prefab, anchor ? anchor->transform() : nullptr, false);
                TransformUtility::SetLayerRecursively(made->transform(), kCategoryLayer);
                _shown._lpModel = engine::Ref<engine::GameObject>(made);
            }
        if (_shown._lpModel)
            StartCoroutine(DelayPositioning(
                _shown._lpModel,
                OvEventsPopup::VerifySettingOnline(OvEventsPopup::ONLINE_SETTING_EVENT_ELEMENT_NEW_POSITION_OFFSET,
                                                   _shown._lpPositionOffset),
                OvEventsPopup::VerifySettingOnline(OvEventsPopup::ONLINE_SETTING_EVENT_ELEMENT_NEW_ROTATION,
                                                   _shown._lpRotation),
                OvEventsPopup::VerifySettingOnline(OvEventsPopup::ONLINE_SETTING_EVENT_ELEMENT_NEW_SCALE,
                                                   _shown._lpScale)));
    }
    // At most one of these four is shown, and a category not named here hides them all.
    SetActive(_shown._lpModel, category == OvEventCategory::Cat1);
    SetActive(_movieIcon, category == OvEventCategory::Cat2);
    SetActive(_danceIcon, category == OvEventCategory::Cat3);
    SetActive(_superMysteryBoxIcon, category == OvEventCategory::None);
}

engine::Routine CharacterNameEventPopup::DelayPositioning(engine::Ref<engine::GameObject> object,
                                                          engine::Vector3 offset, engine::Vector3 rotation,
                                                          engine::Vector3 scale) {
    // Placement waits until the end of the frame, so the sprite is read after the frame's other
    // changes. The object may be destroyed during the wait and is looked up again.
    co_yield engine::WaitForEndOfFrame{};
    engine::GameObject* target = object.get();
    if (!target) co_return;
    OvEventsPopup::PlaceOnSprite(*target->transform(), _topSplatSprite.get(), {offset, rotation, scale});
}

void CharacterNameEventPopup::RefreshDescriptionBox() {
    CharacterNameEventManager* manager = Manager();
    if (!manager) return;
    std::string line1, line2;
    manager->GetPopupDescription(line1, line2);
    // Progress by letter is shown only when the selected character is the one in focus; otherwise
    // the plain box shows the name without letter colours. Each branch switches one box on and the
    // other off.
    if (manager->SelectedCharacterMatchesFocusedCharacter()) {
        SetActive(_eventDescriptionBox, false);
        SetActive(_eventDescriptionBoxActive, true);
        SetText(_eventDescriptionTitleActive, line1);
        OvEventsManagerController* scheduler = Scheduler();
        auto* active = scheduler ? scheduler->GetTypeOfActiveEventManager<CharacterNameEventManager>() : nullptr;
        // Without an active event manager no letter counts as collected, and the whole name is
        // dim.
        const int32_t lit = active ? active->GetAmountOfCollectedLetters() : 0;
        SetText(_eventDescriptionBoxNameActive,
                ColouredWord(line2, lit, GlobalColors::CHARACTERWORDEVENT_POPUP_NAME_ACTIVE,
                             GlobalColors::CHARACTERWORDEVENT_POPUP_NAME_INACTIVE));
        // Uses the same text and the same lit count as the label above, so the shadow changes
        // colour at the same letter.
        SetText(_eventDescriptionBoxNameActiveShadow,
                ColouredWord(line2, lit, GlobalColors::CHARACTERWORDEVENT_POPUP_NAME_SHADOW_ACTIVE,
                             GlobalColors::CHARACTERWORDEVENT_POPUP_NAME_SHADOW_INACTIVE));
    } else {
        SetActive(_eventDescriptionBox, true);
        SetActive(_eventDescriptionBoxActive, false);
        SetText(_eventDescriptionBoxTitleInactive, line1);
        SetText(_eventDescriptionBoxName, line2);
    }
}

// ---- skipping

void CharacterNameEventPopup::OnSkipClicked() {
    CharacterNameEventManager* manager = Manager();
    // Keys are taken only for a skip that can happen.
    if (!manager || _shown._isLastFocused || !manager->IsAbleToSkip()) return;
    if (manager->CanAffordToSkip()) {
        // The strip moves only if the keys were really taken.
        if (manager->UseKeysToSkip()) ScrollToNextCharacter();
    } else {
        // Starts the purchase for the price of the skip and does not scroll; nothing is skipped by
        // this tap.
        PurchaseHandler::Instance().PurchaseKeysIfNeeded(manager->GetNumberOfKeysToSkip());
    }
}

void CharacterNameEventPopup::OnSkipWithAdClicked() {
    if (!Manager()) return;
    EventVideos::LogButtonClick(EventVideos::WORDY_WEEKEND_VIDEOS);
    // The event is not advanced here but in the success callback, so a video that is not completed
    // skips nothing.
    EventVideos::Show(EventVideos::WORDY_WEEKEND_VIDEOS,
                      refparts::WhileAlive<&CharacterNameEventPopup::OnSkipWithAdSuccessful>(*this));
}

void CharacterNameEventPopup::OnSkipWithAdSuccessful() {
    // The overlay is removed before the event is checked, so it goes away even when the event
    // ended during the video.
    if (UIScreenController* controller = UIScreenController::Instance()) controller->HideVideoAdsOverlay(true);
    CharacterNameEventManager* manager = Manager();
    if (!manager) return;
    manager->LogWatchedAdToSkip();
    ScrollToNextCharacter();
}

// Moves the event and the strip one character on. With entries A and B and the focus on 0, the
// index becomes 1, the next character C is appended as entry 2 in slot 3, and B takes the focus
// while A steps back. Once the last character has the focus, further calls do nothing.
void CharacterNameEventPopup::ScrollToNextCharacter() {
    CharacterNameEventManager* manager = Manager();
    if (!manager || _shown._isLastFocused) return;
    _shown._isFirstFocused = false;
    // The event is advanced first, because the character to append is asked for from the new
    // position.
    manager->SkipCurrentCharacter();
    const std::optional<Characters::CharacterId> next = manager->GetNextCharacterToDisplay();
    ++_shown._currentlyFocusedIndex;
    if (next)
        InsertCharacter(*next);
    else
        _shown._isLastFocused = true;
    ScrollTo(_shown._currentlyFocusedIndex);
    RefreshDescriptionBox();
}

// Animates a single step, whatever the index: the strip moves by one spacing while the previous
// model shrinks and the new one grows. The three routines get the same speed, so they finish
// together. The buttons and the key price are refreshed first, even if the index turns out to have
// no entry.
void CharacterNameEventPopup::ScrollTo(int32_t index) {
    RefreshListElements();
    // Entry `index` must exist (and entry index - 1 for the one that gives up the focus).
    if (index < 0 || static_cast<size_t>(index) >= _shown._characterControllers.size()) return;
    StartCoroutine(StripRoutine(HorizontalScrollDirections::Left, SPACING_BETWEEN_CHARACTERS, ANIMATION_SPEED_FACTOR));
    // The first entry has no predecessor to take the focus from. A model that has not arrived
    // makes its routine end at once.
    if (index >= 1)
        StartCoroutine(ModelRoutine(_shown._characterControllers[static_cast<size_t>(index - 1)].second,
                                    FOCUSED_SCALE_FACTOR, DEFAULT_SCALE_FACTOR, FOCUSED_Y_POSITION_ON_SCROLL,
                                    DEFAULT_Y_POSITION_ON_SCROLL, FOCUSED_FREEZE_VALUE, DEFAULT_FREEZE_VALUE,
                                    ANIMATION_SPEED_FACTOR));
    StartCoroutine(ModelRoutine(_shown._characterControllers[static_cast<size_t>(index)].second, DEFAULT_SCALE_FACTOR,
                                FOCUSED_SCALE_FACTOR, DEFAULT_Y_POSITION_ON_SCROLL, FOCUSED_Y_POSITION_ON_SCROLL,
                                DEFAULT_FREEZE_VALUE, FOCUSED_FREEZE_VALUE, ANIMATION_SPEED_FACTOR));
}

void CharacterNameEventPopup::SetSkipCollidersEnabled(bool enabled) {
    if (engine::ui::BoxCollider* keys = _shown._skipWithKeysButtonCollider.get()) keys->SetEnabled(enabled);
    if (engine::ui::BoxCollider* ad = _shown._skipWithAdButtonCollider.get()) ad->SetEnabled(enabled);
}

// Slides the anchor from where it stands now by the amount times the direction's number. The move
// takes 1 / speed seconds, so a speed of 2 would need half a second.
engine::Routine CharacterNameEventPopup::StripRoutine(HorizontalScrollDirections direction, float amount, float speed) {
    engine::GameObject* anchor = _characterScrollAnchor.get();
    if (!anchor) co_return;
    const engine::Vector3 start = anchor->transform()->localPosition();
    const float from = start.x;
    const float to = from + amount * static_cast<float>(direction);
    // The skip buttons do not react during the move. A second scroll started halfway would take
    // the unfinished position as its start and leave the strip off its slots.
    SetSkipCollidersEnabled(false);
    float t = 0.0f;
    while (true) {
        // Tested before the step, so the frame that takes t to 1 or beyond still moves the strip,
        // and the colliders come back one frame later.
        if (t >= 1.0f) {
            SetSkipCollidersEnabled(true);
            co_return;
        }
        t += engine::Time::deltaTime() * speed;
        // Looked up again in each frame, since the anchor may be destroyed between frames. The
        // loop runs on without it, so the colliders are still enabled at the end.
        if (engine::GameObject* a = _characterScrollAnchor.get()) {
            const engine::Vector3 at = a->transform()->localPosition();
            a->transform()->SetLocalPosition({engine::Mathf::Lerp(from, to, t), at.y, at.z});
        }
        co_yield engine::NextFrame{};
    }
}

// Fades one model between the focused and the unfocused look: scale, height and freeze value
// change together.
engine::Routine CharacterNameEventPopup::ModelRoutine(engine::Ref<CharacterScreenController> controller,
                                                      float scaleFrom, float scaleTo, float yFrom, float yTo,
                                                      float freezeFrom, float freezeTo, float speed) {
    if (!controller) co_return;
    float t = 0.0f;
    while (true) {
        // The reference is resolved again after each wait, because ClearStrip may have destroyed
        // the model; the routine then just ends.
        CharacterScreenController* c = controller.get();
        if (!c) co_return;
        if (t >= 1.0f) {
            // Sets the exact final freeze value once the fade is over.
            c->SetFreeze(freezeTo);
            co_return;
        }
        t += engine::Time::deltaTime() * speed;
        c->SetFreeze(engine::Mathf::Lerp(freezeFrom, freezeTo, t));
        const float scale = engine::Mathf::Lerp(scaleFrom, scaleTo, t);
        engine::Transform* tr = c->transform();
        tr->SetLocalScale({scale, scale, scale});
        const engine::Vector3 at = tr->localPosition();
        // Only the height changes; x belongs to the model's slot and must stay.
        tr->SetLocalPosition({at.x, engine::Mathf::Lerp(yFrom, yTo, t), at.z});
        co_yield engine::NextFrame{};
    }
}
