/*
 * Gives the migration tests a shared fixture and in-memory doubles of the hooks the migration
 * calls. The collection double records what it is handed, so a test can check it after the
 * migration step has run. The fixture switches the process to UTC, resets the migrator and
 * installs the collection double before a test body starts, and TearDown undoes this before the
 * base fixture cleans up. Legacy files are made by filling a Payload, turning it into bytes and
 * saving those under the legacy secret.
 */
#pragma once
#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "storage/save/SaveTestSupport.h"

#include "foundation/utilities/time/DateTime.h"
#include "storage/files/FileUtil.h"
#include "storage/io/BinaryWriter.h"
#include "storage/io/Stream.h"
#include "storage/save/hooks/SaveCollection.h"
#include "storage/save/hooks/SaveDeviceCulture.h"
#include "storage/save/hooks/SaveTextKeys.h"
#include "storage/save/migration/LegacySecrets.h"
#include "storage/save/migration/PlayerInfoMigrator.h"

// Doubles of the managers above the save that the migration hands things to.
class RecordingCollection : public ISaveCollection {
public:
    void SetOutfitSelectionIndex(Characters::CharacterId character, int32_t outfitIndex) override {
        selections.emplace_back(character, outfitIndex);
    }
    void UnlockOutfit(Characters::CharacterId character, int32_t outfitIndex) override {
        unlockedOutfits.emplace_back(character, outfitIndex);
    }
    // The flag is dropped, so this list can't show with which value a character was unlocked.
    void UnlockCharacter(Characters::CharacterId character, bool) override { unlockedCharacters.push_back(character); }
    void AddRewardToUnlock(const std::shared_ptr<UI::Screens::RewardManagement::CelebrationReward>& reward) override {
        rewards.push_back(reward);
    }
    // Entries stay in call order and repeats are kept, so a test can check order as well as count.
    std::vector<std::pair<Characters::CharacterId, int32_t>> selections;
    std::vector<std::pair<Characters::CharacterId, int32_t>> unlockedOutfits;
    std::vector<Characters::CharacterId> unlockedCharacters;
    std::vector<std::shared_ptr<UI::Screens::RewardManagement::CelebrationReward>> rewards;
};

// A device culture that writes the day first, "dd-MM-yyyy HH:mm:ss".
class DayFirstCulture : public ISaveDeviceCulture {
public:
    bool TryParseDateTime(std::string_view text, DateTime& result) const override {
        return DateTime::TryParseExact(text, "dd-MM-yyyy HH:mm:ss", DateTimeStyles::AllowWhiteSpaces, result);
    }
};

class MappedKeys : public ISaveTextKeys {
public:
    bool IsMapped(std::string_view key) const override {
        return std::find(keys.begin(), keys.end(), key) != keys.end();
    }
    std::vector<std::string> keys;
};

// A fresh installation with the collection double installed and the migration's
// launch state reset.
class MigrationTest : public SaveTest {
protected:
    void SetUp() override {
        SaveTest::SetUp();
        const char* zone = std::getenv("TZ");
        // The text is copied because a later setenv may invalidate the pointer from getenv. An
        // unset variable becomes nullopt, which differs from an empty zone text.
        m_zone = zone ? std::optional<std::string>(zone) : std::nullopt;
        SetZone("UTC0");
        Data::Migration::PlayerInfoMigrator::ResetForTests();
        SaveCollection::Install(&collection);
    }
    void TearDown() override {
        // Removing whatever is installed at this point also covers a culture or key table that a
        // test put in itself.
        SaveCollection::Remove(SaveCollection::instance());
        SaveDeviceCulture::Remove(SaveDeviceCulture::instance());
        SaveTextKeys::Remove(SaveTextKeys::instance());
        Data::Migration::PlayerInfoMigrator::ResetForTests();
        if (m_zone)
            SetZone(m_zone->c_str());
        else
            ::unsetenv("TZ"), ::tzset();
        SaveTest::TearDown();
    }

    // A POSIX zone text such as "CET-1" (one hour east of UTC, no daylight saving).
    static void SetZone(const char* zone) {
        ::setenv("TZ", zone, 1);
        ::tzset();
    }

    std::string UserData(const std::string& name) const { return (dir.path() / name).string(); }

    // A player-data payload written field by field, so that the reader is checked
    // against the layout and not against our own writer.
    struct Payload {
        int32_t version = 1;
        // Lists instead of maps let a payload hold duplicate names in a chosen order.
        std::vector<std::pair<std::string, std::string>> keys;
        std::vector<std::pair<std::string, int32_t>> amounts;
        std::vector<std::pair<std::string, int32_t>> tiers;
    };
    // Writes the version, then three tables, each led by its 32-bit entry count. An empty payload
    // is therefore four integers, the version and three zero counts, 16 bytes in all.
    static std::vector<uint8_t> Bytes(const Payload& p) {
        Tessal::Common::Utility::MemoryStream stream;
        Tessal::Common::Utility::BinaryWriter writer(stream);
        writer.Write(p.version);
        writer.Write(static_cast<int32_t>(p.keys.size()));
        for (const auto& [name, value] : p.keys) {
            writer.Write(std::string_view(name));
            writer.Write(std::string_view(value));
        }
        // Nothing in the bytes names a table, so amounts must come before tiers.
        for (const auto* table : {&p.amounts, &p.tiers}) {
            writer.Write(static_cast<int32_t>(table->size()));
            for (const auto& [name, value] : *table) {
                writer.Write(std::string_view(name));
                writer.Write(value);
            }
        }
        return stream.ToArray();
    }
    void WritePlayerData(const std::vector<uint8_t>& bytes, const std::string& path = {}) const {
        // An empty path stands for the main file; a test passes a path to write a numbered copy
        // such as "playerdata.3".
        Tessal::Common::Utility::FileUtil::Save(path.empty() ? UserData("playerdata") : path, bytes,
                                                Data::Migration::LegacySecrets::PLAYER_INFO_SECRET);
    }
    void WritePlayerData(const Payload& payload) const { WritePlayerData(Bytes(payload)); }

    RecordingCollection collection;

private:
    std::optional<std::string> m_zone;
};
