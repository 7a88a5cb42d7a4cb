#pragma once
#include "engine/loop/Routine.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// Measures the game's frame rate in automatic test runs and uploads the results to
// the QA spreadsheet's web app: up to two runs of fixed real-time length, a capped
// one at the rate the device's performance level calls for and an uncapped one at
// 60 frames a second, each sampled once per frame (frames per second and the
// longest frame of every full second, the first second left out), uploaded as GET
// requests when the run ends, and a native dialog with each run's result at the
// end. The endpoint and sheet come from the tester's report configuration (never
// built in, https only, absent from release builds); the device's name is never
// sent. Uploads wait on their reply as routines, so the main thread never blocks;
// a result is filed under the run whose series it carried. Developer builds only.
namespace DevTools {

class FPSLog {
public:
    enum class Run { Preset, Capped, Uncapped };

    static constexpr const char* GROUPING_DEFAULT_NAME = "FPS_Data";
    static constexpr const char* GROUPING_UNCAPPED_NAME = "FPS_Data_Uncapped";
    static constexpr const char* GROUPING_FRAMETIME_DEFAULT_NAME = "FrameTime_Data";
    static constexpr const char* GROUPING_FRAMETIME_UNCAPPED_NAME = "FrameTime_Data_Uncapped";
    static constexpr const char* UPLOAD_SUCCESS_RESPONSE = "Upload Successful";
    static constexpr const char* CONNECTION_TEST_SUCCESS_RESPONSE = "Connection Established";
    static constexpr const char* SPREADSHEET_ID_PARAMETER_KEY = "ssid";
    static constexpr const char* WORKSHEET_NAME_PARAMETER_KEY = "sheet";
    static constexpr const char* ACTION_PARAMETER_KEY = "action";
    static constexpr const char* GROUPBY_PARAMETER_KEY = "groupby";
    static constexpr const char* ACTION_CONNECT_TEST_PARAMETER_VALUE = "ConnectionTest";
    static constexpr const char* ACTION_UPLOAD_PARAMETER_VALUE = "POST";
    static constexpr const char* DATA_DEFAULT_PARAMETER_KEY = "val";
    static constexpr const char* DATA_TARGETFRAMERATE_PARAMETER_KEY = "targetframerate";
    static constexpr const char* UPLOAD_SUCCESS_MESSAGE = "UPLOAD_SUCCESS_MESSAGE";
    static constexpr const char* UPLOAD_FAILED_MESSAGE = "UPLOAD_FAILED_MESSAGE";
    static constexpr const char* NOT_RUN = "Not Run";
    static constexpr const char* SUCCESS = "Success";
    static constexpr const char* FAILED = "Failed";
    static constexpr int32_t DEFAULT_AUTORUN_LENGTH = 600;
    static constexpr int32_t DEFAULT_PERFORMANCE_DEVICE_FRAMERATE = 60;
    static constexpr int32_t LOW_PERFORMANCE_DEVICE_FRAMERATE = 20;
    static constexpr int32_t HIGH_PERFORMANCE_DEVICE_FRAMERATE = 40;
    static constexpr int32_t HIGH_PERFORMANCE_IOS_DEVICE_FRAMERATE = 30;
    static constexpr int32_t DEFAULT_LOGGING_FREQUENCY = 60;
    // A series shorter than this (about 20 recorded seconds) is not uploaded.
    static constexpr size_t kMinimumSeriesLength = 61;
    static constexpr float kRequestTimeoutSeconds = 5.0f;

    static FPSLog& instance();
    static void ResetForTests();

    int32_t autoRunLength() const { return _autoRunLength; }
    int32_t targetFramerate() const { return _targetFramerate; }
    bool useCustomFramerate() const { return _useCustomFramerate; }
    bool IsLoggingFPS() const { return _isLoggingFPS; }
    bool IsUploadingFPS() const { return _isUploadingFPS; }
    const std::string& lastCappedRunResult() const { return _lastCappedRunResult; }
    const std::string& lastUncappedRunResult() const { return _lastUncappedRunResult; }
    const std::string& groupingUsed() const { return _groupingUsed; }
    // The series recorded so far in this run, each value followed by ';'.
    const std::string& fpsSeries() const { return _fpsLog; }
    const std::string& frameTimeSeries() const { return _frameTimeLog; }
    double totalTimeElapsed() const { return _totalTimeElapsed; }
    // Uploads started and not yet answered.
    int32_t uploadsInFlight() const { return _uploadsInFlight; }

    bool RunQualinorCappedTest = true;
    bool RunQualinorUnCappedTest = true;

    void SetFPSUpload(bool value) { _isUploadingFPS = value; }
    // -1: by the device's performance level; 0: 60; anything else: that rate, custom.
    void SetFPSFramerate(int32_t value);
    // 0 restores the default length.
    void SetFPSAutoLength(int32_t seconds) { _autoRunLength = seconds == 0 ? DEFAULT_AUTORUN_LENGTH : seconds; }
    void SetFPSLogging(bool shouldEnable, int32_t frequency);
    void StartAutoFPSTest(bool runPreset, bool runFrameTimes);
    void ResetAutoFPS();
    void RunStarted(Run run = Run::Preset);
    void RunEnded();
    void PauseChanged(bool isPaused) { _logging = !isPaused; }
    void Log() { _timeSinceLog = 0; }
    // Answers whether the endpoint says the connection works; false at once without one.
    void TestGoogleConnection(std::function<void(bool)> done);

    // What an upload reports of the run it belongs to, taken when the run ends (the
    // next run may have begun by the time a retry goes out).
    struct RunFacts {
        Run run = Run::Preset;
        std::string grouping = GROUPING_DEFAULT_NAME;
        int32_t targetFramerate = DEFAULT_PERFORMANCE_DEVICE_FRAMERATE;
        double totalTimeElapsed = 0;
    };
    RunFacts CurrentRunFacts() const;
    // The address of one upload of a series, the parameters ordered by key; empty
    // without a configured endpoint.
    static std::string UploadAddress(const std::string& dataPoints, const RunFacts& facts);
    // "[d.]hh:mm:ss[.fffffff]"
    static std::string TimeSpanText(double seconds);

    engine::Routine SendFPSAndFrameTime2Google(std::string fps, std::string frametimes, RunFacts facts);
    engine::Routine Send2GoogleSheet(std::string dataPoints, RunFacts facts);

private:
    FPSLog() = default;
    engine::Routine Sample();
    engine::Routine AutoFPSTest(bool runPreset, bool runFrameTimes);
    engine::Routine OneRun(Run run);
    void SetLastRunResult(const RunFacts& facts, const char* result);
    static void CloseAllPopups();

    static inline std::unique_ptr<FPSLog> _instance;

    bool _logging = false;
    int32_t _frameCount = 0;
    int32_t _fps = 0;
    double _timeElapsed = 0;
    double _totalTimeElapsed = 0;
    double _timeSinceLog = 0;
    double _timeToLog = DEFAULT_LOGGING_FREQUENCY;
    std::string _fpsLog;
    bool _loggingFrameTimes = false;
    std::vector<float> _frameTimes;
    std::string _frameTimeLog;
    // The layer pair's own setting before the test made the runner pass through.
    std::optional<bool> _previousCollisionIgnored;
    std::optional<int32_t> _originalScreenTimeout;
    engine::RoutineHandle _updateCoroutine;
    engine::RoutineHandle _testCoroutine;
    std::string _groupingUsed = GROUPING_DEFAULT_NAME;
    bool _skipEntry = false;
    int32_t _autoRunLength = DEFAULT_AUTORUN_LENGTH;
    bool _useCustomFramerate = false;
    int32_t _targetFramerate = DEFAULT_PERFORMANCE_DEVICE_FRAMERATE;
    std::string _lastCappedRunResult = NOT_RUN;
    std::string _lastUncappedRunResult = NOT_RUN;
    Run _currentRun = Run::Preset;
    bool _isLoggingFPS = false;
    bool _isUploadingFPS = false;
    int32_t _uploadsInFlight = 0;
    std::vector<engine::RoutineHandle> _uploads;
};

} // namespace DevTools
