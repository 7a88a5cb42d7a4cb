/*
 * Puts a character model on a menu, popup or celebration screen and can keep it for reuse under
 * that screen's key. A request goes through SetupModelAndActivateIt, which finds or instantiates
 * the model and places it, then through ActivateModel, which switches it on, applies the screen's
 * own look and animation and may cache it. The remembered character and outfit feed the calls that
 * save a choice for play and pass it to the running game. Some celebrations also set flags and
 * start coroutines that pose model and backdrop, and the posing loop reads those flags as it runs.
 */
#include "ui/menus/models/UIModelController.h"

#include "engine/animation/Animation.h"
#include "engine/loop/Application.h"
#include "engine/loop/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/native/SystemInfo.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "foundation/logging/SDebug.h"
#include "game/character/Character.h"
#include "game/run/Game.h"
#include "platform/deviceutility/SafeArea.h"
#include "presentation/character/CharacterAnimationControl.h"
#include "presentation/character/CharacterModel.h"
#include "storage/save/facades/PlayerSave.h"
#include "store/promotions/PromotionKinds.h"
#include "store/promotions/PromotionManager.h"
#include "tournament/ZurEraIdleAnimation.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/helpers/Utility.h"
#include "ui/menus/boards/HoverboardModelPreviewFactory.h"
#include "ui/menus/models/CelebrationBackgroundHelper.h"
#include "ui/menus/models/ModelScreenSetup.h"

#include <algorithm>

namespace Menus {

namespace {

// Points at the controller that woke last, or is null when that one is gone, so callers of
// Instance() must check it.
UIModelController* g_instance = nullptr;

engine::Vector3 Uniform(float s) {
    return {s, s, s};
}

// A promotion asset names its clips; they are the avatar's own, found on the model.
std::vector<std::shared_ptr<engine::AnimationClip>> PromotionClips(const CharacterModel& model,
                                                                   const std::vector<std::string>& names) {
    // Clips keep the order of the names. A name that is not found is logged and left out, so the
    // result can be shorter than the list, and it is empty when the model has no animation.
    std::vector<std::shared_ptr<engine::AnimationClip>> clips;
    engine::Animation* animation = model.CharacterAnimation();
    for (const std::string& name : names) {
        if (std::shared_ptr<engine::AnimationClip> clip = animation ? animation->GetClip(name) : nullptr)
            clips.push_back(std::move(clip));
        else
            SDebug::LogError("The character promotion's clip " + name + " is not on the model");
    }
    return clips;
}

} // namespace

// Only anchors, the prefab, the backdrop helper and clips are carried over. The cached entries,
// running routines and anchor subscription stay with the source, as they refer to that
// controller's own models.
UIModelController::UIModelController(const UIModelController& other)
    : engine::Behaviour(other), CharacterAnchor(other.CharacterAnchor), GameOverAnchor(other.GameOverAnchor),
      CelebrationPopupAnchor(other.CelebrationPopupAnchor), TutorialPopupAnchor(other.TutorialPopupAnchor),
      HuntPrizeAnchor(other.HuntPrizeAnchor), PauseScreenAnchor(other.PauseScreenAnchor),
      WeeklyHuntRewardAnchor(other.WeeklyHuntRewardAnchor),
      DailyChallengeRewardAnchor(other.DailyChallengeRewardAnchor),
      FirstPurchaseBonusAnchor(other.FirstPurchaseBonusAnchor),
      CharacterPromotionAnchor(other.CharacterPromotionAnchor), _maskedCharacterAnchor(other._maskedCharacterAnchor),
      ModelPrefab(other.ModelPrefab), celebrationBackgroundHelper(other.celebrationBackgroundHelper),
      _firstPurchaseBonusIdleAnimation(other._firstPurchaseBonusIdleAnimation),
      _firstPurchaseBonusBreakDanceAnimation(other._firstPurchaseBonusBreakDanceAnimation),
      _firstPurchaseBonusBreakDanceAnimation2(other._firstPurchaseBonusBreakDanceAnimation2),
      _festiveDuskBreathAnimation(other._festiveDuskBreathAnimation) {}

UIModelController::~UIModelController() {
    // The comparison matters when another controller has already woken and taken the slot: the old
    // one must not clear the new one's pointer.
    if (g_instance == this) g_instance = nullptr;
}

UIModelController* UIModelController::Instance() {
    return g_instance;
}

void UIModelController::Awake() {
    g_instance = this;
    // Popups over the menu switch the menu's own anchors off and on again.
    _anchorsActivated = UIScreenController::OnModelAnchorsActivated.Subscribe([this](bool active) {
        // Just these four anchors follow the event. The one under the tutorial and celebration
        // popups is not among them, so such a popup's model stays visible while the menu's go
        // dark.
        for (auto* anchor : {&CharacterAnchor, &GameOverAnchor, &CelebrationPopupAnchor, &PauseScreenAnchor})
            if (engine::GameObject* go = anchor->get()) go->SetActive(active);
    });
}

void UIModelController::OnDestroy() {
    if (g_instance == this) g_instance = nullptr;
}

ENGINE_REMAP_REFERENCES(UIModelController, engine::Behaviour)

engine::GameObject* UIModelController::GetAnchor(ModelScreen screen) const {
    // Screens can share an anchor: the tutorial popup and the five celebrations stand under
    // TutorialPopupAnchor, and screens not named here, such as Boards, fall back to
    // CharacterAnchor. Switching off or emptying the anchor for one screen therefore affects the
    // others that share it.
    switch (screen) {
    case ModelScreen::GameOver:
        return GameOverAnchor.get();
    case ModelScreen::TutorialPopup:
    case ModelScreen::CelebrationCharacterUnlock:
    case ModelScreen::CelebrationBoardUnlock:
    case ModelScreen::CelebrationHighScore:
    case ModelScreen::CelebrationZurEra:
    case ModelScreen::CelebrationWeeklyChallengeCharacterUnlock:
        return TutorialPopupAnchor.get();
    case ModelScreen::LimitedCharacterPopup:
        return limitedCharacterPopupAnchor.get();
    case ModelScreen::LimitedBoardPopup:
        return limitedBoardPopupAnchor.get();
    case ModelScreen::BoardPromotionPopup:
        return BoardPromotionPopupAnchor.get();
    case ModelScreen::CharacterPromotionPopup:
        return CharacterPromotionAnchor.get();
    case ModelScreen::BirthdayBoardPopup:
        return birthdayBoardPopupAnchor.get();
    case ModelScreen::WeeklyChallengeRewardScreen:
        return WeeklyHuntRewardAnchor.get();
    default:
        return CharacterAnchor.get();
    }
}

// ---- showing

void UIModelController::ShowMenuModel(Characters::CharacterId charId, int32_t themeVersion, ModelScreen screen) {
    // Returning early leaves a running idle undisturbed instead of restarting it when the same
    // character and outfit are asked for again.
    if (IsModelCurrentlyShown(charId, themeVersion, screen)) return;
    _currentlyShownThemeIndex = themeVersion;
    _currentlyShownModel = charId;
    SetupModelAndActivateIt(charId, themeVersion, screen, true);
}

engine::GameObject* UIModelController::ShowCharacterInCelebration(Characters::CharacterId charId, int32_t themeIndex,
                                                                  ModelScreen screen, bool cache) {
    // The remembered character and outfit are left alone, so SelectCurrentModelForPlay still
    // refers to the menu's choice and not to the one being celebrated. The result is null when the
    // model template is not set.
    return SetupModelAndActivateIt(charId, themeIndex, screen, cache);
}

void UIModelController::ActivateGameOverModel() {
    SetupModelAndActivateIt(PlayerSave::currentCharacterId(), PlayerSave::currentOutfitIndex(), ModelScreen::GameOver,
                            true);
}

void UIModelController::ActivateHoverboardModel(ModelScreen screen) {
    // Drops whatever character was being browsed and goes back to the saved one, so the board is
    // shown with the player's own rider.
    _currentlyShownModel = PlayerSave::currentCharacterId();
    _currentlyShownThemeIndex = PlayerSave::currentOutfitIndex();
    SetupModelAndActivateIt(_currentlyShownModel, _currentlyShownThemeIndex, screen, true);
    OnChangedCurrentlyShownHoverboard.Invoke();
}

void UIModelController::ShowHoverboardMenuModel(Info::Boards::BoardId board, ModelScreen screen,
                                                bool willUpdateAnimation, bool willAllowSignatureAnimation,
                                                BoardAbility ability) {
    // Only a cached model can be found here, so the screen has to be activated with caching first.
    // Without a model or a factory no board changes, yet the event still fires.
    CharacterModel* model = GetActiveCharacterModel(screen);
    HoverboardModelPreviewFactory* factory = HoverboardModelPreviewFactory::Instance();
    if (model && factory)
        factory->ChangeHoverboard(board, model->GetHoverboardGameObject(), model->CharacterAnimation(),
                                  willUpdateAnimation, willAllowSignatureAnimation, ability);
    OnChangedCurrentlyShownHoverboard.Invoke();
}

engine::GameObject* UIModelController::SetupModelAndActivateIt(Characters::CharacterId charId, int32_t themeVersion,
                                                               ModelScreen screen, bool cache) {
    // Clearing drops the cache entries, so the lookup below misses and a new model is
    // instantiated. The three menu screens share CharacterAnchor, but each needs its own call
    // because each has its own cache entry. The requested screen follows only if it is not one of
    // them, which saves clearing it twice.
    if (ShouldCreateABrandNewModel()) {
        ClearScreenAnchor(ModelScreen::Character);
        ClearScreenAnchor(ModelScreen::Boards);
        ClearScreenAnchor(ModelScreen::FirstPurchaseBonusBigCharacter);
        if (screen != ModelScreen::Character && screen != ModelScreen::Boards &&
            screen != ModelScreen::FirstPurchaseBonusBigCharacter)
            ClearScreenAnchor(screen);
    }
    auto found = _cachedModelScreenDataEntries.find(screen);
    if (found != _cachedModelScreenDataEntries.end()) {
        found->second.UpdateCharacterDataIfNeeded(charId, themeVersion);
        // The placement is applied again for a cached model too, and before ActivateModel, because
        // treatments such as the one for game over set their own position or scale on top of it.
        SetupModelScreen(screen, found->second);
        return ActivateModel(found->second, charId, themeVersion, screen, cache);
    }
    engine::GameObject* model = engine::Instantiate(ModelPrefab.get());
    if (!model) {
        SDebug::LogError("The menu model template is not set");
        return nullptr;
    }
    // Without a UI controller the entry is made with a null camera and the model is still shown.
    UIScreenController* ui = UIScreenController::IsInstanced() ? UIScreenController::Instance() : nullptr;
    // A local entry: it outlives this call only if ActivateModel copies it into the cache.
    // Otherwise the model stays in the scene and the caller has the returned pointer to reach it
    // by.
    ModelScreenData entry(model, ui ? ui->Camera3D.get() : nullptr, charId, themeVersion);
    SetupModelScreen(screen, entry);
    return ActivateModel(entry, charId, themeVersion, screen, cache);
}

void UIModelController::SetupModelScreen(ModelScreen screen, ModelScreenData& entry) {
    engine::Transform* model = entry.modelTranform();
    if (!model) return;
    engine::GameObject* anchor = GetAnchor(screen);
    // With no anchor set for the screen the model is moved to the root of the scene.
    model->SetParent(anchor ? anchor->transform() : nullptr, false);
    // Screens without a placement keep the model where the anchor puts it.
    if (const ModelScreenSetup* setup = ModelScreenSetups::GetScreenSetup(screen))
        setup->SetupScreen(model, entry.cameraTransform(), entry.cameraLayer());
}

engine::GameObject* UIModelController::ActivateModel(ModelScreenData& entry, Characters::CharacterId characterId,
                                                     int32_t modelVersion, ModelScreen screen, bool cache) {
    // Read before anything is added, because it decides two things: how the model is switched on
    // and whether it still has to be stored. A new entry is activated directly, since
    // ActivateModelScreen looks in the cache and would not find it.
    const bool cached = _cachedModelScreenDataEntries.count(screen) != 0;
    if (cached)
        ActivateModelScreen(screen, true);
    else {
        entry.Activate();
        if (engine::GameObject* anchor = GetAnchor(screen)) anchor->SetActive(true);
    }
    std::string modelName;
    const auto& catalogue = Characters::characterData();
    auto record = catalogue.find(characterId);
    if (record != catalogue.end()) modelName = record->second.modelName;
    // Has to be set before the treatment, which may start AnimateUnlockBackground; that routine
    // reads it to tell the high score from the other celebrations.
    _currentActivatedScreenModel = screen;
    engine::GameObject* model = entry.modelGo();
    // ApplyTreatment stands first in the condition so that it runs even when cache is false or the
    // entry is already stored. The model is returned either way, also when the treatment refuses
    // caching.
    if (ApplyTreatment(entry, modelName, modelVersion, screen) && cache && !cached)
        _cachedModelScreenDataEntries.emplace(screen, entry);
    return model;
}

// What every screen's treatment works on: the model, where it stands, and the
// model it changes to.
struct UIModelController::Treatment {
    // These members are references into the caller's entry and locals, good only while
    // ApplyTreatment runs. A coroutine must not keep a Treatment; the ones started here get an
    // engine::Ref to the model's object instead.
    CharacterModel& model;
    engine::Transform& transform;
    const std::string& modelName;
    int32_t modelVersion;
    Characters::CharacterId character;

    // Treatments start their animations after this call, so that these begin on the changed model.
    void Change(bool useSpecial, bool deleteSpecial) const {
        model.ChangeCharacterModel(modelName, modelVersion, useSpecial, deleteSpecial);
        model.HideAllPowerups();
    }
    // Sets the scale outright instead of multiplying it, so a later SetLocalScale replaces it, as
    // the weekly reward screen does for some screen shapes.
    void BigHalloween() const {
        if (character == Characters::CharacterId::halloweenCharacter01) transform.SetLocalScale(Uniform(20.0f));
    }
};

// The result says only whether the entry may be cached. False comes from a character promotion
// with nothing to show; an entry without a model or transform gets no treatment but still counts
// as cacheable.
bool UIModelController::ApplyTreatment(ModelScreenData& entry, const std::string& modelName, int32_t modelVersion,
                                       ModelScreen screen) {
    CharacterModel* model = entry.characterModel.get();
    engine::Transform* t = entry.modelTranform();
    if (!model || !t) return true;
    const Treatment treatment{*model, *t, modelName, modelVersion, entry.characterId};
    using S = ModelScreen;
    switch (screen) {
    case S::Character:
    case S::LimitedCharacterPopup:
        treatment.Change(true, true);
        model->StartIdleAnimations(screen);
        break;
    case S::GameOver:
        TreatGameOver(treatment);
        break;
    case S::Boards:
    case S::LimitedBoardPopup:
    case S::BoardPromotionPopup:
    case S::BirthdayBoardPopup:
        // Only the eyes are started here. The body is left to ShowHoverboardMenuModel, which hands
        // the model's animation to the preview factory together with the board.
        treatment.Change(false, true);
        model->StartEyeAnimations(screen);
        break;
    case S::CelebrationCharacterUnlock:
        TreatCharacterUnlockCelebration(treatment);
        break;
    case S::CelebrationBoardUnlock:
    case S::CelebrationHighScore:
        TreatBoardOrHighScoreCelebration(treatment, screen);
        break;
    case S::CelebrationZurEra:
        TreatZurEraCelebration(treatment);
        break;
    case S::FirstPurchaseBonusBigCharacter:
        treatment.Change(true, true);
        model->StartCustomAnimation(S::FirstPurchaseBonusBigCharacter, false,
                                    {_firstPurchaseBonusBreakDanceAnimation, _firstPurchaseBonusBreakDanceAnimation2});
        break;
    case S::CloudSaveReminderPopup:
        treatment.Change(false, true);
        model->StartIdleAnimations(S::CloudSaveReminderPopup);
        break;
    case S::CharacterPromotionPopup:
        return TreatCharacterPromotion(treatment, screen);
    case S::CelebrationWeeklyChallengeCharacterUnlock:
        TreatWeeklyChallengeUnlockCelebration(treatment);
        break;
    case S::WeeklyChallengeRewardScreen:
        TreatWeeklyChallengeReward(treatment);
        break;
    default:
        // The other screens show the model as it is.
        break;
    }
    return true;
}

void UIModelController::TreatGameOver(const Treatment& treatment) {
    // Overrides the placement that SetupModelScreen has just applied, so it must come after it.
    // The model is moved down 12 units and tilted by -6 degrees while it faces 180 about the
    // vertical axis.
    if (ScreenHasCutOuts()) {
        treatment.transform.SetLocalPosition(engine::Vector3(0, -12, 0));
        treatment.transform.SetLocalRotation(engine::Quaternion::Euler(engine::Vector3(-6, 180, 0)));
    }
    treatment.Change(true, true);
    treatment.model.StartIdleAnimations(ModelScreen::GameOver);
}

void UIModelController::TreatCharacterUnlockCelebration(const Treatment& treatment) {
    treatment.BigHalloween();
    treatment.Change(true, true);
    // The eyes are started with the CelebrationZurEra key, as in the other character celebrations,
    // while the idle uses this screen's own key.
    treatment.model.StartEyeAnimations(ModelScreen::CelebrationZurEra);
    treatment.model.StartIdleAnimations(ModelScreen::CelebrationCharacterUnlock);
    ShowBackdrop(_discoBgRotation, false, true);
    // Matches the ShowBackdrop call above: no stripes, rotation on. An AnimateUnlockBackground
    // loop that is still running reads these at its next step, so it keeps the same backdrop and
    // changes to the character poses.
    celebrationShouldAnimateStripes = false;
    _isCelebrationBackgroundRotating = true;
    _isCelebrationCharacterScreen = true;
}

void UIModelController::TreatBoardOrHighScoreCelebration(const Treatment& treatment, ModelScreen screen) {
    CharacterModel& model = treatment.model;
    engine::Transform* t = &treatment.transform;
    treatment.Change(false, false);
    // The won board goes under the rider before the layer change, so it shows with the popup.
    if (screen == ModelScreen::CelebrationBoardUnlock)
        if (HoverboardModelPreviewFactory* factory = HoverboardModelPreviewFactory::Instance())
            factory->ChangeHoverboard(_currentMysteryBoxBoardId, model.GetHoverboardGameObject(),
                                      model.CharacterAnimation(), true, false, BoardAbility::None);
    // TutorialPopupAnchor is the anchor GetAnchor returns for both screens treated here, so the
    // whole model ends up on the layer of its parent.
    if (engine::GameObject* anchor = TutorialPopupAnchor.get()) Utility::SetLayerRecursively(t, anchor->layer());
    // Set before the routine starts, because its first pose already reads all three flags.
    celebrationShouldAnimateStripes = true;
    _isCelebrationCharacterScreen = false;
    _isCelebrationBackgroundRotating = false;
    // A cached model can be shown again while its last loop still runs. Without the stop, two
    // loops would set its pose at different moments.
    StopRoutine(kAnimateUnlockBackground);
    _routines[kAnimateUnlockBackground] =
        StartCoroutine(AnimateUnlockBackground(engine::Ref<engine::GameObject>(t->gameObject())));
    // The high score has a second routine that moves the runner in. The first one sets a single
    // pose for this screen and ends, so the two do not go on competing for the position.
    if (screen == ModelScreen::CelebrationHighScore) {
        StopRoutine(kAnimateRunningCharacterForBragCelebration);
        _routines[kAnimateRunningCharacterForBragCelebration] =
            StartCoroutine(AnimateRunningCharacterForBragCelebration(engine::Ref<engine::GameObject>(t->gameObject())));
    }
}

void UIModelController::TreatZurEraCelebration(const Treatment& treatment) {
    CharacterModel& model = treatment.model;
    treatment.BigHalloween();
    treatment.Change(false, true);
    model.StartEyeAnimations(ModelScreen::CelebrationZurEra);
    // The tournament's own idle moves where the model carries them.
    if (auto* zurEra = model.gameObject()->GetComponentInChildren<ZurEra::ZurEraIdleAnimation>(true))
        zurEra->TR_ActivateIdle();
    else
        model.StartIdleAnimations(ModelScreen::CelebrationZurEra);
    // Only the pose flag is set here. The backdrop, its stripes and its rotation stay as the
    // caller or an earlier celebration left them.
    _isCelebrationCharacterScreen = true;
}

bool UIModelController::TreatCharacterPromotion(const Treatment& treatment, ModelScreen screen) {
    auto promotion = UI::Screens::PromotionManager::Instance()
                         .TryGetCurrentPromotion<VARNOK::Orvane::Promotion::CharacterPromotion>();
    // Returning false keeps this entry out of the cache, so the next request instantiates again
    // and looks for a promotion anew. The model has been activated by now and stays in its
    // untreated look.
    if (!promotion) {
        SDebug::LogError("Current promotion isn't a character promotion");
        return false;
    }
    treatment.Change(promotion->UseSpecialAssets(), true);
    treatment.model.StartEyeAnimations(screen);
    // The clip names are looked up after Change, so the search runs on the model as the promotion
    // wants it.
    treatment.model.StartCustomAnimation(screen, false,
                                         PromotionClips(treatment.model, promotion->CharacterAnimations()));
    return true;
}

void UIModelController::TreatWeeklyChallengeUnlockCelebration(const Treatment& treatment) {
    treatment.BigHalloween();
    treatment.Change(true, true);
    treatment.model.StartEyeAnimations(ModelScreen::CelebrationZurEra);
    treatment.model.StartIdleAnimations(ModelScreen::CelebrationWeeklyChallengeCharacterUnlock);
    _isCelebrationCharacterScreen = true;
}

void UIModelController::TreatWeeklyChallengeReward(const Treatment& treatment) {
    engine::Transform& t = treatment.transform;
    treatment.BigHalloween();
    treatment.Change(true, true);
    treatment.model.StartEyeAnimations(ModelScreen::CelebrationZurEra);
    // Width over height: 1536 by 2048 gives 0.75 and 1080 by 1920 gives about 0.56, so a larger
    // value means a wider screen. A height of zero gives 0 instead of a division by zero.
    const float ratio = engine::Screen::height() > 0
                            ? static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height())
                            : 0.0f;
    // Cut-outs are tested first and win over the ratio. Both branches replace the scale
    // BigHalloween may have set, so its 20 survives only when neither applies.
    if (ScreenHasCutOuts()) {
        t.SetLocalPosition(WEEKLY_CHALLENGE_REWARD_SCREEN_IPHONE_X_LOCAL_POSITION);
        t.SetLocalScale(Uniform(WEEKLY_CHALLENGE_REWARD_SCREEN_IPHONE_X_LOCAL_SCALE));
    } else if (ratio >= WEEKLY_CHALLENGE_REWARD_SCREEN_CHARACTER_TOO_BIG_RATIO) {
        t.SetLocalPosition(WEEKLY_CHALLENGE_REWARD_SCREEN_SMALL_CHARACTER_LOCAL_POSITION);
        t.SetLocalScale(Uniform(WEEKLY_CHALLENGE_REWARD_SCREEN_SMALL_CHARACTER_LOCAL_SCALE));
    }
    // Set before the clip starts, so that StartCustomAnimation already finds it on the model.
    treatment.model.animationsIgnorePause = true;
    treatment.model.StartCustomAnimation(ModelScreen::WeeklyChallengeRewardScreen, false,
                                         {_festiveDuskBreathAnimation});
    _isCelebrationCharacterScreen = true;
}

bool UIModelController::ScreenHasCutOuts() const {
    // A callback in _screenHasCutOuts, when set, takes the place of the device's answer.
    return _screenHasCutOuts ? _screenHasCutOuts() : Utilities::SafeArea::IsRestricted();
}

// True only for iOS 7 on an Apple A7, where models are built anew instead of reused. Both
// spellings of the system name are accepted: "iPhone OS 7.1" matches, while "iOS 17.0" does not,
// because a 1 and not a 7 follows "iOS ". On other platforms the strings are not looked at.
bool UIModelController::ShouldCreateABrandNewModel() {
    if (engine::Application::platform() != engine::RuntimePlatform::IPhonePlayer) return false;
    const std::string& os = engine::SystemInfo::operatingSystem();
    const bool ios7 = os.find("iPhone OS 7") != std::string::npos || os.find("iOS 7") != std::string::npos;
    return ios7 && engine::SystemInfo::graphicsDeviceName().find("Apple A7") != std::string::npos;
}

// ---- choices for play

void UIModelController::SelectCurrentlyShownBoard(Info::Boards::BoardId boardId) {
    // Saved before the event, so a listener that reads PlayerSave finds the new board.
    PlayerSave::SetCurrentBoardId(boardId);
    OnChangedCurrentlyShownHoverboard.Invoke();
}

void UIModelController::SelectCharacterForPlay(Characters::CharacterId characterId, int32_t themeIndex) {
    // The choice is saved first and everything after it reads the save. With no game running that
    // is all that happens, apart from the event.
    PlayerSave::SetCurrentCharacterId(characterId);
    PlayerSave::SetCurrentOutfitIndex(themeIndex);
    VARNOK::Orvane::Game* game = VARNOK::Orvane::Game::Instance();
    if (ShouldCreateABrandNewModel()) {
        if (game) game->RecreateCharacterModel();
    } else if (game) {
        ::Character* runner = game->Character();
        // The search takes in inactive children, so a runner that is hidden at the moment is
        // changed too. The runner gets the plain model, without the special assets the character
        // page uses.
        CharacterModel* model = runner ? runner->gameObject()->GetComponentInChildren<CharacterModel>(true) : nullptr;
        const auto& catalogue = Characters::characterData();
        auto record = catalogue.find(PlayerSave::currentCharacterId());
        if (model && record != catalogue.end())
            model->ChangeCharacterModel(record->second.modelName, PlayerSave::currentOutfitIndex(), false, true);
    }
    OnChangedCurrentlyShownCharacter.Invoke();
}

void UIModelController::SelectThemeForCurrentModel(int32_t themeVersion) {
    // Remembered as well as saved, so a later SelectCurrentModelForPlay does not bring back the
    // earlier outfit.
    _currentlyShownThemeIndex = themeVersion;
    SelectCharacterForPlay(_currentlyShownModel, themeVersion);
}

void UIModelController::SelectCurrentModelForPlay() {
    SelectCharacterForPlay(_currentlyShownModel, _currentlyShownThemeIndex);
}

// ---- the cache

void UIModelController::ActivateModelScreen(ModelScreen screen, bool shouldActivateAnchor) {
    // A screen that was never cached has no entry to switch on, but its anchor is still activated
    // if asked for.
    auto found = _cachedModelScreenDataEntries.find(screen);
    if (found != _cachedModelScreenDataEntries.end()) found->second.Activate();
    if (shouldActivateAnchor)
        if (engine::GameObject* anchor = GetAnchor(screen)) anchor->SetActive(true);
}

void UIModelController::DeactivateModelScreen(ModelScreen screen, bool shouldDeactivateAnchor) {
    auto found = _cachedModelScreenDataEntries.find(screen);
    // The entry stays in the cache, switched off. IsModelCurrentlyShown then answers false, so the
    // next ShowMenuModel for the same character activates it again instead of returning early.
    if (found != _cachedModelScreenDataEntries.end()) found->second.Deactivate();
    if (shouldDeactivateAnchor)
        if (engine::GameObject* anchor = GetAnchor(screen)) anchor->SetActive(false);
}

void UIModelController::ClearScreenAnchor(ModelScreen screen) {
    // The entry goes first, so no lookup can return a model that is about to be destroyed. All
    // children of the anchor follow, whichever screen put them there.
    _cachedModelScreenDataEntries.erase(screen);
    engine::GameObject* anchor = GetAnchor(screen);
    if (!anchor) return;
    engine::Transform* t = anchor->transform();
    // Counts down so that the indexes still to be visited stay valid even if a child leaves the
    // list during the loop.
    for (int32_t i = t->childCount() - 1; i >= 0; --i) {
        engine::GameObject* child = t->GetChild(i)->gameObject();
        // Off at once: the destroy itself waits for the end of the frame.
        child->SetActive(false);
        engine::Destroy(child);
    }
}

Characters::CharacterId UIModelController::GetActiveCharacterId(ModelScreen screen) const {
    auto found = _cachedModelScreenDataEntries.find(screen);
    // Without a cached entry the saved character stands in, so callers always get an id.
    return found != _cachedModelScreenDataEntries.end() ? found->second.characterId : PlayerSave::currentCharacterId();
}

CharacterModel* UIModelController::GetActiveCharacterModel(ModelScreen screen) const {
    auto found = _cachedModelScreenDataEntries.find(screen);
    return found != _cachedModelScreenDataEntries.end() ? found->second.characterModel.get() : nullptr;
}

void UIModelController::OverrideActiveModelCharacter(ModelScreen screen, Characters::CharacterId charId) {
    auto found = _cachedModelScreenDataEntries.find(screen);
    // Only the recorded id changes; the visible model is not touched. IsModelCurrentlyShown
    // compares against the new id from then on.
    if (found != _cachedModelScreenDataEntries.end()) found->second.characterId = charId;
}

bool UIModelController::IsModelCurrentlyShown(Characters::CharacterId charId, int32_t themeVersion,
                                              ModelScreen screen) const {
    auto found = _cachedModelScreenDataEntries.find(screen);
    // All conditions must hold: with outfit 1 on screen, asking for outfit 2 gives false, and so
    // does asking for outfit 1 while the model is switched off.
    return found != _cachedModelScreenDataEntries.end() && found->second.characterId == charId &&
           found->second.themeVersion == themeVersion && found->second.isModelActive();
}

bool UIModelController::ExistsTransformModelInModelScreen(ModelScreen screen,
                                                          const engine::Transform* transformModel) const {
    auto found = _cachedModelScreenDataEntries.find(screen);
    // A null argument gives false even if the entry's own transform is null, so two missing
    // transforms do not count as a match.
    return found != _cachedModelScreenDataEntries.end() && transformModel &&
           found->second.modelTranform() == transformModel;
}

const ModelScreenData* UIModelController::CachedEntry(ModelScreen screen) const {
    auto found = _cachedModelScreenDataEntries.find(screen);
    // The pointer leads into the cache itself and must not be kept beyond a ClearScreenAnchor for
    // this screen.
    return found == _cachedModelScreenDataEntries.end() ? nullptr : &found->second;
}

// ---- celebrations

void UIModelController::ShowBackdrop(engine::Vector3 euler, bool stripes, bool rotate) {
    if (CelebrationBackgroundHelper* backdrop = celebrationBackgroundHelper.get())
        backdrop->Show(engine::Quaternion::Euler(euler), stripes, rotate);
}

void UIModelController::StopRoutine(const char* name) {
    // A routine that has ended by itself leaves its handle here until the next stop or start under
    // that name. A name with no handle is ignored.
    auto found = _routines.find(name);
    if (found == _routines.end()) return;
    StopCoroutine(found->second);
    _routines.erase(found);
}

void UIModelController::ActivateCelebrationBoardWithStripes(Info::Boards::BoardId boardId, ModelScreen screen) {
    // Must be stored before the set-up, whose treatment reads it to put the board under the rider.
    _currentMysteryBoxBoardId = boardId;
    // A high score is celebrated by the saved character, a won board by the rider on the boards
    // page, which falls back to the saved one. The outfit is the saved one in both cases.
    const Characters::CharacterId rider = screen == ModelScreen::CelebrationHighScore
                                              ? PlayerSave::currentCharacterId()
                                              : GetActiveCharacterId(ModelScreen::Boards);
    SetupModelAndActivateIt(rider, PlayerSave::currentOutfitIndex(), screen, true);
}

void UIModelController::DeactivateCelebrationPopupModels() {
    // The routines are stopped first so that neither poses a hidden model or shows the backdrop
    // again after Hide. Only the board unlock is named below, but its anchor also carries the high
    // score, so both vanish.
    StopRoutine(kAnimateUnlockBackground);
    StopRoutine(kAnimateRunningCharacterForBragCelebration);
    DeactivateModelScreen(ModelScreen::CelebrationBoardUnlock, true);
    if (CelebrationBackgroundHelper* backdrop = celebrationBackgroundHelper.get()) backdrop->Hide();
}

void UIModelController::SetDiscoLightBackground() {
    ShowBackdrop(_discoBgRotation, false, true);
}

void UIModelController::ActivateCelebrationTunnel() {
    ShowBackdrop(_tunnerBgRotationNormal, false, false);
}

void UIModelController::DeactivateCelebrationTunnel() {
    if (CelebrationBackgroundHelper* backdrop = celebrationBackgroundHelper.get()) backdrop->Hide();
}

void UIModelController::UpdateCelebrationRotation(engine::GameObject* go, engine::Vector3 charRotation,
                                                  engine::Vector3 charPosition, engine::Vector3 charPositionOffset,
                                                  engine::Vector3 backgroundRotationOffset, bool shouldAnimateStripes,
                                                  bool rotateBackground) {
    // A destroyed model also leaves the backdrop untouched.
    if (!go) return;
    go->transform()->SetLocalRotation(engine::Quaternion::Euler(charRotation));
    // The backdrop's angle is the model's plus an offset. For the first character pose, (0, 130,
    // 0) plus (35, 20, 0) gives (35, 150, 0), and the position is (-85, -110, 0) plus (-10, 0,
    // -180), so (-95, -110, -180).
    ShowBackdrop(charRotation + backgroundRotationOffset, shouldAnimateStripes, rotateBackground);
    go->transform()->SetLocalPosition(charPosition + charPositionOffset);
}

engine::Routine UIModelController::AnimateUnlockBackground(engine::Ref<engine::GameObject> model) {
    using V = engine::Vector3;
    static constexpr V kBoardRotation[3] = {{27, 205, 16}, {350, 140, 10}, {5, 210, 0}};
    static constexpr V kBoardOffset[3] = {{0, 0, -30}, {0, 0, -170}, {0, 0, -100}};
    static constexpr V kCharacterRotation[3] = {{0, 130, 0}, {0, 180, 0}, {0, 240, 0}};
    static constexpr V kCharacterOffset[3] = {{-10, 0, -180}, {0, 0, -200}, {5, 0, -200}};
    static constexpr V kCharacterBackdrop[3] = {{35, 20, 0}, {35, 0, 0}, {35, -30, 0}};
    static constexpr V kBoardBase{-80, -100, 0};
    static constexpr V kCharacterBase{-85, -110, 0};
    // The high score takes one fixed pose, the third board pose, and the routine ends, leaving
    // further movement to AnimateRunningCharacterForBragCelebration.
    if (_currentActivatedScreenModel == ModelScreen::CelebrationHighScore) {
        // Height over width above 2 counts as tall: 2436 by 1125 gives about 2.17 and qualifies,
        // 1920 by 1080 gives about 1.78 and does not. A tall screen turns the backdrop by a
        // further -5 degrees about the vertical axis; the model's own pose is the same.
        const bool tall =
            engine::Screen::width() > 0 &&
            static_cast<float>(engine::Screen::height()) / static_cast<float>(engine::Screen::width()) > 2;
        UpdateCelebrationRotation(model.get(), kBoardRotation[2], kBoardBase, kBoardOffset[2],
                                  tall ? V(0, -5, 350) : V(0, 0, 350), celebrationShouldAnimateStripes,
                                  _isCelebrationBackgroundRotating);
        co_return;
    }
    // Lives outside the loop: board poses use the last character pose's offset, or zero if there
    // has been none.
    V backdropOffset{};
    // Has no end of its own and runs until StopRoutine. The poses go 0, 1, 2, 0 at about 0, 2.5, 5
    // and 7.5 seconds.
    for (int32_t step = 0;; ++step) {
        const int32_t pose = step % 3;
        // Read afresh at every step, so a celebration that changes the flag changes the set of
        // poses without a restart.
        if (_isCelebrationCharacterScreen) {
            backdropOffset = kCharacterBackdrop[pose];
            UpdateCelebrationRotation(model.get(), kCharacterRotation[pose], kCharacterBase, kCharacterOffset[pose],
                                      backdropOffset, celebrationShouldAnimateStripes,
                                      _isCelebrationBackgroundRotating);
        } else {
            UpdateCelebrationRotation(model.get(), kBoardRotation[pose], kBoardBase, kBoardOffset[pose], backdropOffset,
                                      celebrationShouldAnimateStripes, _isCelebrationBackgroundRotating);
        }
        co_yield engine::WaitForSeconds{2.5f};
    }
}

engine::Routine UIModelController::AnimateRunningCharacterForBragCelebration(engine::Ref<engine::GameObject> model) {
    engine::GameObject* go = model.get();
    if (!go) co_return;
    // Held as a Ref because the object may be destroyed between frames; it is resolved again on
    // each pass.
    engine::Ref<CharacterAnimationControl> run(go->GetComponentInChildren<CharacterAnimationControl>(true));
    go->transform()->SetLocalPosition(CHAR_FROM_POS);
    float progress = 0.0f;
    while (progress < 1.0f) {
        // Progress is elapsed time divided by DURATION. The clamp makes a long last frame land on
        // exactly 1 instead of running past the end.
        progress = std::clamp(progress + engine::Time::deltaTime() / DURATION, 0.0f, 1.0f);
        CelebrationBackgroundHelper* backdrop = celebrationBackgroundHelper.get();
        // The backdrop helper supplies the easing curve; without it the run is linear.
        const float curve = backdrop ? backdrop->GetBragCelebrationAnimationCurveValue(progress) : progress;
        // The weight is reversed, so the particles start at the high speed and slow to the low one
        // as progress goes from 0 to 1.
        if (backdrop)
            backdrop->SetParticleAnimationSpeed(engine::Mathf::Lerp(
                PARTICLE_ANIMATION_SPEED_FACTOR_LOW, PARTICLE_ANIMATION_SPEED_FACTOR_HIGH, 1.0f - progress));
        if (CharacterAnimationControl* control = run.get()) {
            control->Play();
            // progress * DURATION is the elapsed time in seconds, so the weight is half of that:
            // after one second the speed is midway between high and low, whatever DURATION is.
            control->Speed(engine::Mathf::Lerp(RUNNING_SPEED_HIGH, RUNNING_SPEED_LOW, progress * DURATION * 0.5f));
        }
        if (engine::GameObject* target = model.get())
            target->transform()->SetLocalPosition(engine::Vector3::Lerp(CHAR_FROM_POS, CHAR_TO_POS, curve));
        // Leaves before the yield, so the routine ends in the frame that sets the final position.
        if (progress >= 1.0f) break;
        co_yield {};
    }
}

} // namespace Menus
