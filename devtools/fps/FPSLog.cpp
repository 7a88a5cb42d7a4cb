/*
 * Drives timed game runs, samples each one and reports the series by web request. AutoFPSTest
 * calls OneRun, which switches sampling on, starts a game, waits and ends the run; RunEnded then
 * hands the finished series to an upload routine with a snapshot of the run's facts. Sampling,
 * runs and uploads are separate routines that share the singleton's fields, so an upload may still
 * be working while a later run refills them. The count of uploads in flight lets the full test
 * wait for the answers before it shows results, and ResetAutoFPS puts the settings back
 * afterwards.
 */
#include "devtools/fps/FPSLog.h"

#include "backend/http/WebClient.h"
#include "backend/http/protocol/Uri.h"
#include "backend/http/requests/IRequest.h"
#include "backend/http/requests/IResponse.h"
#include "engine/loop/Application.h"
#include "engine/loop/Time.h"
#include "engine/native/SystemInfo.h"
#include "engine/physics/Physics.h"
#include "engine/rendering/Screen.h"
#include "foundation/logging/SDebug.h"
#include "foundation/scheduling/tasks/CoroutineUtil.h"
#include "foundation/utilities/text/Layers.h"
#include "foundation/utilities/time/CDateTime.h"
#include "game/run/GameStateMachine.h"
#include "platform/DeviceInfo.h"
#include "platform/benchmarks/BenchmarkReportConfiguration.h"
#include "platform/deviceutility/DeviceUtility.h"
#include "platform/hooks/AutomationGame.h"
#include "progression/stats/GameStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <memory>
#include <utility>

namespace DevTools {

namespace {

using Tessal::Common::Benchmarks::BenchmarkReportConfiguration;
using Tessal::Common::Plugins::DeviceUtility::DeviceUtility;
using Tessal::Common::Utility::CoroutineUtil;
namespace HTTP = Tessal::Common::HTTP;

constexpr const char* kIngameScreen = "IngameUI";
constexpr const char* kFrontScreen = "FrontScreen";
// At most this many popups are closed in one go (a popup that reopens itself would loop).
constexpr int kMaxPopupsClosed = 32;

// The series are built with a separator after each value; this drops the last one, so "60;59;"
// becomes "60;59". An empty series stays empty.
std::string StripTrailingSeparators(std::string series) {
    while (!series.empty() && series.back() == ';')
        series.pop_back();
    return series;
}

// Seven significant digits are few enough to hide a float's rounding tail: 0.02f prints as "0.02",
// and 60 prints as "60" without decimals.
std::string General(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.7g", static_cast<double>(value));
    return text;
}

std::string TwoDecimals(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

const char* LevelName(PerformanceLevel level) {
    switch (level) {
    case PerformanceLevel::High:
        return "High";
    case PerformanceLevel::Medium:
        return "Medium";
    default:
        return "Low";
    }
}

// The entries of a series as numbers; an entry that is no number is left out.
std::vector<float> Values(const std::string& dataPoints) {
    std::vector<float> values;
    size_t start = 0;
    // The loop runs while start is at most the size; the last piece ends at the size, so start
    // then becomes size + 1 and the loop stops. Empty pieces are skipped: "60;;59" gives 60 and
    // 59.
    while (start <= dataPoints.size()) {
        const size_t end = std::min(dataPoints.find(';', start), dataPoints.size());
        if (end > start) {
            const std::string piece = dataPoints.substr(start, end - start);
            char* rest = nullptr;
            const float value = std::strtof(piece.c_str(), &rest);
            // The number must use up the whole piece, so "12x" is dropped rather than read as 12.
            if (rest && *rest == '\0') values.push_back(value);
        }
        start = end + 1;
    }
    return values;
}

// One GET with its own time-out on the web client; the reply's body when it came.
struct Reply {
    bool done = false;
    // Set when a response arrived without an exception. The status code isn't looked at, so
    // callers also compare the body with the text they expect.
    bool completed = false;
    std::string body;
};

// Both parameters are taken by value so that the coroutine's frame owns them across its waits. The
// result comes back through the shared reply, and a failure simply leaves completed false instead
// of throwing to the caller.
engine::Routine Get(std::string address, std::shared_ptr<Reply> reply) {
    std::shared_ptr<HTTP::IRequest> request;
    try {
        request = HTTP::WebClient::CreateGet(HTTP::Uri(address));
    } catch (const std::exception& e) {
        SDebug::LogError(std::string("FPSLog: the upload address is no address: ") + e.what());
        reply->done = true;
        co_return;
    }
    request->SetTimeout(FPSLog::kRequestTimeoutSeconds);
    HTTP::SendOptions options;
    // A retry and a repeated connection test can use exactly the same address, where a cached
    // answer would pass for a new one.
    options.disableCache = true;
    // Named, not a temporary of the co_await: GCC 12 may destroy such a temporary
    // twice, and the handler's hold on the reply with it.
    HTTP::RequestCompleteHandler handler = [reply](const std::shared_ptr<HTTP::IRequest>& finished, bool) {
        const std::shared_ptr<HTTP::IResponse> response = finished->response();
        if (response && !finished->exception()) {
            reply->completed = true;
            if (const auto& bytes = response->bytes()) reply->body.assign(bytes->begin(), bytes->end());
        }
    };
    engine::Routine send = HTTP::WebClient::SendRequestCoroutine(request, std::move(handler), options);
    co_await std::move(send);
    reply->done = true;
}

} // namespace

FPSLog& FPSLog::instance() {
    if (!_instance) _instance.reset(new FPSLog());
    return *_instance;
}

// The routines run on this object's members, so they are stopped before the object is destroyed;
// the next instance() call then creates one with default values.
void FPSLog::ResetForTests() {
    if (_instance) {
        CoroutineUtil::StopCoroutine(_instance->_updateCoroutine);
        CoroutineUtil::StopCoroutine(_instance->_testCoroutine);
        for (engine::RoutineHandle upload : _instance->_uploads)
            CoroutineUtil::StopCoroutine(upload);
    }
    _instance.reset();
}

void FPSLog::SetFPSFramerate(int32_t value) {
    // Only an explicit rate counts as custom. SetFPSLogging reads this flag and leaves such a rate
    // alone, whereas otherwise it picks the rate by performance level again.
    _useCustomFramerate = value != -1 && value != 0;
    if (value == -1) {
        switch (DeviceInfo::Instance().performanceLevel()) {
        case PerformanceLevel::High:
            // High-level devices get 40, but 30 on an iPhone player; low-level ones get 20 and the
            // remaining level gets 60.
            _targetFramerate = engine::Application::platform() == engine::RuntimePlatform::IPhonePlayer
                                   ? HIGH_PERFORMANCE_IOS_DEVICE_FRAMERATE
                                   : HIGH_PERFORMANCE_DEVICE_FRAMERATE;
            break;
        case PerformanceLevel::Low:
            _targetFramerate = LOW_PERFORMANCE_DEVICE_FRAMERATE;
            break;
        default:
            _targetFramerate = DEFAULT_PERFORMANCE_DEVICE_FRAMERATE;
            break;
        }
    } else {
        _targetFramerate = value == 0 ? DEFAULT_PERFORMANCE_DEVICE_FRAMERATE : value;
    }
    engine::Application::SetTargetFrameRate(_targetFramerate);
}

void FPSLog::SetFPSLogging(bool shouldEnable, int32_t frequency) {
    // An earlier sampler is stopped first, otherwise two of them would count the same frames
    // twice.
    CoroutineUtil::StopCoroutine(_updateCoroutine);
    _updateCoroutine = {};
    if (shouldEnable) {
        // Kept from the first switch-on only: a second run would otherwise keep "never".
        if (!_originalScreenTimeout) _originalScreenTimeout = engine::Screen::sleepTimeout();
        engine::Screen::SetSleepTimeout(engine::SleepTimeout::NeverSleep);
        _isLoggingFPS = true;
        _timeToLog = frequency;
        _updateCoroutine = CoroutineUtil::StartCoroutine(Sample());
        if (!_useCustomFramerate) SetFPSFramerate(-1);
    } else {
        // The saved time-out is empty if logging was never switched on, and then the screen
        // setting isn't touched. Clearing it afterwards lets the next switch-on save a fresh
        // value.
        if (_originalScreenTimeout) engine::Screen::SetSleepTimeout(*_originalScreenTimeout);
        _originalScreenTimeout.reset();
        _isLoggingFPS = false;
        engine::Application::SetTargetFrameRate(DEFAULT_PERFORMANCE_DEVICE_FRAMERATE);
    }
}

// Adds up frames until more than one second has passed, then writes one entry and starts the next
// window. The rate is cut to a whole number: 31 frames in 1.02 seconds give 30.39, stored as
// "30;". Outside a run, or while paused, frames are passed over without being counted.
engine::Routine FPSLog::Sample() {
    while (true) {
        co_yield {};
        if (!_logging) continue;
        // Unscaled time keeps the measurement independent of the game's time scale.
        const float frame = engine::Time::unscaledDeltaTime();
        ++_frameCount;
        _timeElapsed += frame;
        _totalTimeElapsed += frame;
        _timeSinceLog += frame;
        _frameTimes.push_back(frame);
        if (_timeElapsed <= 1.0) continue;
        _fps = static_cast<int32_t>(_frameCount / _timeElapsed);
        _frameCount = 0;
        _timeElapsed = 0;
        // The first window of a run is measured but not written. The frame times are still cleared
        // below, so its long start-up frames can't appear as the next window's longest.
        if (_skipEntry) {
            _skipEntry = false;
        } else {
            _fpsLog += std::to_string(_fps) + ";";
            const float longest = *std::max_element(_frameTimes.begin(), _frameTimes.end());
            _frameTimeLog += TwoDecimals(longest) + ";";
        }
        _frameTimes.clear();
        if (_timeSinceLog > _timeToLog) Log();
    }
}

// Everything the previous run gathered is dropped here, so its upload must already hold its own
// copies. RunEnded provides for that by passing the series and the facts by value.
void FPSLog::RunStarted(Run run) {
    _currentRun = run;
    _fpsLog.clear();
    _frameTimeLog.clear();
    _frameTimes.clear();
    _frameCount = 0;
    _fps = 0;
    _timeElapsed = 0;
    _totalTimeElapsed = 0;
    _timeSinceLog = 0;
    _logging = true;
    _skipEntry = true;
}

void FPSLog::RunEnded() {
    _logging = false;
    Log();
    if (_isUploadingFPS) {
        // Counted before the routine starts, since the routine counts itself down when it finishes
        // and AutoFPSTest waits for zero.
        ++_uploadsInFlight;
        _uploads.push_back(CoroutineUtil::StartCoroutine(SendFPSAndFrameTime2Google(
            StripTrailingSeparators(_fpsLog), StripTrailingSeparators(_frameTimeLog), CurrentRunFacts())));
    }
    // The upload flag serves one run only; OneRun sets it again for the next.
    _isUploadingFPS = false;
    CoroutineUtil::StopCoroutine(_updateCoroutine);
    _updateCoroutine = {};
}

// The run is taken from the facts, not from the current run, because an answer can arrive after
// the next run has begun. For a preset run, a rate of 60 files the result as uncapped and other
// rates as capped.
void FPSLog::SetLastRunResult(const RunFacts& facts, const char* result) {
    switch (facts.run) {
    case Run::Capped:
        _lastCappedRunResult = result;
        break;
    case Run::Uncapped:
        _lastUncappedRunResult = result;
        break;
    case Run::Preset:
        // A tester's own settings: filed by the rate the run had.
        (facts.targetFramerate == DEFAULT_PERFORMANCE_DEVICE_FRAMERATE ? _lastUncappedRunResult
                                                                       : _lastCappedRunResult) = result;
        break;
    }
}

std::string FPSLog::TimeSpanText(double seconds) {
    // Time is rounded to ticks of 100 nanoseconds and negative input becomes zero. For example,
    // 3725.5 seconds give "01:02:05.5000000", and 90000 seconds give "1.01:00:00".
    const int64_t ticks = static_cast<int64_t>(std::llround(std::max(0.0, seconds) * 1e7));
    const int64_t totalSeconds = ticks / 10000000;
    const int64_t fraction = ticks % 10000000;
    const int64_t days = totalSeconds / 86400;
    char text[64];
    int n = 0;
    if (days > 0) n = std::snprintf(text, sizeof text, "%lld.", static_cast<long long>(days));
    n += std::snprintf(text + n, sizeof text - static_cast<size_t>(n), "%02lld:%02lld:%02lld",
                       static_cast<long long>(totalSeconds / 3600 % 24), static_cast<long long>(totalSeconds / 60 % 60),
                       static_cast<long long>(totalSeconds % 60));
    if (fraction > 0)
        std::snprintf(text + n, sizeof text - static_cast<size_t>(n), ".%07lld", static_cast<long long>(fraction));
    return text;
}

// Reads the rate from the application, so it has to be called before logging is switched off,
// which sets that rate to 60.
FPSLog::RunFacts FPSLog::CurrentRunFacts() const {
    return {_currentRun, _groupingUsed, engine::Application::targetFrameRate(), _totalTimeElapsed};
}

std::string FPSLog::UploadAddress(const std::string& dataPoints, const RunFacts& facts) {
    const std::optional<BenchmarkReportConfiguration> config = BenchmarkReportConfiguration::FromEnvironment();
    if (!config) return {};
    const std::vector<float> values = Values(dataPoints);
    float lowest = 0, highest = 0;
    double sum = 0;
    // Lowest and highest are read only when there are values, as the iterators of an empty list
    // must not be dereferenced; an empty series reports zeros. For "60;58;59" the figures are 58,
    // 59.00 and 60.
    if (!values.empty()) {
        lowest = *std::min_element(values.begin(), values.end());
        highest = *std::max_element(values.begin(), values.end());
        for (float v : values)
            sum += v;
    }
    const double mean = values.empty() ? 0.0 : sum / static_cast<double>(values.size());
    // The rate is sent twice, once under its own key and once among the entries that share the key
    // "val". Nothing but their order tells those shared entries apart, so moving or inserting one
    // shifts the meaning of those after it.
    const std::string rate = std::to_string(facts.targetFramerate);
    // The device's name stays on the device: the report needs only its model.
    const std::vector<std::pair<std::string, std::string>> parameters = {
        {SPREADSHEET_ID_PARAMETER_KEY, config->sheetId},
        {WORKSHEET_NAME_PARAMETER_KEY, AutomationGame::ThemeName()},
        {ACTION_PARAMETER_KEY, ACTION_UPLOAD_PARAMETER_VALUE},
        {GROUPBY_PARAMETER_KEY, facts.grouping},
        {DATA_TARGETFRAMERATE_PARAMETER_KEY, rate},
        {DATA_DEFAULT_PARAMETER_KEY, Tessal::CDateTime::Now().ToString("MM/dd/yyyy HH:mm:ss")},
        {DATA_DEFAULT_PARAMETER_KEY, engine::SystemInfo::deviceModel()},
        {DATA_DEFAULT_PARAMETER_KEY, LevelName(DeviceInfo::Instance().performanceLevel())},
        {DATA_DEFAULT_PARAMETER_KEY, rate},
        {DATA_DEFAULT_PARAMETER_KEY, engine::SystemInfo::operatingSystem()},
        {DATA_DEFAULT_PARAMETER_KEY, TimeSpanText(facts.totalTimeElapsed)},
        {DATA_DEFAULT_PARAMETER_KEY, DeviceUtility::GetBundleVersion()},
        {DATA_DEFAULT_PARAMETER_KEY, dataPoints},
        {DATA_DEFAULT_PARAMETER_KEY, General(lowest)},
        {DATA_DEFAULT_PARAMETER_KEY, TwoDecimals(mean)},
        {DATA_DEFAULT_PARAMETER_KEY, General(highest)},
    };
    return HTTP::WebClient::AddQueryParametersToUri(config->scriptUrl, parameters).ToString();
}

engine::Routine FPSLog::Send2GoogleSheet(std::string dataPoints, RunFacts facts) {
    // With two-digit rates each entry takes three characters less the stripped last separator, so
    // 20 entries make 59 and are skipped, while 21 make 62 and are sent. Frame times such as
    // "0.02" reach the limit at 13 entries. A skipped series leaves the run's result as it was.
    if (dataPoints.size() < kMinimumSeriesLength) co_return;
    const std::string address = UploadAddress(dataPoints, facts);
    if (address.empty()) {
        SDebug::LogError("FPSLog: no QA report endpoint is configured; the run is not uploaded");
        AutomationGame::QueueErrorMessageSlidein(UPLOAD_FAILED_MESSAGE);
        SetLastRunResult(facts, FAILED);
        co_return;
    }
    // The first attempt and one more when it fails.
    for (int attempt = 0; attempt < 2; ++attempt) {
        // Each attempt gets a fresh reply, so nothing left from the first can count for the
        // second.
        auto reply = std::make_shared<Reply>();
        co_await Get(address, reply);
        if (reply->completed && reply->body == UPLOAD_SUCCESS_RESPONSE) {
            AutomationGame::QueueErrorMessageSlidein(UPLOAD_SUCCESS_MESSAGE);
            SetLastRunResult(facts, SUCCESS);
            co_return;
        }
        // A first failure is announced and filed at once; if the second attempt succeeds, it
        // overwrites the result with success.
        AutomationGame::QueueErrorMessageSlidein(UPLOAD_FAILED_MESSAGE);
        SetLastRunResult(facts, FAILED);
    }
}

engine::Routine FPSLog::SendFPSAndFrameTime2Google(std::string fps, std::string frametimes, RunFacts facts) {
    // Copied before the first wait, because ResetAutoFPS or the next run may change the member
    // while the first series is still being sent.
    const bool frameTimesToo = _loggingFrameTimes;
    co_await Send2GoogleSheet(std::move(fps), facts);
    if (frameTimesToo) {
        // The series go out one after the other, and the second needs its own group: "FPS_Data"
        // becomes "FrameTime_Data", and any other group becomes "FrameTime_Data_Uncapped".
        facts.grouping = facts.grouping == GROUPING_DEFAULT_NAME ? GROUPING_FRAMETIME_DEFAULT_NAME
                                                                 : GROUPING_FRAMETIME_UNCAPPED_NAME;
        co_await Send2GoogleSheet(std::move(frametimes), facts);
    }
    co_yield {};
    --_uploadsInFlight;
}

void FPSLog::TestGoogleConnection(std::function<void(bool)> done) {
    const std::optional<BenchmarkReportConfiguration> config = BenchmarkReportConfiguration::FromEnvironment();
    if (!config) {
        if (done) done(false);
        return;
    }
    const std::vector<std::pair<std::string, std::string>> parameters = {
        {SPREADSHEET_ID_PARAMETER_KEY, config->sheetId},
        {WORKSHEET_NAME_PARAMETER_KEY, _groupingUsed},
        {ACTION_PARAMETER_KEY, ACTION_CONNECT_TEST_PARAMETER_VALUE},
    };
    const std::string address = HTTP::WebClient::AddQueryParametersToUri(config->scriptUrl, parameters).ToString();
    auto reply = std::make_shared<Reply>();
    // The lambda captures nothing and takes its data as parameters, which are copied into the
    // coroutine's frame. Captures would live in the closure, a temporary that is gone before the
    // routine resumes.
    CoroutineUtil::StartCoroutine(
        [](std::string address, std::shared_ptr<Reply> reply, std::function<void(bool)> done) -> engine::Routine {
            co_await Get(std::move(address), reply);
            if (done) done(reply->completed && reply->body == CONNECTION_TEST_SUCCESS_RESPONSE);
        }(address, reply, std::move(done)));
}

void FPSLog::CloseAllPopups() {
    for (int i = 0; i < kMaxPopupsClosed && !AutomationGame::CurrentPopupName().empty(); ++i)
        AutomationGame::ClosePopup();
}

// Plays one run from start to upload. Sampling is on and the counters are cleared before the game
// starts; the run ends by the clock, and the waits that follow give the game time to finish before
// the front screen is pushed.
engine::Routine FPSLog::OneRun(Run run) {
    const Layers& layers = Layers::Instance();
    // A negative layer number is not usable as a layer, so the collision change is left out then.
    if (layers.Character >= 0 && layers.Hit >= 0) {
        // Saved on the first run only. By the second run the pair is already ignored, and saving
        // again would lose the setting that ResetAutoFPS restores.
        if (!_previousCollisionIgnored)
            _previousCollisionIgnored = engine::Physics::GetIgnoreLayerCollision(layers.Character, layers.Hit);
        engine::Physics::IgnoreLayerCollision(layers.Character, layers.Hit, true);
    }
    SetFPSLogging(true, _autoRunLength);
    _isUploadingFPS = true;
    RunStarted(run);
    AutomationGame::StartNewGame();
    AutomationGame::PushScreen(kIngameScreen);
    CloseAllPopups();
    // Waits in real time, so a changed time scale neither stretches nor shortens the run; the
    // default is 600 seconds.
    co_yield engine::WaitForSecondsRealtime{static_cast<float>(_autoRunLength)};
    if (AutomationGame::IsInGame()) {
        GameStats::Instance().ResetGame();
        // The instance is only asked for when the state machine exists, since a game may be
        // running without one.
        if (VARNOK::Orvane::StateSystem::GameStateMachine::Exists())
            VARNOK::Orvane::StateSystem::GameStateMachine::Instance().ActivateTrigger(
                VARNOK::Orvane::StateSystem::GameStateMachine::DieWhenGroundedTriggerId);
    }
    RunEnded();
    co_yield engine::WaitForSeconds{10.0f};
    CloseAllPopups();
    AutomationGame::PushScreen(kFrontScreen);
    co_yield engine::WaitForSeconds{0.2f};
    AutomationGame::ClosePopup();
}

engine::Routine FPSLog::AutoFPSTest(bool runPreset, bool runFrameTimes) {
    if (runPreset) {
        _loggingFrameTimes = runFrameTimes;
        co_await OneRun(Run::Preset);
    } else {
        if (RunQualinorCappedTest) {
            _loggingFrameTimes = runFrameTimes;
            SetFPSFramerate(-1);
            _isUploadingFPS = true;
            _groupingUsed = GROUPING_DEFAULT_NAME;
            co_await OneRun(Run::Capped);
        }
        if (RunQualinorUnCappedTest) {
            _loggingFrameTimes = runFrameTimes;
            // Passing 60 explicitly marks the rate as custom. Without that mark, SetFPSLogging
            // inside OneRun would put back the device's own rate and this would be a second capped
            // run.
            SetFPSFramerate(DEFAULT_PERFORMANCE_DEVICE_FRAMERATE);
            _isUploadingFPS = true;
            _groupingUsed = GROUPING_UNCAPPED_NAME;
            co_await OneRun(Run::Uncapped);
        }
        // The results are known once the uploads are answered.
        co_yield engine::WaitUntil{[this] { return _uploadsInFlight == 0; }};
        DeviceUtility::ShowNativePopup("FPS Results",
                                       "FPS tests have been executed\n\nTest results:\n  Capped Test: " +
                                           _lastCappedRunResult + "\n  UncappedTest: " + _lastUncappedRunResult,
                                       "Ok");
    }
    // Comes after the dialog because it sets both results back to "Not Run", and the dialog reads
    // them. A test that was switched off shows that same text there.
    ResetAutoFPS();
    co_yield {};
}

void FPSLog::StartAutoFPSTest(bool runPreset, bool runFrameTimes) {
    // A test still under way is stopped first, so that two of them never drive the game and the
    // shared counters together.
    CoroutineUtil::StopCoroutine(_testCoroutine);
    _testCoroutine = CoroutineUtil::StartCoroutine(AutoFPSTest(runPreset, runFrameTimes));
}

void FPSLog::ResetAutoFPS() {
    const Layers& layers = Layers::Instance();
    // Restores the collision setting only if a run saved one; clearing it afterwards makes a
    // second reset harmless and lets the next test save anew.
    if (_previousCollisionIgnored && layers.Character >= 0 && layers.Hit >= 0)
        engine::Physics::IgnoreLayerCollision(layers.Character, layers.Hit, *_previousCollisionIgnored);
    _previousCollisionIgnored.reset();
    _groupingUsed = GROUPING_DEFAULT_NAME;
    _lastCappedRunResult = NOT_RUN;
    _lastUncappedRunResult = NOT_RUN;
    SetFPSLogging(false, DEFAULT_LOGGING_FREQUENCY);
    _isUploadingFPS = false;
    // Zero clears the custom mark and brings both the stored and the applied rate to 60; switching
    // logging off above changes only the applied one.
    SetFPSFramerate(0);
    _loggingFrameTimes = false;
}

} // namespace DevTools
