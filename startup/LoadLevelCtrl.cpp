/*
 * Runs the loading screen until the game scene is in place. Start launches the Load routine, which
 * fills in the labels, caches asset bundles within a time budget per frame, waits for the cloud
 * save and then starts the scene load; Progress follows that load and the pool balancing, then
 * removes the screen. Both routines report through SetCurrentProgress and close a stage with
 * MarkProgress, while Update copies the combined value to the bar. The stages must therefore run
 * in this order, each marked once.
 */
#include "startup/LoadLevelCtrl.h"

#include "engine/loop/Application.h"
#include "engine/rendering/Renderer.h"
#include "engine/rendering/Screen.h"
#include "engine/rendering/TexturedMaterial.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/core/Panel.h"
#include "foundation/random/containers/CollectionExtensions.h"
#include "foundation/random/pools/Stowage.h"
#include "localization/Localized.h"
#include "platform/deviceutility/DeviceUtility.h"
#include "platform/deviceutility/IOSViewController.h"
#include "platform/deviceutility/SafeArea.h"
#include "startup/AppRefreshHandler.h"
#include "startup/bundles/AssetBundleManager.h"
#include "startup/config/OnlineSettingsManager.h"
#include "startup/hooks/LoadingColors.h"
#include "startup/hooks/StartupCloudSave.h"

#include <algorithm>
#include <chrono>
#include <cmath>

using Tessal::Common::Plugins::DeviceUtility::DeviceUtility;
using VARNOK::Components::Utilities::Stowage;

namespace LoadLevel {

// The numbering has gaps (09 and 24 are absent), so a key cannot be worked out from its index. The
// size is part of the type: when removing a tip, lower it too, or the array ends in a null pointer
// that the random pick could return.
const std::array<const char*, 35> LoadLevelCtrl::_standardTipArray = {
    "LOADING_TIP_01", "LOADING_TIP_02", "LOADING_TIP_03", "LOADING_TIP_04", "LOADING_TIP_05", "LOADING_TIP_06",
    "LOADING_TIP_07", "LOADING_TIP_08", "LOADING_TIP_10", "LOADING_TIP_11", "LOADING_TIP_12", "LOADING_TIP_13",
    "LOADING_TIP_14", "LOADING_TIP_15", "LOADING_TIP_16", "LOADING_TIP_17", "LOADING_TIP_18", "LOADING_TIP_19",
    "LOADING_TIP_20", "LOADING_TIP_21", "LOADING_TIP_22", "LOADING_TIP_23", "LOADING_TIP_25", "LOADING_TIP_26",
    "LOADING_TIP_27", "LOADING_TIP_28", "LOADING_TIP_29", "LOADING_TIP_30", "LOADING_TIP_31", "LOADING_TIP_32",
    "LOADING_TIP_33", "LOADING_TIP_34", "LOADING_TIP_35", "LOADING_TIP_36", "LOADING_TIP_37"};

namespace {

using Localization::Localized;
using Localization::MissingText;

} // namespace

// The replaceable clock wins when one is set. The fallback is monotonic, so the frame times that
// Load measures cannot turn negative when the system time changes.
double LoadLevelCtrl::Now() {
    if (realTime) return realTime();
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Spreads what is left of the bar evenly over the remaining steps. With nothing marked and three
// steps left, a step at 0.6 shows 0.2. The step count must not be zero here.
float LoadLevelCtrl::GetProgress() const {
    return _markedProgress + _currentProgress * (1.0f - _markedProgress) / _loadSteps;
}

void LoadLevelCtrl::SetCurrentProgress(float progress, float maxDeltaProgress) {
    // While more than one step remains, progress can neither fall nor rise by more than the given
    // amount per call. In the last step the value is taken as it comes.
    if (_loadSteps > 1) progress = std::clamp(progress, _currentProgress, _currentProgress + maxDeltaProgress);
    _currentProgress = progress;
}

// Freezes the progress actually reached, not the full share of the step, so the bar never jumps:
// marking at 0.2 with three steps left spreads the other 0.8 over two steps. GetProgress must be
// read first, since it depends on both values changed below.
void LoadLevelCtrl::MarkProgress() {
    _markedProgress = GetProgress();
    _currentProgress = 0;
    _loadSteps -= 1;
}

void LoadLevelCtrl::Awake() {
    engine::DontDestroyOnLoad(gameObject());
    AdjustToScreenInsets();
}

void LoadLevelCtrl::AdjustToScreenInsets() {
    float bottomInset = 0;
    float deviceHeight = 0;
    const engine::RuntimePlatform platform = engine::Application::platform();
    if (engine::Application::isEditor() || platform == engine::RuntimePlatform::IPhonePlayer) {
        bottomInset = static_cast<float>(IOSViewController::GetBottomInsetInPoints());
        deviceHeight = static_cast<float>(IOSViewController::GetDeviceHeightInPoints());
    } else if (platform == engine::RuntimePlatform::Android) {
        // Kindle devices return before the cut-outs are read, so they keep both their layout and
        // their rotation settings.
        if (engine::Application::flavour() == engine::DeviceFlavour::Kindle || DeviceUtility::isKindleDevice()) return;
        const int32_t bottom = DeviceUtility::GetAndroidBottomCutout();
        const int32_t top = DeviceUtility::GetAndroidTopCutout();
        bottomInset = static_cast<float>(bottom);
        deviceHeight = static_cast<float>(engine::Screen::height());
        // A cut-out at either end locks the screen to upright portrait, but only the bottom one
        // moves the background further down.
        if (bottom >= 1 || top >= 1) {
            // A cut-out is drawn around in portrait only.
            engine::Screen::SetAutorotateToLandscapeLeft(false);
            engine::Screen::SetAutorotateToLandscapeRight(false);
            engine::Screen::SetAutorotateToPortrait(true);
            engine::Screen::SetAutorotateToPortraitUpsideDown(false);
            engine::Screen::SetOrientation(engine::ScreenOrientation::AutoRotation);
            Utilities::SafeArea::PortraitUpsideDownIsAllowed = false;
        }
    } else {
        return;
    }
    engine::ui::Root* root = _uiRoot.get();
    engine::ui::Widget* background = _background.get();
    if (bottomInset < 1 || !root || !background || deviceHeight <= 0) return;
    // Inset and height share one unit, points or pixels, so their ratio carries over to the
    // interface's own height: 34 of 812 with a manual height of 960 gives 40.2, rounded to 40. The
    // result is added to the anchor, so a second call would shift it again.
    background->topAnchor.absolute += std::round(bottomInset / deviceHeight * static_cast<float>(root->manualHeight()));
}

void LoadLevelCtrl::Start() {
    StartCoroutine(Load());
}

void LoadLevelCtrl::Update() {
    LoadBar();
}

void LoadLevelCtrl::LoadBar() {
    engine::ui::ProgressBar* slider = _slider.get();
    if (!_sliderStepsIsSet && slider) {
        if (const engine::ui::Widget* back = slider->backgroundWidget.get()) {
            _sliderSteps = static_cast<float>(back->width());
            _sliderStepsIsSet = true;
        }
    }
    const float progress = GetProgress();
    _barValue = _sliderStepsIsSet && _sliderSteps > 0 ? _sliderSteps * progress / _sliderSteps : progress;
    if (slider) slider->SetValue(_barValue);
}

void LoadLevelCtrl::UnloadAssets() {
    engine::GameObject* splash = _splashObject.get();
    if (!splash) return;
    if (!engine::Application::isEditor()) {
        if (engine::Renderer* renderer = splash->GetComponent<engine::Renderer>()) {
            // Unloading frees the texture for every material that shows it.
            auto material = std::dynamic_pointer_cast<engine::TexturedMaterial>(renderer->sharedMaterial());
            // The shared material outlives the splash object, so its reference to the texture is
            // cleared before the object goes. In the editor the material is left unchanged.
            if (material && material->mainTexture()) material->SetMainTexture(nullptr);
        }
    }
    engine::Destroy(splash);
}

void LoadLevelCtrl::ShowUserName(bool shown) {
    _userNameShown = shown;
    if (engine::ui::Label* label = _userNameLabel.get()) label->gameObject()->SetActive(shown);
}

void LoadLevelCtrl::SetColors() {
    auto paint = [](engine::ui::Widget* widget, std::string_view name) {
        if (!widget) return;
        // A colour that is not provided leaves the widget as it is.
        if (std::optional<engine::Color> color = LoadingColors::Get(name)) widget->SetColor(*color);
    };
    paint(_tipLabel.get(), "midnight");
    paint(_userNameLabel.get(), "peacock");
    if (engine::ui::ProgressBar* slider = _slider.get()) {
        paint(slider->foregroundWidget.get(), "sun");
        paint(slider->backgroundWidget.get(), "sky");
    }
}

void LoadLevelCtrl::SetLabels() {
    _loadingText = Localized("LOADING_PROGRESS_TEXT", MissingText::Key);
    if (engine::ui::Label* loading = _loadingLabel.get()) loading->SetText(_loadingText);
    SetColors();
    // The settings client is started by the housekeeping; the loading scene only reads it.
    if (!Info::OnlineSettingsManager::isInitialized()) return SetDefaultTip();
    const Info::Localization::LocalizedOnlineSettings& settings = Info::OnlineSettingsManager::localizedData();
    std::optional<std::vector<Info::UserTip>> userTips = settings.userTips();
    std::optional<std::string> title = settings.loadScreenTitle();
    // A user tip needs all of these: the settings allow it, the list has entries and the title is
    // not empty. Anything else falls back to a standard tip.
    if (userTips && Info::OnlineSettingsManager::data().allowLoadScreenUserTips && !userTips->empty() && title &&
        !title->empty())
        SetUserTip(*title, *userTips);
    else
        SetDefaultTip();
}

void LoadLevelCtrl::ShowTips() {
    if (engine::ui::Label* title = _titleTipLabel.get()) title->SetText(_titleTipText);
    if (engine::ui::Label* tip = _tipLabel.get()) tip->SetText(_tipText);
    if (engine::ui::Label* userName = _userNameLabel.get()) userName->SetText(_userNameText);
}

void LoadLevelCtrl::SetUserTip(const std::string& loadScreenTitle, const std::vector<Info::UserTip>& userTips) {
    ShowUserName(true);
    _titleTipText = loadScreenTitle;
    if (userTips.empty()) return SetDefaultTip();
    const Info::UserTip& pick = Tessal::Common::Extensions::GetRandomElement(userTips);
    // A tip with any blank field is dropped for a standard one without trying another.
    // SetDefaultTip then hides the name again and replaces the title set above.
    if (pick.userName.empty() || pick.city.empty() || pick.country.empty() || pick.tip.empty()) return SetDefaultTip();
    _userNameText = "- " + pick.userName + ", " + pick.city + ", " + pick.country + " -";
    _tipText = "\"" + pick.tip + "\"";
    ShowTips();
}

void LoadLevelCtrl::SetDefaultTip() {
    ShowUserName(false);
    _titleTipText = Localized("LOAD_LEVEL_CTRL_TIP_MESSAGE", MissingText::Key);
    _tipText = Localized(Tessal::Common::Extensions::GetRandomElement(_standardTipArray), MissingText::Key);
    ShowTips();
}

engine::Routine LoadLevelCtrl::Load() {
    s_startupFinished = false;
    SetLabels();
    if (engine::ui::Label* tip = _tipLabel.get()) {
        if (engine::ui::Panel* panel = tip->panel()) panel->Rebuild();
    }
    // Caching advances only when MoveNext is called, so this loop decides how much work goes into
    // each frame.
    AssetBundleManager::CachingSteps caching = AssetBundleManager::Instance().CacheNeededAssetBundles();
    double frameStart = Now();
    while (true) {
        bool more = caching.MoveNext();
        double now = Now();
        _longestCachingFrame = std::max(_longestCachingFrame, now - frameStart);
        if (!more) break;
        // The time is checked after each caching step, so a frame can overrun the budget by one
        // step but never stops in the middle of one. Progress is updated only when the budget is
        // used up; with three steps left it then rises by at most about 0.033 of the step.
        if (now - frameStart >= CACHING_TIME_BUDGET) {
            ++_budgetedFrames;
            SetCurrentProgress(caching.Current(), 0.1f / _loadSteps);
            co_yield engine::NextFrame{};
            frameStart = Now();
        }
    }
    MarkProgress();
    // The game scene must not start loading before the cloud save's start-up is finished, nor
    // during an app refresh. The bar stands still meanwhile, as the caching step is already
    // marked.
    while (!StartupCloudSave::initializedAtStartup() || AppRefreshHandler::refreshInProgress())
        co_yield engine::NextFrame{};
    // The additive load keeps the loading scene alive, so the bar can go on moving until Progress
    // removes it.
    _asyncMerge = engine::SceneManager::LoadSceneAsync(GAME_SCENE_NAME, engine::LoadSceneMode::Additive);
    StartCoroutine(Progress());
}

engine::Routine LoadLevelCtrl::Progress() {
    while (_asyncMerge && !_asyncMerge->isDone()) {
        SetCurrentProgress(_asyncMerge->progress(), 1);
        co_yield engine::NextFrame{};
    }
    MarkProgress();
    // The larger budget is shared state that lasts beyond this screen, so it is put back once the
    // pools are done; otherwise balancing would keep its loading budget during play.
    Stowage::BalancingBudgetMS = LOADING_BALANCING_BUDGET_MS;
    // The callback holds a bare pointer to this object, which is why the object is destroyed only
    // after Working has turned false.
    Stowage::BeginBalancing([this](float fraction) { SetCurrentProgress(fraction, 1); });
    while (Stowage::Working())
        co_yield engine::NextFrame{};
    Stowage::BalancingBudgetMS = NORMAL_BALANCING_BUDGET_MS;
    _currentProgress = 1;
    // Gives Update one more frame to draw the finished bar before the splash and this object are
    // destroyed.
    co_yield engine::NextFrame{};
    UnloadAssets();
    engine::Destroy(gameObject());
    // Set last, so that whoever sees start-up as finished can rely on the scene being loaded and
    // the pools balanced.
    s_startupFinished = true;
}

} // namespace LoadLevel
