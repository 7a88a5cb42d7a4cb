/*
 * Adds up frames and unscaled time while a run is really being played, and turns them into a
 * length and an average frame rate when the menu appears. Events from the game, the video ads and
 * the application only set flags; the per-frame update checks those flags and counts when none
 * stands in the way. The start of a run clears the totals, and its end reports them.
 */
#include "game/run/RunLengthTracker.h"

#include "analytics/facade/Flurry.h"
#include "engine/loop/Time.h"
#include "engine/native/SystemInfo.h"
#include "engine/scene/GameObject.h"
#include "foundation/extensions/StringExtensions.h"
#include "foundation/utilities/text/Utils.h"
#include "game/hooks/ReviveEvents.h"
#include "game/hooks/VideoAdEvents.h"
#include "game/run/Game.h"

using Tessal::Common::Extensions::StringExtensions;
using VARNOK::Orvane::Game;

RunLengthTracker* RunLengthTracker::Create() {
    engine::GameObject* go = engine::GameObject::Create("FpsCounter");
    engine::DontDestroyOnLoad(go);
    RunLengthTracker* tracker = go->AddComponent<RunLengthTracker>();
    tracker->Initialize();
    return tracker;
}

void RunLengthTracker::Initialize() {
    // A second call would replace the connections and repeat the setup.
    if (_isInitialized) return;
    m_gameStarted = Game::OnGameStarted.Subscribe([this] { OnRunStarted(); });
    m_menuShown = Game::OnMenuScreenShown.Subscribe([this] { OnRunEnded(); });
    m_gameAwake = Game::OnGameAwake.Subscribe([this] { SubscribeToGame(); });
    auto videoEnded = [this] { _isShowingVideo = false; };
    m_videoStart = VideoAdEvents::onWillShowVideo.Subscribe([this] { _isShowingVideo = true; });
    m_videoFinished = VideoAdEvents::onFinishedWatchingVideo.Subscribe(videoEnded);
    m_videoFailed = VideoAdEvents::onFailedToShowVideo.Subscribe(videoEnded);
    m_videoDismissed = VideoAdEvents::onDismissedVideo.Subscribe(videoEnded);
    _gpuName = engine::SystemInfo::graphicsDeviceName();
    _isInitialized = true;
}

void RunLengthTracker::SubscribeToGame() {
    Game* game = Game::Instance();
    // Both the game's awakening and the start of a run lead here, so a Game already followed is
    // skipped. For a new one, assigning the connections replaces those made for the old one.
    if (!game || _subscribedGame.get() == game) return;
    _subscribedGame = engine::Ref<Game>(game);
    m_pause = game->OnPauseChange.Subscribe([this](bool paused) { _isGamePaused = paused; });
    m_revive = ReviveEvents::OnRevive.Subscribe([this] { _isShowingVideo = false; });
}

void RunLengthTracker::Update() {
    if (!_isInRun || _isGamePaused || _isApplicationPaused || _isShowingVideo) return;
    // Both totals advance together, so skipped time lowers neither the average nor the length.
    ++_frameCount;
    s_runLength += engine::Time::unscaledDeltaTime();
}

void RunLengthTracker::OnApplicationPause(bool paused) {
    _isApplicationPaused = paused;
}

void RunLengthTracker::OnRunStarted() {
    _isInRun = true;
    // A video whose end was never announced must not stop the new run from being counted.
    _isShowingVideo = false;
    _frameCount = 0;
    s_runAverageFps = 0;
    s_runLength = 0;
    SubscribeToGame();
}

void RunLengthTracker::OnRunEnded() {
    _isInRun = false;
    // Guards the division: the menu can appear before any run was counted. Nothing is logged then,
    // but subscribers still get a length of 0. For example, 1500 frames in 30 seconds average 50,
    // which lies between the brackets 48 and 54.
    if (s_runLength > 0) {
        s_runAverageFps = static_cast<float>(_frameCount) / s_runLength;
        if (s_runAverageFps > 0 && !_gpuName.empty()) {
            const std::string bracket = Utils::GetBracketForValue(s_runAverageFps, FpsBrackets, false);
            Flurry::LogEventWithAParameter("InRunAvgFPS", StringExtensions::Format("FPS range {0}", bracket),
                                           StringExtensions::Format("GPU name {0}", _gpuName));
        }
    }
    onRunEnded.Invoke(s_runLength);
}
