/*
 * Checks the menu badges that CharacterStickerManager derives from the fixture's outfits, the
 * saved seen marks, ownership and the character's time window. The tests change that state through
 * CharacterManager, UserSave and the online settings, then ask the sticker queries again. The
 * clock and the fresh-install flag are fixed beforehand, because both can change the number on the
 * badge.
 */
#include "progression/CollectionFixture.h"

#include "progression/collection/CharacterStickerManager.h"
#include "storage/save/facades/InventorySave.h"
#include "storage/save/facades/UserSave.h"

namespace {

using Id = Characters::CharacterId;
using Stickers = CharacterStickerManager;

class CharacterStickerManagerTest : public CollectionTest {
protected:
    // The date lies after the limited character's built-in window, so it is on offer only once a
    // test opens one. The fresh-install flag is cleared because it forces the count to 0.
    void SetUp() override {
        CollectionTest::SetUp();
        SetLocalNow(DateTime(2024, 3, 5));
        UserSave::SetIsFreshInstall(false);
    }
    // Runs from 1 March to 1 April 2024, around the clock's 5 March.
    void OpenWindow() {
        settings.values["character_starttime_buenosAiresCharacter01"] = "01-03-2024 00:00:00";
        settings.values["character_expiretime_buenosAiresCharacter01"] = "01-04-2024 00:00:00";
    }
};

// The fixture's outfits: volt has a new outfit (index 1); buenosAiresCharacter01,
// new and limited, a new free one.
TEST_F(CharacterStickerManagerTest, TheBadgeCountsNewUnseenCharactersAndOutfitsOnOffer) {
    struct Case {
        const char* name;
        bool window;
        bool owned;
        bool characterSeen;
        bool outfitSeen;
        int32_t count;
    };
    // Volt's unseen outfit gives the 1 found in every row. An open window adds the limited
    // character and its outfit: 1 + 1 + 1 = 3. Owning or having seen the character removes only
    // the character's own share, leaving 2, and seeing its outfit as well brings the count back to
    // 1.
    const Case cases[] = {
        {"limited character outside its window adds nothing", false, false, false, false, 1},
        {"new character and its new outfit", true, false, false, false, 3},
        {"seen character, unseen outfit", true, false, true, false, 2},
        {"owned character counts only its outfit", true, true, false, false, 2},
        {"everything seen", true, false, true, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        settings.values.clear();
        if (c.window) OpenWindow();
        InventorySave::unlockedCharacters() = {Id::slick};
        if (c.owned) InventorySave::unlockedCharacters().push_back(Id::buenosAiresCharacter01);
        UserSave::hasCharacterBeenSeen().clear();
        if (c.characterSeen) CharacterManager::MarkCharacterAsSeen(Id::buenosAiresCharacter01);
        UserSave::characterOutfitsSeen().clear();
        if (c.outfitSeen) UserSave::OutfitSeen(Id::buenosAiresCharacter01, 1);
        EXPECT_EQ(Stickers::GetNumberOfNewCharactersOrThemes(), c.count);
    }
    // The last row left everything else seen, so marking volt's outfit takes the count from 1 to
    // 0.
    UserSave::OutfitSeen(Id::volt, 1);
    EXPECT_EQ(Stickers::GetNumberOfNewCharactersOrThemes(), 0);
    // Volt's outfit is unseen again and would count, so the 0 below comes from the fresh-install
    // flag.
    UserSave::characterOutfitsSeen().clear();
    UserSave::SetIsFreshInstall(true);
    EXPECT_EQ(Stickers::GetNumberOfNewCharactersOrThemes(), 0);
}

TEST_F(CharacterStickerManagerTest, AFreeOutfitShowsUntilUnlockedAndNeverForALimitedCharacter) {
    EXPECT_TRUE(Stickers::HasCharacterFreeTheme(Id::rivet));
    EXPECT_TRUE(Stickers::HasCharacterFreeTheme(Id::volt));
    // It has a free outfit in the fixture, but a limited character is left out of this badge.
    EXPECT_FALSE(Stickers::HasCharacterFreeTheme(Id::buenosAiresCharacter01));
    EXPECT_FALSE(Stickers::HasCharacterFreeTheme(Id::dusk));
    EXPECT_TRUE(Stickers::IsAnyCharacterWithFreeTheme());
    // Rivet's free outfit is index 3 and volt's is index 2. Both must be unlocked before the check
    // over all characters turns false.
    CharacterManager::UnlockOutfit(Id::rivet, 3);
    CharacterManager::UnlockOutfit(Id::volt, 2);
    EXPECT_FALSE(Stickers::HasCharacterFreeTheme(Id::rivet));
    EXPECT_FALSE(Stickers::IsAnyCharacterWithFreeTheme());
    EXPECT_TRUE(Stickers::IsLimitedCharacter(Id::buenosAiresCharacter01));
    EXPECT_FALSE(Stickers::IsLimitedCharacter(Id::rivet));
    // A number cast to the id type, to show that an id without character data reads as not
    // limited.
    EXPECT_FALSE(Stickers::IsLimitedCharacter(static_cast<Id>(500)));
}

TEST_F(CharacterStickerManagerTest, ANewOutfitShowsUntilSeen) {
    EXPECT_TRUE(Stickers::HasCharacterNewTheme(Id::volt));
    EXPECT_FALSE(Stickers::HasCharacterNewTheme(Id::rivet));
    EXPECT_FALSE(Stickers::HasCharacterNewTheme(Id::dusk));
    // Nothing is marked yet, so even outfit 0 reads as unseen, although it is not a new outfit and
    // raises no badge.
    EXPECT_FALSE(Stickers::HasThemeBeenSeenForCharacter(Id::volt, 0));
    UserSave::OutfitSeen(Id::volt, 1);
    EXPECT_FALSE(Stickers::HasCharacterNewTheme(Id::volt));
}

} // namespace
