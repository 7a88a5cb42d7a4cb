/*
 * Checks that one refresh call on the game object raises both the character list's static flag and
 * the board manager's.
 */
#include "composition/AutomatedGame.h"

#include "progression/hooks/CharacterScreens.h"
#include "ui/menus/boards/BoardScreenManager.h"

#include <gtest/gtest.h>

namespace {

TEST(AutomatedGameTest, ARefreshOfTheCollectionScreensRebuildsBothTheCharacterAndTheBoardLists) {
    BoardScreenManager::ResetForTests();
    // Cleared first, since a true left by an earlier test would satisfy the expectation below
    // without the refresh.
    CharacterScreens::forceRefreshOnCharacterScreen = false;
    AutomatedGame game;
    game.RefreshCollectionScreens();
    EXPECT_TRUE(CharacterScreens::forceRefreshOnCharacterScreen);
    EXPECT_TRUE(BoardScreenManager::Instance().forceRefreshOnBoardScreen);
    CharacterScreens::forceRefreshOnCharacterScreen = false;
    BoardScreenManager::ResetForTests();
}

} // namespace
