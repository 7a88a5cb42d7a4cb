#pragma once
#include <boost/describe/enum.hpp>

#include <cstdint>

// Build-wide switches.
struct Globals {
    enum class BuildPurpose : int32_t { UNDEFINED = 0, DEV = 1, QA = 2, LIVE = 3, REGRESSION = 4 };
    BOOST_DESCRIBE_NESTED_ENUM(BuildPurpose, UNDEFINED, DEV, QA, LIVE, REGRESSION)

    // What the build is for: test promo codes are refused in live builds.
#ifdef NDEBUG
    static inline BuildPurpose BUILD_PURPOSE = BuildPurpose::LIVE;
#else
    static inline BuildPurpose BUILD_PURPOSE = BuildPurpose::DEV;
#endif

    // The debug-build switch: on in builds without NDEBUG, off in release builds.
    // Tests set it to exercise both kinds of build.
#ifdef NDEBUG
    static inline bool DEBUG = false;
#else
    static inline bool DEBUG = true;
#endif
    // Developer switch: the start-up language choice reads the locale "pt-BR"
    // instead of the preference or the device. Off in every build.
    static inline bool DEBUG_FORCE_SPECIFIC_LOCALE = false;
    // Tester switches of the memory and QA benchmarks: every character, every
    // board counts as offered whatever its window. Off in every build.
    static inline bool DEBUG_DISPLAY_ALL_CHARS = false;
    static inline bool DEBUG_DISPLAY_ALL_BOARDS = false;
    // What the notifications bridge without a native plugin answers when asked
    // whether the OS allows notifications: the debug switch's value at start.
    static inline bool DEBUG_ARE_NOTIFICATIONS_ENABLED = DEBUG;
    // Developer switch: the push switch asks for no push registration at all.
    static inline bool DEBUG_DISABLE_NOTIFICATION_REQUEST = false;
    // Tester switches: redeemed promo codes and code ids are not recorded.
    static inline bool DEBUG_PROMO_CODE_SAVE_DISABLE = false;
    static inline bool DEBUG_PROMO_CODE_ID_SAVE_DISABLE = false;
    // Tester switches of the welcome-back popup: with the popup switch on and a loot
    // item type set (a reward type's number, 0 = not set), the bonus offer is the
    // item made of the three values instead of a drawn one.
    static inline bool DEBUG_WELCOME_BACK_REWARD_POPUP_ENABLED = false;
    static inline int32_t DEBUG_WELCOME_BACK_REWARD_LOOT_ITEM_TYPE = 0;
    static inline int32_t DEBUG_WELCOME_BACK_REWARD_LOOT_POWERUP_TYPE = 0; // an upgrade type's number
    static inline int32_t DEBUG_WELCOME_BACK_REWARD_LOOT_AMOUNT = 0;
};
