#pragma once
#include "engine/loop/EventFwd.h"

#include <cstdint>
#include <string>
#include <string_view>

// Process-wide facts and notifications: folders, platform, version, language,
// reachability, and the pause/focus/quit/low-memory notifications that the phone
// would raise (the headless app and tests raise them through the Raise* calls).
namespace engine {

// Numbered as the usual engines number them; this process only ever runs as
// Android or IPhonePlayer, the others exist for code that switches on them.
enum class RuntimePlatform : int32_t {
    OSXEditor = 0,
    WindowsEditor = 7,
    IPhonePlayer = 8,
    Android = 11,
    LinuxPlayer = 13,
    WSAPlayerX86 = 18,
    WSAPlayerX64 = 19,
    WSAPlayerARM = 20,
};
enum class NetworkReachability : int32_t {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2
};
enum class SystemLanguage : int32_t {
    Afrikaans,
    Arabic,
    Basque,
    Belarusian,
    Bulgarian,
    Catalan,
    Chinese,
    Czech,
    Danish,
    Dutch,
    English,
    Estonian,
    Faroese,
    Finnish,
    French,
    German,
    Greek,
    Hebrew,
    Hungarian,
    Icelandic,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Latvian,
    Lithuanian,
    Norwegian,
    Polish,
    Portuguese,
    Romanian,
    Russian,
    SerboCroatian,
    Slovak,
    Slovenian,
    Spanish,
    Swedish,
    Thai,
    Turkish,
    Ukrainian,
    Vietnamese,
    ChineseSimplified,
    ChineseTraditional,
    Unknown
};
// Which phone build this process acts as; chosen at run time.
enum class DeviceFlavour : int32_t { Android, IOS, Kindle };

class Application {
public:
    // Folders. Empty until set (the app sets them from its command line); game
    // code must not build paths from an empty folder.
    static const std::string& persistentDataPath();
    static void SetPersistentDataPath(std::string path);
    static const std::string& temporaryCachePath();
    static void SetTemporaryCachePath(std::string path);

    static RuntimePlatform platform();
    static DeviceFlavour flavour();
    static void SetFlavour(DeviceFlavour flavour);
    static bool isMobilePlatform() { return true; }
    static bool isEditor() { return false; }
    static bool isPlaying();

    static const std::string& version();
    static void SetVersion(std::string version);
    static const std::string& identifier();
    static void SetIdentifier(std::string identifier);
    static SystemLanguage systemLanguage();
    static void SetSystemLanguage(SystemLanguage language);
    static NetworkReachability internetReachability();
    static void SetInternetReachability(NetworkReachability reachability);

    static int32_t targetFrameRate();
    static void SetTargetFrameRate(int32_t fps);
    static bool runInBackground();
    static void SetRunInBackground(bool value);

    static bool isFocused();
    static bool isPaused();
    static bool isQuitting();

    // Notifications to behaviours (OnApplicationPause, OnApplicationFocus,
    // OnApplicationQuit, OnLowMemory) and to the events below.
    static void RaisePause(bool paused);
    static void RaiseFocus(bool focused);
    static void RaiseLowMemory();
    // Sends OnApplicationQuit and stops the frame loop after the current frame.
    static void Quit();

    // Hands the address to the device's browser. Off the phone no browser opens: the
    // address is only remembered (the last one and how many were opened).
    static void OpenURL(std::string_view url);
    static const std::string& lastOpenedURL();
    static int32_t openedURLCount();

    static Event<bool>& focusChanged();
    // What behaviours hear as OnApplicationPause, for classes that are none.
    static Event<bool>& pauseChanged();
    static Event<>& lowMemory();
    static Event<>& quitting();

    // Restores every setting to its start-up value (tests).
    static void ResetForTests();
};

} // namespace engine
