/*
 * Presents the running event with texts, colours and heights by its type, a 3D preview, a
 * countdown and a button to the matching screen. Show records the active manager's id and type in
 * _shown; from then on Manager() answers only while that id is still active, and the drawing and
 * routing steps give up without it. Colours, texts and previews are applied in that order because
 * later steps overwrite earlier ones. Models hang under the model screen's anchor and are moved
 * onto the splat sprite by a coroutine at the end of the frame.
 */
#include "ui/events/OvEventsPopup.h"

#include "analytics/facade/Flurry.h"
#include "engine/loop/Debug.h"
#include "engine/math/Quaternion.h"
#include "engine/rendering/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/core/Widget.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "events/IEventManager.h"
#include "events/OvEventsManagerController.h"
#include "events/hooks/EventTester.h"
#include "foundation/extensions/TransformUtility.h"
#include "localization/Localized.h"
#include "localization/hooks/OnlineSettingsLookup.h"
#include "progression/collection/BoardManager.h"
#include "progression/collection/CharacterManager.h"
#include "progression/records/Outfits.h"
#include "progression/rewards/PlayerMysteryBox.h"
#include "startup/config/OnlineSettings.h"
#include "startup/records/Globals.h"
#include "storage/save/facades/OnboardingSave.h"
#include "storage/save/services/EventsSave.h"
#include "ui/framework/colors/ColorData.h"
#include "ui/framework/colors/GlobalColors.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/helpers/RefParts.h"
#include "ui/framework/screens/UIScreens.h"
#include "ui/framework/timers/TimerHelper.h"
#include "ui/framework/widgets/layouts/Layout.h"
#include "ui/menus/boards/BoardScreenManager.h"
#include "ui/menus/boards/HoverboardModelPreviewFactory.h"
#include "ui/menus/characters/CharacterModelPreviewFactory.h"
#include "ui/menus/characters/CharacterScreenManager.h"
#include "ui/menus/models/UIModelController.h"
#include "ui/store/screen/StoreScreen.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <stdexcept>

namespace {

using Localization::Localized;

using refparts::SetActive;

void SetSpriteColor(const engine::Ref<engine::ui::Sprite>& sprite, engine::Color color) {
    if (engine::ui::Sprite* s = sprite.get()) s->SetColor(color);
}

std::string_view Trim(std::string_view text) {
    // The cast matters: isspace is undefined for negative values, which a plain char can hold for
    // bytes above 127.
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

// Accepts a text only if the whole of it is one finite number: " +2 " gives 2, while "", "1.5x"
// and "inf" give nullopt. from_chars takes neither leading spaces nor a plus sign, so both are
// removed beforehand.
std::optional<float> ParseFloat(std::string_view text) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    float value = 0.0f;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use and still reports success, so the end
    // position is compared too. It also reads "inf" and "nan", which isfinite turns away.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

// "{0:#,###0}": grouped thousands, no decimals.
std::string Grouped(int64_t amount) {
    const bool negative = amount < 0;
    std::string digits = std::to_string(negative ? -amount : amount);
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes where the number of digits left is a multiple of three. 1234567 has seven
        // digits, so commas come before indexes 1 and 4 and give 1,234,567; the test on i keeps
        // 123456 from starting with one.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return negative ? "-" + out : out;
}

OvEventsManagerController* Scheduler() {
    return OvEventsManagerController::existing();
}

// Asked anew at each use and not kept, because the active event can change while the popup is
// open. Null means that there is no scheduler or no active event.
IEventManager* ActiveManager() {
    OvEventsManagerController* scheduler = Scheduler();
    return scheduler ? scheduler->GetActiveEventManager(OvEventType::None) : nullptr;
}

} // namespace

// A copied popup has to refer to its own parts and not to those of the template it was copied
// from. Each reference is therefore run through the map, and a new reference field needs an entry
// here too.
void OvEventsPopup::OnInstantiated(const engine::CloneMap& map) {
    UIPopup::OnInstantiated(map);
    for (auto& decoration : _decorations)
        map.Remap(decoration.second);
    for (auto* ref : {&_specialPowerBoard, &_limitedCharacter, &_mysteryPowerup, &_twoLinesDescription,
                      &_jackpotBottomElements, &_jackpotTopElements, &_jackpotTopElementsHearts,
                      &_jackpotTopElementsNormal, &_goToItemButton, &_mysteryPowerupPrefab, &_timerPrefab})
        map.Remap(*ref);
    for (auto* ref : {&_bgFill, &_bgOutline, &_closeButton, &_coinLeft, &_coinRight, &_bottomDescriptionBoxSprite,
                      &_topSplatSprite, &_glowEffectSprite})
        map.Remap(*ref);
    for (auto& stripe : _listBgStripes)
        map.Remap(stripe);
    for (auto* ref : {&_eventTitleLine1, &_eventTitleLine2, &_checkItOutLabel, &_messageTitleLabel,
                      &_messageSecondTitleLabel, &_jackpotsDescriptionLabel, &_MBJackpotLabel, &_SMBJackpotLabel})
        map.Remap(*ref);
    map.Remap(_twoLinesLayout);
    map.Remap(_timerContainer);
}

// ---- static helpers

engine::Vector3 OvEventsPopup::VerifySettingOnline(std::string_view key, engine::Vector3 defaultValue) {
    // Reads exactly three numbers parted by commas: "1, 2.5,-3" gives {1, 2.5, -3}. A missing key,
    // "1,2", "1,,3" or "1,2,3,4" gives the whole default, never a mix of read and default parts.
    std::string text;
    if (!OnlineSettingsLookup::TryGetValue(key, text)) return defaultValue;
    float parts[3] = {};
    size_t count = 0;
    std::string_view rest = text;
    while (true) {
        const size_t comma = rest.find(',');
        const std::string_view part = rest.substr(0, comma);
        // Tested before the write below, so a fourth part leaves the loop without reaching past
        // the end of the array.
        if (count == 3) return defaultValue;
        const std::optional<float> value = ParseFloat(part);
        if (!value) return defaultValue;
        parts[count++] = *value;
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    if (count != 3) return defaultValue;
    return {parts[0], parts[1], parts[2]};
}

bool OvEventsPopup::IsSpecialItemAllowed(Characters::CharacterId characterId) {
    using Id = Characters::CharacterId;
    return characterId != Id::monacoCharacter01 && characterId != Id::transylvaniaCharacter01 &&
           characterId != Id::londonCharacter01;
}

OvEventCategory OvEventsPopup::GetEventCategory() {
    OvEventCategory category = OvEventCategory::None;
    if (Globals::DEBUG_USE_EVENT_TESTER) {
        category = EventTester::GetEventCategory();
    } else {
        std::string text;
        if (OnlineSettingsLookup::TryGetValue(OvEventsManagerController::ONLINE_SETTING_EVENT_CATEGORY, text)) {
            if (text == "Cat1")
                category = OvEventCategory::Cat1;
            else if (text == "Cat2")
                category = OvEventCategory::Cat2;
            else if (text == "Cat3")
                category = OvEventCategory::Cat3;
        }
    }
    // Cat2 and Cat3 are folded into None, just like an unknown or missing text, so callers have
    // only two looks to tell apart.
    return category == OvEventCategory::Cat1 ? OvEventCategory::Cat1 : OvEventCategory::None;
}

// Queues the popup once for an event id. With 41 saved and event 42 active it is queued and 42 is
// saved; the next call during event 42 returns early.
void OvEventsPopup::ShowIfNeeded() {
    IEventManager* manager = ActiveManager();
    if (!manager || !OnboardingSave::isTutorialCompleted()) return;
    const int64_t id = manager->GetEventID();
    const int64_t last = EventsSave::lastTimeEventPopupWasForceShown();
    // Ids of 0 and below count as no event, and a saved 0 means that none has been shown yet.
    if (id <= 0 || (last != 0 && last == id)) return;
    UIScreenController* controller = UIScreenController::Instance();
    if (!controller) return;
    controller->QueuePopup(manager->GetEventType() == OvEventType::CharacterName ? UIScreens::CHARACTER_NAME_EVENT_POPUP
                                                                                 : UIScreens::EVENTS_POPUP);
    // Saved only after the popup has been queued. Without a controller the method has already
    // returned, the id stays unsaved, and a later call can still show the event.
    EventsSave::SetLastTimeEventPopupWasForceShown(id);
    Flurry::LogEvent("Event Popup was shown");
}

// ---- the popup's life

void OvEventsPopup::Init() {
    // Both timer colours need a value here, because UpdateUIElements returns early without an
    // event and StartTimer may still run. The steps below replace only the background colour.
    _shown._timerBackgroundColor = GlobalColors::EVENTS_POPUP_CATEGORY_DEFAULT_TIMER_COLOR;
    _shown._timerContentColor = GlobalColors::EVENTS_POPUP_CATEGORY_DEFAULT_TIMER_CONTENT_COLOR;
    if (engine::GameObject* prefab = _timerPrefab.get()) {
        engine::GameObject* made = engine::Instantiate(prefab, _timerContainer.get(), false);
        made->SetActive(true);
        _shown._timer = engine::Ref<UI::Generic::TimerHelper>(made->GetComponent<UI::Generic::TimerHelper>());
    }
}

void OvEventsPopup::Show() {
    if (Menus::UIModelController* models = Menus::UIModelController::Instance())
        models->ActivateModelScreen(ModelScreen::TutorialPopup, true);
    IEventManager* manager = ActiveManager();
    // This snapshot is what the rest of the showing is judged by: Manager() compares the id, and
    // the layout, preview and routing switches use the type.
    _shown._hasManager = manager != nullptr;
    _shown._activeEventId = manager ? manager->GetEventID() : 0;
    _shown._activeEventType = manager ? manager->GetEventType() : OvEventType::None;
    std::optional<Characters::CharacterId> character;
    if (manager) {
        const OvEventType type = _shown._activeEventType;
        if (type == OvEventType::ExpiredLimitedCharacter || type == OvEventType::CharacterDay)
            character = manager->GetCharacterValue();
        // Hide only switches the previews off, so a model kept from an earlier showing has to be
        // switched on again here. AddBoard3DElement and AddLimitedCharacter3DElements return early
        // for an unchanged item and would not do it.
        SetActive(_specialPowerBoard,
                  type == OvEventType::SpecialPowerBoard || type == OvEventType::ExpiredLimitedBoard);
        SetActive(_limitedCharacter, type == OvEventType::ExpiredLimitedCharacter || type == OvEventType::CharacterDay);
        SetActive(_mysteryPowerup, type == OvEventType::MysteryPowerup);
    }

    engine::Ref<OvEventsPopup> self(this);
    // An event's end, a resume of the application and a finished settings download can each mean
    // that the event shown is over, so all three lead to the same check.
    auto hideIfNeeded = refparts::WhileAlive<&OvEventsPopup::HidePopupIfNeeded>(*this);
    // A Show that follows another without a Hide would otherwise leave the old handlers connected
    // beside the new ones.
    _shown._connections.Clear();
    _shown._connections.Add(OvEventsManagerController::OnOvEventFinishedHandler.Subscribe(hideIfNeeded));
    _shown._connections.Add(UIScreenController::OnApplicationResumed.Subscribe(hideIfNeeded));
    if (Info::OnlineSettings::isInstanced())
        _shown._connections.Add(
            Info::OnlineSettings::instance().AddOnFinishedDownloadingOnlineSettingsHandler(hideIfNeeded));
    if (engine::ui::Sprite* splat = _topSplatSprite.get()) {
        _shown._splatSize = splat->localSize();
        // The model is positioned on the splat, so when the splat gets another size the event has
        // to be presented again. The handler goes through a Ref because the popup may be gone by
        // the time it runs.
        _shown._connections.Add(splat->sizeChanged.Subscribe([self](engine::ui::Widget& widget) {
            OvEventsPopup* popup = self.get();
            if (!popup || widget.localSize() == popup->_shown._splatSize) return;
            // The new size is stored before presenting, so a further signal with the same size,
            // even one raised by the presenting itself, stops at the test above.
            popup->_shown._splatSize = widget.localSize();
            popup->PresentCurrentEventAvailable();
        }));
    }

    // The order matters for a jackpot: PresentCurrentEventAvailable may replace the title, its
    // colour and the timer background that the two calls before it have set. The timer starts
    // after all three, as StartTimer reads that background colour.
    UpdateUIElements();
    SetLabelsTexts();
    PresentCurrentEventAvailable();

    const bool hideTimer = OvEventsManagerController::TimerHidden();
    // A hidden timer is still started in one case: when the event is about a character and the
    // player owns that character.
    if (!hideTimer || (character && CharacterManager::IsCharacterOwned(*character)))
        StartTimer();
    else
        StopTimer();
}

void OvEventsPopup::Hide() {
    if (Menus::UIModelController* models = Menus::UIModelController::Instance())
        models->DeactivateModelScreen(ModelScreen::TutorialPopup, true);
    SetActive(_specialPowerBoard, false);
    SetActive(_limitedCharacter, false);
    SetActive(_mysteryPowerup, false);
    _shown._connections.Clear();
    StopTimer();
    // With the flag cleared, Manager() answers null, so a late GoToEventItem or HidePopupIfNeeded
    // finds no event to act on.
    _shown._hasManager = false;
}

// ---- layout

void OvEventsPopup::UpdateUIElements() {
    if (!Manager()) return;
    // The normal colours are set each time and not left to the template, since the same popup may
    // have shown a jackpot before. The jackpot case below then overrides these three.
    SetSpriteColor(_bottomDescriptionBoxSprite, GlobalColors::EVENTS_POPUP_DESCRIPTION_BOX_NORMAL_COLOR);
    SetSpriteColor(_topSplatSprite, GlobalColors::EVENTS_POPUP_SPLASH_COLOR);
    SetSpriteColor(_glowEffectSprite, GlobalColors::EVENTS_POPUP_GLOW_DEFAULT_COLOR);

    int32_t fill = DIMENSIONS_BG_FILL_NORMAL_EVENT;
    int32_t box = DESCRIPTION_BOX_NORMAL_HEIGHT;
    bool button = false;
    switch (_shown._activeEventType) {
    case OvEventType::BiggerJackpot:
        button = true;
        fill = DIMENSIONS_BG_FILL_EXTENDED_CHECK_OUT_ITEM_EVENT;
        box = DESCRIPTION_BOX_EXTENDED_HEIGHT;
        SetSpriteColor(_bottomDescriptionBoxSprite, GlobalColors::EVENTS_POPUP_DESCRIPTION_BOX_JACKPOT_EVENT_COLOR);
        SetSpriteColor(_topSplatSprite, GlobalColors::EVENTS_POPUP_DESCRIPTION_BOX_NORMAL_COLOR);
        SetSpriteColor(_glowEffectSprite, GlobalColors::EVENTS_POPUP_GLOW_JACKPOT_COLOR);
        break;
    // The item events share the button and the fill height made for it, while their description
    // box keeps its normal height.
    case OvEventType::SpecialPowerBoard:
    case OvEventType::ExpiredLimitedCharacter:
    case OvEventType::ExpiredLimitedBoard:
    case OvEventType::CharacterDay:
        button = true;
        fill = DIMENSIONS_BG_FILL_CHECK_OUT_ITEM_EVENT;
        break;
    default:
        break;
    }
    // The types that set the button are the ones GoToEventItem handles. A type added in one place
    // needs its case in the other, or the button will do nothing.
    SetActive(_goToItemButton, button);
    if (engine::ui::Sprite* bg = _bgFill.get()) bg->SetHeight(fill);
    if (engine::ui::Sprite* outline = _bgOutline.get()) outline->SetHeight(fill);
    if (engine::ui::Sprite* description = _bottomDescriptionBoxSprite.get()) description->SetHeight(box);

    // The anchored parts follow the new heights.
    for (engine::ui::Sprite* part :
         {_bottomDescriptionBoxSprite.get(), _bgFill.get(), _bgOutline.get(), _closeButton.get()})
        if (part) part->ResetAndUpdateAnchors();
    // The timer's container follows the new heights as well, but it is held as a Transform, so its
    // widget has to be looked up first.
    if (engine::Transform* timer = _timerContainer.get())
        if (auto* widget = timer->gameObject()->GetComponent<engine::ui::Widget>()) widget->ResetAndUpdateAnchors();

    if (engine::ui::Label* line1 = _eventTitleLine1.get()) line1->SetColor(UI::ColorData::instance().midnight);
    if (engine::ui::Label* line2 = _eventTitleLine2.get())
        line2->SetColor(GlobalColors::EVENTS_POPUP_CATEGORY_DEFAULT_TITLE_LINE_2_COLOR);
    _shown._timerBackgroundColor = GlobalColors::EVENTS_POPUP_CATEGORY_DEFAULT_TIMER_COLOR;
    const engine::Color stripes = _shown._activeEventType == OvEventType::BiggerJackpot
                                      ? engine::Color(GlobalColors::EVENTS_POPUP_STRIPES_JACKPOT)
                                      : engine::Color(GlobalColors::EVENTS_POPUP_STRIPES_NORMAL);
    for (const auto& stripe : _listBgStripes)
        SetSpriteColor(stripe, stripes);
}

void OvEventsPopup::SetLabelsTexts() {
    IEventManager* manager = Manager();
    if (!manager) return;
    std::string title1, title2, description1, description2;
    manager->GetPopupTitle(title1, title2);
    manager->GetPopupDescription(description1, description2);
    if (engine::ui::Label* line1 = _eventTitleLine1.get()) line1->SetText(title1);
    if (engine::ui::Label* line2 = _eventTitleLine2.get()) line2->SetText(title2);
    const bool jackpot = _shown._activeEventType == OvEventType::BiggerJackpot;
    // Each group is set to on or off explicitly, so a jackpot followed by another event does not
    // leave both layouts visible.
    SetActive(_twoLinesDescription, !jackpot);
    SetActive(_jackpotBottomElements, jackpot);
    SetActive(_jackpotTopElements, jackpot);
    if (jackpot) {
        // The jackpot layout uses the first description alone; the second one appears only in the
        // two-line layout.
        if (engine::ui::Label* label = _jackpotsDescriptionLabel.get()) label->SetText(description1);
        if (engine::ui::Label* label = _MBJackpotLabel.get())
            label->SetText(Grouped(PlayerMysteryBox::GetMegaJackpotAmount(PlayerMysteryBox::Type::Normal)));
        if (engine::ui::Label* label = _SMBJackpotLabel.get())
            label->SetText(Grouped(PlayerMysteryBox::GetMegaJackpotAmount(PlayerMysteryBox::Type::Super)));
    } else {
        if (engine::ui::Label* label = _messageTitleLabel.get()) label->SetText(description1);
        if (engine::ui::Label* label = _messageSecondTitleLabel.get()) label->SetText(description2);
        // Aligned after both texts are in, so that the layout works with the new lines and not
        // with those of the last event.
        if (UI::Generic::Layout::Layout* layout = _twoLinesLayout.get()) layout->Align(false);
    }
    if (engine::ui::Label* label = _checkItOutLabel.get())
        label->SetText(Localized("EVENTS_POPUP_CHECKOUT_BUTTON_TITLE"));
}

// Runs from Show and again after a change of the splat's size, so it must stand repetition: it
// switches all decorations off and then at most one on, the first whose type matches.
void OvEventsPopup::PresentCurrentEventAvailable() {
    if (!Manager()) return;
    for (const auto& decoration : _decorations)
        SetActive(decoration.second, false);
    if (_shown._activeEventType != OvEventType::None) {
        for (const auto& decoration : _decorations)
            if (decoration.first == _shown._activeEventType) {
                SetActive(decoration.second, true);
                break;
            }
    } else {
        // An active event of type None has no decoration. Its description, set a moment ago by
        // SetLabelsTexts, is replaced by the notice that nothing is available.
        if (engine::ui::Label* label = _messageTitleLabel.get())
            label->SetText(Localized("EVENT_POPUP_NOT_AVAILABLE_DESCRIPTION"));
        if (engine::ui::Label* label = _messageSecondTitleLabel.get()) label->SetText("");
    }
    SetExtraSettingsForState(_shown._activeEventType);
}

// Adds what the decoration alone cannot give: a model for boards, characters and the powerup, and
// coin places and category colours for the jackpot. Other types need nothing more.
void OvEventsPopup::SetExtraSettingsForState(OvEventType eventType) {
    switch (eventType) {
    case OvEventType::SpecialPowerBoard:
    case OvEventType::ExpiredLimitedBoard:
        AddBoard3DElement(eventType);
        break;
    case OvEventType::ExpiredLimitedCharacter:
    case OvEventType::CharacterDay:
        AddLimitedCharacter3DElements(eventType);
        break;
    case OvEventType::BiggerJackpot:
        PositionCoinIcons();
        SetCategorySpecificElements();
        break;
    case OvEventType::MysteryPowerup:
        PositionMysteryPowerup3DElements();
        break;
    default:
        break;
    }
}

// ---- previews

engine::GameObject* OvEventsPopup::ModelAnchor() const {
    Menus::UIModelController* models = Menus::UIModelController::Instance();
    return models ? models->GetAnchor(ModelScreen::TutorialPopup) : nullptr;
}

namespace {

engine::GameObject* PlaceModelUnderAnchor(engine::GameObject* model, engine::GameObject* anchor, int32_t layer) {
    // The layer goes to the whole tree, because each child object has a layer of its own and would
    // otherwise keep it.
    Tessal::Common::Utility::TransformUtility::SetLayerRecursively(model->transform(), layer);
    engine::Transform* t = model->transform();
    t->SetParent(anchor ? anchor->transform() : nullptr, false);
    // The local values are reset after the parent is set, as they are relative to it. The model
    // thus starts exactly on the anchor, whatever pose it came with; without an anchor it has no
    // parent and starts at the origin.
    t->SetLocalPosition(engine::Vector3::zero());
    t->SetLocalRotation(engine::Quaternion::identity());
    t->SetLocalScale(engine::Vector3::one());
    return model;
}

} // namespace

// Each of the three settings falls back by itself: if only a valid scale is found online, the
// default offset and rotation stay in use.
OvEventsPopup::Placement OvEventsPopup::PlacementFromSettings(const Placement& defaults) {
    return {VerifySettingOnline(ONLINE_SETTING_EVENT_ELEMENT_NEW_POSITION_OFFSET, defaults.positionOffset),
            VerifySettingOnline(ONLINE_SETTING_EVENT_ELEMENT_NEW_ROTATION, defaults.rotation),
            VerifySettingOnline(ONLINE_SETTING_EVENT_ELEMENT_NEW_SCALE, defaults.scale)};
}

void OvEventsPopup::AddBoard3DElement(OvEventType) {
    IEventManager* manager = Manager();
    const std::optional<Info::Boards::BoardId> board = manager ? manager->GetBoardValue() : std::nullopt;
    if (!board) return;
    const bool changed = _shown._cachedBoardID != board;
    // The model is kept only if the board is the same and the model still exists. With board 5
    // cached, a request for 5 returns here, while a request for 7 destroys the old model and
    // builds a new one.
    if (!changed && _specialPowerBoard) return;
    if (changed && _specialPowerBoard) {
        // Destroyed while the reference still leads to it; once that is emptied, nothing here
        // could reach the old model.
        engine::Destroy(_specialPowerBoard.get());
        _specialPowerBoard = {};
    }
    engine::GameObject* preview = nullptr;
    const auto& catalogue = Info::Boards::boardData();
    // The catalogue is checked before at(), which throws for an unknown board. Such a board leaves
    // the preview null and the event is shown without a model.
    if (Menus::HoverboardModelPreviewFactory* factory = Menus::HoverboardModelPreviewFactory::Instance();
        factory && catalogue.contains(*board))
        preview = factory->GetHoverboardModelPreview(catalogue.at(*board).boardModelName, *board);
    _specialPowerBoard = engine::Ref<engine::GameObject>(preview);
    if (preview) {
        PlaceModelUnderAnchor(preview, ModelAnchor(), kPreviewLayer);
        // It is the first child that gets moved onto the splat, while the preview itself stays on
        // the anchor. The count is tested because a preview without children has nothing to place.
        if (preview->transform()->childCount() > 0)
            PositionModelOnSprite(preview->transform()->GetChild(0)->gameObject(),
                                  PlacementFromSettings(SPECIAL_POWER_BOARD));
    }
    // Stored even when no preview came back. That does not block a retry, because the early return
    // above also asks for an existing model.
    _shown._cachedBoardID = board;
}

// Works out which outfit to show and then asks the factory for the model, which arrives through a
// callback. A theme that is not a number or a character missing from the catalogue ends in the
// catch below, with a log entry and no model.
void OvEventsPopup::AddLimitedCharacter3DElements(OvEventType eventType) {
    try {
        IEventManager* manager = Manager();
        const std::optional<Characters::CharacterId> character = manager ? manager->GetCharacterValue() : std::nullopt;
        if (!character) return;
        std::string theme;
        const bool hasTheme =
            OnlineSettingsLookup::TryGetValue(OvEventsManagerController::ONLINE_SETTING_EVENT_THEME, theme);
        const bool characterChanged = _shown._cachedCharacterID != character;
        // The player's own outfit counts only when no theme is set online. With outfit 2 cached
        // and the player now on 3, the model is rebuilt; with a theme set, that change is ignored.
        const bool outfitChanged = !characterChanged && !hasTheme &&
                                   _shown._cachedCharacterOutfitIndex != CharacterManager::GetOutfitIndex(*character);
        if (!characterChanged && !outfitChanged && _limitedCharacter) return;
        // The old model is removed before the new one is requested, so _limitedCharacter stays
        // empty until the callback delivers.
        if (_limitedCharacter) {
            engine::Destroy(_limitedCharacter.get());
            _limitedCharacter = {};
        }
        int32_t outfit = 0;
        if (hasTheme) {
            int32_t parsed = 0;
            const std::string_view text = Trim(theme);
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
            // The text must be a number to its last character: "2" passes, while "2a" and an empty
            // text throw and are logged below.
            if (error != std::errc() || end != text.data() + text.size())
                throw std::invalid_argument("event_theme is not a number");
            outfit = parsed;
        } else if (CharacterManager::IsCharacterOwned(*character)) {
            outfit = CharacterManager::GetOutfitIndex(*character);
        }
        // Outfit 0 is the character's own look, so the count itself is the last one.
        if (outfit < 0 || outfit > Outfits::GetThemeCount(*character)) {
            // With a theme count of 2, the indexes 0, 1 and 2 are accepted, while 3 and -1 fall
            // back to the character's own look and are logged.
            outfit = 0;
            engine::Debug::LogError("OvEventsPopupError: Attempted to use a non-existing theme for character!");
        }
        const auto& catalogue = Characters::characterData();
        if (!catalogue.contains(*character)) throw std::invalid_argument("unknown character");
        Menus::CharacterModelPreviewFactory* factory = Menus::CharacterModelPreviewFactory::Instance();
        if (!factory) return;
        engine::Ref<OvEventsPopup> self(this);
        const Characters::CharacterId id = *character;
        const Placement defaults = eventType == OvEventType::CharacterDay ? CHARACTER_DAY_MODEL : LIMITED_CHAR;
        // The callback may run after this method has returned, so it captures copies of the id,
        // outfit and placement, and a Ref in place of this.
        factory->GetEventPopupModel(catalogue.at(id).modelName, outfit, IsSpecialItemAllowed(id),
                                    [self, id, outfit, defaults](engine::GameObject* model) {
                                        OvEventsPopup* popup = self.get();
                                        // Either the popup or the model may be missing when the
                                        // answer comes; nothing is stored then.
                                        if (!popup || !model) return;
                                        popup->_limitedCharacter = engine::Ref<engine::GameObject>(model);
                                        // The cache is written only when a model has arrived.
                                        // After a failed request _limitedCharacter is still empty,
                                        // so the next call tries again.
                                        popup->_shown._cachedCharacterID = id;
                                        popup->_shown._cachedCharacterOutfitIndex = outfit;
                                        PlaceModelUnderAnchor(model, popup->ModelAnchor(), kPreviewLayer);
                                        popup->PositionModelOnSprite(model, PlacementFromSettings(defaults));
                                    });
    } catch (const std::invalid_argument& error) {
        engine::Debug::LogError(std::string("Limited character name is not accurate from Online Setting! : ") +
                                error.what());
    }
}

// The powerup is created on the first call and kept from then on; later calls only place it again.
void OvEventsPopup::PositionMysteryPowerup3DElements() {
    if (!_mysteryPowerup) {
        if (engine::GameObject* prefab = _mysteryPowerupPrefab.get()) {
            engine::GameObject* anchor = ModelAnchor();
            engine::GameObject* made = engine::Instantiate(prefab, anchor ? anchor->transform() : nullptr, false);
            made->SetActive(true);
            PlaceModelUnderAnchor(made, anchor, kPreviewLayer);
            _mysteryPowerup = engine::Ref<engine::GameObject>(made);
        }
    }
    if (engine::GameObject* powerup = _mysteryPowerup.get())
        PositionModelOnSprite(powerup, PlacementFromSettings(MYSTERY_POWERUP));
}

void OvEventsPopup::PositionCoinIcons() {
    auto place = [](const engine::Ref<engine::ui::Sprite>& coin, const engine::Ref<engine::ui::Label>& label) {
        if (!coin || !label) return;
        const engine::Vector3 at = label->transform()->localPosition();
        // The coin takes the label's height and is moved sideways only: a label at x 40 puts it at
        // 40 plus COIN_SPRITE_OFFSET. Copying local positions like this needs coin and label to
        // have parents in the same place.
        coin->transform()->SetLocalPosition({at.x + COIN_SPRITE_OFFSET, at.y, 0.0f});
    };
    place(_coinLeft, _MBJackpotLabel);
    place(_coinRight, _SMBJackpotLabel);
}

// Overrides the title and splash colours set by UpdateUIElements. For Cat1 it also replaces the
// first title line that came from the manager, so it has to run after SetLabelsTexts.
void OvEventsPopup::SetCategorySpecificElements() {
    const OvEventCategory category = GetEventCategory();
    engine::ui::Label* line1 = _eventTitleLine1.get();
    engine::ui::Label* line2 = _eventTitleLine2.get();
    if (category == OvEventCategory::Cat1) {
        if (line1) {
            line1->SetColor(GlobalColors::EVENTS_POPUP_CATEGORY_VALENTINE_TITLE_LINE_1_COLOR);
            line1->SetText(Localized("EVENTS_POPUP_CATEGORY_VALENTINE_TITLE"));
        }
        if (line2) line2->SetColor(GlobalColors::EVENTS_POPUP_CATEGORY_VALENTINE_TITLE_LINE_2_COLOR);
        SetSpriteColor(_topSplatSprite, GlobalColors::EVENTS_POPUP_CATEGORY_VALENTINE_SPLASH_COLOR);
        _shown._timerBackgroundColor = GlobalColors::EVENTS_POPUP_CATEGORY_VALENTINE_TIMER_COLOR;
    } else {
        if (line1) line1->SetColor(UI::ColorData::instance().midnight);
        if (line2) line2->SetColor(GlobalColors::EVENTS_POPUP_CATEGORY_DEFAULT_TITLE_LINE_2_COLOR);
        // Only stored here; the colour reaches the timer when StartTimer next runs.
        _shown._timerBackgroundColor = GlobalColors::EVENTS_POPUP_CATEGORY_DEFAULT_TIMER_COLOR;
    }
    // Exactly one of the two top groups is on, which holds because GetEventCategory returns either
    // None or Cat1.
    SetActive(_jackpotTopElementsNormal, category == OvEventCategory::None);
    SetActive(_jackpotTopElementsHearts, category == OvEventCategory::Cat1);
}

void OvEventsPopup::PositionModelOnSprite(engine::GameObject* objectToPosition, const Placement& placement) {
    StartCoroutine(DelayPositioning(engine::Ref<engine::GameObject>(objectToPosition), placement));
}

// Both parameters are taken by value, since the coroutine goes on after its caller has returned
// and a reference to the caller's placement would dangle.
engine::Routine OvEventsPopup::DelayPositioning(engine::Ref<engine::GameObject> objectToPosition, Placement placement) {
    // Waiting for the end of the frame means that the splat's position is read after the frame's
    // other work and not in the middle of the layout changes made by Show.
    co_yield engine::WaitForEndOfFrame{};
    engine::GameObject* object = objectToPosition.get();
    // The model can be destroyed during the wait, for instance when another board replaces it, so
    // the Ref is resolved only now.
    if (!object) co_return;
    PlaceOnSprite(*object->transform(), _topSplatSprite.get(), placement);
}

// The sprite is seen by the 2D camera and the model by the 3D one, so their world positions cannot
// be compared directly. The sprite's point is turned into a screen point by the first camera and
// back into a world point by the second.
void OvEventsPopup::PlaceOnSprite(engine::Transform& object, const engine::ui::Sprite* tracker,
                                  const Placement& placement) {
    UIScreenController* controller = UIScreenController::Instance();
    engine::Camera* camera2d = controller ? controller->Camera2DNormal.get() : nullptr;
    engine::Camera* camera3d = controller ? controller->Camera3D.get() : nullptr;
    if (tracker && camera2d && camera3d) {
        engine::Vector3 screen = camera2d->WorldToScreenPoint(tracker->transform()->position());
        // ScreenToWorldPoint takes z as the distance from its camera. The depth measured by the 2D
        // camera means nothing to the 3D one, so a fixed distance of 1 replaces it.
        screen.z = 1.0f;
        object.SetPosition(camera3d->ScreenToWorldPoint(screen));
    }
    const engine::Vector3 local = object.localPosition();
    // The offset is added in the parent's local units, on top of the point just found: a local
    // position of (10, 5, 0) with offset (0, -2, 0) becomes (10, 3, 0). Rotation and scale are set
    // outright and not added.
    object.SetLocalPosition({local.x + placement.positionOffset.x, local.y + placement.positionOffset.y,
                             local.z + placement.positionOffset.z});
    object.SetLocalRotation(engine::Quaternion::Euler(placement.rotation));
    object.SetLocalScale(placement.scale);
}

// ---- countdown, closing, routing

IEventManager* OvEventsPopup::Manager() const {
    // Null when the popup is not showing, when no event is active, or when another event has taken
    // over: a popup opened on id 42 gets null as soon as 43 is active.
    IEventManager* active = _shown._hasManager ? ActiveManager() : nullptr;
    return active && active->GetEventID() == _shown._activeEventId ? active : nullptr;
}

void OvEventsPopup::StartTimer() {
    UI::Generic::TimerHelper* timer = _shown._timer.get();
    if (!timer) return;
    timer->gameObject()->SetActive(true);
    OvEventsManagerController* scheduler = Scheduler();
    // Without a scheduler the countdown starts from zero seconds and does not fail.
    const int64_t seconds = scheduler ? scheduler->TimeLeftInSeconds() : 0;
    timer->StartTimer(TimeSpan::FromSeconds(static_cast<double>(seconds)));
    timer->SetTimerColors(_shown._timerContentColor, _shown._timerBackgroundColor);
}

void OvEventsPopup::StopTimer() {
    UI::Generic::TimerHelper* timer = _shown._timer.get();
    if (!timer) return;
    timer->StopTimer();
    timer->gameObject()->SetActive(false);
}

void OvEventsPopup::HidePopupIfNeeded() {
    // The manager shown may have been replaced since: compare ids, never the object.
    if (Manager()) return;
    // The models hang under the model screen's anchor, so they are switched off here by themselves
    // before the popups are closed.
    SetActive(_limitedCharacter, false);
    SetActive(_specialPowerBoard, false);
    if (UIScreenController* controller = UIScreenController::Instance())
        controller->CloseActivePopups(UIScreens::EVENTS_POPUP);
}

// Closes the popup and opens the screen that belongs to the event. The two controller flags are
// set before ClosePopup, and the hints for the target screen before PushScreen, so that each is in
// place when the step after it runs.
void OvEventsPopup::GoToEventItem() {
    UIScreenController* controller = UIScreenController::Instance();
    if (!Manager() || !controller) return;
    switch (_shown._activeEventType) {
    case OvEventType::SpecialPowerBoard:
    case OvEventType::ExpiredLimitedBoard: {
        // The preview is switched off before the popup closes, so that it does not linger in view
        // while the next screen opens.
        SetActive(_specialPowerBoard, false);
        controller->ignoreLastPopupClosed = true;
        controller->doSaveAndDelayRemainingPopups = true;
        ClosePopup();
        BoardScreenManager& boards = BoardScreenManager::Instance();
        boards.forceCenterOnSpecificBoard = true;
        if (std::optional<Info::Boards::BoardId> board = Data::Managers::BoardManager::GetEventBoardType())
            boards.forceSpecificBoard = *board;
        controller->PushScreen(UIScreens::BOARD_SCREEN);
        break;
    }
    case OvEventType::ExpiredLimitedCharacter:
    case OvEventType::CharacterDay:
        SetActive(_limitedCharacter, false);
        controller->ignoreLastPopupClosed = true;
        controller->doSaveAndDelayRemainingPopups = true;
        ClosePopup();
        UI::Screens::CharacterScreenManager::forceCenterOnEventCharacter = true;
        controller->PushScreen(UIScreens::CHARACTER_SCREEN);
        break;
    case OvEventType::BiggerJackpot:
        controller->ignoreLastPopupClosed = true;
        controller->doSaveAndDelayRemainingPopups = true;
        // The scroll target is left for the store's next showing, so it has to be set before the
        // store is pushed.
        StoreScreen::ScrollToInterestPointOnNextShow(StoreInterestPoint::MysteryBox);
        ClosePopup();
        controller->PushScreen(UIScreens::STORE_SCREEN);
        break;
    default:
        break;
    }
}
