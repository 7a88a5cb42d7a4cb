/*
 * Feeds a folder of JSON documents to the reader behind JsonApi and judges each by its name
 * prefix: y_ must be accepted, n_ is accepted only when listed, i_ may go either way. SuiteFiles
 * and ReadFile supply the bytes, and Parse turns decoding, its success flag and its number
 * exceptions into one Outcome. Accepted trees then go to SameValue, which walks them beside
 * RapidJSON's tree, to TextsAreUtf8, or back through the writer. Names stay sorted from SuiteFiles
 * onward, because the check of the list searches them by halving.
 */
#include "storage/io/Utf8.h"
#include "storage/json/JsonApi.h"
#include "storage/json/JsonExceptions.h"
#include "storage/json/tree/JsonDict.h"
#include "storage/json/tree/JsonList.h"

#include <rapidjson/document.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

// The outside JSON conformance suite: every valid document must read as the
// reference parser reads it, no document may crash the parser, and each invalid
// document that the lenient reader accepts is listed with the rule that lets it in.
using namespace VARNOK::Components::Json;

namespace {

namespace fs = std::filesystem;

fs::path SuiteFolder() {
    // RUNNER_TESTDATA_DIR must be defined when this is compiled and must be something a path can
    // be built from; the two folder names below it are fixed here.
    return fs::path(RUNNER_TESTDATA_DIR) / "json-test-suite" / "test_parsing";
}

// Gives bare file names, not paths, so that they can be compared with the listed names; ReadFile
// puts the folder in front again. A missing folder does not give an empty list: directory_iterator
// throws, and the calling test fails.
std::vector<std::string> SuiteFiles(char prefix) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(SuiteFolder())) {
        std::string name = entry.path().filename().string();
        // The length is tested first, so both indexed characters exist. With prefix 'y' the name
        // "y_a.json" is taken, while "yes.json" is not, because its second character is no
        // underscore.
        if (name.size() > 2 && name[0] == prefix && name[1] == '_') names.push_back(name);
    }
    // A directory iterator promises no order. Sorting keeps the failure reports in the same order
    // from run to run, and std::binary_search in the test of invalid documents requires it.
    std::sort(names.begin(), names.end());
    return names;
}

std::string ReadFile(const std::string& name) {
    // Binary mode keeps the bytes as they are on disk. Text mode on Windows would change line
    // ends, and many of these documents are about exact bytes.
    std::ifstream file(SuiteFolder() / name, std::ios::binary);
    std::stringstream content;
    // An empty file inserts no characters, which sets the fail bit of the stream, but str() still
    // returns an empty string, so an empty document reaches the parser as empty text.
    content << file.rdbuf();
    return content.str();
}

// Whether our tree holds the value RapidJSON read. Numbers compare by value (our
// reader makes integers of texts without point or exponent); for a repeated member
// name the last one counts, as our dictionary keeps the last value.
bool SameValue(const JsonValue& ours, const rapidjson::Value& ref, std::string& why) {
    // Each case either returns true on a match or breaks to the shared failure report after the
    // switch. Mismatches deeper in the tree return false at once, so the text written to why by
    // the inner call is kept.
    switch (ref.GetType()) {
    case rapidjson::kNullType:
        if (ours.IsNull()) return true;
        break;
    case rapidjson::kFalseType:
    case rapidjson::kTrueType:
        // RapidJSON has separate types for true and false, so matching the type is not enough and
        // the flag itself is compared. The pointer is tested before it is read because it is null
        // for a value of another kind.
        if (ours.AsBool() && *ours.AsBool() == ref.GetBool()) return true;
        break;
    case rapidjson::kNumberType: {
        // Integers within the signed 64-bit range are compared as integers first, since a double
        // cannot tell large neighbours apart: 9007199254740993 and 9007199254740992 become the
        // same double.
        if (ref.IsInt64() && !ref.IsDouble()) {
            if (ours.AsInt64() && *ours.AsInt64() == ref.GetInt64()) return true;
            // The reader may hold an integer in 32 or in 64 bits, so both forms are tried. The
            // 32-bit value is widened by the comparison, and nothing is cut off.
            if (ours.AsInt32() && *ours.AsInt32() == ref.GetInt64()) return true;
        }
        // GetDouble converts any number of the reference, so this also serves integers above the
        // signed 64-bit range. It lets the two sides differ in kind but not in value: 100.0 in the
        // reference matches an integer 100 or a double 100.0 in our tree.
        double value = ref.GetDouble();
        if (ours.AsDouble() && *ours.AsDouble() == value) return true;
        if (ours.AsInt64() && static_cast<double>(*ours.AsInt64()) == value) return true;
        break;
    }
    case rapidjson::kStringType:
        if (ours.AsString() && *ours.AsString() == std::string(ref.GetString(), ref.GetStringLength())) return true;
        break;
    case rapidjson::kArrayType: {
        const JsonList* list = ours.ListOrNull();
        // The sizes must agree before the loop, which indexes our list with the reference's range.
        // Two empty arrays match without entering it.
        if (!list || list->size() != ref.Size()) break;
        for (rapidjson::SizeType i = 0; i < ref.Size(); ++i)
            if (!SameValue((*list)[i], ref[i], why)) return false;
        return true;
    }
    case rapidjson::kObjectType: {
        const JsonDict* dict = ours.DictOrNull();
        if (!dict) break;
        // RapidJSON keeps every repeated member, so they are folded here first. For {"a":1,"a":2}
        // the second assignment replaces the first, and one entry pointing to 2 remains. The
        // pointers refer into the reference tree, which outlives this map.
        std::map<std::string, const rapidjson::Value*> last;
        for (auto it = ref.MemberBegin(); it != ref.MemberEnd(); ++it)
            last[std::string(it->name.GetString(), it->name.GetStringLength())] = &it->value;
        // With equal counts and unique names on both sides, finding every reference name in our
        // dictionary proves that it holds no extra member. Member order is not compared.
        if (dict->size() != last.size()) break;
        for (const auto& [name, value] : last) {
            const JsonValue* member = dict->Find(name);
            if (!member || !SameValue(*member, *value, why)) return false;
        }
        return true;
    }
    }
    // Reached only through a break, that is, when this very value differs. TextForm gives a type
    // name for a list or dictionary, not its content, so the message then tells the kind but not
    // the elements.
    why = "ours: " + ours.TextForm();
    return false;
}

// Failed is a failure that the reader reports through its success flag, NumberError one that it
// raises as an exception. The test of invalid documents counts both as a rejection.
enum class Outcome { Accepted, Failed, NumberError };

// Runs one decode and reports how it ended. On a number error the assignment never happens, so
// value keeps what the caller put there; on Failed it has already been overwritten with what the
// reader returned. Exceptions of other types pass through and fail the test.
Outcome Parse(const std::string& text, JsonValue& value) {
    try {
        value = JsonApi::DeserializeDom(text);
        // The flag describes the most recent decode, so it must be read before anything else is
        // decoded.
        return JsonApi::LastDecodeSuccessful() ? Outcome::Accepted : Outcome::Failed;
    } catch (const FormatException&) {
        return Outcome::NumberError;
    } catch (const OverflowException&) {
        return Outcome::NumberError;
    }
}

// Whether every text of the tree, member names included, is UTF-8 (a lone
// surrogate that an escape wrote in its three-byte form counts).
bool TextsAreUtf8(const JsonValue& value) {
    namespace Utf8 = Tessal::Common::Utility::Utf8;
    if (const std::string* text = value.AsString()) return Utf8::IsValidKeepingSurrogates(*text);
    if (const JsonList* list = value.ListOrNull()) {
        // Containers are searched to the full depth and the first bad text ends the search. An
        // empty container passes.
        for (size_t i = 0; i < list->size(); ++i)
            if (!TextsAreUtf8((*list)[i])) return false;
    } else if (const JsonDict* dict = value.DictOrNull()) {
        // Member names come from the same string reading as values, so they are checked as well.
        for (const auto& [name, member] : *dict)
            if (!Utf8::IsValidKeepingSurrogates(name) || !TextsAreUtf8(member)) return false;
    }
    // Null, flags and numbers hold no text and pass.
    return true;
}

} // namespace

TEST(JsonTestSuite, EveryValidDocumentReadsAsTheReferenceReadsIt) {
    std::vector<std::string> files = SuiteFiles('y');
    // Guards against a test that passes because it looked at almost nothing: with an incomplete
    // folder the loop below would find no fault in the few files left.
    ASSERT_GT(files.size(), 90u);
    for (const auto& name : files) {
        SCOPED_TRACE(name);
        std::string text = ReadFile(name);
        rapidjson::Document reference;
        // RapidJSON's default number reading may be off in the last bits of a double. SameValue
        // compares doubles with ==, so the reference must be read at full precision.
        reference.Parse<rapidjson::kParseFullPrecisionFlag>(text.data(), text.size());
        // The comparison makes sense only if the reference itself took the document. Being an
        // ASSERT, it ends the whole test, as does the one on our own outcome; a differing value is
        // only recorded and the loop goes on.
        ASSERT_FALSE(reference.HasParseError());
        JsonValue ours;
        ASSERT_EQ(Parse(text, ours), Outcome::Accepted);
        std::string why;
        EXPECT_TRUE(SameValue(ours, reference, why)) << why;
    }
}

// Why the reader takes an invalid document.
enum class Leniency {
    OptionalSeparators,    // commas may be missing, doubled, leading or trailing
    TrailingTextIgnored,   // reading stops after the first value
    // Such a document counts as accepted although nothing of its content is kept, so
    // Outcome::Accepted does not mean that the value is other than null.
    IncompleteBecomesNull, // a container or string that cannot be completed is null, without a failure
    NumberForms,           // leading zeros, a point without digits on one side, hexadecimal
    StringContent,         // raw control characters, unknown escapes dropped, bytes taken as they are
};

TEST(JsonTestSuite, InvalidDocumentsAcceptedOnlyByTheListedLeniency) {
    using L = Leniency;
    // The test looks only at the names; the rule beside each one explains the entry to the reader
    // and is not compared with anything. An n_ document that is not listed must end as Failed or
    // NumberError. When the reader becomes stricter or more lenient, this list has to change with
    // it.
    const std::map<std::string, Leniency> accepted = {
        {"n_array_1_true_without_comma.json", L::OptionalSeparators},
        {"n_array_a_invalid_utf8.json", L::IncompleteBecomesNull},
        {"n_array_colon_instead_of_comma.json", L::IncompleteBecomesNull},
        {"n_array_comma_after_close.json", L::TrailingTextIgnored},
        {"n_array_comma_and_number.json", L::OptionalSeparators},
        {"n_array_double_comma.json", L::OptionalSeparators},
        {"n_array_double_extra_comma.json", L::OptionalSeparators},
        {"n_array_extra_close.json", L::TrailingTextIgnored},
        {"n_array_extra_comma.json", L::OptionalSeparators},
        {"n_array_incomplete.json", L::IncompleteBecomesNull},
        {"n_array_incomplete_invalid_value.json", L::IncompleteBecomesNull},
        {"n_array_inner_array_no_comma.json", L::OptionalSeparators},
        {"n_array_invalid_utf8.json", L::IncompleteBecomesNull},
        {"n_array_items_separated_by_semicolon.json", L::IncompleteBecomesNull},
        {"n_array_just_comma.json", L::OptionalSeparators},
        {"n_array_missing_value.json", L::OptionalSeparators},
        {"n_array_newlines_unclosed.json", L::IncompleteBecomesNull},
        {"n_array_number_and_comma.json", L::OptionalSeparators},
        {"n_array_number_and_several_commas.json", L::OptionalSeparators},
        {"n_array_spaces_vertical_tab_formfeed.json", L::IncompleteBecomesNull},
        {"n_array_star_inside.json", L::IncompleteBecomesNull},
        {"n_array_unclosed.json", L::IncompleteBecomesNull},
        {"n_array_unclosed_trailing_comma.json", L::IncompleteBecomesNull},
        {"n_array_unclosed_with_new_lines.json", L::IncompleteBecomesNull},
        {"n_array_unclosed_with_object_inside.json", L::IncompleteBecomesNull},
        {"n_incomplete_false.json", L::IncompleteBecomesNull},
        {"n_incomplete_null.json", L::IncompleteBecomesNull},
        {"n_incomplete_true.json", L::IncompleteBecomesNull},
        {"n_multidigit_number_then_00.json", L::TrailingTextIgnored},
        {"n_number_++.json", L::IncompleteBecomesNull},
        {"n_number_+1.json", L::IncompleteBecomesNull},
        {"n_number_+Inf.json", L::IncompleteBecomesNull},
        {"n_number_-01.json", L::NumberForms},
        {"n_number_-2..json", L::NumberForms},
        {"n_number_.-1.json", L::IncompleteBecomesNull},
        {"n_number_.2e-3.json", L::IncompleteBecomesNull},
        {"n_number_0.e1.json", L::NumberForms},
        {"n_number_1_000.json", L::OptionalSeparators},
        {"n_number_2.e+3.json", L::NumberForms},
        {"n_number_2.e-3.json", L::NumberForms},
        {"n_number_2.e3.json", L::NumberForms},
        {"n_number_Inf.json", L::IncompleteBecomesNull},
        {"n_number_NaN.json", L::IncompleteBecomesNull},
        {"n_number_U+FF11_fullwidth_digit_one.json", L::IncompleteBecomesNull},
        {"n_number_hex_1_digit.json", L::NumberForms},
        {"n_number_hex_2_digits.json", L::NumberForms},
        {"n_number_infinity.json", L::IncompleteBecomesNull},
        {"n_number_invalid-utf-8-in-bigger-int.json", L::IncompleteBecomesNull},
        {"n_number_invalid-utf-8-in-exponent.json", L::IncompleteBecomesNull},
        {"n_number_invalid-utf-8-in-int.json", L::IncompleteBecomesNull},
        {"n_number_neg_int_starting_with_zero.json", L::NumberForms},
        {"n_number_neg_real_without_int_part.json", L::NumberForms},
        {"n_number_real_without_fractional_part.json", L::NumberForms},
        {"n_number_starting_with_dot.json", L::IncompleteBecomesNull},
        {"n_number_with_alpha_char.json", L::IncompleteBecomesNull},
        {"n_number_with_leading_zero.json", L::NumberForms},
        {"n_object_bad_value.json", L::IncompleteBecomesNull},
        {"n_object_bracket_key.json", L::IncompleteBecomesNull},
        {"n_object_comma_instead_of_colon.json", L::IncompleteBecomesNull},
        {"n_object_double_colon.json", L::IncompleteBecomesNull},
        {"n_object_emoji.json", L::IncompleteBecomesNull},
        {"n_object_garbage_at_end.json", L::IncompleteBecomesNull},
        {"n_object_key_with_single_quotes.json", L::IncompleteBecomesNull},
        {"n_object_lone_continuation_byte_in_key_and_trailing_comma.json", L::StringContent},
        {"n_object_missing_colon.json", L::IncompleteBecomesNull},
        {"n_object_missing_key.json", L::IncompleteBecomesNull},
        {"n_object_missing_semicolon.json", L::IncompleteBecomesNull},
        {"n_object_missing_value.json", L::IncompleteBecomesNull},
        {"n_object_no-colon.json", L::IncompleteBecomesNull},
        {"n_object_non_string_key.json", L::IncompleteBecomesNull},
        {"n_object_non_string_key_but_huge_number_instead.json", L::IncompleteBecomesNull},
        {"n_object_repeated_null_null.json", L::IncompleteBecomesNull},
        {"n_object_several_trailing_commas.json", L::OptionalSeparators},
        {"n_object_single_quote.json", L::IncompleteBecomesNull},
        {"n_object_trailing_comma.json", L::OptionalSeparators},
        {"n_object_trailing_comment.json", L::TrailingTextIgnored},
        {"n_object_trailing_comment_open.json", L::TrailingTextIgnored},
        {"n_object_trailing_comment_slash_open.json", L::TrailingTextIgnored},
        {"n_object_trailing_comment_slash_open_incomplete.json", L::TrailingTextIgnored},
        {"n_object_two_commas_in_a_row.json", L::OptionalSeparators},
        {"n_object_unquoted_key.json", L::IncompleteBecomesNull},
        {"n_object_unterminated-value.json", L::IncompleteBecomesNull},
        {"n_object_with_single_string.json", L::IncompleteBecomesNull},
        {"n_object_with_trailing_garbage.json", L::TrailingTextIgnored},
        {"n_string_1_surrogate_then_escape.json", L::IncompleteBecomesNull},
        {"n_string_1_surrogate_then_escape_u.json", L::IncompleteBecomesNull},
        {"n_string_1_surrogate_then_escape_u1.json", L::IncompleteBecomesNull},
        {"n_string_accentuated_char_no_quotes.json", L::IncompleteBecomesNull},
        {"n_string_backslash_00.json", L::StringContent},
        {"n_string_escape_x.json", L::StringContent},
        {"n_string_escaped_backslash_bad.json", L::IncompleteBecomesNull},
        {"n_string_escaped_ctrl_char_tab.json", L::StringContent},
        {"n_string_escaped_emoji.json", L::StringContent},
        {"n_string_incomplete_escape.json", L::IncompleteBecomesNull},
        {"n_string_incomplete_surrogate_escape_invalid.json", L::StringContent},
        {"n_string_invalid-utf-8-in-escape.json", L::IncompleteBecomesNull},
        {"n_string_invalid_backslash_esc.json", L::StringContent},
        {"n_string_invalid_utf8_after_escape.json", L::StringContent},
        {"n_string_leading_uescaped_thinspace.json", L::IncompleteBecomesNull},
        {"n_string_no_quotes_with_bad_escape.json", L::IncompleteBecomesNull},
        {"n_string_single_doublequote.json", L::IncompleteBecomesNull},
        {"n_string_single_quote.json", L::IncompleteBecomesNull},
        {"n_string_start_escape_unclosed.json", L::IncompleteBecomesNull},
        {"n_string_unescaped_ctrl_char.json", L::StringContent},
        {"n_string_unescaped_newline.json", L::StringContent},
        {"n_string_unescaped_tab.json", L::StringContent},
        {"n_string_unicode_CapitalU.json", L::StringContent},
        {"n_string_with_trailing_garbage.json", L::TrailingTextIgnored},
        {"n_structure_U+2060_word_joined.json", L::IncompleteBecomesNull},
        {"n_structure_angle_bracket_null.json", L::IncompleteBecomesNull},
        {"n_structure_array_trailing_garbage.json", L::TrailingTextIgnored},
        {"n_structure_array_with_extra_array_close.json", L::TrailingTextIgnored},
        {"n_structure_array_with_unclosed_string.json", L::IncompleteBecomesNull},
        {"n_structure_capitalized_True.json", L::IncompleteBecomesNull},
        {"n_structure_close_unopened_array.json", L::TrailingTextIgnored},
        {"n_structure_comma_instead_of_closing_brace.json", L::IncompleteBecomesNull},
        {"n_structure_double_array.json", L::TrailingTextIgnored},
        {"n_structure_lone-open-bracket.json", L::IncompleteBecomesNull},
        {"n_structure_null-byte-outside-string.json", L::IncompleteBecomesNull},
        {"n_structure_number_with_trailing_garbage.json", L::TrailingTextIgnored},
        {"n_structure_object_followed_by_closing_object.json", L::TrailingTextIgnored},
        {"n_structure_object_unclosed_no_value.json", L::IncompleteBecomesNull},
        {"n_structure_object_with_comment.json", L::IncompleteBecomesNull},
        {"n_structure_object_with_trailing_garbage.json", L::TrailingTextIgnored},
        {"n_structure_open_array_apostrophe.json", L::IncompleteBecomesNull},
        {"n_structure_open_array_comma.json", L::IncompleteBecomesNull},
        {"n_structure_open_array_open_object.json", L::IncompleteBecomesNull},
        {"n_structure_open_array_open_string.json", L::IncompleteBecomesNull},
        {"n_structure_open_array_string.json", L::IncompleteBecomesNull},
        {"n_structure_open_object.json", L::IncompleteBecomesNull},
        {"n_structure_open_object_close_array.json", L::IncompleteBecomesNull},
        {"n_structure_open_object_comma.json", L::IncompleteBecomesNull},
        {"n_structure_open_object_open_array.json", L::IncompleteBecomesNull},
        {"n_structure_open_object_open_string.json", L::IncompleteBecomesNull},
        {"n_structure_open_object_string_with_apostrophes.json", L::IncompleteBecomesNull},
        {"n_structure_open_open.json", L::IncompleteBecomesNull},
        {"n_structure_trailing_#.json", L::TrailingTextIgnored},
        {"n_structure_uescaped_LF_before_string.json", L::IncompleteBecomesNull},
        {"n_structure_unclosed_array.json", L::IncompleteBecomesNull},
        {"n_structure_unclosed_array_partial_null.json", L::IncompleteBecomesNull},
        {"n_structure_unclosed_array_unfinished_false.json", L::IncompleteBecomesNull},
        {"n_structure_unclosed_array_unfinished_true.json", L::IncompleteBecomesNull},
        {"n_structure_unclosed_object.json", L::IncompleteBecomesNull},
        {"n_structure_whitespace_U+2060_word_joiner.json", L::IncompleteBecomesNull},
        {"n_structure_whitespace_formfeed.json", L::IncompleteBecomesNull},
    };
    std::vector<std::string> files = SuiteFiles('n');
    ASSERT_GT(files.size(), 180u);
    for (const auto& name : files) {
        JsonValue value;
        bool isAccepted = Parse(ReadFile(name), value) == Outcome::Accepted;
        // Equality checks both directions at once: a document accepted without being listed fails,
        // and so does a listed document that is now rejected.
        EXPECT_EQ(isAccepted, accepted.count(name) != 0) << name;
    }
    // The loop above visits only files that exist, so an entry with a misspelled or removed name
    // would go unnoticed there. Each listed name is therefore looked up in the sorted file list.
    for (const auto& entry : accepted)
        EXPECT_TRUE(std::binary_search(files.begin(), files.end(), entry.first)) << entry.first;
}

// Whatever leniency lets a document in, a document of UTF-8 reads to texts of
// UTF-8 (an escape before a character of several bytes drops all of them).
TEST(JsonTestSuite, ADocumentOfUtf8ReadsToTextsOfUtf8) {
    // Counts the documents that really reach the check, because the loop skips many of them and
    // could otherwise pass without testing anything.
    size_t checked = 0;
    for (char prefix : {'i', 'n', 'y'}) {
        for (const auto& name : SuiteFiles(prefix)) {
            const std::string text = ReadFile(name);
            JsonValue value;
            // The order matters: Parse fills value as a side effect of the condition, and it runs
            // only when the document itself is UTF-8. Bytes that were broken in the input say
            // nothing about what the reader does to good text.
            if (!Tessal::Common::Utility::Utf8::IsValid(text) || Parse(text, value) != Outcome::Accepted) continue;
            ++checked;
            EXPECT_TRUE(TextsAreUtf8(value)) << name;
        }
    }
    EXPECT_GT(checked, 150u);
}

TEST(JsonTestSuite, NoDocumentCrashesTheReaderOrTheWriter) {
    // Implementation-defined documents too: each parses, fails or raises a number
    // error, and whatever it read can be written again.
    for (char prefix : {'i', 'n', 'y'}) {
        for (const auto& name : SuiteFiles(prefix)) {
            JsonValue value;
            // The outcome is dropped on purpose, since every outcome is allowed here. After a
            // number error value is still the null it was created as, and that is what gets
            // written below.
            Parse(ReadFile(name), value);
            JsonContext context;
            context.RemoveWhitespace = true;
            std::optional<std::string> written = JsonApi::SerializeDom(value, context);
            // An empty optional means that the writer has no JSON form for the value, which must
            // not happen for anything the reader produced.
            EXPECT_TRUE(written.has_value()) << name;
        }
    }
}
