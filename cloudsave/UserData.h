#pragma once
#include "cloudsave/sync/CloudUserData.h"

#include <cstdint>
#include <memory>
#include <string>

// One progress summary as numbers: what travels as the cloud save file's user data,
// so that two copies can be compared without reading either record. A key that is
// missing reads as 0; a value that is not a number reads as 0 too (and is logged),
// so one bad value in a cloud copy cannot block every later comparison.
namespace Cloud::Internal {

using Tessal::Common::Backend::Cloud::ICloudUserData;

class UserData {
public:
    static constexpr const char* MULTIPLIER_KEY = "multiplier";
    static constexpr const char* HIGHSCORE_KEY = "highscore";
    static constexpr const char* KEYS_KEY = "keys";
    static constexpr const char* UPGRADES_KEY = "upgrades";
    static constexpr const char* AWARDS_KEY = "awards";
    static constexpr const char* CHARACTERS_KEY = "characters";
    static constexpr const char* BOARD_KEY = "board";
    static constexpr const char* OUTFITS_KEY = "outfits";
    static constexpr const char* BOARDTHEMES_KEY = "boardThemes";

    int32_t multiplier = 0;
    int32_t highScore = 0;
    int32_t keys = 0;
    int32_t upgradeTiers = 0;
    int32_t characters = 0;
    int32_t outfits = 0;
    int32_t boards = 0;
    int32_t boardThemes = 0;
    float awardsPercentage = 0;

    UserData() = default;
    // None leaves every field 0.
    explicit UserData(const std::shared_ptr<const ICloudUserData>& userData);

    // Every field at least the other's (the awards only when asked); equal counts.
    bool StrictlyBetterThan(const UserData& other, bool useAwardsForComparison) const;
    std::string AsString() const;

    // The text under the key, "0" when it is missing.
    static std::string GetEntry(const ICloudUserData& userData, const std::string& key);
    // The decimal value, or 0 (logged) when the text is not one.
    static int32_t ParseInt(const std::string& key, const std::string& text);
    static float ParseFloat(const std::string& key, const std::string& text);

private:
    void LoadUserData(const ICloudUserData& userData);
};

} // namespace Cloud::Internal
