/*
 * Reads a progress summary of text entries into numbers and compares two such summaries. Each
 * entry goes through GetEntry and then a parser, and whatever cannot be read counts as 0, so one
 * bad entry does not stop the others from loading.
 */
#include "cloudsave/UserData.h"

#include "engine/loop/Debug.h"
#include "foundation/extensions/StringExtensions.h"
#include "foundation/utilities/text/WholeNumber.h"

#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string_view>

namespace Cloud::Internal {

namespace {

// Strips outer blanks and one leading plus, which from_chars does not accept: " +12" becomes "12".
// "+-5" keeps its plus and so fails to parse. The result points into the caller's text and must
// not outlive it.
std::string_view Trimmed(std::string_view text) {
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && space(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && space(text.back()))
        text.remove_suffix(1);
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
    return text;
}

void LogBadValue(const std::string& key, const std::string& text) {
    engine::Debug::LogError("[CloudSave] Summary value of \"" + key + "\" is not a number: \"" + text +
                            "\"; it counts as 0.");
}

} // namespace

UserData::UserData(const std::shared_ptr<const ICloudUserData>& userData) {
    // A null summary leaves the fields at their initial values.
    if (userData) LoadUserData(*userData);
}

void UserData::LoadUserData(const ICloudUserData& userData) {
    multiplier = ParseInt(MULTIPLIER_KEY, GetEntry(userData, MULTIPLIER_KEY));
    highScore = ParseInt(HIGHSCORE_KEY, GetEntry(userData, HIGHSCORE_KEY));
    keys = ParseInt(KEYS_KEY, GetEntry(userData, KEYS_KEY));
    upgradeTiers = ParseInt(UPGRADES_KEY, GetEntry(userData, UPGRADES_KEY));
    awardsPercentage = ParseFloat(AWARDS_KEY, GetEntry(userData, AWARDS_KEY));
    characters = ParseInt(CHARACTERS_KEY, GetEntry(userData, CHARACTERS_KEY));
    boards = ParseInt(BOARD_KEY, GetEntry(userData, BOARD_KEY));
    outfits = ParseInt(OUTFITS_KEY, GetEntry(userData, OUTFITS_KEY));
    boardThemes = ParseInt(BOARDTHEMES_KEY, GetEntry(userData, BOARDTHEMES_KEY));
}

std::string UserData::GetEntry(const ICloudUserData& userData, const std::string& key) {
    try {
        return userData[key];
    } catch (const std::out_of_range&) {
        // A missing entry parses as a plain 0 and logs nothing, unlike one that is present but
        // malformed.
        return "0";
    }
}

int32_t UserData::ParseInt(const std::string& key, const std::string& text) {
    const std::optional<int32_t> value = ParseWholeNumber<int32_t>(Trimmed(text));
    if (!value) {
        LogBadValue(key, text);
        return 0;
    }
    return *value;
}

float UserData::ParseFloat(const std::string& key, const std::string& text) {
    const std::string_view digits = Trimmed(text);
    float value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The whole text has to be a finite number: "12.5" passes, "12,5" stops at the comma and gives
    // 0, and "inf" parses but is turned away by the last test.
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() || !std::isfinite(value)) {
        LogBadValue(key, text);
        return 0;
    }
    return value;
}

// Equal values pass, so two identical summaries are each better than the other by this test. One
// lower value is enough to fail: a higher multiplier does not make up for 10 keys against 12.
bool UserData::StrictlyBetterThan(const UserData& other, bool useAwardsForComparison) const {
    return multiplier >= other.multiplier && highScore >= other.highScore && keys >= other.keys &&
           upgradeTiers >= other.upgradeTiers && characters >= other.characters && outfits >= other.outfits &&
           boards >= other.boards && boardThemes >= other.boardThemes &&
           (!useAwardsForComparison || awardsPercentage >= other.awardsPercentage);
}

std::string UserData::AsString() const {
    // The arguments are matched to the placeholders by position, so both must change together.
    return Tessal::Common::Extensions::StringExtensions::Format(
        "multiplier: {0} | highscore: {1} | keys: {2} | upgradeTiers: {3} | "
        "awardsPercentage: {4} | characters: {5} | boards: {6} | outfits: {7} | "
        "boardThemes: {8}",
        multiplier, highScore, keys, upgradeTiers, awardsPercentage, characters, boards, outfits, boardThemes);
}

} // namespace Cloud::Internal
