#pragma once
#include <boost/describe/enum.hpp>

#include <cstdint>

// The free-coin offers. So far it holds the offer identity, a key of the saved
// record of offers already used; the offer profiles and their logic come later.
class EarnCoinsData {
public:
    enum class Id : int32_t {
        FacebookTessal = 0,
        FacebookVarnok = 1,
        TwitterTessal = 2,
        TwitterVarnok = 3,
        YoutubeTessal = 4,
        YoutubeVarnok = 5,
        Review = 6,
        AdColony = 7,
        VideoAdCycle = 8,
        FacebookLogin = 9,
        FacebookWeeklyGift = 10,
        RewardForVideo = 11,
        CustomLink = 12,
    };
    BOOST_DESCRIBE_NESTED_ENUM(Id, FacebookTessal, FacebookVarnok, TwitterTessal, TwitterVarnok, YoutubeTessal,
                               YoutubeVarnok, Review, AdColony, VideoAdCycle, FacebookLogin, FacebookWeeklyGift,
                               RewardForVideo, CustomLink)
};
