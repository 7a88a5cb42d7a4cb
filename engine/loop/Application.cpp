/*
 * Keeps the process-wide settings in one static object and the notification events in another;
 * most methods only read or write a field. The Raise calls and Quit do more: they reach behaviours
 * through EngineCore's Broadcast and other listeners through the events. Where such a call has a
 * state to record, it stores it before notifying, so handlers that query Application see the new
 * value.
 */
#include "engine/loop/Application.h"

#include "engine/loop/EngineCore.h"

namespace engine {

namespace {

// The initialisers here are the start-up values, and ResetForTests returns to them by assigning a
// fresh AppState.
struct AppState {
    std::string persistentDataPath;
    std::string temporaryCachePath;
    DeviceFlavour flavour = DeviceFlavour::Android;
    std::string version = "1.0.0";
    std::string identifier = "com.runner.game";
    SystemLanguage language = SystemLanguage::English;
    NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    int32_t targetFrameRate = -1;
    bool runInBackground = false;
    bool focused = true;
    bool paused = false;
    bool quitting = false;
    std::string lastOpenedURL;
    int32_t openedURLs = 0;
};

AppState& A() {
    static AppState state;
    return state;
}

// Held apart from AppState so that ResetForTests, which replaces that object, leaves subscriptions
// in place.
struct AppEvents {
    Event<bool> focusChanged;
    Event<bool> pauseChanged;
    Event<> lowMemory;
    Event<> quitting;
};

AppEvents& E() {
    static AppEvents events;
    return events;
}

} // namespace

// The reference is to the stored string, so it shows later SetPersistentDataPath calls; copy it to
// keep the old path.
const std::string& Application::persistentDataPath() {
    return A().persistentDataPath;
}
void Application::SetPersistentDataPath(std::string path) {
    A().persistentDataPath = std::move(path);
}
const std::string& Application::temporaryCachePath() {
    return A().temporaryCachePath;
}
void Application::SetTemporaryCachePath(std::string path) {
    A().temporaryCachePath = std::move(path);
}

RuntimePlatform Application::platform() {
    // Kindle reports Android as well; code that must tell the two apart has to ask flavour().
    return A().flavour == DeviceFlavour::IOS ? RuntimePlatform::IPhonePlayer : RuntimePlatform::Android;
}
DeviceFlavour Application::flavour() {
    return A().flavour;
}
void Application::SetFlavour(DeviceFlavour flavour) {
    A().flavour = flavour;
}
// Turns false as soon as Quit starts, so it already reads false in OnApplicationQuit handlers.
bool Application::isPlaying() {
    return !A().quitting;
}

const std::string& Application::version() {
    return A().version;
}
void Application::SetVersion(std::string version) {
    A().version = std::move(version);
}
const std::string& Application::identifier() {
    return A().identifier;
}
void Application::SetIdentifier(std::string identifier) {
    A().identifier = std::move(identifier);
}
SystemLanguage Application::systemLanguage() {
    return A().language;
}
void Application::SetSystemLanguage(SystemLanguage language) {
    A().language = language;
}
NetworkReachability Application::internetReachability() {
    return A().reachability;
}
void Application::SetInternetReachability(NetworkReachability reachability) {
    A().reachability = reachability;
}

int32_t Application::targetFrameRate() {
    return A().targetFrameRate;
}
void Application::SetTargetFrameRate(int32_t fps) {
    A().targetFrameRate = fps;
}
bool Application::runInBackground() {
    return A().runInBackground;
}
void Application::SetRunInBackground(bool value) {
    A().runInBackground = value;
}

bool Application::isFocused() {
    return A().focused;
}
bool Application::isPaused() {
    return A().paused;
}
bool Application::isQuitting() {
    return A().quitting;
}

// Behaviours are told first, then the event's listeners. The old value is not compared, so raising
// the same state twice notifies twice.
void Application::RaisePause(bool paused) {
    A().paused = paused;
    EngineCore::Get().Broadcast([paused](Behaviour& b) { b.OnApplicationPause(paused); });
    E().pauseChanged.Invoke(paused);
}

// Same order as RaisePause. Focus and pause are independent: neither call changes the other's
// flag.
void Application::RaiseFocus(bool focused) {
    A().focused = focused;
    EngineCore::Get().Broadcast([focused](Behaviour& b) { b.OnApplicationFocus(focused); });
    E().focusChanged.Invoke(focused);
}

// Here the event comes before the behaviours, the reverse of pause and focus, and no state is
// kept.
void Application::RaiseLowMemory() {
    E().lowMemory.Invoke();
    EngineCore::Get().Broadcast([](Behaviour& b) { b.OnLowMemory(); });
}

void Application::Quit() {
    // With the flag set before anyone is notified, a handler that calls Quit again returns here
    // instead of starting a second round of notifications.
    if (A().quitting) return;
    A().quitting = true;
    E().quitting.Invoke();
    EngineCore::Get().Broadcast([](Behaviour& b) { b.OnApplicationQuit(); });
    // Set last, after the event and the behaviours have been notified.
    EngineCore::Get().quitRequested = true;
}

Event<bool>& Application::focusChanged() {
    return E().focusChanged;
}
Event<bool>& Application::pauseChanged() {
    return E().pauseChanged;
}
Event<>& Application::lowMemory() {
    return E().lowMemory;
}
Event<>& Application::quitting() {
    return E().quitting;
}

void Application::OpenURL(std::string_view url) {
    // Copies the characters, so the caller's buffer need not outlive the call. Opening the same
    // address twice counts as 2.
    A().lastOpenedURL = std::string(url);
    ++A().openedURLs;
}

const std::string& Application::lastOpenedURL() {
    return A().lastOpenedURL;
}

int32_t Application::openedURLCount() {
    return A().openedURLs;
}

void Application::ResetForTests() {
    // Also clears the quitting flag, so Quit can run again, and empties both folders, which must
    // then be set anew.
    A() = AppState{};
}

} // namespace engine
