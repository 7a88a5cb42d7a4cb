#pragma once
#include "engine/Forward.h"
#include "engine/loop/Routine.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "engine/scene/Subscription.h"
#include "foundation/Event.h"
#include "progression/records/Characters.h"
#include "ui/framework/screens/UIPopup.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// "CharacterNameEventPopup": the weekend character-name event. A strip of 3D models
// (the previous, current and next character of the event; the current one larger
// and animated) slides a slot left as the player skips a character, for keys or
// for a video; the current word shows its collected letters lit while the player
// runs with that character; a completed word moves on by itself 0.3 s after the
// strip is built. The strip is built anew on every showing and every regained
// focus. Main thread only.
class CharacterNameEventManager;
class CharacterScreenController;
class CharacterSelectButton;
namespace UI::Generic {
class TimerHelper;
}

class CharacterNameEventPopup : public UIPopup {
public:
    static constexpr float DEFAULT_SCALE_FACTOR = 9.0f;
    static constexpr float FOCUSED_SCALE_FACTOR = 12.0f;
    static constexpr float DEFAULT_Y_POSITION_ON_SCROLL = 0.0f;
    static constexpr float FOCUSED_Y_POSITION_ON_SCROLL = -9.0f;
    static constexpr float DEFAULT_FREEZE_VALUE = 1.0f;
    static constexpr float FOCUSED_FREEZE_VALUE = 0.0f;
    static constexpr float ANIMATION_SPEED_FACTOR = 2.0f;
    static constexpr float SPACING_BETWEEN_CHARACTERS = 76.0f;
    static constexpr float AUTO_ADVANCE_DELAY = 0.3f; // seconds of game time
    static constexpr int32_t kStripLayer = 29;
    static constexpr int32_t kCategoryLayer = 31;
    static constexpr const char* ONLINESETTINGS_ALLOW_SKIP_WITH_ADS_KEY = "character_name_event_skip_with_ads";
    static constexpr bool DEFAULT_ALLOW_SKIP_WITH_ADS = true;

    enum class HorizontalScrollDirections : int32_t { Left = -1, Right = 1 };

    // ---- template values
    engine::Ref<engine::GameObject> _characterScrollAnchor, _categoryModelAnchor;
    engine::Ref<engine::GameObject> _skipWithKeysButtonWidget, _skipWithAdButtonWidget, _completeSignWidget;
    engine::Ref<engine::GameObject> _centerAnchor, _overlayClipAnchor, _selectButtonPrefab;
    engine::Ref<engine::GameObject> _eventDescriptionBox, _eventDescriptionBoxActive;
    engine::Ref<engine::ui::Label> _eventDescriptionBoxTitleInactive, _eventDescriptionBoxName;
    engine::Ref<engine::ui::Label> _eventDescriptionTitleActive, _eventDescriptionBoxNameActive,
        _eventDescriptionBoxNameActiveShadow;
    engine::Ref<engine::ui::Label> _firstTitle, _secondTitle, _skipButtonKeyAmount;
    engine::Ref<engine::GameObject> _lpModelPrefab;
    engine::Ref<engine::ui::Sprite> _topSplatSprite;
    engine::Ref<engine::GameObject> _superMysteryBoxIcon, _movieIcon, _danceIcon;
    engine::Ref<engine::GameObject> _timerPrefab;
    engine::Ref<engine::Transform> _timerContainer;

    CharacterNameEventPopup() = default;

    static bool isAllowedToSkipWithAds();
    // The word written letter by letter, each preceded by its colour tag: the first
    // `lit` letters (a space counts one more) in the lit colour, the rest dimmed.
    static std::string ColouredWord(const std::string& word, int32_t lit, engine::Color32 litColour,
                                    engine::Color32 dimColour);

    void Init() override;
    void Show() override;
    void Hide() override;
    void LoseFocus() override;
    void GainFocus() override;
    float screenOffset() const override { return -13.0f; }

    void OnSkipClicked();
    void OnSkipWithAdClicked();
    void ScrollToNextCharacter();

    // The strip's entries in order: the character, and its model when one was built.
    const std::vector<std::pair<Characters::CharacterId, engine::Ref<CharacterScreenController>>>& entries() const {
        return _shown._characterControllers;
    }
    int32_t focusedIndex() const { return _shown._currentlyFocusedIndex; }
    bool isLastFocused() const { return _shown._isLastFocused; }
    UI::Generic::TimerHelper* timer() const { return _shown._timer.get(); }
    CharacterSelectButton* selectButton() const { return _shown._selectButton.get(); }
    engine::GameObject* lpModel() const { return _shown._lpModel.get(); }

protected:
    ENGINE_REFERENCES(CharacterNameEventPopup, _characterScrollAnchor, _categoryModelAnchor, _skipWithKeysButtonWidget,
                      _skipWithAdButtonWidget, _completeSignWidget, _centerAnchor, _overlayClipAnchor,
                      _selectButtonPrefab, _eventDescriptionBox, _eventDescriptionBoxActive, _lpModelPrefab,
                      _superMysteryBoxIcon, _movieIcon, _danceIcon, _timerPrefab, _eventDescriptionBoxTitleInactive,
                      _eventDescriptionBoxName, _eventDescriptionTitleActive, _eventDescriptionBoxNameActive,
                      _eventDescriptionBoxNameActiveShadow, _firstTitle, _secondTitle, _skipButtonKeyAmount,
                      _topSplatSprite, _timerContainer);

private:
    CharacterNameEventManager* Manager() const;
    void RebuildStrip();
    void ClearStrip();
    void FillStrip();
    void InsertCharacter(Characters::CharacterId id);
    void RefreshListElements();
    void RefreshSkipButtons();
    void RefreshCategoryElements();
    void RefreshDescriptionBox();
    void ReloadSelectButton();
    void ScrollTo(int32_t index);
    void SetSkipCollidersEnabled(bool enabled);
    void HidePopupIfNeeded();
    void OnSkipWithAdSuccessful();
    engine::Routine StripRoutine(HorizontalScrollDirections direction, float amount, float speed);
    engine::Routine ModelRoutine(engine::Ref<CharacterScreenController> controller, float scaleFrom, float scaleTo,
                                 float yFrom, float yTo, float freezeFrom, float freezeTo, float speed);
    engine::Routine AutoAdvance(uint64_t generation);
    engine::Routine DelayPositioning(engine::Ref<engine::GameObject> object, engine::Vector3 offset,
                                     engine::Vector3 rotation, engine::Vector3 scale);

    // What a showing makes, follows and counts; a copy starts with none of it.
    struct Shown {
        engine::Ref<UI::Generic::TimerHelper> _timer;
        engine::Ref<engine::GameObject> _lpModel;
        std::vector<std::pair<Characters::CharacterId, engine::Ref<CharacterScreenController>>> _characterControllers;
        int32_t _scrollPopulationStartFromSlot = 0;
        int32_t _currentlyFocusedIndex = 0;
        bool _isFirstFocused = false;
        bool _isLastFocused = false;
        // The event taken at Show; its manager is asked of the scheduler each time, as
        // the scheduler may have replaced it since.
        bool _hasManager = false;
        int64_t _eventId = 0;
        engine::Ref<CharacterSelectButton> _selectButton;
        engine::Ref<engine::ui::BoxCollider> _skipWithKeysButtonCollider, _skipWithAdButtonCollider;
        engine::Vector3 _lpPositionOffset{0, 4, 0};
        engine::Vector3 _lpRotation{0, 210, 17};
        engine::Vector3 _lpScale{4.8f, 4.8f, 4.8f};
        engine::Color _timerBackgroundColor;
        engine::Color _timerContentColor;
        engine::Subscriptions _connections;
        // Each rebuild of the strip: models and advances asked for by an older one are dropped.
        std::shared_ptr<uint64_t> _generation = std::make_shared<uint64_t>(0);
    };
    engine::FreshInCopies<Shown> _shown;
};
