/*
 * Declares the controller through which menus show a character or a board on a given ModelScreen.
 * A caller names the model and the screen; the screen selects the anchor and keys the cache entry
 * that remembers what stands there. Private steps divide the work into setting up the screen,
 * activating the model and applying a treatment, with extra steps for certain celebrations,
 * rewards and promotions. The selection fields and the backdrop flags are shared by these calls
 * and readable through plain getters, while two class-wide events serve listeners. Anchors and the
 * prefab have to be filled in before models can be placed.
 */
#pragma once
#include "engine/Forward.h"
#include "engine/loop/Event.h"
#include "engine/loop/Routine.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "engine/scene/Subscription.h"
#include "engine/scene/Transform.h"
#include "game/records/BoardAbility.h"
#include "presentation/menu/ModelScreen.h"
#include "progression/records/Boards.h"
#include "progression/records/Characters.h"
#include "ui/menus/models/ModelScreenData.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

// Declared outside the namespace on purpose: the same line inside Menus would introduce a
// different type, Menus::CharacterModel. The header only uses it by pointer, so a file that calls
// into the model must include its definition.
class CharacterModel;

// The one owner of the menus' 3D characters. Each model screen keeps at most one
// cached model under its anchor, placed by the screen's setup and dressed by the
// screen's treatment; showing the same character and outfit again while it is
// active does nothing. It also chooses the character, outfit and board for play and
// drives the celebration backdrop and its two routines.
namespace Menus {

class CelebrationBackgroundHelper;

class UIModelController : public engine::Behaviour {
public:
    // These two names spell the routine methods declared at the end of the class. StopRoutine
    // takes a name and _routines is keyed by one, so a renamed routine needs its constant and
    // every use of it kept in step.
    static constexpr const char* kAnimateUnlockBackground = "AnimateUnlockBackground";
    static constexpr const char* kAnimateRunningCharacterForBragCelebration =
        "AnimateRunningCharacterForBragCelebration";
    static constexpr float RUNNING_SPEED_HIGH = 3.0f;
    static constexpr float RUNNING_SPEED_LOW = 1.0f;
    static constexpr float DURATION = 3.5f;
    static constexpr float PARTICLE_ANIMATION_SPEED_FACTOR_LOW = 0.5f;
    static constexpr float PARTICLE_ANIMATION_SPEED_FACTOR_HIGH = 3.5f;
    // End points of a run-in. From CHAR_FROM_POS to here the change is (-442, -25, -850), so the
    // model travels mostly along z and x and drops only slightly; halfway in a straight line is
    // (161, -137.5, 325).
    static constexpr engine::Vector3 CHAR_TO_POS{-60.0f, -150.0f, -100.0f};
    static constexpr engine::Vector3 CHAR_FROM_POS{382.0f, -125.0f, 750.0f};
    static constexpr engine::Vector3 WEEKLY_CHALLENGE_REWARD_SCREEN_IPHONE_X_LOCAL_POSITION{-3.0f, -100.0f, -12.0f};
    static constexpr float WEEKLY_CHALLENGE_REWARD_SCREEN_IPHONE_X_LOCAL_SCALE = 8.5f;
    // This position and the scale of 7.5 form one pair, the two constants above another. Against
    // that pair it sits 14 units lower at a scale smaller by 1, so change a position together with
    // its own scale.
    static constexpr engine::Vector3 WEEKLY_CHALLENGE_REWARD_SCREEN_SMALL_CHARACTER_LOCAL_POSITION{-3.0f, -114.0f,
                                                                                                   -12.0f};
    static constexpr float WEEKLY_CHALLENGE_REWARD_SCREEN_SMALL_CHARACTER_LOCAL_SCALE = 7.5f;
    static constexpr float WEEKLY_CHALLENGE_REWARD_SCREEN_CHARACTER_TOO_BIG_RATIO = 0.6666667f;

    // Both events belong to the class, not to an instance. A listener can subscribe before a
    // controller exists, and the events are not destroyed along with one.
    static inline engine::Event<> OnChangedCurrentlyShownCharacter;
    static inline engine::Event<> OnChangedCurrentlyShownHoverboard;

    // Has to be requested explicitly, because declaring the copy constructor below suppresses the
    // implicit default one. The declared copy constructor and destructor also mean there is no
    // implicit move: moving a controller copies it.
    UIModelController() = default;
    UIModelController(const UIModelController& other);
    ~UIModelController() override;

    // The scene's controller while it exists.
    static UIModelController* Instance();

    // Scene-set anchors.
    engine::Ref<engine::GameObject> CharacterAnchor;
    // An anchor may be unset, and GetAnchor then gives none, so its result needs a null check
    // before a model is parented to it.
    engine::Ref<engine::GameObject> GameOverAnchor;
    engine::Ref<engine::GameObject> CelebrationPopupAnchor;
    engine::Ref<engine::GameObject> TutorialPopupAnchor;
    engine::Ref<engine::GameObject> HuntPrizeAnchor;
    engine::Ref<engine::GameObject> PauseScreenAnchor;
    engine::Ref<engine::GameObject> WeeklyHuntRewardAnchor;
    engine::Ref<engine::GameObject> DailyChallengeRewardAnchor;
    engine::Ref<engine::GameObject> FirstPurchaseBonusAnchor;
    engine::Ref<engine::GameObject> CharacterPromotionAnchor;
    engine::Ref<engine::GameObject> _maskedCharacterAnchor;
    // Set by the popups that own them when they open.
    engine::Ref<engine::GameObject> limitedCharacterPopupAnchor;
    engine::Ref<engine::GameObject> limitedBoardPopupAnchor;
    engine::Ref<engine::GameObject> BoardPromotionPopupAnchor;
    engine::Ref<engine::GameObject> birthdayBoardPopupAnchor;

    engine::Ref<engine::GameObject> ModelPrefab;
    engine::Ref<CelebrationBackgroundHelper> celebrationBackgroundHelper;
    // The clips are null until the scene set-up assigns them. They are shared pointers, so an
    // animation component can hold the same clip without copying it.
    std::shared_ptr<engine::AnimationClip> _firstPurchaseBonusIdleAnimation;
    std::shared_ptr<engine::AnimationClip> _firstPurchaseBonusBreakDanceAnimation;
    std::shared_ptr<engine::AnimationClip> _firstPurchaseBonusBreakDanceAnimation2;
    std::shared_ptr<engine::AnimationClip> _festiveDuskBreathAnimation;

    bool celebrationShouldAnimateStripes = true;
    engine::Vector3 _discoBgRotation{35.0f, 180.0f, 0.0f};
    engine::Vector3 _tunnerBgRotationNormal{0.0f, 0.0f, 180.0f};

    void ShowMenuModel(Characters::CharacterId charId, int32_t themeVersion, ModelScreen screen);
    // Unlike ShowMenuModel, this hands the shown object back, so a caller can go on to pose it,
    // for instance through UpdateCelebrationRotation. The pointer carries no ownership.
    engine::GameObject* ShowCharacterInCelebration(Characters::CharacterId charId, int32_t themeIndex,
                                                   ModelScreen screen, bool cache);
    void ActivateGameOverModel();
    void ActivateHoverboardModel(ModelScreen screen);
    // Puts the board, with the ability's look, under the character of the model screen.
    void ShowHoverboardMenuModel(Info::Boards::BoardId board, ModelScreen screen, bool willUpdateAnimation,
                                 bool willAllowSignatureAnimation, BoardAbility ability);

    void SelectCurrentlyShownBoard(Info::Boards::BoardId boardId);
    void SelectCharacterForPlay(Characters::CharacterId characterId, int32_t themeIndex);
    void SelectThemeForCurrentModel(int32_t themeVersion);
    void SelectCurrentModelForPlay();

    void ActivateModelScreen(ModelScreen screen, bool shouldActivateAnchor);
    void DeactivateModelScreen(ModelScreen screen, bool shouldDeactivateAnchor);
    void ClearScreenAnchor(ModelScreen screen);
    Characters::CharacterId GetActiveCharacterId(ModelScreen screen) const;
    CharacterModel* GetActiveCharacterModel(ModelScreen screen) const;
    void OverrideActiveModelCharacter(ModelScreen screen, Characters::CharacterId charId);
    bool IsModelCurrentlyShown(Characters::CharacterId charId, int32_t themeVersion, ModelScreen screen) const;
    bool ExistsTransformModelInModelScreen(ModelScreen screen, const engine::Transform* transformModel) const;
    // The cached entry of a screen, or none.
    const ModelScreenData* CachedEntry(ModelScreen screen) const;

    void ActivateCelebrationBoardWithStripes(Info::Boards::BoardId boardId, ModelScreen screen);
    void DeactivateCelebrationPopupModels();
    void SetDiscoLightBackground();
    void ActivateCelebrationTunnel();
    void DeactivateCelebrationTunnel();
    // The two flags are neighbours of the same type, so swapping them compiles silently: stripes
    // come first, rotation second, the same order as in ShowBackdrop.
    void UpdateCelebrationRotation(engine::GameObject* go, engine::Vector3 charRotation, engine::Vector3 charPosition,
                                   engine::Vector3 charPositionOffset, engine::Vector3 backgroundRotationOffset,
                                   bool shouldAnimateStripes, bool rotateBackground);

    // The anchor a screen's model goes under; none when it is not set.
    engine::GameObject* GetAnchor(ModelScreen screen) const;

    // These getters return copies of the state at the time of the call. A caller that keeps a
    // value does not see later selections and should ask again after a change event.
    Characters::CharacterId currentlyShownModel() const { return _currentlyShownModel; }
    int32_t currentlyShownThemeIndex() const { return _currentlyShownThemeIndex; }
    ModelScreen currentActivatedScreenModel() const { return _currentActivatedScreenModel; }
    bool isCelebrationCharacterScreen() const { return _isCelebrationCharacterScreen; }
    bool isCelebrationBackgroundRotating() const { return _isCelebrationBackgroundRotating; }

    // Whether the screen has cut-outs; the safe area's answer unless replaced.
    void UseScreenCutOutCheckForTests(std::function<bool()> check) { _screenHasCutOuts = std::move(check); }

    // UIModelControllerScene::Create fills the scene-set fields while the object is inactive, so
    // they are available here. The anchors that popups provide are not among them.
    void Awake() override;
    void OnDestroy() override;

protected:
    // Names the same fields that UIModelControllerScene::Create fills: eleven anchors, the prefab,
    // the backdrop helper and four clips. The four popup anchors are left out, since their popups
    // supply them later.
    ENGINE_REFERENCES(UIModelController, CharacterAnchor, GameOverAnchor, CelebrationPopupAnchor, TutorialPopupAnchor,
                      HuntPrizeAnchor, PauseScreenAnchor, WeeklyHuntRewardAnchor, DailyChallengeRewardAnchor,
                      FirstPurchaseBonusAnchor, CharacterPromotionAnchor, _maskedCharacterAnchor, ModelPrefab,
                      celebrationBackgroundHelper, _firstPurchaseBonusIdleAnimation,
                      _firstPurchaseBonusBreakDanceAnimation, _firstPurchaseBonusBreakDanceAnimation2,
                      _festiveDuskBreathAnimation);

private:
    engine::GameObject* SetupModelAndActivateIt(Characters::CharacterId charId, int32_t themeVersion,
                                                ModelScreen screen, bool cache);
    void SetupModelScreen(ModelScreen screen, ModelScreenData& entry);
    engine::GameObject* ActivateModel(ModelScreenData& entry, Characters::CharacterId characterId, int32_t modelVersion,
                                      ModelScreen screen, bool cache);
    // False when the screen's precondition fails: the model is then neither changed nor cached.
    bool ApplyTreatment(ModelScreenData& entry, const std::string& modelName, int32_t modelVersion, ModelScreen screen);
    // One step per screen kind that does more than change the model and start its animations.
    struct Treatment;
    void TreatGameOver(const Treatment& treatment);
    void TreatCharacterUnlockCelebration(const Treatment& treatment);
    void TreatBoardOrHighScoreCelebration(const Treatment& treatment, ModelScreen screen);
    void TreatZurEraCelebration(const Treatment& treatment);
    // The only one of these steps that returns a result, which gives it a way to report a refusal
    // in the manner of ApplyTreatment; the others have no way to signal failure.
    bool TreatCharacterPromotion(const Treatment& treatment, ModelScreen screen);
    void TreatWeeklyChallengeUnlockCelebration(const Treatment& treatment);
    void TreatWeeklyChallengeReward(const Treatment& treatment);
    bool ScreenHasCutOuts() const;
    void ShowBackdrop(engine::Vector3 euler, bool stripes, bool rotate);
    void StopRoutine(const char* name);
    // Static, so the answer cannot depend on the cache or on other state of a particular
    // controller.
    static bool ShouldCreateABrandNewModel();

    // The model comes as a Ref by value, so the routine keeps its own handle while it runs across
    // frames. A reference to a caller's local could dangle after the first pause.
    engine::Routine AnimateUnlockBackground(engine::Ref<engine::GameObject> model);
    engine::Routine AnimateRunningCharacterForBragCelebration(engine::Ref<engine::GameObject> model);

    // One entry per screen by the nature of the key. A map leaves existing entries in place when
    // others are added, so a pointer from CachedEntry survives that, but not the erasure of its
    // own entry.
    std::map<ModelScreen, ModelScreenData> _cachedModelScreenDataEntries;
    bool _isCelebrationCharacterScreen = false;
    bool _isCelebrationBackgroundRotating = false;
    // Starts as Character before any screen has been activated, so reading Character here does not
    // by itself prove that a screen is active.
    ModelScreen _currentActivatedScreenModel = ModelScreen::Character;
    Info::Boards::BoardId _currentMysteryBoxBoardId{};
    int32_t _currentlyShownThemeIndex = 0;
    Characters::CharacterId _currentlyShownModel{};
    // Keyed by std::string, so a lookup compares the text of a name and not the address of the
    // constant passed in.
    std::map<std::string, engine::RoutineHandle> _routines;
    // Empty unless a replacement is given. Calling an empty std::function throws, so it has to be
    // tested before it is used.
    std::function<bool()> _screenHasCutOuts;
    engine::Subscription _anchorsActivated;
};

} // namespace Menus
