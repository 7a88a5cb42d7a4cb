/*
 * Answers device questions on a desktop from the engine's folders, the current culture, uname,
 * /proc and a machine-id file. Several getters only fetch raw input and hand it to a static
 * function that works on its arguments alone, so the parsing can be exercised with made-up text.
 * The overridable answers and the clipboard sit in function-local statics, shared by the whole
 * process and independent of a component's lifetime, while the dialog's state belongs to the
 * component. A dialog passes through ShowNativePopup, popupButtons and PressPopupButton, and
 * ClearPopup then makes room for the next one.
 */
#include "platform/deviceutility/DeviceUtilitySimulated.h"

#include "engine/loop/Application.h"
#include "engine/loop/MainThread.h"
#include "engine/rendering/Screen.h"
#include "engine/scene/GameObject.h"
#include "foundation/extensions/StringExtensions.h"
#include "foundation/logging/SDebug.h"
#include "foundation/scheduling/singletons/HierarchyUtility.h"
#include "storage/util/Checksum.h"

#include <sys/utsname.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <utility>

namespace Tessal::Common::Plugins::DeviceUtility::Internal {

using VARNOK::Common::Utilities::HierarchyPathType;
using VARNOK::Common::Utilities::HierarchyUtility;

namespace {

std::string& Clipboard() {
    static std::string text;
    return text;
}

// Reads at most 256 bytes and leaves a trailing newline in place, since DeviceIdentifierFor trims
// it. A file that cannot be opened gives an empty text, which ends up as an empty device
// identifier.
std::string ReadMachineId() {
    std::FILE* file = std::fopen(DeviceUtilitySimulated::kMachineIdPath, "rb");
    if (!file) return {};
    char buffer[256];
    size_t read = std::fread(buffer, 1, sizeof buffer, file);
    std::fclose(file);
    return std::string(buffer, read);
}

} // namespace

namespace {
DeviceUtilitySimulated::AdvertisingIdAnswer& AdvertisingAnswer() {
    static DeviceUtilitySimulated::AdvertisingIdAnswer answer;
    return answer;
}
// An empty optional means no override. value_or tests presence and not the value, so an override
// of 0 is still reported as 0.
std::optional<int32_t>& ApiLevel() {
    static std::optional<int32_t> level;
    return level;
}
std::optional<std::string>& BundleVersion() {
    static std::optional<std::string> version;
    return version;
}
} // namespace

std::string DeviceUtilitySimulated::GetBundleVersion() {
    return BundleVersion().value_or(kBundleVersion);
}

void DeviceUtilitySimulated::SetBundleVersion(std::optional<std::string> version) {
    BundleVersion() = std::move(version);
}

int32_t DeviceUtilitySimulated::GetAndroidApiLevel() {
    return ApiLevel().value_or(SIMULATED_ANDROID_API_LEVEL);
}

void DeviceUtilitySimulated::SetAndroidApiLevel(std::optional<int32_t> level) {
    ApiLevel() = level;
}

void DeviceUtilitySimulated::SetAdvertisingIdAnswer(AdvertisingIdAnswer answer) {
    AdvertisingAnswer() = std::move(answer);
}

bool DeviceUtilitySimulated::RequestAdvertisingIdentifierAsync(AdvertisingIdCallback callback) {
    // Works on a copy, so changing the configured answer afterwards does not affect a request
    // already under way.
    const AdvertisingIdAnswer answer = AdvertisingAnswer();
    // Leaves before anything is posted: a false result promises that the callback never runs.
    if (answer.kind == AdvertisingIdAnswer::Kind::NotSupported) return false;
    std::string id;
    std::string error;
    if (answer.kind == AdvertisingIdAnswer::Kind::Identifier)
        id = answer.advertisingId.empty() ? GetDeviceIdentifier() : answer.advertisingId;
    else
        error = answer.error;
    // trackingEnabled defaults to true, so the kind is tested as well; otherwise a Failure answer
    // would report tracking as allowed.
    const bool tracking = answer.kind == AdvertisingIdAnswer::Kind::Identifier && answer.trackingEnabled;
    // As on a phone, the answer comes in a later frame.
    engine::MainThread::Post([callback = std::move(callback), id, tracking, error] { callback(id, tracking, error); });
    return true;
}

DeviceUtilitySimulated* DeviceUtilitySimulated::CreatePlugin() {
    // Reusing the existing component keeps a single dialog state, so the one-dialog rule holds
    // across repeated calls.
    if (auto* existing = engine::FindObjectOfType<DeviceUtilitySimulated>()) return existing;
    engine::GameObject* receiver = engine::GameObject::Create(CALLBACK_RECEIVER_NAME);
    receiver->SetHideFlags(engine::HideFlags::DontSave);
    HierarchyUtility::ReparentByHierarchyPathType(receiver->transform(), HierarchyPathType::DynamicManagers, false);
    // Comes after the reparenting because sibling order is counted within the current parent.
    HierarchyUtility::SetAsLastSibling(receiver->transform());
    return receiver->AddComponent<DeviceUtilitySimulated>();
}

// Walks the path's components from the right, each held as the range [start, end), and swaps the
// first exact match. "/home/Assets/game" is tried as "game", then "Assets", and becomes
// "/home/EditorCache/game"; a component such as "MyAssets" does not match. Without a match the
// path comes back unchanged.
std::string DeviceUtilitySimulated::UserDataPathFor(std::string_view dataPath) {
    std::string path(dataPath);
    const std::string_view assets = ASSETS_FOLDER;
    size_t end = path.size();
    while (true) {
        // rfind includes its start position, hence end - 1. With end at 0, as after a leading
        // slash, that would wrap around and search the whole path again, so this case is treated
        // as no slash left and ends the loop.
        size_t slash = end == 0 ? std::string::npos : path.rfind('/', end - 1);
        size_t start = slash == std::string::npos ? 0 : slash + 1;
        if (std::string_view(path).substr(start, end - start) == assets) {
            path.replace(start, end - start, EDITOR_CACHE_FOLDER);
            break;
        }
        if (slash == std::string::npos) break;
        end = slash;
    }
    return path;
}

std::string DeviceUtilitySimulated::LocaleFor(const CultureInfo& culture) {
    if (culture.IsInvariant()) return "en-US";
    const std::string& name = culture.Name();
    // Checks only the shape, five characters with a dash in third place. A longer name such as
    // "zh-Hant-TW" fails it and falls through to the two-letter language.
    if (name.size() == 5 && name[2] == '-') return name;
    if (culture.TwoLetterISOLanguageName().size() == 2) return culture.TwoLetterISOLanguageName();
    return "en-US";
}

std::string DeviceUtilitySimulated::OSVersionFor(std::string_view release) {
    std::string numbers[4] = {"0", "0", "0", "0"};
    size_t found = 0;
    size_t i = 0;
    while (found < 4 && i < release.size()) {
        // The cast matters because isdigit is undefined for negative values, which a plain char
        // may hold.
        if (!std::isdigit(static_cast<unsigned char>(release[i]))) {
            ++i;
            continue;
        }
        size_t start = i;
        while (i < release.size() && std::isdigit(static_cast<unsigned char>(release[i])))
            ++i;
        numbers[found++] = std::string(release.substr(start, i - start));
    }
    return numbers[0] + "." + numbers[1] + "." + numbers[2] + "." + numbers[3];
}

std::string DeviceUtilitySimulated::DeviceIdentifierFor(std::string_view machineId) {
    // Trimmed before hashing, so a trailing newline in the machine-id file does not change the
    // identifier.
    std::string_view id = Tessal::Common::Extensions::StringExtensions::Trim(machineId);
    if (id.empty()) return {};
    // Mixing in the bundle identifier gives the same machine a different result under another
    // bundle identifier. Changing this format or kBundleIdentifier changes every identifier
    // derived here.
    std::string salted = std::string(id) + ":" + kBundleIdentifier;
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    // Writes the high half of the byte first: 0x3c becomes "3c". The 20 bytes of a SHA-1 digest
    // give 40 characters.
    for (uint8_t byte : Utility::Checksum::ComputeSHA1(std::string_view(salted))) {
        hex += kHex[byte >> 4];
        hex += kHex[byte & 15];
    }
    return hex;
}

bool DeviceUtilitySimulated::IsTabletScreen(int32_t width, int32_t height, float dpi) {
    // A dpi of 0 makes the screen infinitely large: a tablet.
    float inchesWide = static_cast<float>(width) / dpi;
    float inchesHigh = static_cast<float>(height) / dpi;
    // Compares the diagonal, so orientation does not matter. 2048 × 1536 at 256 dpi is 8 by 6
    // inches, a diagonal of 10 and a tablet; 1080 × 1920 at 480 dpi is about 4.6 inches and is
    // not. Exactly the minimum counts as a tablet.
    return std::sqrt(inchesWide * inchesWide + inchesHigh * inchesHigh) >= MINIMUM_INCHES_REQUIRED_FOR_TABLET;
}

int32_t DeviceUtilitySimulated::MegabytesOfField(std::string_view status, std::string_view name) {
    for (size_t at = 0; at < status.size();) {
        size_t end = status.find('\n', at);
        if (end == std::string_view::npos) end = status.size();
        std::string_view line = status.substr(at, end - at);
        // Steps past the newline. After a last line without one this lands beyond the end, which
        // stops the loop.
        at = end + 1;
        // The length test comes first so that reading the character after the name stays in range.
        // Requiring a colon there stops a name from matching a longer field that merely begins
        // with it.
        if (line.size() <= name.size() || line.substr(0, name.size()) != name || line[name.size()] != ':') continue;
        line.remove_prefix(name.size() + 1);
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
            line.remove_prefix(1);
        int64_t kilobytes = 0;
        auto [next, error] = std::from_chars(line.data(), line.data() + line.size(), kilobytes);
        // The first line with the right name decides: if no number can be read from it, the search
        // ends with -1.
        if (error != std::errc() || next == line.data()) return -1;
        // from_chars stops at the first non-digit, so the " kB" suffix needs no handling. The
        // division drops the remainder: 204800 kB gives 200 and 1023 kB gives 0.
        return static_cast<int32_t>(kilobytes / 1024);
    }
    return -1;
}

namespace {

// Reads in chunks until nothing more comes, because files under /proc usually report a size of 0
// and cannot be measured beforehand. A file that cannot be opened gives an empty text.
std::string ReadProcFile(const char* path) {
    std::string text;
    std::FILE* file = std::fopen(path, "rb");
    if (!file) return text;
    char buffer[4096];
    size_t read = 0;
    while ((read = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        text.append(buffer, read);
    std::fclose(file);
    return text;
}

// A figure the system does not give is 0, as on a phone that cannot tell.
int32_t KnownOrZero(int32_t megabytes) {
    return std::max(megabytes, 0);
}

} // namespace

int32_t DeviceUtilitySimulated::GetDeviceFreeMemory() {
    return KnownOrZero(MegabytesOfField(ReadProcFile("/proc/meminfo"), "MemAvailable"));
}

int32_t DeviceUtilitySimulated::GetCurrentMemoryUsage() {
    return KnownOrZero(MegabytesOfField(ReadProcFile("/proc/self/status"), "VmRSS"));
}

// VmHWM is the kernel's own high-water mark of resident memory, so no sampling is needed here to
// catch the peak.
int32_t DeviceUtilitySimulated::GetPeakMemoryUsage() {
    return KnownOrZero(MegabytesOfField(ReadProcFile("/proc/self/status"), "VmHWM"));
}

std::string DeviceUtilitySimulated::GetUserDataPath() {
    return UserDataPathFor(engine::Application::persistentDataPath());
}

std::string DeviceUtilitySimulated::GetCachePath() {
    return engine::Application::temporaryCachePath();
}

std::string DeviceUtilitySimulated::GetDeviceIdentifier() {
    return DeviceIdentifierFor(ReadMachineId());
}

std::string DeviceUtilitySimulated::GetLocale() {
    return LocaleFor(CultureInfo::CurrentCulture());
}

// Keeps the full culture name where GetLocale may shorten it to two letters; only the invariant
// culture is replaced.
std::string DeviceUtilitySimulated::GetUnfilteredLocale() {
    const CultureInfo& culture = CultureInfo::CurrentCulture();
    return culture.IsInvariant() ? "en-US" : culture.Name();
}

std::string DeviceUtilitySimulated::GetOSVersion() {
    utsname names{};
    if (uname(&names) != 0) return OSVersionFor({});
    return OSVersionFor(names.release);
}

std::string DeviceUtilitySimulated::GetOSIdentifier() {
    switch (engine::Application::platform()) {
    case engine::RuntimePlatform::OSXEditor:
        return "osx";
    case engine::RuntimePlatform::WindowsEditor:
        return "windows";
    case engine::RuntimePlatform::IPhonePlayer:
        return "ios";
    case engine::RuntimePlatform::Android:
        return "android";
    // Platforms without a case, such as LinuxPlayer, end here.
    default:
        return "other";
    }
}

bool DeviceUtilitySimulated::IsTablet() {
    return IsTabletScreen(engine::Screen::width(), engine::Screen::height(), engine::Screen::dpi());
}

std::string DeviceUtilitySimulated::GetAndroidExternalSavePath() {
    return engine::Application::persistentDataPath();
}

void DeviceUtilitySimulated::SetDeviceClipBoard(const std::string& text) {
    Clipboard() = text;
}

// Returns a reference to the shared text, so a later SetDeviceClipBoard shows through it; copy the
// text to keep it.
const std::string& DeviceUtilitySimulated::clipboardText() {
    return Clipboard();
}

void DeviceUtilitySimulated::ShowNativePopup(const std::string& title, const std::string& message,
                                             const std::string& dismissButton,
                                             const std::optional<std::string>& positiveButton,
                                             const std::optional<std::string>& negativeButton,
                                             DismissCallback onDismissed) {
    // A refused request leaves the current dialog untouched, and the new callback is dropped
    // without being called.
    if (_showingPopup) {
        SDebug::LogError("[DeviceUtilitySimulated] Already showing popup", this);
        return;
    }
    _simulatedOnDismissed = std::move(onDismissed);
    _titleText = title;
    _messageText = message;
    _dismissText = dismissButton;
    _optionalButton1Text = positiveButton;
    _optionalButton2Text = negativeButton;
    _showingPopup = true;
}

// The positions are the indices PressPopupButton takes, and they shift with the labels given:
// dismiss "No", positive "Yes" and negative "Later" give No, Later, Yes, but without "Later" the
// "Yes" moves to index 1. With no dialog the list is empty, so every press is refused.
std::vector<std::string> DeviceUtilitySimulated::popupButtons() const {
    std::vector<std::string> buttons;
    if (!_showingPopup) return buttons;
    buttons.push_back(_dismissText);
    if (_optionalButton2Text) buttons.push_back(*_optionalButton2Text);
    if (_optionalButton1Text) buttons.push_back(*_optionalButton1Text);
    return buttons;
}

bool DeviceUtilitySimulated::PressPopupButton(size_t index) {
    // A copy of the labels, so the one passed to the callback does not depend on the members
    // ClearPopup empties.
    std::vector<std::string> buttons = popupButtons();
    if (index >= buttons.size()) return false;
    DismissCallback callback = std::move(_simulatedOnDismissed);
    // The dialog stays marked while its callback runs, so a dialog asked for from
    // inside it is refused; it is cleared even when the callback throws.
    struct ClearAfter {
        DeviceUtilitySimulated* self;
        // Runs when PressPopupButton is left, so the component must still exist once the callback
        // returns.
        ~ClearAfter() { self->ClearPopup(); }
    } clearAfter{this};
    if (callback) callback(buttons[index]);
    return true;
}

void DeviceUtilitySimulated::ClearPopup() {
    _showingPopup = false;
    // Dropping the callback also releases whatever it captured.
    _simulatedOnDismissed = nullptr;
    _titleText.clear();
    _messageText.clear();
    _dismissText.clear();
    _optionalButton1Text.reset();
    _optionalButton2Text.reset();
}

} // namespace Tessal::Common::Plugins::DeviceUtility::Internal
