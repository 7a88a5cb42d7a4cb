/*
 * Term lookup and the two paste imports work on the asset's own fields. Each import splits its
 * paste in one pass and clears it when done, so running it again without a new paste changes
 * nothing.
 */
#include "localization/LegalLanguage.h"

#include "foundation/logging/SDebug.h"

#include <algorithm>
#include <cctype>

namespace Tessal::Common::LocalizationManager {

CultureInfo LegalLanguage::GetCulture() const {
    return CultureInfo::GetCultureInfo(_localeId);
}

const std::string& LegalLanguage::operator[](std::string_view key) const {
    // Static because the method returns a reference: a miss needs a string that outlives the call.
    static const std::string kNone;
    for (const Term& term : terms)
        if (term.key == key) return term.value;
    return kNone;
}

void LegalLanguage::ImportLocalePaste() {
    if (_pasteLocaleList.empty()) return;
    std::string_view paste = _pasteLocaleList;
    size_t start = 0;
    // Runs one past the end so that the last code is taken without a trailing space. "de  de-DE
    // de" splits into "de", an empty piece, "de-DE" and "de"; the empty piece and the repeat are
    // dropped.
    for (size_t i = 0; i <= paste.size(); ++i) {
        if (i < paste.size() && paste[i] != ' ') continue;
        std::string code(paste.substr(start, i - start));
        start = i + 1;
        if (code.empty() || std::find(affectedLocales.begin(), affectedLocales.end(), code) != affectedLocales.end())
            continue;
        affectedLocales.push_back(std::move(code));
    }
    _pasteLocaleList.clear();
}

void LegalLanguage::ImportValuePaste() {
    if (_pasteTermValues.empty()) return;
    std::vector<std::string> lines;
    std::string_view paste = _pasteTermValues;
    size_t start = 0;
    for (size_t i = 0; i <= paste.size(); ++i) {
        if (i < paste.size() && paste[i] != '\n') continue;
        std::string_view line = paste.substr(start, i - start);
        start = i + 1;
        if (line.ends_with('\r')) line.remove_suffix(1);
        bool blank =
            std::all_of(line.begin(), line.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
        if (!blank) lines.emplace_back(line);
    }
    // Checked before any assignment, so a refused paste leaves no term half updated. Surplus lines
    // are ignored: five lines for three terms use the first three.
    if (lines.size() < terms.size()) {
        SDebug::LogError("[LegalLanguage] " + id + ": the paste holds " + std::to_string(lines.size()) +
                         " values for " + std::to_string(terms.size()) + " terms; nothing was changed");
        return;
    }
    for (size_t i = 0; i < terms.size(); ++i)
        terms[i].value = lines[i];
    _pasteTermValues.clear();
}

} // namespace Tessal::Common::LocalizationManager
