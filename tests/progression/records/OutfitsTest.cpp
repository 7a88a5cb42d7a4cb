/*
 * Checks the outfit catalogue that is read from a JSON asset: joining a character's sets, looking
 * an outfit up by index, finding the next token outfit and the one it requires, and reading the
 * asset again. The fixture writes kAsset into a temporary folder, points the resource root at it
 * and installs a fake collection, so lookups see the test's own text and ownership. Two ways of
 * counting meet here: outfit indexes count from 1, with 0 for no catalogue entry, while the
 * next-token and requirement lookups answer positions from 0, or -1 for none.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <utility>

#include "engine/loop/Debug.h"
#include "engine/resources/Resources.h"
#include "progression/records/Outfits.h"
#include "progression/records/hooks/OutfitOwnership.h"
#include "support/FileTestSupport.h"

namespace {

using Id = Characters::CharacterId;

class FakeCollection : public IOutfitOwnership {
public:
    bool IsCharacterOwned(Id id) const override { return owned.contains(id); }
    // Index 0 counts as unlocked for every character, owned or not, so tests list just the
    // catalogue outfits, counted from 1.
    bool IsOutfitUnlocked(Id character, int32_t outfitIndex) const override {
        return outfitIndex == 0 || unlocked.contains({character, outfitIndex});
    }
    std::set<Id> owned;
    std::set<std::pair<Id, int32_t>> unlocked;
};

// rivet: three token outfits out of priority order, then a coin one in a second
// set; dusk: one coin outfit; a set naming no character.
constexpr const char* kAsset = R"({"outfitSets": [
  {"_serializedCharacter": "rivet", "outfitList": [
    {"title": "RIVET_B", "unlockType": "Tokens", "uiPriority": 2, "price": 4},
    {"title": "RIVET_A", "unlockType": "Tokens", "uiPriority": 1, "price": 2,
     "buttonBgColor": {"r": 10, "g": 20, "b": 30, "a": 40}},
    {"title": "RIVET_C", "unlockType": "Tokens", "uiPriority": 3, "price": 6}]},
  {"_serializedCharacter": "dusk", "outfitList": [
    {"title": "DUSK_A", "unlockType": "Coins", "uiPriority": 5, "price": 9000}]},
  {"_serializedCharacter": "nobody", "outfitList": [{"title": "LOST"}]},
  {"_serializedCharacter": "rivet", "outfitList": [
    {"title": "RIVET_D", "unlockType": "Coins", "uiPriority": 0, "price": 500, "isNewInThisUpdate": true}]}
]})";

class OutfitsTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousRoot = engine::Resources::Root();
        // The asset is written before the root is switched, so whatever is read under the new root
        // finds it.
        folder.Write("Info/Outfits.json", kAsset);
        engine::Resources::SetRoot(folder.path().string());
        OutfitOwnership::Install(&collection);
    }
    void TearDown() override {
        // The installed pointer leads to a member of this fixture, so it is taken out before that
        // member is destroyed. TearDown runs before the fixture's destructor.
        OutfitOwnership::Remove(OutfitOwnership::instance());
        engine::Resources::SetRoot(previousRoot);
    }

    // An empty result stands both for a character without outfits and for a missing asset.
    static std::vector<std::string> Titles(Id character) {
        std::vector<std::string> titles;
        if (auto outfits = Outfits::TryGetOutfitsForCharacter(character))
            for (const Outfit& outfit : *outfits)
                titles.push_back(outfit.title);
        return titles;
    }

    TempFolder folder;
    std::string previousRoot;
    FakeCollection collection;
    // Constructed with the fixture, before SetUp runs, so errors logged while the asset is read
    // are captured as well.
    engine::ScopedLogCapture log;
};

TEST_F(OutfitsTest, ACharactersOutfitsContinueAcrossItsSets) {
    // The order is that of the file, not of uiPriority: the second rivet set continues the first
    // although two other sets stand between them.
    EXPECT_EQ(Titles(Id::rivet), (std::vector<std::string>{"RIVET_B", "RIVET_A", "RIVET_C", "RIVET_D"}));
    EXPECT_EQ(Outfits::GetThemeCount(Id::rivet), 4);
    EXPECT_EQ(Outfits::GetThemeCount(Id::dusk), 1);
    EXPECT_EQ(Outfits::GetThemeCount(Id::slick), 0);
    EXPECT_EQ(Outfits::TryGetOutfitsForCharacter(Id::slick), std::nullopt);
    EXPECT_TRUE(Outfits::HasCharacter(Id::dusk));
    EXPECT_FALSE(Outfits::HasCharacter(Id::slick));

    // Index 2 is the second entry of the joined list, at position 1.
    const Outfit a = *Outfits::GetOutfitForCharacter(Id::rivet, 2);
    EXPECT_EQ(a.title, "RIVET_A");
    EXPECT_EQ(a.buttonBgColor, (engine::Color32{10, 20, 30, 40}));
    // The asset gives no buttonIconColor, so this is the default, an opaque black.
    EXPECT_EQ(a.buttonIconColor, (engine::Color32{0, 0, 0, 255}));
    EXPECT_TRUE(Outfits::GetOutfitForCharacter(Id::rivet, 4)->isNewInThisUpdate);
}

TEST_F(OutfitsTest, OutfitIndexZeroAndIndexesPastTheListHaveNoOutfit) {
    struct Case {
        Id character;
        int32_t index;
        const char* title; // nullptr: none
    };
    // rivet has four outfits after joining, so 1 and 4 are the ends of the valid range, with 0 and
    // 5 just outside it.
    const Case cases[] = {
        {Id::rivet, 0, nullptr},  {Id::rivet, 1, "RIVET_B"}, {Id::rivet, 4, "RIVET_D"}, {Id::rivet, 5, nullptr},
        {Id::rivet, -1, nullptr}, {Id::dusk, 0, nullptr},    {Id::dusk, 1, "DUSK_A"},   {Id::slick, 1, nullptr},
    };
    for (const Case& c : cases) {
        auto outfit = Outfits::GetOutfitForCharacter(c.character, c.index);
        if (c.title)
            EXPECT_EQ(outfit ? outfit->title : "none", c.title) << c.index;
        else
            EXPECT_FALSE(outfit.has_value()) << c.index;
    }
}

TEST_F(OutfitsTest, TheNextTokenOutfitIsTheLockedOneOfLowestPriority) {
    EXPECT_EQ(Outfits::GetNextTokenUnlockableOutfitIndex(Id::rivet), -1); // not owned
    collection.owned = {Id::rivet, Id::dusk};
    // The answer 1 is a position: RIVET_A, with priority 1, is second in the list.
    EXPECT_EQ(Outfits::GetNextTokenUnlockableOutfitIndex(Id::rivet), 1);
    // The collection counts from 1, so this unlocks RIVET_A. The lowest locked priority is then 2,
    // RIVET_B at position 0.
    collection.unlocked.insert({Id::rivet, 2});
    EXPECT_EQ(Outfits::GetNextTokenUnlockableOutfitIndex(Id::rivet), 0);
    collection.unlocked.insert({Id::rivet, 1});
    EXPECT_EQ(Outfits::GetNextTokenUnlockableOutfitIndex(Id::rivet), 2);
    // RIVET_D is still locked, but it costs coins and so is not considered.
    collection.unlocked.insert({Id::rivet, 3});
    EXPECT_EQ(Outfits::GetNextTokenUnlockableOutfitIndex(Id::rivet), -1);
    EXPECT_EQ(Outfits::GetNextTokenUnlockableOutfitIndex(Id::dusk), -1);  // coin outfits only
    EXPECT_EQ(Outfits::GetNextTokenUnlockableOutfitIndex(Id::slick), -1); // no outfits
}

TEST_F(OutfitsTest, ATokenOutfitRequiresTheOneOfTheNextLowerPriority) {
    struct Case {
        Id character;
        int32_t index;
        int32_t required;
    };
    // The argument counts from 1 and the answer from 0. In the second row the argument 1 means
    // RIVET_B, while the answer 1 means RIVET_A, not the same outfit.
    const Case cases[] = {
        {Id::rivet, 3, 0},  // priority 3 needs priority 2, at position 0
        {Id::rivet, 1, 1},  // priority 2 needs priority 1, at position 1
        {Id::rivet, 2, -1}, // the lowest
        {Id::rivet, 4, -1}, // a coin outfit
        {Id::dusk, 1, -1},  {Id::rivet, 0, -1}, {Id::slick, 1, -1},
    };
    collection.unlocked = {{Id::rivet, 1}, {Id::rivet, 2}}; // unlocking does not matter
    for (const Case& c : cases)
        EXPECT_EQ(Outfits::GetOutfitRequirementIndex(c.character, c.index), c.required) << c.index;
}

TEST_F(OutfitsTest, ASetNamingNoCharacterIsLeftOutWithAnError) {
    // Copies the list, so the checks below do not depend on how long the instance lives.
    const auto sets = Outfits::instance()->outfitSets;
    ASSERT_EQ(sets.size(), 4u);
    // The set keeps its place in the list and its outfits. It just resolves to no character, so no
    // lookup by character reaches it.
    EXPECT_EQ(sets[2].characterId(), std::nullopt);
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "\"nobody\" is not a character"));
    EXPECT_TRUE(sets[2].HasOutfitWithName("LOST"));
    // Names are compared with case: the set holds "RIVET_A".
    EXPECT_FALSE(sets[0].HasOutfitWithName("rivet_a"));
    EXPECT_FALSE(OutfitSet().HasOutfitWithName(""));
}

TEST_F(OutfitsTest, TheCharacterNameIsParsedOnceAndWrittenWithTheId) {
    OutfitSet set;
    // This first question also fills the cache, which is why the direct write to
    // _serializedCharacter below has no effect on the id.
    EXPECT_EQ(set.characterId(), Id::amsterdamCharacter01);
    set._serializedCharacter = "lucy";
    EXPECT_EQ(set.characterId(), Id::amsterdamCharacter01); // cached
    // The setter replaces the cached id and the name together, so the two agree again.
    set.SetCharacterId(Id::king);
    EXPECT_EQ(set._serializedCharacter, "king");
    EXPECT_EQ(set.characterId(), Id::king);
}

TEST_F(OutfitsTest, WithoutTheAssetNoCharacterHasOutfits) {
    // Nothing was written to this subfolder, so the new root has no asset. The instance still
    // exists, with an empty list.
    engine::Resources::SetRoot((folder.path() / "empty").string());
    EXPECT_EQ(Outfits::GetThemeCount(Id::rivet), 0);
    EXPECT_TRUE(Outfits::instance()->outfitSets.empty());
}

TEST_F(OutfitsTest, CloneAndCopyCarryEveryField) {
    const Outfit source = *Outfits::GetOutfitForCharacter(Id::rivet, 2);
    Outfit target;
    target.Copy(source);
    const Outfit clone = source.Clone();
    // The cast gives both list elements the type const Outfit*. A braced list in a range-for needs
    // one common element type.
    for (const Outfit* o : {static_cast<const Outfit*>(&target), &clone}) {
        EXPECT_EQ(o->title, source.title);
        EXPECT_EQ(o->buttonBgColor, source.buttonBgColor);
        EXPECT_EQ(o->unlockType, source.unlockType);
        EXPECT_EQ(o->uiPriority, source.uiPriority);
        EXPECT_EQ(o->price, source.price);
    }
}

} // namespace

// A theme change cleans up the assets nothing holds: the outfits must not be read
// again by the run's next lookup. A new resource root does read them again.
TEST_F(OutfitsTest, TheAssetOutlivesACleanUpOfUnusedAssetsButNotANewRoot) {
    // A weak pointer, so the test itself does not keep the asset alive through the clean-up.
    const std::weak_ptr<Outfits> loaded = Outfits::instance();
    // The file now holds no sets, so a second read would show as a count of 0 instead of 4.
    folder.Write("Info/Outfits.json", R"({"outfitSets": []})");
    engine::Resources::UnloadUnusedAssets();
    EXPECT_FALSE(loaded.expired());
    EXPECT_EQ(Outfits::GetThemeCount(Id::rivet), 4) << "the file was not read again";

    // The path is the same as before. Setting the root is enough to have the file read again.
    engine::Resources::SetRoot(folder.path().string());
    EXPECT_EQ(Outfits::GetThemeCount(Id::rivet), 0);
}
