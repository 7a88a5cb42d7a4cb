/*
 * Checks how CloudSaveConflictResolver weighs a local save against a cloud copy, recommends a side
 * and, if allowed, resolves the conflict by itself. Most tests describe both sides as small
 * key-value summaries, turn the cloud side into a real record file, and read the verdict from the
 * resolver and from a fake conflict. Coins and purchases take another path: on the local side they
 * come from the global save facades, so a test must set those before it builds or refreshes a
 * resolver. The remaining tests cover the helpers around it: summary building and parsing,
 * comparison rows, value formatting and the rule for replacing a fresh profile.
 */
#include "cloudsave/CloudSaveConflictResolver.h"
#include "CloudSaveFixture.h"
#include "cloudsave/CloudSaveDecorator.h"
#include "foundation/utilities/time/CDateTime.h"
#include "storage/save/facades/DataManagerRecords.h"
#include "storage/save/facades/InventorySave.h"
#include "storage/save/facades/PlayerSave.h"
#include "storage/save/facades/UserSave.h"

#include <gtest/gtest.h>

namespace {

using namespace cloudsavetest;
using Cloud::Internal::CloudSaveComparisonElement;
using Cloud::Internal::CloudSaveConflictResolver;
using Cloud::Internal::CloudSaveDecorator;
using Cloud::Internal::UserData;
using Tessal::Common::Backend::Cloud::CloudConflictResolution;
using Tessal::Common::Backend::Cloud::CloudItemPtr;
using Tessal::Common::Backend::Cloud::CloudUserDataExtensions;
using Tessal::Common::Backend::Cloud::ICloudConflict;
using Recommendation = CloudSaveConflictResolver::Recommendation;
using Summary = std::map<std::string, std::string>;

// Records which way it was resolved, so a test can see what the resolver did to the conflict
// itself. It has no guard against being resolved twice; the last call wins.
class TestConflict : public ICloudConflict {
public:
    TestConflict(CloudItemPtr mine, CloudItemPtr theirs) : m_mine(std::move(mine)), m_theirs(std::move(theirs)) {}
    std::string name() const override { return "cloud"; }
    CloudItemPtr mine() const override { return m_mine; }
    CloudItemPtr theirs() const override { return m_theirs; }
    CloudItemPtr resolution() const override { return m_resolution; }
    CloudConflictResolution resolveMethod() const override { return m_method; }
    void ResolveUsingMine() override {
        m_method = CloudConflictResolution::UsingMine;
        m_resolution = m_mine;
    }
    void ResolveUsingTheirs() override {
        m_method = CloudConflictResolution::UsingTheirs;
        m_resolution = m_theirs;
    }
    // Only the method is noted. The bytes and the summary are dropped, and the resolution item
    // stays as it was.
    void ResolveWith(std::span<const uint8_t>,
                     std::shared_ptr<const Tessal::Common::Backend::Cloud::ICloudUserData>) override {
        m_method = CloudConflictResolution::UsingCustom;
    }

private:
    CloudItemPtr m_mine, m_theirs, m_resolution;
    CloudConflictResolution m_method = CloudConflictResolution::NotResolved;
};

// The profile both sides start from; a case changes single values so that the difference has one
// cause. The board number counts from 0, so "2" is displayed as 3.
Summary Base() {
    return {{"multiplier", "5"}, {"highscore", "20000"}, {"keys", "10"},   {"upgrades", "4"},   {"awards", "12"},
            {"characters", "3"}, {"board", "2"},         {"outfits", "1"}, {"boardThemes", "1"}};
}

// Copies the pairs into a sorted map, so that two summaries compare equal whatever order they list
// their keys in.
Summary AsSummary(const Tessal::Common::Backend::Cloud::ICloudUserData& data) {
    Summary summary;
    data.ForEach([&](const std::string& key, const std::string& value) { summary[key] = value; });
    return summary;
}

// Takes the summary by value, so the caller's copy stays unchanged and calls can be nested to
// alter several values.
Summary With(Summary summary, const std::string& key, const std::string& value) {
    summary[key] = value;
    return summary;
}

class ResolverTest : public CloudSaveTest {
protected:
    // The cloud copy holds the progress its summary states.
    std::shared_ptr<TestConflict> Conflict(const Summary& mine, const Summary& theirs, int32_t mineVersion,
                                           int32_t theirVersion, double theirAgeDays, double mineAgeDays) {
        // Builds the record from the same summary the server states, so claim and content agree.
        // Both overloads take the age of the cloud copy before that of the local one.
        return Conflict(mine, theirs, RecordFileOf(RecordHolding(theirs)), mineVersion, theirVersion, theirAgeDays,
                        mineAgeDays);
    }
    // Takes the claimed summary and the actual data separately, so that they can contradict each
    // other or the data can be absent. The defaults describe equal data versions and a cloud copy
    // one day newer, which leaves the content to decide.
    std::shared_ptr<TestConflict> Conflict(const Summary& mine, const Summary& claimed,
                                           std::optional<std::string> theirData, int32_t mineVersion = 5012000,
                                           int32_t theirVersion = 5012000, double theirAgeDays = 1,
                                           double mineAgeDays = 2) {
        // Read once, so that the two ages are measured from the same instant.
        const DateTime now = Tessal::CDateTime::UtcNow();
        // The local item's data is plain text and no record. The local side is described by its
        // summary, and by the save facades for coins and purchases.
        auto local =
            cloudtest::Item("cloud", "1A", "mine", mineVersion, "install-1", CloudUserDataExtensions::ToUserData(mine));
        local->lastModifiedAt = now.AddDays(-mineAgeDays);
        auto cloud = cloudtest::Item("cloud", "1B", std::move(theirData), theirVersion, "install-2",
                                     CloudUserDataExtensions::ToUserData(claimed));
        cloud->lastModifiedAt = now.AddDays(-theirAgeDays);
        return std::make_shared<TestConflict>(local, cloud);
    }
};

TEST_F(ResolverTest, TheWeightedEvaluationRecommendsAndSometimesResolves) {
    struct Case {
        const char* what;
        Summary mine, theirs;
        // Different data versions make the evaluation 0 unless the player is returning. The
        // version also decides about awards: they count from 1103000 on, and at 1102999 a lead of
        // 40 against 12 is ignored.
        int32_t mineVersion, theirVersion;
        // Ages in days, so the larger number is the older copy. A cloud copy 31 days old is not
        // evaluated at all, and one that is older than the local copy can be recommended but is
        // not taken automatically.
        double theirAgeDays, mineAgeDays;
        bool returning;
        // Positive values favour the local copy, negative ones the cloud. One character weighs 10,
        // one board 8, one multiplier step 1 and one awards point 1, so 40 awards against 12 give
        // 28.
        float evaluation;
        // A small lead is not enough for a recommendation: an evaluation of 2 still yields None,
        // while 8 yields Mine.
        Recommendation recommendation;
        // Automatic resolution goes only to the cloud side here, and only if the local copy is
        // ahead in nothing that counts. Equal summaries therefore resolve to the newer cloud copy,
        // although no side is recommended.
        CloudConflictResolution resolution;
    };
    // In the last row "lots" reads as 0 keys against 10 here. Ten keys weigh 0.5, so the result is
    // -10 + 0.5 = -9.5. The cloud is still recommended, but the local lead in keys prevents the
    // automatic resolution.
    const Case cases[] = {
        {"equal summaries, the cloud copy newer", Base(), Base(), 5012000, 5012000, 1, 2, false, 0,
         Recommendation::None, CloudConflictResolution::UsingTheirs},
        {"one character more in the cloud", Base(), With(Base(), "characters", "4"), 5012000, 5012000, 1, 2, false, -10,
         Recommendation::Theirs, CloudConflictResolution::UsingTheirs},
        {"one board more here", With(Base(), "board", "3"), Base(), 5012000, 5012000, 1, 2, false, 8,
         Recommendation::Mine, CloudConflictResolution::NotResolved},
        {"multiplier 3 against 1", With(Base(), "multiplier", "3"), With(Base(), "multiplier", "1"), 5012000, 5012000,
         1, 2, false, 2, Recommendation::None, CloudConflictResolution::NotResolved},
        {"data versions differ", Base(), With(Base(), "characters", "4"), 5012000, 5011000, 1, 2, false, 0,
         Recommendation::None, CloudConflictResolution::NotResolved},
        {"data versions differ for a returning player", Base(), With(Base(), "characters", "4"), 5012000, 5011000, 1, 2,
         true, -10, Recommendation::Theirs, CloudConflictResolution::UsingTheirs},
        {"the cloud copy 31 days old", Base(), With(Base(), "characters", "4"), 5012000, 5012000, 31, 40, false, 0,
         Recommendation::None, CloudConflictResolution::NotResolved},
        {"the better cloud copy older than this one", Base(), With(Base(), "characters", "4"), 5012000, 5012000, 3, 1,
         false, -10, Recommendation::Theirs, CloudConflictResolution::NotResolved},
        {"awards count from the fixed data version", With(Base(), "awards", "40"), Base(), 1103000, 1103000, 1, 2,
         false, 28, Recommendation::Mine, CloudConflictResolution::NotResolved},
        {"awards left out below it", With(Base(), "awards", "40"), Base(), 1102999, 1102999, 1, 2, false, 0,
         Recommendation::None, CloudConflictResolution::UsingTheirs},
        // A bad value counts as 0: the resolver is built and the rest compared.
        {"a value that is not a number", Base(), With(With(Base(), "keys", "lots"), "characters", "4"), 5012000,
         5012000, 1, 2, false, -9.5f, Recommendation::Theirs, CloudConflictResolution::NotResolved},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto conflict = Conflict(c.mine, c.theirs, c.mineVersion, c.theirVersion, c.theirAgeDays, c.mineAgeDays);
        // The constructor does all the work: it evaluates, recommends and, because the second
        // argument allows it, resolves. The third argument marks a returning player.
        CloudSaveConflictResolver resolver(conflict, true, c.returning);
        EXPECT_FLOAT_EQ(resolver.recommendationEvaluation(), c.evaluation);
        EXPECT_EQ(resolver.recommendation(), c.recommendation);
        EXPECT_EQ(resolver.resolution(), c.resolution);
        // The resolver's own answer and the state of the conflict have to agree.
        EXPECT_EQ(conflict->resolveMethod(), c.resolution);
    }
}

TEST_F(ResolverTest, TheCloudSideIsWhatItsCopyHoldsNotWhatTheServerClaims) {
    const Summary better = With(With(Base(), "characters", "4"), "highscore", "90000");
    std::string damaged = RecordFileOf(RecordHolding(better));
    // Flips a single bit in the middle, so the file keeps its length but can no longer be accepted
    // as a record.
    damaged[damaged.size() / 2] ^= 0x40;
    struct Case {
        const char* what;
        std::optional<std::string> data;
        CloudConflictResolution resolution;
        // A readable record replaces the claim: 3 characters and multiplier 2 are counted although
        // 4 and 5 were claimed. Without a readable record the claimed 4 and 5 are still used for
        // the comparison, but the conflict is left to the player.
        int32_t characters, multiplier; // the cloud side as the resolver counts it
    };
    const Case cases[] = {
        {"the copy holds what the server claims", RecordFileOf(RecordHolding(better)),
         CloudConflictResolution::UsingTheirs, 4, 5},
        {"the copy holds less than claimed", RecordFileOf(RecordHolding(With(Base(), "multiplier", "2"))),
         CloudConflictResolution::NotResolved, 3, 2},
        {"a copy without data", std::nullopt, CloudConflictResolution::NotResolved, 4, 5},
        {"a copy that is not a record", std::string("theirs"), CloudConflictResolution::NotResolved, 4, 5},
        {"a damaged record", damaged, CloudConflictResolution::NotResolved, 4, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto conflict = Conflict(Base(), better, c.data);
        CloudSaveConflictResolver resolver(conflict, true, false);
        EXPECT_EQ(conflict->resolveMethod(), c.resolution);
        EXPECT_EQ(resolver.cloudData().characters, c.characters);
        EXPECT_EQ(resolver.cloudData().multiplier, c.multiplier);
    }
}

TEST_F(ResolverTest, ACopyLackingCoinsOrAPurchaseMadeHereIsNeverTakenUnasked) {
    struct Case {
        const char* what;
        // Changes the local state through the global save facades, while the next member edits the
        // cloud record before it is written.
        std::function<void()> here;
        std::function<void(Data::Save::Internal::CloudData&)> theirs;
        CloudConflictResolution resolution;
        // The cloud copy weighs better; it is recommended only while it keeps what was paid for here.
        Recommendation recommendation;
    };
    // Adds only the order itself, without coins or a purchase count, so a case can show that the
    // history alone is enough to hold the cloud copy back.
    const auto pack = [] { UserSave::SetInAppPurchaseHistory({{"order-7", "com.tessal.orvanes.coinstier5"}}); };
    // The cloud summary is the better one in each row. If the cloud copy lacks coins or a purchase
    // found here, the recommendation turns to Mine. With a restored purchase here and a consumed
    // one there, each side lacks something of the other, so neither is recommended.
    const Case cases[] = {
        {"nothing bought anywhere", [] {}, [](auto&) {}, CloudConflictResolution::UsingTheirs, Recommendation::Theirs},
        {"a pack's coins here", [] { InventorySave::SetCoins(180000); }, [](auto&) {},
         CloudConflictResolution::NotResolved, Recommendation::Mine},
        {"an order here the copy lacks", pack, [](auto&) {}, CloudConflictResolution::NotResolved,
         Recommendation::Mine},
        {"a purchase counted here", [] { UserSave::SetInAppConsumablePurchaseCount(1); }, [](auto&) {},
         CloudConflictResolution::NotResolved, Recommendation::Mine},
        {"a restored purchase here, a consumed one there", [] { UserSave::SetInAppRestoredPurchaseCount(1); },
         [](auto& record) { record.inAppConsumablePurchaseCount = 1; }, CloudConflictResolution::NotResolved,
         Recommendation::None},
        {"the copy holds the purchase and more coins",
         [&] {
             pack();
             UserSave::SetInAppConsumablePurchaseCount(1);
             InventorySave::SetCoins(180000);
         },
         [](auto& record) {
             // The same order, the same count and 500 coins more than here, so taking the cloud
             // copy loses nothing.
             record.inAppPurchaseHistory.insert_or_assign("order-7", "com.tessal.orvanes.coinstier5");
             record.inAppConsumablePurchaseCount = 1;
             record.coins = 180500;
         },
         CloudConflictResolution::UsingTheirs, Recommendation::Theirs},
    };
    const Summary better = With(Base(), "characters", "4");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The facades are global, so whatever the previous case bought has to be cleared before
        // this one sets up its own state.
        InventorySave::SetCoins(0);
        UserSave::SetInAppPurchaseHistory({});
        UserSave::SetInAppConsumablePurchaseCount(0);
        UserSave::SetInAppRestoredPurchaseCount(0);
        c.here();
        Data::Save::Internal::CloudData record = RecordHolding(better);
        // Has to run before the record is turned into a file on the next line, or the purchase
        // would not be part of the cloud copy.
        c.theirs(record);
        auto conflict = Conflict(Base(), better, RecordFileOf(record));
        CloudSaveConflictResolver resolver(conflict, true, false);
        EXPECT_EQ(conflict->resolveMethod(), c.resolution);
        // The comparison itself stays as it was.
        EXPECT_FLOAT_EQ(resolver.recommendationEvaluation(), -10);
        EXPECT_EQ(resolver.recommendation(), c.recommendation);
    }
}

TEST_F(ResolverTest, TheRecommendationGoesToTheCopyThatKeepsWhatWasPaidFor) {
    struct Case {
        const char* what;
        Summary mine, theirs;
        std::optional<std::string> theirData; // else their record holds the summary
        int32_t coinsHere;
        std::function<void(Data::Save::Internal::CloudData&)> paidThere;
        // The score from the summaries alone. In the first row it is 8 in favour of the local
        // copy, yet the cloud is recommended because only it holds a purchase.
        float evaluation;
        Recommendation recommendation;
    };
    // A purchase that exists only in the cloud record, both as an order and in the count.
    const auto order = [](auto& record) {
        record.inAppPurchaseHistory.insert_or_assign("order-9", "com.tessal.orvanes.coinstier5");
        record.inAppConsumablePurchaseCount = 1;
    };
    const Summary oneBoardMore = With(Base(), "board", "3");
    const Summary oneCharacterMore = With(Base(), "characters", "4");
    // Coins and purchases can overturn or cancel a recommendation but do not create one: with a
    // score of 0, even 180000 more coins here leave it at None. When the cloud data is not a
    // record, its holdings count as nothing, so a single coin here turns -10 into Mine.
    const Case cases[] = {
        {"this copy weighs better, the cloud copy holds a purchase", oneBoardMore, Base(), std::nullopt, 0, order, 8,
         Recommendation::Theirs},
        {"this copy weighs better and holds more coins", oneBoardMore, Base(), std::nullopt, 500, [](auto&) {}, 8,
         Recommendation::Mine},
        {"each copy lacks something of the other", Base(), oneCharacterMore, std::nullopt, 180000, order, -10,
         Recommendation::None},
        {"no side weighs better: none is recommended for its coins", Base(), Base(), std::nullopt, 180000, [](auto&) {},
         0, Recommendation::None},
        {"a cloud copy that is no record holds nothing known", Base(), oneCharacterMore, std::string("theirs"), 1,
         [](auto&) {}, -10, Recommendation::Mine},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set before the resolver is built, since its constructor reads the local holdings.
        InventorySave::SetCoins(c.coinsHere);
        Data::Save::Internal::CloudData record = RecordHolding(c.theirs);
        c.paidThere(record);
        // Held back from resolving by itself, as a changed profile is.
        CloudSaveConflictResolver resolver(
            Conflict(c.mine, c.theirs, c.theirData ? *c.theirData : RecordFileOf(record)), false, false);
        EXPECT_FLOAT_EQ(resolver.recommendationEvaluation(), c.evaluation);
        EXPECT_EQ(resolver.recommendation(), c.recommendation);
    }
}

TEST_F(ResolverTest, ABuyAfterTheConflictAppearedCountsWhenThePopupRefreshes) {
    const Summary better = With(Base(), "characters", "4");
    // Automatic resolution is off, because this conflict would otherwise be settled in favour of
    // the cloud before the purchase happens.
    CloudSaveConflictResolver resolver(Conflict(Base(), better, RecordFileOf(RecordHolding(better))), false, false);
    ASSERT_EQ(resolver.recommendation(), Recommendation::Theirs);
    InventorySave::SetCoins(180000);
    UserSave::SetInAppConsumablePurchaseCount(1);
    // The resolver keeps the local holdings it read when it was built. This call reads them again
    // and renews the recommendation, which turns from Theirs to Mine.
    resolver.RefreshLocalUserData();
    EXPECT_EQ(resolver.localHoldings().coins, 180000);
    EXPECT_EQ(resolver.recommendation(), Recommendation::Mine);
}

TEST_F(ResolverTest, ARecordIsSummarisedAsThePlayersOwnProgressIs) {
    // The player's progress, then the same counted from the record alone.
    PlayerSave::SetHighScore(43210);
    // Changes several kinds of progress, so that a value counted differently on the two paths
    // would show.
    InventorySave::unlockedBoards().push_back(Info::Boards::BoardId::starboard);
    InventorySave::unlockedCharacters().push_back(Characters::CharacterId::volt);
    InventorySave::unlockedOutfits()[Characters::CharacterId::slick] = {1, 2};
    // One summary comes from the running game's state and the other from the record. They must
    // match, since the resolver compares a local summary with one counted from the cloud's record.
    const auto own = CloudSave::MakeUserData();
    const auto counted = CloudSave::MakeUserData(InventorySave::cloud());
    EXPECT_EQ(AsSummary(*counted), AsSummary(*own));
    // A record built to a summary reads back as that summary.
    const Summary stated = With(Base(), "awards", "40");
    // The conflict helper depends on this round trip: it writes a record from a summary and
    // expects the resolver to count the same values in it.
    EXPECT_EQ(AsSummary(*CloudSave::MakeUserData(RecordHolding(stated))), stated);
}

TEST_F(ResolverTest, WithoutAutoResolutionNothingIsResolvedAndTheAutomaticOneIsReported) {
    // The same input resolves to the cloud side in the weighted test, so the flag alone makes the
    // difference here.
    auto conflict = Conflict(Base(), With(Base(), "characters", "4"), 5012000, 5012000, 1, 2);
    CloudSaveConflictResolver held(conflict, false, false);
    EXPECT_EQ(held.resolution(), CloudConflictResolution::NotResolved);

    // Cleared so that the single expected event can only come from the second resolver, which gets
    // a fresh conflict and permission to resolve.
    analytics.events.clear();
    CloudSaveConflictResolver resolver(Conflict(Base(), With(Base(), "characters", "4"), 5012000, 5012000, 1, 2), true,
                                       false);
    ASSERT_EQ(analytics.events.size(), 1u);
    EXPECT_EQ(analytics.events[0].name, "CloudSave Conflict Resolved");
    EXPECT_EQ(analytics.events[0].parameters.at("Source"), "AutoResolved");
    EXPECT_EQ(analytics.events[0].parameters.at("AutoResolved"), "UsingTheirs");
}

TEST_F(ResolverTest, AResolutionClearsThePeekFlagAndTellsItsListeners) {
    UserSave::SetCloudSaveEnabledByPeekRoutine(true);
    // Built without automatic resolution, so that nothing is resolved before the listener is
    // attached.
    CloudSaveConflictResolver resolver(Conflict(Base(), Base(), 5012000, 5012000, 1, 2), false, false);
    std::vector<std::string> heard;
    // The connection is kept in a variable so that it is in scope for both resolutions below.
    Connection listening = resolver.onConflictResolved.Subscribe(
        [&](bool automatic, const std::string& side) { heard.push_back((automatic ? "auto " : "") + side); });
    // The argument tells whether the resolution was automatic. It is passed on to the listeners,
    // hence "Mine" here and "auto Theirs" for the second call.
    resolver.ResolveToMine(false);
    EXPECT_FALSE(UserSave::cloudSaveEnabledByPeekRoutine());
    EXPECT_EQ(resolver.resolution(), CloudConflictResolution::UsingMine);
    // A second resolution is not blocked, and the listeners hear it too.
    resolver.ResolveToTheirs(true);
    EXPECT_EQ(heard, (std::vector<std::string>{"Mine", "auto Theirs"}));
}

TEST_F(ResolverTest, TheRowsCompareEveryValueWithBoardsCountedFromOne) {
    // The local side leads in keys, 12 against 10. The cloud side claims 30 awards, but with data
    // version 1102000, which lies below the 1103000 from which awards count.
    auto conflict = Conflict(With(Base(), "keys", "12"), With(Base(), "awards", "30"), 5012000, 1102000, 1, 2);
    CloudSaveConflictResolver resolver(conflict, false, false);
    const auto rows = resolver.GetComparisonRows();
    ASSERT_EQ(rows.size(), 9u);
    EXPECT_EQ(rows[2].id, CloudSaveComparisonElement::Keys);
    EXPECT_TRUE(rows[2].isLocalImprovement);
    EXPECT_FALSE(rows[2].isOnlineImprovement);
    // The cloud copy predates the awards fix: its awards show as 0 on both sides.
    EXPECT_EQ(rows[4].id, CloudSaveComparisonElement::Awards);
    EXPECT_FLOAT_EQ(rows[4].onlineValue, 0);
    EXPECT_FALSE(rows[4].isOnlineImprovement);
    EXPECT_EQ(rows[6].id, CloudSaveComparisonElement::Boards);
    // Stored as 2 on both sides and shown as 3, because stored boards count from 0.
    EXPECT_FLOAT_EQ(rows[6].localValue, 3);
    EXPECT_FLOAT_EQ(rows[6].onlineValue, 3);
}

TEST_F(ResolverTest, AFreshProfileMayBeReplacedOnlyWhileItIsFresh) {
    struct Case {
        const char* what;
        // The check applies only to a profile whose cloud save was switched on by the peek
        // routine; otherwise a high score of 500 does not matter.
        bool byPeek;
        bool iPhone;
        int32_t highScore;
        bool allowed;
    };
    const Case cases[] = {
        {"not enabled by the peek", false, false, 500, true},
        {"a fresh profile", true, false, 0, true},
        {"a high score on Android", true, false, 500, false},
        {"a high score on iOS is skipped", true, true, 500, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UserSave::SetCloudSaveEnabledByPeekRoutine(c.byPeek);
        // On an iPhone the high score is left out of the check, so the same 500 that blocks
        // Android passes here.
        env.iPhone = c.iPhone;
        PlayerSave::SetHighScore(c.highScore);
        EXPECT_EQ(CloudSave::IsLocalProfileAllowedToAutoResolve(), c.allowed);
    }
    UserSave::SetCloudSaveEnabledByPeekRoutine(true);
    // The last row leaves the iPhone setting and the high score of 500 in place, which is an
    // allowed state. The extra board alone therefore causes the refusal, on iOS too.
    InventorySave::unlockedBoards().push_back(Info::Boards::BoardId::starboard);
    EXPECT_FALSE(CloudSave::IsLocalProfileAllowedToAutoResolve());
}

TEST_F(ResolverTest, TheDecoratorFormatsValuesAndTimes) {
    using E = CloudSaveComparisonElement;
    titles.texts.clear();
    // Zero is shown as a dash for keys but as a digit for the high score. Awards of 0.05 also
    // count as nothing and give a dash.
    EXPECT_EQ(CloudSaveDecorator::FormatValue(E::Keys, 0), "-");
    EXPECT_EQ(CloudSaveDecorator::FormatValue(E::Highscore, 0), "0");
    EXPECT_EQ(CloudSaveDecorator::FormatValue(E::Multiplier, 7), "x7");
    EXPECT_EQ(CloudSaveDecorator::FormatValue(E::Awards, 0.05f), "-");
    EXPECT_EQ(CloudSaveDecorator::FormatValue(E::DeviceSource, 3), "");
    // With a title the zero is written out instead of a dash. Only the start of the text is
    // compared.
    EXPECT_EQ(CloudSaveDecorator::FormatValueWithTitle(E::Keys, 0).rfind("0 ", 0), 0u);
    EXPECT_EQ(CloudSaveDecorator::FormatValueWithTitle(E::Highscore, 1234567), "1,234,567");
    // The smallest date stands for no known time and is shown as a dash.
    EXPECT_EQ(CloudSaveDecorator::FormatDateTime(DateTime::MinValue()), "-");
    EXPECT_EQ(CloudSaveDecorator::GetIconName(E::LastModifiedTime), "ic_saved");
    EXPECT_EQ(CloudSaveDecorator::GetIconName(E::DeviceSource), "");
}

TEST(UserDataTest, MissingKeysAndBadValuesReadAsZero) {
    // Spaces around a number and a leading plus are accepted, so " 7 " reads as 7 and "+2" as 2.
    // The whole text has to be a number: "12x" gives 0, not 12. Keys that are empty or not listed
    // give 0 as well.
    const auto data = CloudUserDataExtensions::ToUserData(
        Summary{{"multiplier", " 7 "}, {"highscore", "12x"}, {"awards", "33.5"}, {"keys", ""}, {"board", "+2"}});
    const UserData summary(data);
    EXPECT_EQ(summary.multiplier, 7);
    EXPECT_EQ(summary.highScore, 0);
    EXPECT_FLOAT_EQ(summary.awardsPercentage, 33.5f);
    EXPECT_EQ(summary.keys, 0);
    EXPECT_EQ(summary.boards, 2);
    EXPECT_EQ(summary.characters, 0);
    // Null data is allowed and yields zeros. The comparison with another all-zero summary is true,
    // so despite its name the method accepts equality, and callers must not read its result as a
    // real lead.
    const UserData none(nullptr);
    EXPECT_TRUE(none.StrictlyBetterThan(UserData(), true));
}

} // namespace
