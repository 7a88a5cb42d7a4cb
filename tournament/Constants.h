/*
 * Pairs the key of each online setting with the value used in its place when the setting is absent
 * or unreadable. A caller hands both to Number, Int or Text, which ask the settings lookup again
 * on each call and keep no copy. Numbers must fill the whole text, so a value with a unit behind
 * it counts as unreadable.
 */
#pragma once
#include <string>
#include <string_view>

// The tournament's online settings, read at each use (times in seconds).
namespace ZurEra {

// Nothing ties a key to its default but the shared name, so a caller has to pass the matching
// pair. The type of the default shows whether Number or Int is the reader to use.
struct Constants {
    static constexpr std::string_view BASE_URL = "zurera_base_url";
    static constexpr std::string_view REQUEST_TIMEOUT = "zurera_request_timeout";
    static constexpr double REQUEST_TIMEOUT_DEFAULT = 10;
    static constexpr std::string_view REQUEST_IMAGE_TIMEOUT = "zurera_request_image_timeout";
    static constexpr double REQUEST_IMAGE_TIMEOUT_DEFAULT = 20;
    static constexpr std::string_view REQUEST_MIN_BACK_OFF = "zurera_request_min_back_off_time";
    static constexpr double REQUEST_MIN_BACK_OFF_DEFAULT = 1;
    static constexpr std::string_view REQUEST_MAX_BACK_OFF = "zurera_request_max_back_off_time";
    static constexpr double REQUEST_MAX_BACK_OFF_DEFAULT = 120;
    static constexpr std::string_view REFRESH_INTERVAL = "zurera_refresh_interval";
    static constexpr int REFRESH_INTERVAL_DEFAULT = 300;
    static constexpr std::string_view REFRESH_INTERVAL_RESULT_DUE = "zurera_refresh_interval_when_result_is_due";
    static constexpr int REFRESH_INTERVAL_RESULT_DUE_DEFAULT = 30;
    static constexpr std::string_view FRIENDS_REFRESH_INTERVAL = "zurera_friends_refresh_interval";
    static constexpr int FRIENDS_REFRESH_INTERVAL_DEFAULT = 1800;
    // The two bounds are one day and seven days; Manager draws the lifetime of a stored player id
    // from between them.
    static constexpr std::string_view KEY_EXPIRY_MIN = "zurera_facebook_friend_public_key_expiry_min";
    static constexpr int KEY_EXPIRY_MIN_DEFAULT = 86400;
    static constexpr std::string_view KEY_EXPIRY_MAX = "zurera_facebook_friend_public_key_expiry_max";
    static constexpr int KEY_EXPIRY_MAX_DEFAULT = 604800;
    static constexpr std::string_view MAX_KEY_REQUESTS = "zurera_max_facebook_public_key_requests";
    static constexpr int MAX_KEY_REQUESTS_DEFAULT = 20;
    static constexpr std::string_view STRANGER_AMOUNT = "zurera_stranger_amount";
    static constexpr int STRANGER_AMOUNT_DEFAULT = 10;
    static constexpr std::string_view STRANGER_RETRY_INTERVAL = "zurera_stranger_amount_retry_interval";
    static constexpr int STRANGER_RETRY_INTERVAL_DEFAULT = 3600;
    static constexpr std::string_view CHALLENGERS_AMOUNT = "zurera_challengers_amount";
    static constexpr int CHALLENGERS_AMOUNT_DEFAULT = 0;
    static constexpr std::string_view CHALLENGERS_PLACEMENT = "zurera_challengers_placement_requirement";
    static constexpr int CHALLENGERS_PLACEMENT_DEFAULT = 4;
    static constexpr std::string_view CHALLENGERS_PERIOD_START = "zurera_challengers_period_normalized_start";
    static constexpr double CHALLENGERS_PERIOD_START_DEFAULT = 0.5;
    static constexpr std::string_view CHALLENGERS_PERIOD_END = "zurera_challengers_period_normalized_end";
    // This is 5/7 as a double: in a period of seven days the fraction falls after five days, and
    // the start at 0.5 after three and a half.
    static constexpr double CHALLENGERS_PERIOD_END_DEFAULT = 0.7142857142857143;

    // The setting's number, or the default when it is missing or no number.
    static double Number(std::string_view key, double defaultValue);
    // "30" gives 30, while "30s", "1.5", " 30", an empty text or a number too large for an int
    // give the default. The range is not checked, so "-5" comes back as -5.
    static int Int(std::string_view key, int defaultValue);
    // The text comes back as the lookup gives it, with no check of its form; Manager::Service
    // tests the address itself.
    static std::string Text(std::string_view key, std::string_view defaultValue);
};

} // namespace ZurEra
