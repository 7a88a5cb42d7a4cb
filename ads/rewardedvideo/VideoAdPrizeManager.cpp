/*
 * Decides which prize the next watched video pays and keeps the player's place in the save.
 * GetVideoAdPrize looks first for a tester's prize, then for the daily keys, then at the pool
 * entry under the saved index; GiveReward fetches that prize, moves the saved state on and pays
 * last. The shuffled order itself is not saved but rebuilt from the saved seed, so pool, seed and
 * random index must change together. UpdateState derives the pool state from the saved intro index
 * and has to run after that index moves.
 */
#include "ads/rewardedvideo/VideoAdPrizeManager.h"

#include "engine/loop/Clock.h"
#include "startup/config/OnlineSettings.h"
#include "startup/records/Globals.h"
#include "storage/save/facades/UserSave.h"
#include "storage/save/services/AdsSave.h"

#include <cstdint>
#include <limits>

VideoAdPrizeManager& VideoAdPrizeManager::instance() {
    // The constructor is private, so std::make_unique could not reach it; hence the plain new.
    if (!_instance) _instance.reset(new VideoAdPrizeManager());
    return *_instance;
}

void VideoAdPrizeManager::DebugReload() {
    // References obtained from instance() earlier are invalid after this. Prize pointers already
    // handed out share ownership and stay usable.
    _instance.reset(new VideoAdPrizeManager());
}

VideoAdPrizeManager::VideoAdPrizeManager() {
    // Tester positions are written into the save itself, and before UpdateState, which reads them.
    // A negative value leaves the saved position alone.
    if (Globals::DEBUG_ENABLE_GET_2_KEYS) {
        if (Globals::DEBUG_INTRO_VIDEO_AD_PRIZE_INDEX >= 0)
            AdsSave::SetCurrentIntroVideoAdPrizeIndex(Globals::DEBUG_INTRO_VIDEO_AD_PRIZE_INDEX);
        if (Globals::DEBUG_RANDOM_VIDEO_AD_PRIZE_INDEX >= 0)
            AdsSave::SetCurrentRandomVideoAdPrizeIndex(Globals::DEBUG_RANDOM_VIDEO_AD_PRIZE_INDEX);
    }
    // Must come before UpdateState, which compares the saved index with this list's size; with an
    // empty list an index of 0 would already count as Random.
    _introPrizePool = _videoAdPrizePools.introPrizePool();
    UpdateState();
    // In the random phase the saved seed restores the order the player was in. During the intro
    // the random position goes to 0 with a new seed, so a shuffled list is ready when the intro
    // ends.
    if (_prizePoolState == PrizePoolState::Random)
        _randomPrizePool = _videoAdPrizePools.GetShuffledCloneOfRandomPrizePool(AdsSave::currentVideoAdPrizeSeed());
    else
        ResetRandomPool();
}

int32_t VideoAdPrizeManager::NewSeed() {
    if (Globals::DEBUG_ENABLE_GET_2_KEYS && Globals::DEBUG_RANDOM_VIDEO_AD_PRIZE_SEED >= 0)
        return Globals::DEBUG_RANDOM_VIDEO_AD_PRIZE_SEED;
    // Example: the low 32 bits of 4294967294 read as -2, which gives the seed 2.
    const auto low = static_cast<int32_t>(static_cast<uint32_t>(engine::Clock::Current().UtcTicks()));
    // The lowest integer has no 32-bit absolute value: it takes the largest seed.
    if (low == std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::max();
    return low < 0 ? -low : low;
}

void VideoAdPrizeManager::UpdateState() {
    // With twenty intro prizes, index 19 is still Intro and 20 is Random.
    _prizePoolState = AdsSave::currentIntroVideoAdPrizeIndex() < static_cast<int32_t>(_introPrizePool.size())
                          ? PrizePoolState::Intro
                          : PrizePoolState::Random;
}

int32_t VideoAdPrizeManager::SavedIndex() const {
    return _prizePoolState == PrizePoolState::Intro ? AdsSave::currentIntroVideoAdPrizeIndex()
                                                    : AdsSave::currentRandomVideoAdPrizeIndex();
}

void VideoAdPrizeManager::ResetRandomPool() {
    AdsSave::SetCurrentRandomVideoAdPrizeIndex(0);
    // The same seed is saved and used for the shuffle; if they differed, the order would change at
    // the next start.
    const int32_t seed = NewSeed();
    AdsSave::SetCurrentVideoAdPrizeSeed(seed);
    _randomPrizePool = _videoAdPrizePools.GetShuffledCloneOfRandomPrizePool(seed);
}

int32_t VideoAdPrizeManager::GetAmountOfKeysRewardedForVideo() {
    return Info::OnlineSettings::instance().GetValue(ONLINE_SETTING_KEYS_REWARDED_FOR_VIDEO,
                                                     DEFAULT_NUMBER_OF_KEYS_TO_REWARD_FOR_VIDEO_AD);
}

DateTime VideoAdPrizeManager::GetLastTimeAVideoForKeysWasSeen() {
    return UserSave::lastTimeAVideoForKeysWasSeen();
}

bool VideoAdPrizeManager::IsVideoForKeysAvailable() {
    // Compares calendar dates, not elapsed hours: keys seen at 23:50 are due again at 00:10. The
    // day comes from the last known server time, not the device clock, and an amount of 0 or less
    // turns the daily prize off.
    return UserSave::lastKnownServerTime().Date() != UserSave::lastTimeAVideoForKeysWasSeen().Date() &&
           GetAmountOfKeysRewardedForVideo() > 0;
}

VideoAdPrizePtr VideoAdPrizeManager::GetVideoAdPrize() {
    // A tester's forced prize, new on every call and never the current one.
    if (Globals::DEBUG_ENABLE_GET_2_KEYS && Globals::DEBUG_VIDEO_AD_PRIZE_TYPE != 0)
        return std::make_shared<VideoAdPrize>(static_cast<VideoAdPrizeType>(Globals::DEBUG_VIDEO_AD_PRIZE_TYPE), 1);
    if (IsVideoForKeysAvailable()) {
        // The saved position and _currentVideoAdPrizeIndex stay untouched, so the daily prize uses
        // up no entry of the sequence.
        _currentVideoAdPrize =
            std::make_shared<VideoAdPrize>(VideoAdPrizeType::DailyVideoPrize, GetAmountOfKeysRewardedForVideo());
        return _currentVideoAdPrize;
    }
    // Picks again when there is no prize yet, the saved position moved, or the held prize was paid
    // or was a daily one. Pool objects keep their paid flag in later random rounds; that merely
    // repeats the lookup, which lands on the same entry.
    if (!_currentVideoAdPrize || SavedIndex() != _currentVideoAdPrizeIndex || _currentVideoAdPrize->hasBeenRewarded ||
        _currentVideoAdPrize->prizeType == VideoAdPrizeType::DailyVideoPrize) {
        // Must precede SavedIndex, which uses the state to choose between the intro and the random
        // position.
        UpdateState();
        _currentVideoAdPrizeIndex = SavedIndex();
        if (_prizePoolState == PrizePoolState::Random &&
            (_currentVideoAdPrizeIndex < 0 ||
             _currentVideoAdPrizeIndex >= static_cast<int32_t>(_randomPrizePool.size()))) {
            ResetRandomPool();
            _currentVideoAdPrizeIndex = 0;
        }
        if (_prizePoolState == PrizePoolState::Intro && _currentVideoAdPrizeIndex < 0) {
            // A damaged save: start the intro over rather than read before the list.
            AdsSave::SetCurrentIntroVideoAdPrizeIndex(0);
            _currentVideoAdPrizeIndex = 0;
        }
        const std::vector<VideoAdPrizePtr>& pool =
            _prizePoolState == PrizePoolState::Intro ? _introPrizePool : _randomPrizePool;
        // The index is within the list here: Intro means it is below the size and negatives were
        // reset, and Random was checked at both ends.
        _currentVideoAdPrize = pool[static_cast<size_t>(_currentVideoAdPrizeIndex)];
    }
    return _currentVideoAdPrize;
}

void VideoAdPrizeManager::AdvanceSequence() {
    if (_prizePoolState == PrizePoolState::Intro) {
        AdsSave::SetCurrentIntroVideoAdPrizeIndex(AdsSave::currentIntroVideoAdPrizeIndex() + 1);
    } else {
        // After the last random prize, index 19, next is 20 and equals the size, so a new round
        // starts at 0 with a new seed.
        const int32_t next = AdsSave::currentRandomVideoAdPrizeIndex() + 1;
        AdsSave::SetCurrentRandomVideoAdPrizeIndex(next);
        if (next >= static_cast<int32_t>(_randomPrizePool.size())) ResetRandomPool();
    }
    UpdateState();
}

void VideoAdPrizeManager::GiveReward(UnlockItemSource rewardSource) {
    // This pointer keeps the prize alive even if AdvanceSequence replaces the random list.
    // Recording the daily time or the new position comes before paying, so the next
    // GetVideoAdPrize no longer offers the same turn. A forced tester prize goes through the same
    // branches and can move the sequence too.
    VideoAdPrizePtr prize = GetVideoAdPrize();
    if (prize->prizeType == VideoAdPrizeType::DailyVideoPrize)
        UserSave::SetLastTimeAVideoForKeysWasSeen(UserSave::lastKnownServerTime());
    else if (prize->prizeType != VideoAdPrizeType::NotSet)
        AdvanceSequence();
    AdsSave::SetVideosWatchedSinceDailyKeys(AdsSave::videosWatchedSinceDailyKeys() + 1);
    prize->GiveReward(rewardSource);
}
