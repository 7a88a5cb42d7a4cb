#pragma once
#include "CloudSaveEnvironmentFake.h"
#include "cloudsave/CloudSave.h"
#include "cloudsave/sync/CloudTestSupport.h"
#include "engine/loop/Engine.h"
#include "engine/loop/Routine.h"
#include "progression/CollectionFixture.h"
#include "progression/awards/AwardsData.h"
#include "progression/diagnostics/ProgressLossLog.h"
#include "startup/records/Globals.h"
#include "storage/files/TamperProofData.h"
#include "storage/save/data/CloudData.h"
#include "storage/save/facades/InventorySave.h"
#include "storage/save/facades/UserSave.h"
#include "storage/serialization/BsonSerializerExtensions.h"
#include "support/FileTestSupport.h"

#include <boost/describe/enumerators.hpp>
#include <boost/mp11/algorithm.hpp>

#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace cloudsavetest {

// A cloud record holding the progress a summary states; a value that is not a
// number holds 0, as the summary reads it.
inline Data::Save::Internal::CloudData RecordHolding(const std::map<std::string, std::string>& summary) {
    using Cloud::Internal::UserData;
    const auto value = [&](const char* key) {
        const auto found = summary.find(key);
        return found == summary.end() ? 0 : UserData::ParseInt(key, found->second);
    };
    Data::Save::Internal::CloudData record;
    record.currentMissionSet = value(UserData::MULTIPLIER_KEY) - 1;
    record.highScore = value(UserData::HIGHSCORE_KEY);
    record.keys = value(UserData::KEYS_KEY);
    record.upgrades[UpgradeType::jetpack] = value(UserData::UPGRADES_KEY);
    record.unlockedCharacters.clear();
    boost::mp11::mp_for_each<boost::describe::describe_enumerators<Characters::CharacterId>>([&](auto e) {
        if (static_cast<int32_t>(record.unlockedCharacters.size()) < value(UserData::CHARACTERS_KEY))
            record.unlockedCharacters.push_back(e.value);
    });
    boost::mp11::mp_for_each<boost::describe::describe_enumerators<Info::Boards::BoardId>>([&](auto e) {
        if (static_cast<int32_t>(record.unlockedBoards.size()) < value(UserData::BOARD_KEY))
            record.unlockedBoards.push_back(e.value);
    });
    for (int32_t i = 0; i < value(UserData::OUTFITS_KEY); ++i)
        record.unlockedOutfits[Characters::CharacterId::slick].push_back(i + 1);
    for (int32_t i = 0; i < value(UserData::BOARDTHEMES_KEY); ++i)
        record.boardThemeData[Info::Boards::BoardId::normal][static_cast<HoverboardThemes::ThemeIdentifier>(i + 1)]
            .isOwned = true;
    // The awards: the fewest collected tiers that read as the stated whole percentage.
    const int32_t percent = value(UserData::AWARDS_KEY);
    int32_t tiers = 0;
    while (tiers < 1000 && std::lround(tiers * 100.0 / 108.0) < percent)
        ++tiers;
    for (const AwardStaticData* award : AwardsData::GetAwardStaticDataList()) {
        if (!award) continue;
        for (AwardTierType tier :
             {AwardTierType::Diamond, AwardTierType::Gold, AwardTierType::Silver, AwardTierType::Bronze}) {
            if (static_cast<int32_t>(tier) > tiers || !award->FindTier(tier)) continue;
            auto progress = std::make_shared<PersistentAwardProgress>();
            progress->progressTierType = progress->activeTierType = tier;
            progress->currentProgressAwardState = progress->currentActiveAwardState = AwardState::Collectible;
            record.awardsProgress.insert_or_assign(award->id, progress);
            tiers -= static_cast<int32_t>(tier);
            break;
        }
    }
    return record;
}

// The bytes of the record's file: BSON in the integrity frame, as the save writes it.
inline std::string RecordFileOf(const Data::Save::Internal::CloudData& record) {
    Tessal::Common::Serialization::TessalSerializer serializer;
    const std::vector<uint8_t> bson = Tessal::Common::Utility::BsonSerializerExtensions::ToBson(serializer, record);
    Tessal::Common::Utility::MemoryStream framed;
    Tessal::Common::Utility::StreamExtensions::WriteTamperProofData(
        &framed, [&](Tessal::Common::Utility::Stream& out) { out.Write(bson, 0, static_cast<int32_t>(bson.size())); });
    const std::vector<uint8_t>& bytes = framed.Data();
    return std::string(bytes.begin(), bytes.end());
}

// A fresh save and a fresh cloud save over the fake environment, with the cloud
// record a file of the test's save folder. Frames run on the test clock.
class CloudSaveTest : public CollectionTest {
protected:
    void SetUp() override {
        CollectionTest::SetUp();
        // The save's tests run as a tester's build, which peeks only when asked to.
        Globals::DEBUG_ONLINE_SAVE_PEEK_ENABLED = true;
        engine::Engine::Shutdown();
        env.userData = (dir.path() / "user").string();
        env.folder = (dir.path() / "cloudsave").string();
        std::filesystem::create_directories(env.userData);
        std::filesystem::create_directories(env.folder);
        env.server->tag = env.tag;
        CloudSave::ResetForTests();
        CloudSave::SetEnvironment(&env);
        stateChanges = CloudSave::stateChanged.Subscribe([this] { ++changes; });
        WriteRecord("first");
    }
    void TearDown() override {
        stateChanges.Disconnect();
        CloudSave::ResetForTests();
        CloudSave::SetEnvironment(nullptr);
        ProgressLossLog::ResetForTests();
        engine::Engine::Shutdown();
        Globals::DEBUG_ONLINE_SAVE_PEEK_ENABLED = false;
        CollectionTest::TearDown();
    }
    void Frame() { engine::Engine::Step(clock, 1.0 / 60.0); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            Frame();
    }
    // Cloud save as at process start, over an empty save folder holding a new record.
    void FreshCloudSave() {
        CloudSave::ResetForTests();
        std::filesystem::remove_all(env.folder);
        std::filesystem::create_directories(env.folder);
        env.server->commitCalls.clear();
        env.server->updateCalls.clear();
        WriteRecord("first");
    }
    void WriteRecord(const std::string& text) { std::ofstream(env.cloudFilePath(), std::ios::binary) << text; }
    // Cloud save switched on and in step: the working copy made, the record once
    // committed at revision "1A0000000000".
    void StartInStep() {
        UserSave::SetCloudSaveEnabled(true);
        CloudSave::Init();
        env.server->acceptCommits = true;
        env.server->nextRevision = "1A0000000000";
        ASSERT_NE(CloudSave::workingCopy(), nullptr);
        CloudSave::workingCopy()->Commit();
        env.server->acceptCommits = false;
        env.server->commitCalls.clear();
    }
    // The server's answer to an update: the record at a newer revision, from
    // another device, holding the progress of the given summary and sent with it.
    static std::shared_ptr<cloudtest::TestItem> TheirRecord(const std::map<std::string, std::string>& summary,
                                                            int32_t dataVersion = 5012000) {
        return TheirCopy(summary, RecordFileOf(RecordHolding(summary)), dataVersion);
    }
    // The same with the data given: the summary is only what the server claims.
    static std::shared_ptr<cloudtest::TestItem> TheirCopy(const std::map<std::string, std::string>& claimed,
                                                          std::optional<std::string> data,
                                                          int32_t dataVersion = 5012000) {
        auto item = cloudtest::Item("cloud", "1B0000000000", std::move(data), dataVersion, "install-2",
                                    Tessal::Common::Backend::Cloud::CloudUserDataExtensions::ToUserData(claimed));
        item->lastModifiedAt = DateTime::UtcNow();
        return item;
    }

    FakeEnvironment env;
    Connection stateChanges;
    int changes = 0;
};

} // namespace cloudsavetest
