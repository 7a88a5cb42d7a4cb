/*
 * Gets the device language code through the native bridge, and can register a simulated class that
 * answers the same request from the engine's system language. The request and the simulated
 * handler meet only through the class name and the method name, so both names must stay equal on
 * the two sides. The language table serves the simulated side alone; the real call returns
 * whatever the native class answers.
 */
#include "foundation/logging/native/Locale.h"

#include "engine/loop/Application.h"
#include "engine/native/NativeBridge.h"
#include "foundation/logging/native/NativePlugin.h"

#include <string_view>

namespace VARNOK::Components::Native {

namespace {

// What the phone's locale reports as its three-letter (terminology) code.
std::string_view Iso3Of(engine::SystemLanguage language) {
    using L = engine::SystemLanguage;
    // There is no default case, so a value outside the named ones falls through to the empty
    // string after the switch.
    switch (language) {
    case L::Afrikaans:
        return "afr";
    case L::Arabic:
        return "ara";
    case L::Basque:
        return "eus";
    case L::Belarusian:
        return "bel";
    case L::Bulgarian:
        return "bul";
    case L::Catalan:
        return "cat";
    // The three Chinese values share one code, because the code names the language and not the
    // script.
    case L::Chinese:
    case L::ChineseSimplified:
    case L::ChineseTraditional:
        return "zho";
    case L::Czech:
        return "ces";
    case L::Danish:
        return "dan";
    case L::Dutch:
        return "nld";
    case L::English:
        return "eng";
    case L::Estonian:
        return "est";
    case L::Faroese:
        return "fao";
    case L::Finnish:
        return "fin";
    case L::French:
        return "fra";
    case L::German:
        return "deu";
    case L::Greek:
        return "ell";
    case L::Hebrew:
        return "heb";
    case L::Hungarian:
        return "hun";
    case L::Icelandic:
        return "isl";
    case L::Indonesian:
        return "ind";
    case L::Italian:
        return "ita";
    case L::Japanese:
        return "jpn";
    case L::Korean:
        return "kor";
    case L::Latvian:
        return "lav";
    case L::Lithuanian:
        return "lit";
    case L::Norwegian:
        return "nor";
    case L::Polish:
        return "pol";
    case L::Portuguese:
        return "por";
    case L::Romanian:
        return "ron";
    case L::Russian:
        return "rus";
    // hbs covers the combined language, where srp or hrv would name just one part of it.
    case L::SerboCroatian:
        return "hbs";
    case L::Slovak:
        return "slk";
    case L::Slovenian:
        return "slv";
    case L::Spanish:
        return "spa";
    case L::Swedish:
        return "swe";
    case L::Thai:
        return "tha";
    case L::Turkish:
        return "tur";
    case L::Ukrainian:
        return "ukr";
    case L::Vietnamese:
        return "vie";
    case L::Unknown:
        return "";
    }
    return "";
}

} // namespace

std::string Locale::GetISOThreeLetterLanguageCode() {
    // Nothing is caught or cached here: each call goes to the bridge, and its exception passes
    // straight to the caller.
    return engine::NativeBridge::CallStatic<std::string>(NativePlugin<Locale>().name, "getISO3Language");
}

void Locale::RegisterSimulatedNativeClass() {
    engine::NativeClassHandler handler;
    handler.Static("getISO3Language", [](const engine::NativeArgs&) {
        // The language is read when the handler runs, not at registration, so a later change shows
        // in the next answer.
        return engine::NativeValue(std::string(Iso3Of(engine::Application::systemLanguage())));
    });
    engine::NativeBridge::RegisterClass(kNativeClassName, std::move(handler));
}

} // namespace VARNOK::Components::Native
