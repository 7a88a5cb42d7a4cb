/*
 * Fills the format strictly first and falls back to a lenient pass when that throws. A format that
 * passes the strict fill is then checked for values it leaves out, which are logged but do not
 * change the result.
 */
#include "ui/framework/helpers/LocalizedFormat.h"

#include "foundation/logging/SDebug.h"

#include <stdexcept>

namespace {

// Whether the format has a placeholder of the index ("{0}", "{0:N0}", "{0,5}").
bool ShowsArgument(std::string_view format, size_t index) {
    const std::string digits = std::to_string(index);
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '{') continue;
        // A doubled brace is a literal one, so both are skipped and "{{0}" does not count as
        // showing value 0.
        if (i + 1 < format.size() && format[i + 1] == '{') {
            ++i;
            continue;
        }
        size_t j = i + 1;
        while (j < format.size() && format[j] == ' ')
            ++j;
        if (format.compare(j, digits.size(), digits) != 0) continue;
        j += digits.size();
        // The index must end here: for index 1, "{10}" matches the digit 1 but the following 0
        // rules it out.
        if (j < format.size() && (format[j] == '}' || format[j] == ':' || format[j] == ',' || format[j] == ' '))
            return true;
    }
    return false;
}

} // namespace

std::string LocalizedFormat::Format(std::string_view format,
                                    std::span<const Tessal::Common::Extensions::FormatArg> args) {
    using Tessal::Common::Extensions::AppendComposite;
    std::string out;
    try {
        AppendComposite(out, format, args, true);
    } catch (const std::invalid_argument&) {
        SDebug::LogWarning("[LocalizedFormat] a placeholder without its value or a broken brace in \"" +
                           std::string(format) + "\"");
        // The strict pass may have written part of the text before it threw.
        out.clear();
        AppendComposite(out, format, args, false);
        return out;
    }
    for (size_t i = 0; i < args.size(); ++i)
        if (!ShowsArgument(format, i))
            SDebug::LogWarning("[LocalizedFormat] value " + std::to_string(i) + " is not shown by \"" +
                               std::string(format) + "\"");
    return out;
}
