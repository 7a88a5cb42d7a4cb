#pragma once
#include "platform/CultureInfo.h"

#include <boost/describe/class.hpp>

#include <string>
#include <string_view>
#include <vector>

// The data asset of one legal language: the culture it formats with, the locale
// codes it serves, and its texts, one term per term key. The two paste fields are
// the authors' inputs of the editor actions below.
namespace Tessal::Common::LocalizationManager {

class LegalLanguage {
public:
    struct Term {
        std::string key;
        std::string value;
    };

    // Throws CultureNotFoundException when the platform does not know `_localeId`.
    CultureInfo GetCulture() const;
    // The value of the first term with the key, as stored; empty when none has it.
    const std::string& operator[](std::string_view key) const;

    // Editor actions. Appends the space-separated codes of `_pasteLocaleList` that
    // `affectedLocales` lacks, in paste order, and clears the paste.
    void ImportLocalePaste();
    // Assigns the non-blank lines of `_pasteTermValues` to the terms in order and
    // clears the paste. A paste with fewer lines than terms is refused with an
    // error and kept, as it would leave terms with another term's text.
    void ImportValuePaste();
    // Editor validation: the id is the asset's name.
    void OnValidate(std::string_view assetName) { id = std::string(assetName); }

    std::string id;
    std::string _localeId;                    // culture name, such as en-US
    std::vector<std::string> affectedLocales; // locale codes (de, de-DE) this language is chosen for
    std::string _pasteLocaleList;
    std::string _pasteTermValues;
    std::vector<Term> terms;
};

BOOST_DESCRIBE_STRUCT(LegalLanguage::Term, (), (key, value))
BOOST_DESCRIBE_STRUCT(LegalLanguage, (), (id, _localeId, affectedLocales, _pasteLocaleList, _pasteTermValues, terms))

} // namespace Tessal::Common::LocalizationManager
