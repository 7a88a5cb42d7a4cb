/*
 * Builds the version text from two native calls, one for the OS version and one for the API level.
 * The version answer is reduced to digits and dots, and if too little is left the level's table
 * entry takes its place. The simulated class registers both method names, since the text needs
 * both answers.
 */
#include "foundation/logging/native/Platform.h"

#include "engine/loop/Debug.h"
#include "engine/native/NativeBridge.h"
#include "foundation/logging/native/NativePlugin.h"

namespace VARNOK::Components::Native {

const std::map<int32_t, std::string>& Platform::APIToPlatform() {
    // Built on the first call and kept for the process, so the returned reference and iterators
    // into it stay valid.
    static const std::map<int32_t, std::string> table = {
        {1, "1.0"},    {2, "1.1"},    {3, "1.5"},    {4, "1.6"},    {5, "2.0"},    {6, "2.0"},
        {7, "2.1"},    {8, "2.2.3"},  {9, "2.3"},    {10, "2.3.7"}, {11, "3.0"},   {12, "3.1"},
        {13, "3.2.6"}, {14, "4.0"},   {15, "4.0.4"}, {16, "4.1"},   {17, "4.2"},   {18, "4.3.1"},
        {19, "4.4"},   {20, "4.4.4"}, {21, "5.0"},   {22, "5.1.1"}, {23, "6.0.1"}, {24, "7.0"},
        {25, "7.1.2"}, {26, "8.0"},   {27, "8.0+"},  {28, "8.0+"},  {29, "8.0+"},
    };
    return table;
}

std::string Platform::StringCleaner(std::string_view stringToClean) {
    std::string cleaned;
    for (char c : stringToClean)
        if ((c >= '0' && c <= '9') || c == '.') cleaned += c;
    return cleaned;
}

std::string Platform::GetPlatformVersion() {
    const engine::NativeValue version =
        engine::NativeBridge::CallStatic(NativePlugin<Platform>().name, "GetPlatformVersion");
    // A null answer counts as missing; any other kind is the bridge's type error.
    std::string text = version.IsNull() ? std::string() : StringCleaner(version.AsString());
    // Asked for even when the version text is usable, because the level is part of the result.
    const int32_t apiLevel = engine::NativeBridge::CallStatic<int32_t>(NativePlugin<Platform>().name, "GetAPILevel");
    // With level 26, an empty text or "8" becomes "8.0", while "8.1.0" is kept. A level outside
    // the table gives "N/A".
    if (text.size() <= 2) {
        auto it = APIToPlatform().find(apiLevel);
        text = it == APIToPlatform().end() ? "N/A" : it->second;
    }
    return engine::FormatIndexed("Android OS {0}/ API {1}", {text, std::to_string(apiLevel)});
}

void Platform::RegisterSimulatedNativeClass(std::string versionText, int32_t apiLevel) {
    engine::NativeClassHandler handler;
    // The handlers capture their values by copy, as they run after this function has returned.
    handler
        .Static("GetPlatformVersion",
                [versionText](const engine::NativeArgs&) { return engine::NativeValue(versionText); })
        .Static("GetAPILevel", [apiLevel](const engine::NativeArgs&) { return engine::NativeValue(apiLevel); });
    engine::NativeBridge::RegisterClass(kNativeClassName, std::move(handler));
}

} // namespace VARNOK::Components::Native
