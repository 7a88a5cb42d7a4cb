/*
 * Checks the value semantics of environment kinds, the lengths held in the info rows and the asset
 * names found for base kinds. Kinds are small values compared by content, while info rows are
 * shared objects, so a lookup by kind is checked by address. The name lookup takes keys built at
 * the call, which must therefore match the stored ones by value. Expected hashes, texts and
 * lengths are literals, so a change to one of them has to be made here too.
 */
#include "track/environment/EnvironmentKind.h"
#include "engine/loop/Debug.h"
#include "foundation/components/SwitchDefaultException.h"
#include "track/environment/EnvironmentBaseInfo.h"
#include "track/environment/EnvironmentInfo.h"

#include <gtest/gtest.h>

#include <string>
#include <unordered_set>

using VARNOK::Common::Exceptions::SwitchDefaultException;

TEST(EnvironmentKindTest, KindsCompareByValueAndValidateTheirDensity) {
    EXPECT_EQ(EnvironmentKind::None(), EnvironmentKind::None());
    EXPECT_EQ((EnvironmentKind{EnvironmentType::Fillers, EnvironmentDensity::High}), EnvironmentKind::FillersHigh);
    EXPECT_NE(EnvironmentKind::FillersHigh, EnvironmentKind::FillersLow);
    EXPECT_EQ(EnvironmentKind::Tube.ToString(), "Tube Default");
    // 14297 is 17 * 29 * 29, and the whole sum is pinned, not just that equal kinds hash alike.
    EXPECT_EQ(EnvironmentKind::FillersLow.GetHashCode(), 14297 + 29 + 1);
    // The set drops duplicates by hash and equality, so 9 means nine distinct kinds.
    std::unordered_set<EnvironmentKind> set(EnvironmentKind::All.begin(), EnvironmentKind::All.end());
    EXPECT_EQ(set.size(), 9u);

    struct Case {
        EnvironmentKind kind;
        bool valid;
        EnvironmentKind validated;
    };
    // A density that the type does not offer is replaced: Fillers with Default becomes FillersLow,
    // and Tube with High becomes the plain Tube kind.
    const Case cases[] = {
        {EnvironmentKind::FillersMedium, true, EnvironmentKind::FillersMedium},
        {{EnvironmentType::Fillers, EnvironmentDensity::Default}, false, EnvironmentKind::FillersLow},
        {{EnvironmentType::Tube, EnvironmentDensity::High}, false, EnvironmentKind::Tube},
        {EnvironmentKind::None(), true, EnvironmentKind::None()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EnvironmentKind::IsValidDensity(c.kind), c.valid) << c.kind.ToString();
        EXPECT_EQ(c.kind.GetValidated(), c.validated) << c.kind.ToString();
    }
    // FAIL returns from the test when nothing is thrown, so the message is compared only when the
    // expected exception type arrives.
    try {
        EnvironmentKind::IsValidDensity(EnvironmentKind::Empty);
        FAIL() << "Empty has no density table";
    } catch (const SwitchDefaultException& e) {
        EXPECT_STREQ(e.what(), "SwitchDefaultException: Add case for 'Missing switch case for Empty Default'.");
    }
    EXPECT_TRUE(EnvironmentKind::Tube.IsRepeatable());
    EXPECT_FALSE(EnvironmentKind::Station.IsRepeatable());
}

TEST(EnvironmentKindTest, RowsGiveTheSegmentLengthsOfEachKind) {
    struct Case {
        const EnvironmentInfo& row;
        int32_t startLength, minBlocks, maxBlocks;
    };
    const Case cases[] = {
        {EnvironmentInfo::Pillars, 1, 4, 202},    {EnvironmentInfo::Epic, 4, 12, 408},
        {EnvironmentInfo::Tube, 2, 2, 200},       {EnvironmentInfo::Gates, 4, 4, 4},
        {EnvironmentInfo::FillersLow, 2, 2, 200},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.row.GetSequenceLengthInBlocks(EnvironmentSequence::Start), c.startLength) << c.row.Kind.ToString();
        EXPECT_EQ(c.row.MinLengthInBlocks(), c.minBlocks) << c.row.Kind.ToString();
        EXPECT_EQ(c.row.MaxLengthInBlocks(), c.maxBlocks) << c.row.Kind.ToString();
    }
    EXPECT_EQ(&EnvironmentInfo::GetByKind({EnvironmentType::Fillers, EnvironmentDensity::High}),
              &EnvironmentInfo::FillersHigh);
    // The capture must exist before the lookup, which answers with the None row and also logs a
    // message.
    engine::ScopedLogCapture log;
    EXPECT_EQ(&EnvironmentInfo::GetByKind(EnvironmentKind::None()), &EnvironmentInfo::None);
    EXPECT_TRUE(log->Contains("Could not find EnvironmentInfo for EnvironmentKind None Default"));
}

TEST(EnvironmentKindTest, BaseInfosBuiltOnTheFlyFindTheirAssetNames) {
    // With the same kind, 1 selects the short asset and 2 the plain one; a pair without an entry
    // gives "UNDEFINED".
    EXPECT_EQ(EnvironmentBaseInfo::GetName({EnvironmentBaseKind::Tracks3ShadowStart, 1}),
              "tracks_3_short_shadow_start");
    EXPECT_EQ(EnvironmentBaseInfo::GetName({EnvironmentBaseKind::Tracks3ShadowStart, 2}), "tracks_3_shadow_start");
    EXPECT_EQ(EnvironmentBaseInfo::GetName({EnvironmentBaseKind::Tracks1ShadowStart, 2}), "UNDEFINED");
    EXPECT_EQ(EnvironmentBaseInfo::GetName({EnvironmentBaseKind::None, 2}), "UNDEFINED");
    EXPECT_NE(EnvironmentBaseKind::Tracks3Gates, EnvironmentBaseKind::Tracks3);
    EXPECT_EQ(EnvironmentBaseKind::Tracks3.GetHashCode(), 414613 + 841 * 2 + 29 * 0 + 3);
    EXPECT_EQ(EnvironmentBaseKind::Tracks2.ToString(),
              "EnvironmentBaseKind: type=GroundAndTracks shadow=None numTrack=2");
    std::unordered_set<EnvironmentBaseInfo> rows;
    for (const auto& [info, name] : EnvironmentBaseInfo::AllGroundKinds)
        rows.insert(info);
    EXPECT_EQ(rows.size(), 18u);
}
