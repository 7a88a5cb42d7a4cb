/*
 * Each type name is written once in one of two list macros, and each list is expanded with two
 * different macros passed as X. This header expands both lists with STORAGE_DESCRIPTION_ELSEWHERE,
 * so a file that includes it learns that the descriptions are made in another place. The .cpp file
 * of each group then expands its own list again with STORAGE_DESCRIPTION_HERE. Adding a type to
 * one list therefore serves both expansions, and a type belongs in one list only, or both .cpp
 * files would describe it.
 */
#pragma once
#include "storage/save/data/CloudData.h"

// The records and enumerations the cloud record holds, described in two files of
// their own (CloudDataHeldProgression.cpp, CloudDataHeldServices.cpp) so that the
// cloud record's description, the largest of the save, is built in three files
// side by side. Every description of a type the cloud record holds, directly or
// inside another, is listed in one of the two groups.
#define CLOUD_DATA_HELD_PROGRESSION(X)                                                                                 \
    X(AwardId)                                                                                                         \
    X(AwardState)                                                                                                      \
    X(AwardTierType)                                                                                                   \
    X(BoardAbility)                                                                                                    \
    X(Characters::CharacterId)                                                                                         \
    X(Cooldown)                                                                                                        \
    X(Cooldowns)                                                                                                       \
    X(EarnCoinsData::Id)                                                                                               \
    X(HoverboardThemes::ThemeIdentifier)                                                                               \
    X(Info::BoardThemeData)                                                                                            \
    X(Info::Boards::BoardId)                                                                                           \
    X(Info::ObtainableItemSource)                                                                                      \
    X(Info::Trophies::Trophy)                                                                                          \
    X(PersistentAwardProgress)                                                                                         \
    X(Stat)                                                                                                            \
    X(UpgradeType)                                                                                                     \
    X(UI::Screens::RewardManagement::CelebrationReward)                                                                \
    X(UI::Screens::RewardManagement::CelebrationRewardOrigin)                                                          \
    X(UI::Screens::RewardManagement::CelebrationRewardType)                                                            \
    X(UI::Screens::RewardManagement::UnlockItemSource)

// X is called once per entry with a single argument, so X(AdStats) becomes
// CLOUD_DATA_HELD_ELSEWHERE(AdStats) below and CLOUD_DATA_HELD_HERE(AdStats) in the .cpp file. A
// type whose name holds a comma, such as a map of two types, would split into two arguments and
// needs an alias first. Each line but the last must end in a backslash, or the list stops there.
#define CLOUD_DATA_HELD_SERVICES(X)                                                                                    \
    X(AdStats)                                                                                                         \
    X(InterstitialStats)                                                                                               \
    X(VideoStats)                                                                                                      \
    X(Breadcrumb::BreadcrumbSave)                                                                                      \
    X(CharacterNameEventData)                                                                                          \
    X(CollectCoinsDummy)                                                                                               \
    X(Friend::Status)                                                                                                  \
    X(InAppData::BundleTier)                                                                                           \
    X(ManagerData)                                                                                                     \
    X(TournamentData)                                                                                                  \
    X(OvEventCategory)                                                                                                 \
    X(OvEventType)                                                                                                     \
    X(SampleState)                                                                                                     \
    X(WeeklyHuntProgressData)

// The list macros want a macro of one argument as X, and this one hands the type on unchanged. It
// is undefined again after its two uses so that the helper's name does not reach the including
// files, while the two lists stay defined because the .cpp files expand them after the include.
#define CLOUD_DATA_HELD_ELSEWHERE(T) STORAGE_DESCRIPTION_ELSEWHERE(T)
// Both expansions stand at global scope, so entries are written as they are found from there, with
// their namespaces or outer classes. The .cpp files pass these lines before their own, so within
// them each type of the group meets the ELSEWHERE form first and the HERE form second.
CLOUD_DATA_HELD_PROGRESSION(CLOUD_DATA_HELD_ELSEWHERE)
CLOUD_DATA_HELD_SERVICES(CLOUD_DATA_HELD_ELSEWHERE)
#undef CLOUD_DATA_HELD_ELSEWHERE
