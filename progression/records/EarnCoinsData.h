#pragma once
#include <boost/describe/enum.hpp>

#include <array>
#include <cstdint>
#include <string>

// The catalogue of the free-coin offers of the free-stuff screen: links to the
// game's social pages that pay coins once, the earn-coins video, the social login
// and the weekly social gift. The offer ids key the saved record of offers already
// used; whether an offer shows and what a tap does live in PlayerEarnCoins.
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

    enum class Type : int32_t { OpenURL = 0, VideoAd = 1, ClaimReward = 2 };
    BOOST_DESCRIBE_NESTED_ENUM(Type, OpenURL, VideoAd, ClaimReward)

    enum class Repeatability : int32_t { Once = 0, OncePerVersion = 1, Forever = 2, Cooldown = 3 };
    BOOST_DESCRIBE_NESTED_ENUM(Repeatability, Once, OncePerVersion, Forever, Cooldown)

    struct EarnCurrencyProfile {
        Id id = Id::FacebookTessal;
        Type type = Type::OpenURL;
        Repeatability repeatability = Repeatability::Once;
        int32_t defaultAmountOfCoins = 0; // paid by an OpenURL offer
        std::string customIdentifier;     // a custom link's key, and the key of every cooldown entry
        std::string title;                // localized title of a custom link
        std::string buttonString;         // localized button text of an offer that pays no coins
        std::string url;
        int32_t cooldown = 0; // seconds

        int32_t GetAmountOfCoins() const { return defaultAmountOfCoins; }
    };

    static constexpr const char* kTwitterPage = "https://twitter.com/VarnokGames";
    static constexpr const char* kYoutubePage = "https://www.youtube.com/VarnokGames";
    static constexpr const char* kFacebookPage = "https://www.facebook.com/VarnokGames";

    // The free-stuff screen writes the remote link, amount and button text into
    // these entries when it builds its list.
    static std::array<EarnCurrencyProfile, 3>& socialProfiles();
    static const std::array<EarnCurrencyProfile, 1>& facebookGift();
    // The earn-coins video, the social login and the weekly gift.
    static const std::array<EarnCurrencyProfile, 3>& profiles();
};
