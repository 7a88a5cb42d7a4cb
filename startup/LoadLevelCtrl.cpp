#include "startup/LoadLevelCtrl.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "foundation/random/pools/Stowage.h"
#include "localization/Strings.h"
#include "startup/AppRefreshHandler.h"
#include "startup/bundles/AssetBundleManager.h"
#include "startup/config/OnlineSettingsManager.h"
#include "startup/hooks/StartupCloudSave.h"

#include <algorithm>
#include <chrono>
#include <random>

using VARNOK::Components::Utilities::Stowage;

namespace LoadLevel {

const std::array<const char*, 35> LoadLevelCtrl::_standardTipArray = {
    "LOADING_TIP_01", "LOADING_TIP_02", "LOADING_TIP_03", "LOADING_TIP_04", "LOADING_TIP_05", "LOADING_TIP_06",
    "LOADING_TIP_07", "LOADING_TIP_08", "LOADING_TIP_10", "LOADING_TIP_11", "LOADING_TIP_12", "LOADING_TIP_13",
    "LOADING_TIP_14", "LOADING_TIP_15", "LOADING_TIP_16", "LOADING_TIP_17", "LOADING_TIP_18", "LOADING_TIP_19",
    "LOADING_TIP_20", "LOADING_TIP_21", "LOADING_TIP_22", "LOADING_TIP_23", "LOADING_TIP_25", "LOADING_TIP_26",
    "LOADING_TIP_27", "LOADING_TIP_28", "LOADING_TIP_29", "LOADING_TIP_30", "LOADING_TIP_31", "LOADING_TIP_32",
    "LOADING_TIP_33", "LOADING_TIP_34", "LOADING_TIP_35", "LOADING_TIP_36", "LOADING_TIP_37"};

namespace {

std::string Localized(std::string_view key) {
    std::optional<std::string_view> text = Strings::Get(key);
    return text && !text->empty() ? std::string(*text) : std::string(key);
}

// Tips are cosmetic: they take a random source of their own, so that a seeded
// game draws the same numbers with or without the loading scene.
std::minstd_rand& TipRandom() {
    static std::minstd_rand tips(static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    return tips;
}

} // namespace

double LoadLevelCtrl::Now() {
    if (realTime) return realTime();
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

float LoadLevelCtrl::GetProgress() const {
    return _markedProgress + _currentProgress * (1.0f - _markedProgress) / _loadSteps;
}

void LoadLevelCtrl::SetCurrentProgress(float progress, float maxDeltaProgress) {
    if (_loadSteps > 1) progress = std::clamp(progress, _currentProgress, _currentProgress + maxDeltaProgress);
    _currentProgress = progress;
}

void LoadLevelCtrl::MarkProgress() {
    _markedProgress = GetProgress();
    _currentProgress = 0;
    _loadSteps -= 1;
}

void LoadLevelCtrl::Awake() {
    engine::DontDestroyOnLoad(gameObject());
}

void LoadLevelCtrl::Start() {
    StartCoroutine(Load());
}

void LoadLevelCtrl::Update() {
    _barValue = GetProgress();
}

void LoadLevelCtrl::SetLabels() {
    _loadingText = Localized("LOADING_PROGRESS_TEXT");
    // The settings client is started by the housekeeping; the loading scene only reads it.
    if (!Info::OnlineSettingsManager::isInitialized()) return SetDefaultTip();
    const Info::Localization::LocalizedOnlineSettings& settings = Info::OnlineSettingsManager::localizedData();
    std::optional<std::vector<Info::UserTip>> userTips = settings.userTips();
    std::optional<std::string> title = settings.loadScreenTitle();
    if (userTips && Info::OnlineSettingsManager::data().allowLoadScreenUserTips && !userTips->empty() && title &&
        !title->empty())
        SetUserTip(*title, *userTips);
    else
        SetDefaultTip();
}

void LoadLevelCtrl::SetUserTip(const std::string& loadScreenTitle, const std::vector<Info::UserTip>& userTips) {
    _userNameShown = true;
    _titleTipText = loadScreenTitle;
    if (userTips.empty()) return SetDefaultTip();
    const Info::UserTip& pick = userTips[TipRandom()() % userTips.size()];
    if (pick.userName.empty() || pick.city.empty() || pick.country.empty() || pick.tip.empty()) return SetDefaultTip();
    _userNameText = "- " + pick.userName + ", " + pick.city + ", " + pick.country + " -";
    _tipText = "\"" + pick.tip + "\"";
}

void LoadLevelCtrl::SetDefaultTip() {
    _userNameShown = false;
    _titleTipText = Localized("LOAD_LEVEL_CTRL_TIP_MESSAGE");
    _tipText = Localized(_standardTipArray[TipRandom()() % _standardTipArray.size()]);
}

engine::Routine LoadLevelCtrl::Load() {
    s_startupFinished = false;
    SetLabels();
    AssetBundleManager::CachingSteps caching = AssetBundleManager::Instance().CacheNeededAssetBundles();
    double frameStart = Now();
    while (true) {
        bool more = caching.MoveNext();
        double now = Now();
        _longestCachingFrame = std::max(_longestCachingFrame, now - frameStart);
        if (!more) break;
        if (now - frameStart >= CACHING_TIME_BUDGET) {
            ++_budgetedFrames;
            SetCurrentProgress(caching.Current(), 0.1f / _loadSteps);
            co_yield engine::NextFrame{};
            frameStart = Now();
        }
    }
    MarkProgress();
    while (!StartupCloudSave::initializedAtStartup() || AppRefreshHandler::refreshInProgress())
        co_yield engine::NextFrame{};
    _asyncMerge = engine::SceneManager::LoadSceneAsync(GAME_SCENE_NAME, engine::LoadSceneMode::Additive);
    StartCoroutine(Progress());
}

engine::Routine LoadLevelCtrl::Progress() {
    while (_asyncMerge && !_asyncMerge->isDone()) {
        SetCurrentProgress(_asyncMerge->progress(), 1);
        co_yield engine::NextFrame{};
    }
    MarkProgress();
    Stowage::BalancingBudgetMS = LOADING_BALANCING_BUDGET_MS;
    Stowage::BeginBalancing([this](float fraction) { SetCurrentProgress(fraction, 1); });
    while (Stowage::Working())
        co_yield engine::NextFrame{};
    Stowage::BalancingBudgetMS = NORMAL_BALANCING_BUDGET_MS;
    _currentProgress = 1;
    co_yield engine::NextFrame{};
    engine::Destroy(gameObject());
    s_startupFinished = true;
}

} // namespace LoadLevel
