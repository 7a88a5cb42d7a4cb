// The headless game: boots the engine with the bootstrap scene and runs frames at
// a fixed 60 fps on a manual clock, as fast as the machine allows (or in real
// time with --realtime), then prints a one-line summary. The player's save game
// lives in the data folder: it is loaded at start, counts the session and is
// written when the application quits.
#include "app/HeadlessLocalization.h"
#include "app/HeadlessPlatform.h"
#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "foundation/logging/native/Locale.h"
#include "foundation/logging/native/Platform.h"
#include "platform/DeviceInfo.h"
#include "storage/save/OnboardingSave.h"
#include "storage/save/SaturatingMath.h"
#include "storage/save/SaveManager.h"
#include "storage/settings/SettingsEngine.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

namespace {

struct Options {
    int64_t frames = 600;
    std::optional<double> seconds;
    std::optional<int32_t> seed;
    std::string dataFolder = "runner-data";
    bool realtime = false;
    bool quiet = false;
    std::optional<std::string> language;
};

const char* kUsage = "usage: runner [--frames N | --seconds S] [--seed N] [--data DIR] [--realtime] [--quiet]\n"
                     "              [--language CODE]\n"
                     "  --frames N    frames to run at 60 fps (default 600)\n"
                     "  --seconds S   simulated seconds to run instead of a frame count\n"
                     "  --seed N      seed of the engine's random source\n"
                     "  --data DIR    user-data folder (default ./runner-data)\n"
                     "  --realtime    pace frames to the wall clock instead of running flat out\n"
                     "  --quiet       no engine log on the console\n"
                     "  --language CODE  the simulated device's locale (de, pt-BR; default: LC_ALL/LANG)\n";

bool ParseNumber(std::string_view text, double& out) {
    char* end = nullptr;
    std::string copy(text);
    out = std::strtod(copy.c_str(), &end);
    return end && *end == '\0' && !copy.empty();
}

std::optional<Options> Parse(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        auto value = [&]() -> std::optional<std::string_view> {
            if (i + 1 >= argc) return std::nullopt;
            return std::string_view(argv[++i]);
        };
        double number = 0;
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            std::exit(0);
        } else if (arg == "--frames") {
            auto v = value();
            if (!v || !ParseNumber(*v, number) || number < 0) return std::nullopt;
            options.frames = static_cast<int64_t>(number);
        } else if (arg == "--seconds") {
            auto v = value();
            if (!v || !ParseNumber(*v, number) || number < 0) return std::nullopt;
            options.seconds = number;
        } else if (arg == "--seed") {
            auto v = value();
            if (!v || !ParseNumber(*v, number)) return std::nullopt;
            options.seed = static_cast<int32_t>(number);
        } else if (arg == "--data") {
            auto v = value();
            if (!v || v->empty()) return std::nullopt;
            options.dataFolder = std::string(*v);
        } else if (arg == "--realtime") {
            options.realtime = true;
        } else if (arg == "--quiet") {
            options.quiet = true;
        } else if (arg == "--language") {
            auto v = value();
            if (!v || v->empty()) return std::nullopt;
            options.language = std::string(*v);
        } else {
            return std::nullopt;
        }
    }
    return options;
}

// The bootstrap scene's one object; later subsystems hang their start-up here.
class Bootstrap : public engine::Behaviour {
public:
    void Start() override { engine::Debug::Log("[Bootstrap] started"); }
};

void RegisterScenes() {
    engine::SceneManager::RegisterScene("Bootstrap", [](engine::Scene&) {
        engine::GameObject* root = engine::GameObject::Create("Bootstrap");
        root->AddComponent<Bootstrap>();
        engine::DontDestroyOnLoad(root);
    });
}

} // namespace

int main(int argc, char** argv) {
    std::optional<Options> parsed = Parse(argc, argv);
    if (!parsed) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    const Options& options = *parsed;
    if (options.quiet) engine::Debug::UseConsole(false);

    std::error_code error;
    std::filesystem::path data = std::filesystem::absolute(options.dataFolder, error);
    std::filesystem::create_directories(data / "cache", error);
    if (error) {
        std::fprintf(stderr, "runner: cannot use data folder %s: %s\n", data.c_str(), error.message().c_str());
        return 1;
    }
    engine::Application::SetPersistentDataPath(data.string());
    engine::Application::SetTemporaryCachePath((data / "cache").string());
    engine::Application::SetTargetFrameRate(60);
    if (options.seed) engine::Random::InitState(*options.seed);

    engine::ManualClock clock;
    engine::Clock::Set(&clock);
    // The phone's native classes answer through simulated handlers here.
    VARNOK::Components::Native::Locale::RegisterSimulatedNativeClass();
    VARNOK::Components::Native::Platform::RegisterSimulatedNativeClass();
    if (!headless::StartDevice(options.language)) return 2;
    DeviceInfo::InstallQualityQuery();
    // Built-in settings first: the log categories take their levels from them.
    VARNOK::Components::Settings::SettingsEngine::Load();
    SaveManager::Init();
    const std::string language = headless::StartLocalization();
    headless::StartPlatformServices();
    OnboardingSave::SetCurrentSessionCount(SaturatingAdd(OnboardingSave::currentSessionCount(), 1));
    Connection saveOnQuit = engine::Application::quitting().Subscribe([] { SaveManager::Save(); });
    std::printf("runner: session %d\n", OnboardingSave::currentSessionCount());
    RegisterScenes();
    engine::SceneManager::LoadScene("Bootstrap");

    constexpr double kFrame = 1.0 / 60.0;
    const int64_t frames = options.seconds ? static_cast<int64_t>(*options.seconds * 60.0 + 0.5) : options.frames;
    const auto wallStart = std::chrono::steady_clock::now();
    int64_t ran = 0;
    for (; ran < frames && !engine::Engine::quitRequested(); ++ran) {
        engine::Engine::Step(clock, kFrame);
        if (options.realtime) {
            auto due = wallStart + std::chrono::duration<double>((ran + 1) * kFrame);
            std::this_thread::sleep_until(due);
        }
    }
    engine::Application::Quit();
    const double simulated = engine::Time::unscaledTimeAsDouble();
    engine::Engine::Shutdown();
    engine::Clock::Set(nullptr);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    std::printf("runner: %lld frames, %.3f s simulated, %.3f s wall, language %s\n", static_cast<long long>(ran),
                simulated, wall, language.c_str());
    return 0;
}
