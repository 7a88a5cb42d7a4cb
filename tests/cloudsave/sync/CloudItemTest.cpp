/*
 * Checks the key-value summary attached to a cloud item and the reading of an item's data as
 * bytes. Summary keys must match without regard to case, yet keep the spelling and order they came
 * with. For item data, absent and empty are different answers, both when fetched as bytes and when
 * written to a stream.
 */
#include "cloudsave/sync/CloudUserData.h"
#include "cloudsave/sync/ICloudItem.h"

#include "CloudTestSupport.h"
#include "storage/Exceptions.h"

#include <gtest/gtest.h>

namespace {

using namespace cloudtest;
using Tessal::Common::Utility::ArgumentException;
using Tessal::Common::Utility::ArgumentNullException;
using Tessal::Common::Utility::MemoryStream;

// Keeps the order and spelling that ForEach reports, so comparing two results checks both.
std::vector<std::pair<std::string, std::string>> PairsOf(const ICloudUserData& data) {
    std::vector<std::pair<std::string, std::string>> pairs;
    data.ForEach([&](const std::string& k, const std::string& v) { pairs.emplace_back(k, v); });
    return pairs;
}

TEST(CloudUserData, KeysAreOneKeyWhateverTheirCase) {
    CloudUserData data;
    data.Add("highscore", "1200");
    data.Add("keys", "4");
    EXPECT_EQ(data["HIGHSCORE"], "1200");
    EXPECT_EQ(data["HighScore"], "1200");
    EXPECT_THROW(data.Add("HighScore", "1"), ArgumentException);
    // Reading an unknown key throws, where std::map's operator[] would insert an empty value.
    EXPECT_THROW(data["board"], std::out_of_range);
    EXPECT_EQ(PairsOf(data), (std::vector<std::pair<std::string, std::string>>{{"highscore", "1200"}, {"keys", "4"}}));

    // To std::map "Keys" and "keys" are two keys, so the clash first shows in the constructor.
    EXPECT_THROW(CloudUserData(std::map<std::string, std::string>{{"Keys", "1"}, {"keys", "2"}}), ArgumentException);
    auto copied = CloudUserDataExtensions::ToUserData(CloudUserDataExtensions::ToDictionary(data));
    EXPECT_EQ(PairsOf(*copied), PairsOf(data));
}

TEST(CloudItemExtensions, NoDataIsNoBytesAndAnEmptyStreamIsEmptyBytes) {
    struct Case {
        std::optional<std::string> data;
        std::optional<std::vector<uint8_t>> bytes;
    };
    const std::vector<Case> cases = {
        {std::nullopt, std::nullopt},
        {std::string(), std::vector<uint8_t>{}},
        {std::string("progress"), Bytes("progress")},
    };
    for (const Case& c : cases) {
        auto item = Item("cloud1", std::nullopt, c.data);
        // Compares optionals, so nullopt and an empty vector do not count as equal.
        EXPECT_EQ(CloudItemExtensions::GetBytes(*item), c.bytes);
        MemoryStream out;
        if (c.data) {
            EXPECT_EQ(CloudItemExtensions::WriteToStream(*item, out), static_cast<int32_t>(c.data->size()));
            EXPECT_EQ(out.ToArray(), Bytes(*c.data));
        } else {
            EXPECT_THROW(CloudItemExtensions::WriteToStream(*item, out), ArgumentNullException);
        }
    }
}

} // namespace
