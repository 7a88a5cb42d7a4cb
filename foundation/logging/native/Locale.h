#pragma once
#include <string>

// The device language as a three-letter ISO 639-2 code, asked of the native
// locale class of the game's Android plugin. A failing native call (no plugin
// class, no method) reaches the caller as the bridge's NativeBridgeException.
namespace VARNOK::Components::Native {

class Locale {
public:
    static constexpr const char* kNativeClassName = "com.VARNOK.nativeplugin.LocaleAPI";

    static std::string GetISOThreeLetterLanguageCode();

    // Registers a stand-in for the native class that answers as a phone would,
    // from the engine's system language ("eng", "deu", ...; empty when unknown).
    static void RegisterSimulatedNativeClass();
};

} // namespace VARNOK::Components::Native
