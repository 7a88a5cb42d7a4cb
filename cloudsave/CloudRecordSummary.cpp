/*
 * Turns a cloud record into the nine text values shown beside it, and the bytes of a cloud copy
 * back into a record. Both MakeUserData forms end in Summarize and differ in where the record and
 * its awards percentage come from. MakeNewUserData fills the same nine keys with a new player's
 * values, so that CloudSave can compare the two. Input that cannot be used is logged and answered
 * with the fallback version or with no record.
 */
#include "cloudsave/CloudRecordSummary.h"

#include "cloudsave/UserData.h"
#include "engine/loop/Debug.h"
#include "foundation/extensions/StringExtensions.h"
#include "foundation/utilities/text/WholeNumber.h"
#include "progression/PlayerUpgrades.h"
#include "progression/ScoreMultiplierInfo.h"
#include "progression/awards/AwardsManager.h"
#include "progression/collection/BoardManager.h"
#include "storage/files/BsonFileStorage.h"
#include "storage/files/TamperProofData.h"
#include "storage/save/facades/DataManagerRecords.h"
#include "storage/save/facades/InventorySave.h"
#include "storage/save/files/SaveData.h"

#include <exception>
#include <vector>

namespace Cloud::Internal {

namespace {

namespace Sync = Tessal::Common::Backend::Cloud;
using Tessal::Common::Extensions::StringExtensions;
using CloudUserData = Tessal::Common::Backend::Cloud::CloudUserData;

// Logged as the cloud save's own.
void LogError(const std::string& message) {
    engine::Debug::LogError("[CloudSave] " + message);
}

} // namespace

// "2.14.3" gives 2014003. Three digits for each part keep the numbers in the order of the
// versions, and the largest, 999999999, still fits an int32_t.
int32_t CloudRecordSummary::DataVersionOf(const std::string& bundleVersion, int32_t fallback) {
    std::vector<std::string> parts;
    size_t start = 0;
    // Empty parts are kept: "1.2." splits into three parts with an empty last one, and an empty
    // string into a single empty part.
    while (true) {
        const size_t dot = bundleVersion.find('.', start);
        parts.push_back(bundleVersion.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    if (parts.size() != 3) {
        LogError(StringExtensions::Format("Bundle version {0} was split into {1}. This should NOT happen, expected 3.",
                                          bundleVersion, static_cast<int32_t>(parts.size())));
        return fallback;
    }
    int32_t values[3] = {};
    for (size_t i = 0; i < 3; ++i) {
        const std::string& part = parts[i];
        const std::optional<int32_t> value = ParseWholeNumber<int32_t>(part, {.nonNegative = true});
        if (!value) {
            LogError("Bundle version " + bundleVersion + " has a part that is not a number.");
            return fallback;
        }
        values[i] = *value;
        // Without this limit "1.1000.0" would give 2000000, the same number as "2.0.0". It also
        // keeps the sum below from overflowing.
        if (values[i] > 999) {
            LogError("Individual components of version code is higher larger than maximum allowed.");
            return fallback;
        }
    }
    return values[0] * 1000000 + values[1] * 1000 + values[2];
}

std::shared_ptr<CloudUserData> CloudRecordSummary::MakeUserData() {
    // The awards objects may be ahead of their records: ask them for the player's own.
    const float awards = AwardsManager::instance().GetAwardsPercentageComplete();
    return Summarize(InventorySave::cloud(), awards);
}

// The percentage is worked out from the given record, which may be another device's; the awards
// objects know just the local player's.
std::shared_ptr<CloudUserData> CloudRecordSummary::MakeUserData(const Data::Save::Internal::CloudData& record) {
    return Summarize(record, AwardsManager::AwardsPercentageCompleteOf(record.awardsProgress));
}

// CloudSave compares these values as strings, in one place by position without their keys. A
// change to the order or to the way a number is written therefore makes an unchanged record look
// modified.
std::shared_ptr<CloudUserData> CloudRecordSummary::Summarize(const Data::Save::Internal::CloudData& record,
                                                             float awardsPercentage) {
    auto data = std::make_shared<CloudUserData>();
    data->Add(UserData::MULTIPLIER_KEY, std::to_string(ScoreMultiplierInfo::RawMultiplierOf(record.currentMissionSet)));
    data->Add(UserData::HIGHSCORE_KEY, std::to_string(record.highScore));
    data->Add(UserData::KEYS_KEY, std::to_string(record.keys));
    data->Add(UserData::UPGRADES_KEY, std::to_string(PlayerUpgrades::CountUpgradeTiers(record.upgrades)));
    // Written without decimals, so an untouched record gives "0", as in MakeNewUserData, and
    // progress within one whole percent leaves the summary as it was.
    data->Add(UserData::AWARDS_KEY, StringExtensions::Format("{0:0}", awardsPercentage));
    data->Add(UserData::CHARACTERS_KEY, std::to_string(record.unlockedCharacters.size()));
    data->Add(UserData::BOARD_KEY, std::to_string(record.unlockedBoards.size()));
    data->Add(UserData::OUTFITS_KEY, std::to_string(InventorySave::GetOutfitCount(record.unlockedOutfits)));
    data->Add(UserData::BOARDTHEMES_KEY,
              std::to_string(Data::Managers::BoardManager::CountBoardThemesUnlocked(record.boardThemeData)));
    return data;
}

// A missing stream, an oversized copy, a broken frame and undecodable contents all end the same
// way: a logged error with the item's name, and no record.
std::optional<Data::Save::Internal::CloudData> CloudRecordSummary::ReadRecordOf(const Sync::ICloudItem& item) {
    try {
        std::unique_ptr<Tessal::Common::Utility::Stream> stream = item.GetDataStream();
        if (!stream) {
            LogError("The cloud copy of \"" + item.name() + "\" has no data.");
            return std::nullopt;
        }
        // Read in bounded steps: a copy far larger than any record file is refused unread.
        std::vector<uint8_t> framed;
        std::vector<uint8_t> chunk(64 * 1024);
        for (;;) {
            // A read may fill just part of the chunk, so n bytes are appended and not the whole
            // chunk; zero or less ends the data.
            const int32_t n = stream->Read(chunk, 0, static_cast<int32_t>(chunk.size()));
            if (n <= 0) break;
            framed.insert(framed.end(), chunk.begin(), chunk.begin() + n);
            // Tested after each step, so the buffer passes the limit by at most one chunk of 64
            // KiB. The exception goes to the catch below, which logs it.
            if (static_cast<int64_t>(framed.size()) > SaveDataSupport::kMaxFileBytes)
                throw Tessal::Common::Utility::IOException("it is larger than any record file");
        }
        Tessal::Common::Utility::MemoryStream memory(std::move(framed), false);
        // The payload is taken out of its tamper-proof frame first and decoded as BSON after that.
        // The bytes were moved into the memory stream, so framed must not be used from here on.
        const std::vector<uint8_t> payload = Tessal::Common::Utility::StreamExtensions::ReadTamperProofPayload(memory);
        Tessal::Common::Serialization::TessalSerializer serializer;
        return Tessal::Common::Utility::BsonSerializerExtensions::FromBson<Data::Save::Internal::CloudData>(serializer,
                                                                                                            payload);
    } catch (const std::exception& e) {
        LogError("The cloud copy of \"" + item.name() + "\" cannot be read as a record: " + e.what());
        return std::nullopt;
    }
}

// These must equal what Summarize writes for a player who has just begun: five keys, one
// character, a multiplier of 1. If the starting gifts change and this does not, new players will
// seem to have progress, and their conflicts will no longer count as free to settle automatically.
std::shared_ptr<CloudUserData> CloudRecordSummary::MakeNewUserData() {
    auto data = std::make_shared<CloudUserData>();
    data->Add(UserData::MULTIPLIER_KEY, "1");
    data->Add(UserData::HIGHSCORE_KEY, "0");
    data->Add(UserData::KEYS_KEY, std::to_string(5));
    data->Add(UserData::UPGRADES_KEY, "0");
    data->Add(UserData::AWARDS_KEY, "0");
    data->Add(UserData::CHARACTERS_KEY, "1");
    data->Add(UserData::BOARD_KEY, "0");
    data->Add(UserData::OUTFITS_KEY, "0");
    data->Add(UserData::BOARDTHEMES_KEY, "0");
    return data;
}

} // namespace Cloud::Internal
