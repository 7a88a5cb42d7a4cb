/*
 * Checks TessalJson::Deserialize against the files of the JSON suite, chosen by name prefix. Valid
 * files are parsed twice by RapidJSON: once with numbers kept as text, so that Same can apply the
 * parser's own number rule to the original digits, and once as numbers for SameNumbers. Invalid
 * files are sorted into accepted and rejected, where null or an exception means rejected, and the
 * accepted set must equal a list that names a leniency rule for each file. A last test only
 * requires that every file comes back from the parser.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include "storage/json/text/TessalJson.h"
#include "storage/serialization/InvariantText.h"

// The plain JSON parser over the shared JSON test suite: valid files read as a
// reference parser reads them, nothing crashes or hangs, and an invalid file is
// accepted only where a leniency rule of the parser says so.
namespace {

namespace fs = std::filesystem;
using namespace Tessal::Common::Serialization;
using storage::Value;
using Tessal::Common::Serialization::Parsing::TessalJson;

fs::path SuiteFolder() {
    return fs::path(RUNNER_TESTDATA_DIR) / "json-test-suite" / "test_parsing";
}

std::string ReadFile(const fs::path& path) {
    // The files contain broken encodings and control characters on purpose, so they are read
    // without any translation of line ends.
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

std::vector<fs::path> Files(std::string_view prefix) {
    std::vector<fs::path> files;
    // Searching backwards from position 0 can match only at the start, so this is a test for the
    // prefix that does not scan the rest of the name.
    for (const auto& entry : fs::directory_iterator(SuiteFolder()))
        if (entry.path().filename().string().rfind(prefix, 0) == 0) files.push_back(entry.path());
    // Directory order is unspecified; sorting makes the order of failures repeatable.
    std::sort(files.begin(), files.end());
    return files;
}

// The number rule of the parser applied to the reference's number text (always of
// JSON's number form): without "." a 64-bit integer when it fits, else a double.
Value NumberByRule(std::string_view text) {
    // The point alone decides which reading is tried first. "12" becomes an integer; "12.0" goes
    // straight to the double even though its value is whole. "12345678901234567890" has no point
    // but exceeds 9223372036854775807, so the integer reading yields nothing and the double is
    // used.
    if (text.find('.') == std::string_view::npos)
        if (auto integer = InvariantText::ParseInt64(text)) return *integer;
    auto real = InvariantText::ParseDouble(text);
    // Text that is no number becomes 0.0 instead of an error, which matches the rule the parser
    // applies to bad numbers.
    return real ? *real : 0.0;
}

// Compares our value with the reference document; reports the first difference.
bool Same(const Value& ours, const rapidjson::Value& ref, std::string& why) {
    // Each path that returns false has filled why, either here or in the nested call, and the
    // nested message is passed up unchanged.
    switch (ref.GetType()) {
    case rapidjson::kNullType:
        if (ours.IsNull()) return true;
        why = "expected null";
        return false;
    case rapidjson::kTrueType:
    case rapidjson::kFalseType:
        if (ours.Is<bool>() && ours.Get<bool>() == ref.GetBool()) return true;
        why = "expected a flag";
        return false;
    case rapidjson::kStringType: {
        // Numbers are parsed as strings by the reference (see below); both kinds land here.
        std::string text(ref.GetString(), ref.GetStringLength());
        // In this reference the number 12 and the string "12" look alike, so the kind of our own
        // value chooses the comparison: a string is compared with the text, anything else with the
        // value the number rule gives. Number tokens are checked once more by SameNumbers, whose
        // reference keeps them as numbers.
        if (ours.IsString()) {
            if (*ours.AsString() == text) return true;
            why = "string differs";
            return false;
        }
        Value expected = NumberByRule(text);
        if (ours == expected) return true;
        why = "number " + text + " differs";
        return false;
    }
    case rapidjson::kArrayType: {
        // The kind is tested before the size, so the list is read only when there is one, and
        // equal sizes keep the index in the loop within our list.
        if (!ours.IsList() || ours.AsList()->size() != ref.Size()) {
            why = "array differs";
            return false;
        }
        for (rapidjson::SizeType i = 0; i < ref.Size(); ++i)
            if (!Same((*ours.AsList())[i], ref[i], why)) return false;
        return true;
    }
    case rapidjson::kObjectType: {
        if (!ours.IsDict()) {
            why = "expected an object";
            return false;
        }
        // A repeated key keeps its last value.
        std::map<std::string, const rapidjson::Value*> last;
        // Later members overwrite earlier ones: {"a":1,"a":2} leaves a single entry pointing to 2.
        // The size comparison that follows must use this folded count, not the reference's member
        // count, which is 2.
        for (auto it = ref.MemberBegin(); it != ref.MemberEnd(); ++it)
            last[std::string(it->name.GetString(), it->name.GetStringLength())] = &it->value;
        if (ours.AsDict()->size() != last.size()) {
            why = "member count differs";
            return false;
        }
        // The counts are already equal, so finding each reference key also rules out extra keys on
        // our side.
        for (const auto& [key, value] : last) {
            const Value* mine = ours.AsDict()->Find(key);
            if (!mine) {
                why = "missing member " + key;
                return false;
            }
            if (!Same(*mine, *value, why)) return false;
        }
        return true;
    }
    // RapidJSON's number type ends here as well: with numbers parsed as strings it does not occur,
    // and meeting it would mean that the reference was parsed with the wrong flags.
    default:
        why = "unexpected reference kind";
        return false;
    }
}

// Numbers compared with the reference's own numeric reading.
bool SameNumbers(const Value& ours, const rapidjson::Value& ref) {
    switch (ref.GetType()) {
    case rapidjson::kNumberType:
        // IsInt64 is true for any integer that fits the signed 64-bit range, however small, so
        // this one test covers all of them.
        if (ref.IsInt64()) return ours == Value(ref.GetInt64());
        if (ref.IsDouble()) return ours == Value(ref.GetDouble());
        // RapidJSON keeps 9223372036854775808 as an unsigned integer, for which neither test above
        // is true. A file with such a number counts as differing.
        return false; // beyond the signed 64-bit range
    case rapidjson::kArrayType:
        for (rapidjson::SizeType i = 0; i < ref.Size(); ++i)
            if (!SameNumbers((*ours.AsList())[i], ref[i])) return false;
        return true;
    case rapidjson::kObjectType:
        for (auto it = ref.MemberBegin(); it != ref.MemberEnd(); ++it)
            if (!SameNumbers(*ours.AsDict()->Find(std::string(it->name.GetString(), it->name.GetStringLength())),
                             it->value))
                return false;
        return true;
    // Strings, flags and nulls count as equal here because Same has the task of comparing them.
    default:
        return true;
    }
}

} // namespace

TEST(TessalJsonSuite, ValidFilesReadAsTheReferenceReadsThem) {
    auto files = Files("y_");
    ASSERT_FALSE(files.empty()) << "missing " << SuiteFolder();
    // Names are collected over the whole run and compared once at the end, so that a single
    // failure shows all the differing files together.
    std::set<std::string> differing;
    for (const auto& path : files) {
        std::string text = ReadFile(path), name = path.filename().string();
        rapidjson::Document reference;
        // The flag makes RapidJSON hand over each number as its original text. Without it the
        // point and the exponent would be lost, and NumberByRule could not choose between integer
        // and double.
        reference.Parse<rapidjson::kParseNumbersAsStringsFlag>(text.data(), text.size());
        ASSERT_FALSE(reference.HasParseError())
            << name << ": " << rapidjson::GetParseError_En(reference.GetParseError());
        Value ours;
        // An exception is recorded as a failure of this one file and the loop continues, so one
        // bad file does not hide the others.
        try {
            ours = TessalJson::Deserialize(text);
        } catch (const std::exception& e) {
            ADD_FAILURE() << name << " raised " << e.what();
            continue;
        }
        std::string why;
        EXPECT_TRUE(Same(ours, reference, why)) << name << ": " << why;
        // Against the reference's own numbers, only the listed files differ.
        rapidjson::Document numeric;
        // Parsed again from the same text without the flag, because the first reference no longer
        // knows which of its strings were numbers.
        numeric.Parse(text.data(), text.size());
        if (!SameNumbers(ours, numeric)) differing.insert(name);
    }
    // Exponents without a point included: every number reads as the reference reads it.
    EXPECT_EQ(differing, std::set<std::string>{});
}

TEST(TessalJsonSuite, NoFileCrashesOrHangs) {
    // Files of all three prefixes are tried, and no result is checked. Exceptions derived from
    // std::exception are expected for broken input; the test fails only if something else escapes,
    // the process dies or the run never ends.
    for (const auto& prefix : {"y_", "n_", "i_"})
        for (const auto& path : Files(prefix)) {
            std::string text = ReadFile(path);
            try {
                (void)TessalJson::Deserialize(text);
                (void)TessalJson::Deserialize(text, true);
            } catch (const std::exception&) {
                // An error is a failed parse, which is fine; a crash is not.
            }
        }
}

// The invalid files the parser accepts, each with the leniency rule that accepts it.
constexpr const char* kTrailing = "only the first value is read; what follows it is ignored";
// These texts are printed when a listed file is rejected. Under this rule [0x1] is accepted: the
// word "0x1" is no decimal number, so the element becomes 0 and the array is still a value.
constexpr const char* kBadNumber = "a number is a word up to a break; one that does not parse becomes 0";
constexpr const char* kCommas = "repeated, leading and trailing commas are skipped";
// [1 true] is read as two elements, the break between the words being enough to part them.
constexpr const char* kNoComma = "array elements need no comma between them";
// In ["a": 1] the colon is passed over, which leaves the string and the number as two elements.
constexpr const char* kColon = "a colon where an array element is expected is skipped";
// A text that consists of one double quote is accepted under this rule, because the end of the
// text closes the string.
constexpr const char* kStrings =
    "strings take any character unescaped, drop unknown escapes and end at the end of the text";

TEST(TessalJsonSuite, InvalidFilesAreAcceptedOnlyByALeniencyRule) {
    // Several files break more than one rule of JSON, yet each has one entry, since the key is the
    // file name. The rule text only serves the failure message; nothing verifies that it is the
    // reason the parser took the file.
    const std::map<std::string, const char*> acceptedByRule = {
        {"n_array_comma_after_close.json", kTrailing},
        {"n_array_extra_close.json", kTrailing},
        {"n_object_trailing_comment.json", kTrailing},
        {"n_object_trailing_comment_open.json", kTrailing},
        {"n_object_trailing_comment_slash_open.json", kTrailing},
        {"n_object_trailing_comment_slash_open_incomplete.json", kTrailing},
        {"n_object_with_trailing_garbage.json", kTrailing},
        {"n_string_with_trailing_garbage.json", kTrailing},
        {"n_structure_array_trailing_garbage.json", kTrailing},
        {"n_structure_array_with_extra_array_close.json", kTrailing},
        {"n_structure_close_unopened_array.json", kTrailing},
        {"n_structure_double_array.json", kTrailing},
        {"n_structure_object_followed_by_closing_object.json", kTrailing},
        {"n_structure_object_with_trailing_garbage.json", kTrailing},
        {"n_structure_trailing_#.json", kTrailing},
        {"n_array_just_minus.json", kBadNumber},
        {"n_multidigit_number_then_00.json", kBadNumber},
        {"n_number_-01.json", kBadNumber},
        {"n_number_-1.0..json", kBadNumber},
        {"n_number_-2..json", kBadNumber},
        {"n_number_-NaN.json", kBadNumber},
        {"n_number_0.1.2.json", kBadNumber},
        {"n_number_0.3e+.json", kBadNumber},
        {"n_number_0.3e.json", kBadNumber},
        {"n_number_0.e1.json", kBadNumber},
        {"n_number_0_capital_E+.json", kBadNumber},
        {"n_number_0_capital_E.json", kBadNumber},
        {"n_number_0e+.json", kBadNumber},
        {"n_number_0e.json", kBadNumber},
        {"n_number_1.0e+.json", kBadNumber},
        {"n_number_1.0e-.json", kBadNumber},
        {"n_number_1.0e.json", kBadNumber},
        {"n_number_1eE2.json", kBadNumber},
        {"n_number_2.e+3.json", kBadNumber},
        {"n_number_2.e-3.json", kBadNumber},
        {"n_number_2.e3.json", kBadNumber},
        {"n_number_9.e+.json", kBadNumber},
        {"n_number_expression.json", kBadNumber},
        {"n_number_hex_1_digit.json", kBadNumber},
        {"n_number_hex_2_digits.json", kBadNumber},
        {"n_number_invalid+-.json", kBadNumber},
        {"n_number_invalid-negative-real.json", kBadNumber},
        {"n_number_invalid-utf-8-in-bigger-int.json", kBadNumber},
        {"n_number_invalid-utf-8-in-exponent.json", kBadNumber},
        {"n_number_invalid-utf-8-in-int.json", kBadNumber},
        {"n_number_minus_infinity.json", kBadNumber},
        {"n_number_minus_sign_with_trailing_garbage.json", kBadNumber},
        {"n_number_minus_space_1.json", kBadNumber},
        {"n_number_neg_int_starting_with_zero.json", kBadNumber},
        {"n_number_neg_real_without_int_part.json", kBadNumber},
        {"n_number_neg_with_garbage_at_end.json", kBadNumber},
        {"n_number_real_garbage_after_e.json", kBadNumber},
        {"n_number_real_with_invalid_utf8_after_e.json", kBadNumber},
        {"n_number_real_without_fractional_part.json", kBadNumber},
        {"n_number_with_alpha.json", kBadNumber},
        {"n_number_with_alpha_char.json", kBadNumber},
        {"n_number_with_leading_zero.json", kBadNumber},
        {"n_structure_number_with_trailing_garbage.json", kBadNumber},
        {"n_array_comma_and_number.json", kCommas},
        {"n_array_double_comma.json", kCommas},
        {"n_array_double_extra_comma.json", kCommas},
        {"n_array_extra_comma.json", kCommas},
        {"n_array_just_comma.json", kCommas},
        {"n_array_missing_value.json", kCommas},
        {"n_array_number_and_comma.json", kCommas},
        {"n_array_number_and_several_commas.json", kCommas},
        {"n_object_lone_continuation_byte_in_key_and_trailing_comma.json", kCommas},
        {"n_object_several_trailing_commas.json", kCommas},
        {"n_object_trailing_comma.json", kCommas},
        {"n_object_two_commas_in_a_row.json", kCommas},
        {"n_array_1_true_without_comma.json", kNoComma},
        {"n_array_inner_array_no_comma.json", kNoComma},
        {"n_number_1_000.json", kNoComma},
        {"n_array_colon_instead_of_comma.json", kColon},
        {"n_array_items_separated_by_semicolon.json", kColon},
        {"n_string_backslash_00.json", kStrings},
        {"n_string_escape_x.json", kStrings},
        {"n_string_escaped_ctrl_char_tab.json", kStrings},
        {"n_string_escaped_emoji.json", kStrings},
        {"n_string_incomplete_surrogate_escape_invalid.json", kStrings},
        {"n_string_invalid_backslash_esc.json", kStrings},
        {"n_string_invalid_utf8_after_escape.json", kStrings},
        {"n_string_single_doublequote.json", kStrings},
        {"n_string_unescaped_ctrl_char.json", kStrings},
        {"n_string_unescaped_newline.json", kStrings},
        {"n_string_unescaped_tab.json", kStrings},
        {"n_string_unicode_CapitalU.json", kStrings},
    };
    std::set<std::string> accepted;
    for (const auto& path : Files("n_")) {
        std::string text = ReadFile(path);
        try {
            // This parser can answer bad input with null instead of an exception, so null counts
            // as a rejection. An accepted file is one that yields any other value, including 0 or
            // an empty container.
            if (!TessalJson::Deserialize(text).IsNull()) accepted.insert(path.filename().string());
        } catch (const std::exception&) {
            // An error rejects the text.
        }
    }
    // The two loops compare the sets in both directions. This one finds files that the parser
    // takes without a listed reason.
    for (const auto& name : accepted)
        EXPECT_TRUE(acceptedByRule.count(name)) << name << " is accepted by no listed rule";
    // This one finds entries that no longer hold, either because the parser now rejects the file
    // or because no file of that name exists.
    for (const auto& [name, rule] : acceptedByRule)
        EXPECT_TRUE(accepted.count(name)) << name << " is listed (" << rule << ") but rejected";
}
