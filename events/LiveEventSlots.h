#pragma once
#include "game/hooks/RunCharacterDay.h"
#include "progression/hooks/DailyWordStreak.h"
#include "progression/hooks/LimitedBoardOffer.h"
#include "progression/hooks/LiveEvents.h"
#include "startup/hooks/HousekeepingLiveEvents.h"
#include "track/hooks/PickupLiveEvents.h"
#include "ui/framework/hooks/MenuStickerSources.h"
#include "ui/framework/hooks/RunStartHooks.h"
#include "ui/framework/hooks/WeeklyHuntPeriod.h"
#include "ui/framework/hooks/WordHuntLetters.h"

// What the lower layers ask of the live events, answered by the scheduler, the
// hunt, the daily word and the limited board offer. Until the start-up has made
// the scheduler no special event is on; the managers behind are made on first use.
class LiveEventSlots final : public ILiveEvents,
                             public IPickupLiveEvents,
                             public IRunCharacterDay,
                             public IDailyWordStreak,
                             public ILimitedBoardOffer,
                             public IHousekeepingLiveEvents,
                             public IEventBoardRestore,
                             public IEventTried,
                             public IWeeklyHuntPeriod,
                             public IWordHuntDownloads {
public:
    // The collection.
    const IActiveEvent* GetActiveEventManager(OvEventType desiredEventType) const override;
    bool IsBoardAwardedInCurrentPeriod(Info::Boards::BoardId board) const override;

    // The track's pickups.
    bool IsSpecialEventActive(SpecialEvent type) const override;
    bool CharacterNameEventShouldSpawnLetters() const override;
    bool IsAnyWeeklyHuntPeriodActive() const override;
    void WeeklyHuntItemPickedUp() override;
    bool IsActiveDailyLetterEvent() const override;
    bool DailyWordHasTimeLeft() const override;
    void PickedUpDailyLetter(char letter) override;
    void RewardCharacterLetter(engine::GameObject& visuals) override;
    void MakeCharacterLetter(engine::GameObject& model, engine::MeshFilter& letterMesh,
                             std::vector<std::shared_ptr<engine::Mesh>> letters) override;

    // The run start.
    std::optional<Characters::CharacterId> CharacterDayCharacter() const override;

    // The streak award.
    int32_t GetWordHuntDaysInARow(bool& todayCompleted) const override;

    // The limited-board popup's board.
    Info::Boards::BoardId currentBoardId() const override;
    int32_t currentlyShownThemeIndex() const override;

    // The housekeeping.
    void InitializeEventScheduler() override;
    void DownloadDailyWord() override;
    // The screen controller's start.
    void DownloadDailyWordIfExpired() override;
    DailyWordReward GetRewardForDay(int32_t dayIndex) const override;

    // The menus: the run start's board restore, the stickers' tried event, the
    // badges' hunt period.
    void RestoreBoardAfterEventIfNeeded() override;
    bool HasTheCurrentEventBeenTried() const override;
    bool IsHuntStillActive() const override;
    DateTime GetEndTimeForActivePeriod() const override;
};
