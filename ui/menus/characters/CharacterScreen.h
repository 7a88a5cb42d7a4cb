/*
 * Declares a character menu screen whose members fall into two groups: references and placement
 * values that belong to the template, and run-time state gathered in one nested struct. The list
 * manager is owned by that state, while the screen in turn implements the owner interface, so the
 * two work in both directions. The owner getters defined here answer straight from the stored
 * state or the placement values, and the load callback writes back into it. Since that state
 * starts out unset, readers have to allow for a missing list manager and a centred index of -1.
 */
#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/loop/Event.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "engine/scene/Subscription.h"
#include "engine/ui/controls/Grid.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/core/Messages.h"
#include "engine/ui/input/PointerHandler.h"
#include "engine/ui/widgets/Label.h"
#include "events/records/OvEventType.h"
#include "progression/collection/CharacterManager.h"
#include "ui/framework/centering/CenterOnChild.h"
#include "ui/framework/screens/UIScreen.h"
#include "ui/framework/timers/TimerHelper.h"
#include "ui/menus/characters/CharacterListManager.h"
#include "ui/menus/characters/CharacterSelectButton.h"
#include "ui/menus/characters/UICharacterThemeShifter.h"
#include "ui/menus/footer/RibbonHelper.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace UI::Screens {

// A forward declaration is enough because the class is only held by pointer here; code that calls
// into it needs the full definition.
class CharacterScreenManager;

// "CharacterScreen": every available character as a slot of a horizontally
// scrolling list with a small model each, one slot kept centred and shown large by
// the menu model controller, with its name, outfit buttons and the select button. A
// tap on the centred, owned character in its stored outfit selects it for play; a
// tap on another slot scrolls to it. Purchases, unlocks and the social login go
// through the character screen manager. Main thread only.
class CharacterScreen : public UIScreen,
                        public CharacterScreenInternal::ICharacterListOwner,
                        public engine::ui::IMessageReceiver {
public:
    using CharacterId = Characters::CharacterId;

    // Both scale factors are taken from the list manager, so a change there reaches the screen as
    // well and the two cannot drift apart.
    static constexpr float DEFAULT_SCALE_FACTOR = CharacterScreenInternal::CharacterListManager::DEFAULT_SCALE_FACTOR;
    static constexpr float FOCUSED_SCALE_FACTOR = CharacterScreenInternal::CharacterListManager::FOCUSED_SCALE_FACTOR;
    static constexpr int32_t SCALE_MODEL_COUNT = 4;
    static constexpr float SCALE_MODEL_MAX_DISTANCE_FACTOR = 1.5f;
    static constexpr int32_t SCROLL_CHARACTER_UI_VISIBILITY_COUNT = 7;
    static constexpr engine::Vector3 SELECT_BUTTON_POSITION{62, 0, 0};
    // The initial value of _initiallyCenteredCharacterId spells out the same character separately.
    // Changing the default here alone leaves that field starting on the old one.
    static constexpr CharacterId DEFAULT_CHARACTER_TO_CENTER = CharacterId::slick;
    // Ends in a colon and a space, so message text can follow it directly.
    static constexpr const char* kLogPrefix = "Character Screen: ";

    // ---- template values
    engine::Ref<engine::ui::Grid> _characterGrid;
    engine::Ref<engine::GameObject> _scrollPanel;
    engine::Ref<engine::GameObject> _slotTemplate;
    engine::Ref<engine::ui::Label> _nameTitle;
    engine::Ref<engine::ui::Label> _nameSubtitle;
    engine::Ref<CharacterScreenInternal::UICharacterThemeShifter> _characterThemeShifter;
    engine::Ref<engine::GameObject> _selectButtonTemplate;
    engine::Ref<engine::GameObject> _centerAnchor;
    engine::Ref<engine::GameObject> _ribbonsContainer;
    engine::Ref<RibbonHelper> _comebackRibbon;
    engine::Ref<RibbonHelper> _multiplierRibbon;
    // Held by shared ownership rather than as an engine reference, which is why it does not appear
    // in the ENGINE_REFERENCES list.
    std::shared_ptr<engine::AudioClip> _selectSound;
    // Both mark a character that earns a score multiplier.
    engine::Ref<engine::GameObject> _characterDayParticleSystem;
    engine::Ref<engine::GameObject> _characterDayMultiplierSprite;
    engine::Ref<engine::GameObject> _timerTemplate;
    engine::Ref<engine::GameObject> _timerContainer;
    // Holds the list; raised over a bottom inset.
    engine::Ref<engine::GameObject> _scrollListParent;
    // This and the rotation are plain per-instance values, handed to the list by copy through the
    // owner getters. A later change is therefore seen only by code that asks again, not by code
    // that kept an earlier result.
    engine::Vector3 scrollCharacterPositionValue{0, -20, 0};
    engine::Vector3 scrollCharacterRotationValue{53, 183, 360};

    CharacterScreen() = default;

    // Static like BuildTemplate, so both run without a screen instance and can touch screen fields
    // only through an object they obtain themselves.
    static std::string TemplatePath();
    static void BuildTemplate(engine::GameObject& root);

    void Init() override;
    void Show() override;
    void Hide() override;
    void GainFocus() override;
    void LoseFocus() override;
    std::string GetFlurryName() const override { return "CharacterScreen"; }
    void Update() override;

    // A tap on the list at a screen point.
    void ScrollClicked(engine::Vector2 pos);
    // "ScrollClicked" with the touch's position, from the slots' tap component.
    bool OnMessage(std::string_view method, const engine::ui::MessageArgument& argument) override;

    // ---- the list's owner
    CharacterId initiallyCenteredCharacter() const override { return _shown._initiallyCenteredCharacterId; }
    // Gives -1 until an index has been stored. Check for it before indexing, since 0 is already a
    // valid first position.
    int32_t cachedCenteredIndex() const override { return _shown._cachedCenteredIndex; }
    bool charactersEnabled() const override { return _shown._charactersEnabled; }
    engine::Vector3 scrollCharacterPosition() const override { return scrollCharacterPositionValue; }
    engine::Vector3 scrollCharacterRotation() const override { return scrollCharacterRotationValue; }
    // Only raises the flag; no scrolling or scaling starts from here. Code that depends on loaded
    // models has to test the flag itself.
    void OnInitialModelLoadingComplete() override { _shown._scrollListInitialized = true; }
    void OnSingleModelLoaded(CharacterId characterId) override;
    void ScaleScrollModels(bool forceScaleSingleCharacter, int32_t scrollIndex) override;

    // Lends the pointer without giving up ownership. It is null until a manager has been created
    // and dangles once that manager is replaced or destroyed, so fetch it again instead of storing
    // it.
    CharacterScreenInternal::CharacterListManager* listManager() const { return _shown._characterListManager.get(); }
    CharacterSelectButton* selectButton() const { return _shown._characterSelectButton.get(); }
    UI::Generic::TimerHelper* timer() const { return _shown._timer.get(); }
    // The slot on the centre now; none before the first centring.
    CharacterScreenInternal::CharacterScrollListSlot* CenteredSlot() const;

protected:
    // Names every engine reference declared among the template values. A new one belongs here too;
    // the references inside Shown are left out because they are run-time finds that a copy must
    // not inherit.
    ENGINE_REFERENCES(CharacterScreen, _characterGrid, _scrollPanel, _slotTemplate, _nameTitle, _nameSubtitle,
                      _characterThemeShifter, _selectButtonTemplate, _centerAnchor, _ribbonsContainer, _comebackRibbon,
                      _multiplierRibbon, _characterDayParticleSystem, _characterDayMultiplierSprite, _timerTemplate,
                      _timerContainer, _scrollListParent);

private:
    void InitializeScrollList();
    void SelectInitialCenteredCharacter();
    void InitializeCentererIfNeeded();
    // Takes only the id, so the matching position has to be found from it, whereas
    // ChangeCurrentlyShownCharacter is handed id and index together.
    void CenterScrollOnCharacterType(CharacterId charId);
    void ChangeCurrentlyShownCharacter(CharacterId charId, int32_t index);
    void UpdateThemeShifter(CharacterId charId, int32_t index);
    void UpdateUIElements();
    void UpdateCharacterSticker(CharacterId charId, int32_t index);
    void RefreshScrollListUiOverlay(int32_t center);
    bool CacheActiveEventType();
    void RefreshCharacterListIfNeeded();
    bool DetectChangeInCharacterList();
    void UpdateSelectedCharacter();
    void OnThemeButtonClicked(int32_t index);
    void OnCharacterUnlocked(CharacterId charId, int32_t version);
    void CharacterEventStarted();
    void CharacterEventFinished();
    void RefreshCharacterScreen();
    void DestroyOldList();
    void HandleSafeArea();
    void ShowTimer(bool show, TimeSpan timeLeft);
    void SetEventRibbonActive(bool characterMatchesEvent, CharacterId currentCharacter);
    // Being static, it cannot read this screen's state: the answer does not depend on which
    // character is centred here.
    static bool ShouldEnableCharacterDayParticleSystem();
    void UpdateMultiplierMarks(CharacterId id);

    // What it builds, finds and listens to while shown; a copy builds its own.
    struct Shown {
        CharacterId _initiallyCenteredCharacterId = CharacterId::slick;
        CharacterManager::CharacterList _characterList;
        // Sole owner of the list manager, which also makes this struct impossible to copy member
        // by member. Declared after _characterList, it is destroyed before that list.
        std::unique_ptr<CharacterScreenInternal::CharacterListManager> _characterListManager;
        engine::Ref<CharacterSelectButton> _characterSelectButton;
        // Not owned: destroying or resetting this struct leaves the manager itself alone.
        CharacterScreenManager* _screenManagerInstance = nullptr;
        // Starts at 1 instead of 0, so dividing a scroll offset by it before a real width is
        // stored still gives a finite result: 30 / 1 is 30.
        float _cellWidth = 1;
        bool _hasShownModel = false;
        OvEventType _cachedActiveEventType = OvEventType::None;
        // Kept beside the type because two events can share a type; comparing the type alone would
        // miss one following the other.
        int64_t _cachedActiveEventID = -1;
        // Separate from _popupActive, so clearing one leaves the other standing. Each is a flag,
        // not a counter: after two openings, a single clear already reads as closed.
        bool _inappOverlayActive = false;
        bool _popupActive = false;
        bool _charactersEnabled = false;
        // The one flag here that starts true; a fresh state therefore counts as not yet shown.
        bool _firstShow = true;
        bool _hasInited = false;
        engine::Ref<UI::Generic::TimerHelper> _timer;
        engine::Ref<UI::CenterOnChild> _centerer;
        // Distinct from having a list manager: the manager can exist while its models are still
        // loading, and this turns true only through OnInitialModelLoadingComplete.
        bool _scrollListInitialized = false;
        bool _initialCenteredCharacterSelected = false;
        int32_t _cachedCenteredIndex = -1;
        // Plain pointers: clearing the vector destroys no slot, and destroying a slot elsewhere
        // leaves its entry dangling, so the two have to be done together.
        std::vector<engine::GameObject*> _slotObjects;
        // Declared last and so destroyed first, while the list manager, timer and centerer above
        // still exist. Keep it at the end when adding fields.
        engine::Subscriptions _shownConnections;
    };
    // Any field added to Shown starts from its default in a copied screen. A value that must
    // survive copying belongs with the template values instead.
    engine::FreshInCopies<Shown> _shown;
};

} // namespace UI::Screens
