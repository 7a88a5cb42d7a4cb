#pragma once
#include "foundation/extensions/StringExtensions.h"

#include <span>
#include <string>
#include <string_view>

// Fills a localized text that is a composite format ("{0} coins") with its values.
// Translations are data: one with a placeholder beyond the values, a broken brace
// or a value it never shows is still shown, the faulty part left as written, and
// the fault is logged with the text; nothing is thrown. Main thread or any.
class LocalizedFormat {
public:
    template <class... A>
    static std::string Format(std::string_view format, const A&... args) {
        using namespace Tessal::Common::Extensions;
        const FormatArg list[] = {MakeFormatArg(args)..., FormatArg{nullptr, nullptr}};
        return Format(format, std::span<const FormatArg>(list, sizeof...(A)));
    }

    static std::string Format(std::string_view format, std::span<const Tessal::Common::Extensions::FormatArg> args);
};
