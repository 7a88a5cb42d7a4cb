/*
 * Defines the interface of the sink that receives analytics traffic and the static facade the game
 * calls, followed by the fixed texts for event names, parameter keys and values. A call goes to a
 * static method, which fetches the installed sink through instance() and passes the text on; with
 * no sink it ends there. Identity takes a longer path: a device id, compared with the copy in the
 * save, is hashed and only then given to the sink. The texts are data, not labels: the service
 * groups events by them, so a changed text starts a new series and leaves the old one behind.
 */
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/HookSlot.h"
#include "foundation/SharedEvent.h"
#include "foundation/random/containers/OrderedMap.h"

// What reaches the outside analytics service: events with text parameters, timed
// events, the session and the user id. The sink over the service's bridge
// (FlurryBridgeSink) is installed at start-up; tests install recorders.
class IFlurry {
public:
    // Lets an implementation be destroyed through an IFlurry pointer; without it that would be
    // undefined behaviour.
    virtual ~IFlurry() = default;
    // The one method an implementation has to provide. Name and parameters should be used only
    // during the call: the name may be a view of a temporary string, as with the purchase events,
    // and the map may be a shared set that the next event with the same key overwrites. A sink
    // that sends later has to copy both.
    virtual void LogEvent(std::string_view eventName, const OrderedMap<std::string, std::string>& parameters) = 0;
    // An event without parameters; recorders see it as one with none.
    virtual void LogEventWithoutParameters(std::string_view eventName) { LogEvent(eventName, {}); }
    // An event that runs from its start to its end (a screen shown); sinks that
    // time nothing ignore both.
    virtual void LogTimedEvent(std::string_view eventName) { (void)eventName; }
    // The running event is found by its name alone, as starting it returns no handle, so start and
    // end need exactly the same text.
    virtual void EndTimedEvent(std::string_view eventName) { (void)eventName; }
    // The facade calls this last, after the continue time and the user id, so a sink has to accept
    // those two before a session exists.
    virtual void StartSession(std::string_view apiKey) { (void)apiKey; }
    virtual void EndSession() {}
    // From the facade this is the hashed id, not the id itself. It can come again later, when a
    // backup from the save replaces the device's id.
    virtual void SetUserId(std::string_view userId) { (void)userId; }
    // In milliseconds; the facade passes 10000, that is ten seconds.
    virtual void SetContinueSessionMillis(int64_t milliseconds) { (void)milliseconds; }
    // False unless overridden, so a recorder that leaves it alone makes Flurry::wasInitialized()
    // false although a sink is installed.
    virtual bool wasInitialized() const { return false; }
};

// The one static facade through which the game sends named events to the outside
// analytics service, for every player: the vocabulary of names, keys and values;
// the tester switch that silences all traffic; events that go out at most once a
// day; friend counts as brackets; the service's user id, a random id kept on the
// device, backed up in the save and handed to the service only as its SHA-256; the
// session start; and the events of a real-money purchase. Without an installed sink
// nothing is sent, and no caller ever hears of a failure. Main thread, except
// subscribing to onCloudSaveSend.
class Flurry : public HookSlot<IFlurry> {
public:
    using ISink = IFlurry;
    using Parameters = OrderedMap<std::string, std::string>;

    // Joined with the event name to form the key under which the save keeps the day: "Social
    // bragged" is kept as "socflurdailySocial bragged". With another prefix the stored days would
    // no longer be found, and an event already logged today could go out again.
    static constexpr const char* HAS_LOGGED_DAILY_EVENT_SOCIAL_PREFIX = "socflurdaily";
    // The preferences entry that holds the id. Under another key the stored id would not be found
    // and flurryUserId() would create a new one.
    static constexpr const char* PLAYER_PREFS_FLURRY_USER_ID_KEY = "FLURRY_USER_ID_KEY";
    // Begins with a space because it is appended directly: "InApp purchase completed" becomes
    // "InApp purchase completed VALIDATED". Calls with the validation flag thus get event names of
    // their own, next to the plain ones.
    static constexpr const char* VALIDATION_SUFFIX = " VALIDATED";
    // One character, as the split resumes one place after it. The joined key lists below and
    // LogInAppPurchase write ';' out themselves, so a change here has to be made there too.
    static constexpr char PARAMETER_SPLITTERS = ';';
    // Rows of (lowest count, highest count, step).
    static constexpr int32_t FRIEND_BRACKETS[5][3] = {
        {-1, 10, 1}, {11, 30, 5}, {31, 100, 10}, {101, 1000, 100}, {1001, 999999, 1000}};
    // The time the app may be away and still return to the same session, here ten seconds;
    // StartSession hands it over first.
    static constexpr int64_t kContinueSessionMillis = 10000;

    // Drops the event when the tester switch is on or no sink is installed, without telling the
    // caller.
    static void LogEvent(std::string_view eventName);
    // Each new key leaves a parameter set that is kept for the process, so keys should come from
    // the fixed vocabulary and not from texts built at run time; changing content belongs in the
    // value. A kept set is reused for each later event with its key, which is why two threads must
    // not log at once.
    static void LogEventWithAParameter(std::string_view eventName, std::string_view argKey, std::string_view argValue);
    // Takes a finished map, so a value may itself contain ';'. The two-text form has no escape for
    // that character and would cut such a value.
    static void LogEventWithSeveralParameters(std::string_view eventName, const Parameters& parameters);
    // Keys and values as two texts split at ';', paired in order (ToDictionary).
    static void LogEventWithSeveralParameters(std::string_view eventName, std::string_view argKeys,
                                              std::string_view argValues);
    // Pairs the pieces up to the shorter list; surplus pieces are ignored. A key
    // given twice keeps its first value, with an error.
    static Parameters ToDictionary(std::string_view argKeys, std::string_view argValues);
    // The event with "Result" = "Ok" / "Cancel"; nothing for an empty name.
    static void LogOkPressedOnPopup(std::string_view eventName);
    // Ok and cancel share the event name and differ only in the value, so both answers can be
    // compared within one event.
    static void LogClosePressedOnPopup(std::string_view eventName);
    // Once per save; the game-centre one on iOS only. The save's flag is set even
    // when the switch or a missing session drops the event.
    static void LogGameCenterLogin();
    // The source goes out as the value of "Facebook Login Source". Only the first login of a save
    // counts, so a later login from another source is not logged.
    static void LogFacebookLogin(std::string_view facebookLoginSource);
    // True when the event may go out today by the game clock's local day of the
    // year, recording that it did.
    static bool ShouldLogDailyEvent(std::string_view eventName);
    // Small counts stay exact and larger ones become ranges that widen with the size: 7 gives "7",
    // 18 gives "16-20", 45 gives "41-50" and 250 gives "201-300". A count outside the rows, such
    // as 1000000, is returned as a plain number.
    static std::string ConvertFriendCountToBracket(int32_t count);

    // The continue time, the hashed user id, then the session.
    static void StartSession(std::string_view apiKey);
    // Not subject to the tester switch, like StartSession and SetUserId; only a missing sink stops
    // it.
    static void EndSession();
    // Sends the hash of the current device id. It has to follow any change of that id, because
    // SetFlurryUserId does not inform the sink.
    static void SetUserId();
    // 64 upper-case hexadecimal digits.
    static std::string GetFlurryUserIdHash();
    // The device's id, created (a new GUID) and stored on first reading.
    static std::string flurryUserId();
    // Replaces the device's copy only. The backup in the save and the sink are left as they are,
    // so the backup methods call SetUserId afterwards.
    static void SetFlurryUserId(std::string_view userId);
    // Reconciles the device's id with the save's backup: a different backup (a
    // restored save) wins, an empty one is filled from the device.
    static void HandleFlurryUserIDBackup();
    // When the local Varnok id is set and differs from the other one, the device takes the Flurry
    // id kept in the save and the sink gets the new hash. Otherwise an empty Varnok entry in the
    // save is filled with the device's id, and a filled one is left alone.
    static void HandleVarnokUserIDBackup();

    // The tester switch is asked at the start and at the end alike, so while it is on neither half
    // reaches the sink.
    static void LogTimedEvent(std::string_view eventName);
    static void EndTimedEvent(std::string_view eventName);
    // False both when no sink is installed and when the sink reports that it is not ready. The
    // logging methods do not ask this; they hand events to whichever sink is installed.
    static bool wasInitialized();

    // The events of a completed real-money purchase; absent texts stand for none.
    static void LogInAppPurchase(std::optional<std::string_view> productId,
                                 std::optional<std::string_view> itemRequested, bool validationCallback);
    // The pack of a product id (0 to 16), or -1.
    static int32_t PurchasePack(std::string_view productId);

    // Writes to the game's log under "[Flurry] ", not to the service, so it needs no sink.
    static void LogError(std::string_view message);

    // A diagnostic text of each user-id backup; nothing in the game listens.
    static SharedEvent<std::string>& onCloudSaveSend();

    // The vocabulary, in declaration order; a text shared by several constants is
    // listed once unless it has names of its own.
    // Event names.
    static constexpr const char* EVENT_UI_SCREEN = "UI Screen ";
    // Ends with a space, like the screen text before it, so that a name can be added directly:
    // "Shop" would give "POPUP Screen Shop".
    static constexpr const char* EVENT_POPUP_SCREEN = "POPUP Screen ";
    static constexpr const char* EVENT_FIRST_GAME_CENTER_LOGIN = "First GameCenter Login";
    static constexpr const char* EVENT_FIRST_FACEBOOK_LOGIN = "First Facebook Login";
    static constexpr const char* EVENT_SOCIAL_FRIEND_POKED = "Social friend poked";
    // A name that merely extends another is a separate event: the count for "Social bragged" does
    // not include "Social bragged Facebook".
    static constexpr const char* EVENT_SOCIAL_BRAGGED = "Social bragged";
    static constexpr const char* EVENT_SOCIAL_BRAGGED_FACEBOOK = "Social bragged Facebook";
    static constexpr const char* EVENT_SOCIAL_FACEBOOK_FRIENDS_RETRIEVED = "Social Facebook Friends Retrieved";
    static constexpr const char* EVENT_SOCIAL_GAME_CENTER_FRIENDS_RETRIEVED = "Social GameCenter Friends Retrieved";
    static constexpr const char* EVENT_SOCIAL_FRIENDS_CONSOLIDATED = "Social Friends Consolidated";
    static constexpr const char* EVENT_FACEBOOK_STATUS = "Facebook status";
    // Each kind of box has a name of its own instead of a parameter for the kind. The capitals
    // differ between them ("Mystery Box", "Super mystery box"), so the names cannot be built from
    // one pattern.
    static constexpr const char* EVENT_MYSTERY_BOX_OPENED = "Mystery Box opened";
    static constexpr const char* EVENT_MINI_MYSTERY_BOX_OPENED = "Mini Mystery Box opened";
    static constexpr const char* EVENT_SUPER_MYSTERY_BOX_OPENED = "Super mystery box opened";
    // The general purchase event, sent for any product with the product id under EVENT_ARGKEY_ID.
    // The pack events below follow it only for ids listed in the purchase table.
    static constexpr const char* EVENT_INAPP_PURCHASE_COMPLETED = "InApp purchase completed";
    // Coin pack events belong to table rows 0 to 5. Regular and discounted store ids lead to the
    // same name, so only the product id in the general event tells them apart.
    static constexpr const char* EVENT_INAPP_COIN_PACK_1_PURCHASED = "InApp Coin Pack 1 purchased";
    static constexpr const char* EVENT_INAPP_COIN_PACK_2_PURCHASED = "InApp Coin Pack 2 purchased";
    // The number in the name is not the table index: pack 1 is row 0, pack 2 row 1, pack 2.5 row 2
    // and pack 3 row 3.
    static constexpr const char* EVENT_INAPP_COIN_PACK_2_5_PURCHASED = "InApp Coin Pack 2.5 purchased";
    static constexpr const char* EVENT_INAPP_COIN_PACK_3_PURCHASED = "InApp Coin Pack 3 purchased";
    static constexpr const char* EVENT_INAPP_COIN_PACK_4_PURCHASED = "InApp Coin Pack 4 purchased";
    static constexpr const char* EVENT_INAPP_COIN_PACK_5_PURCHASED = "InApp Coin Pack 5 purchased";
    // Key pack events belong to rows 6 to 10: pack 1 is row 6, pack 1.5 row 7, pack 2 row 8, pack
    // 3 row 9 and pack 4 row 10.
    static constexpr const char* EVENT_INAPP_KEY_PACK_1_PURCHASED = "InApp Key Pack 1 purchased";
    static constexpr const char* EVENT_INAPP_KEY_PACK_1_5_PURCHASED = "InApp Key Pack 1.5 purchased";
    static constexpr const char* EVENT_INAPP_KEY_PACK_2_PURCHASED = "InApp Key Pack 2 purchased";
    static constexpr const char* EVENT_INAPP_KEY_PACK_3_PURCHASED = "InApp Key Pack 3 purchased";
    static constexpr const char* EVENT_INAPP_KEY_PACK_4_PURCHASED = "InApp Key Pack 4 purchased";
    // Row 11, and the fallback of the two double coin names. LogInAppPurchase handles this row
    // apart from the others and sends only the mission set, even when a requested item is given.
    static constexpr const char* EVENT_DOUBLE_COIN_PURCHASED = "Double Coin purchased";
    // Chosen when the screens report a current popup with a name. It stands in no table row;
    // LogInAppPurchase picks it by itself for the double coins pack.
    static constexpr const char* EVENT_DOUBLE_COIN_PURCHASED_GAME_OVER = "Double Coin purchased GameOver";
    // Bundles have one store id each and rows 12 to 16, so bundle n is row 11 + n: bundle 3 is row
    // 14.
    static constexpr const char* EVENT_INAPP_BUNDLE_1_PURCHASED = "InApp Bundle 1 purchased";
    static constexpr const char* EVENT_INAPP_BUNDLE_2_PURCHASED = "InApp Bundle 2 purchased";
    static constexpr const char* EVENT_INAPP_BUNDLE_3_PURCHASED = "InApp Bundle 3 purchased";
    static constexpr const char* EVENT_INAPP_BUNDLE_4_PURCHASED = "InApp Bundle 4 purchased";
    static constexpr const char* EVENT_INAPP_BUNDLE_5_PURCHASED = "InApp Bundle 5 purchased";
    static constexpr const char* EVENT_CHARACTER_UNLOCKED = "Character unlocked";
    static constexpr const char* EVENT_DAYS_PASSED_SINCE_LAST_PLAY = "Days passed since last play";
    static constexpr const char* EVENT_PURCHASE_HOVERBOARD_FROM_POPUP = "Purchase hoverboard from popup";
    static constexpr const char* EVENT_PURCHASE_SCOREBOOSTER_FROM_POPUP = "Purchase scorebooster from popup";
    static constexpr const char* EVENT_PURCHASE_HEADSTART_FROM_POPUP = "Purchase headstart from popup";
    static constexpr const char* EVENT_UNKNOWN_GPU = "Unknown GPU";
    static constexpr const char* EVENT_DEVICE_PERFORMANCE = "Device performance";
    // Written without spaces, unlike its neighbours. The sink gets the text exactly as it stands
    // here, so its form has to be kept.
    static constexpr const char* EVENT_IN_RUN_AVG_FPS = "InRunAvgFPS";
    static constexpr const char* EVENT_POWERUPS_USED_IN_RUN = "Powerups used in run";
    static constexpr const char* EVENT_CHARACTERS_OWNED = "Characters owned";
    static constexpr const char* EVENT_HOVERBOARDS_OWNED = "Hoverboards owned";
    static constexpr const char* EVENT_CHARACTER_OUTFITS_OWNED = "Character outfits owned";
    static constexpr const char* EVENT_HOVERBOARD_ABILITIES_OWNED = "Hoverboard abilities owned";
    // The activation names write the boost in lower case, while purchase names further down write
    // "Boost Hoverboard" and "Boost Headstart2000". One group cannot be made from the other by
    // swapping the last word.
    static constexpr const char* EVENT_BOOST_HOVERBOARD_ACTIVATED = "Boost hoverboard activated";
    static constexpr const char* EVENT_BOOST_HEADSTART_ACTIVATED = "Boost headstart activated";
    static constexpr const char* EVENT_BOOST_SCOREBOOSTER_ACTIVATED = "Boost scorebooster activated";
    static constexpr const char* EVENT_THE_CURRENT_BUNDLE_IDENTIFIER = "The current bundle identifier";
    static constexpr const char* EVENT_DEVICE_LOCALE = "Device locale";
    static constexpr const char* EVENT_BOARD_BUNDLE_POPUP_SHOWN = "Board bundle popup shown";
    static constexpr const char* EVENT_MAIN_STORAGE_SIZES = "Main Storage Sizes";
    static constexpr const char* EVENT_PROVIDER_STORAGE_SIZES = "Provider Storage Sizes";
    static constexpr const char* EVENT_DOUBLE_COIN_BUTTON_PRESSED = "Double Coin button pressed";
    static constexpr const char* EVENT_GAME_OVER_SCREEN_TABS = "Game Over Screen Tabs";
    static constexpr const char* EVENT_GAME_OVER_SCREEN_BUTTONS = "Game Over Screen Buttons";
    static constexpr const char* EVENT_FIRST_VALIDATED_PURCHASE = "First Validated Purchase";
    static constexpr const char* EVENT_FIRST_PURCHASE_POPUP = "First purchase popup";
    static constexpr const char* EVENT_PUSH_NOTIFICATION_OPEN = "PushNotificationOpen";
    // Lower case with underscores is part of this name; tidying it to match the others would start
    // a new event.
    static constexpr const char* EVENT_WELCOME_PACK_PURCHASED = "welcome_pack_purchased";
    static constexpr const char* EVENT_FRONT_SCREEN_PROMOTION_POPUP = "Front Screen Promotion Popup";
    static constexpr const char* EVENT_MISSION_SET_COMPLETED = "Mission Set completed";
    static constexpr const char* EVENT_DAILY_CHALLENGE_COMPLETED = "Daily Challenge completed";
    static constexpr const char* EVENT_FILE_UTIL_SAVE_EXCEPTION = "FileUtil Save Exception";
    static constexpr const char* EVENT_FILE_UTIL_SAFE_SAVE_EXCEPTION = "FileUtil SafeSave Exception";
    static constexpr const char* EVENT_FRIEND_REWARD_COLLECT = "Friend reward collect";
    static constexpr const char* EVENT_EARN_COINS_ITEM_CLICKED = "Earn Coins item clicked";
    static constexpr const char* EVENT_VIDEO_ADS_BUTTON_CLICKED = "Video Ads button clicked";
    static constexpr const char* EVENT_QUICK_VIDEO_ADS_BUTTON_CLICKED = "Quick Video Ads button clicked";
    static constexpr const char* EVENT_EARN_COINS_SCREEN_OPENED = "Earn coins screen opened";
    static constexpr const char* EVENT_OLD_DEVICE_TOKEN_UNREGISTERED = "Old Device Token Unregistered";
    static constexpr const char* EVENT_OUTFIT_BOUGHT = "Outfit bought";
    static constexpr const char* EVENT_HOVERBOARD_BOUGHT = "Hoverboard bought";
    static constexpr const char* EVENT_SHARE_LINK_ON_FACEBOOK = "Share link on Facebook";
    static constexpr const char* EVENT_BREAD_CRUMBS_BEFORE_PURCHASING_THE_FREE_HOVERBOARD =
        "Bread crumbs before purchasing the free hoverboard";
    static constexpr const char* EVENT_MORE_COINS_BUTTON_CLICKED = "More coins button clicked";
    static constexpr const char* EVENT_BACK_BUTTON_PRESSED = "Back button pressed";
    static constexpr const char* EVENT_HOME_BUTTON_PRESSED = "Home button pressed";
    static constexpr const char* EVENT_RATE_THE_APP_POPUP = "Rate the app popup";
    static constexpr const char* EVENT_DAILY_REPORT_OF_COINS = "Daily report of coins";
    static constexpr const char* EVENT_DAILY_KEYS_REPORT = "Daily keys report";
    static constexpr const char* EVENT_DAILY_REPORT_OF_CONSUMABLE_HOVERBOARDS =
        "Daily report of consumable hoverboards";
    static constexpr const char* EVENT_DAILY_REPORT_OF_HEADSTARTS_OWNED = "Daily report of headstarts owned";
    static constexpr const char* EVENT_DAILY_REPORT_OF_SCORE_BOOSTERS_OWNED = "Daily report of score boosters owned";
    static constexpr const char* EVENT_DAILY_CHECK_OF_ONLINE_STATUS = "Daily Check of Online Status";
    static constexpr const char* EVENT_DAILY_HIGHSCORE_REPORT = "Daily highscore report";
    static constexpr const char* EVENT_STATE_OF_NOTIFICATIONS = "State of notifications";
    static constexpr const char* EVENT_STATE_OF_REMINDERS = "State of reminders";
    static constexpr const char* EVENT_OVEVENT_POPUP_SHOWN = "Event Popup was shown";
    static constexpr const char* EVENT_HOVERBOARD_TRIED = "Event Popup was shown";
    static constexpr const char* EVENT_CURRENTLY_ACTIVE_CHARACTER = "Currently active character";
    static constexpr const char* EVENT_CURRENTLY_ACTIVE_BOARD = "Currently active board";
    static constexpr const char* EVENT_SKIPPED_CHARACTER_FOR_VEDED_AVIVORA = "Skipped character for Veded Avivora";
    static constexpr const char* EVENT_UNLOCKED_CHARACTER_FOR_VEDED_AVIVORA = "Unlocked character for Veded Avivora";
    static constexpr const char* EVENT_ATTEMPT_TO_BUY_COINS_FOR_VEDED_AVIVORA =
        "Attempt to buy coins for Veded Avivora";
    // Contains the word "the", which the matching text for coins does not have; both are sent as
    // written.
    static constexpr const char* EVENT_ATTEMPT_TO_BUY_KEYS_FOR_THE_VEDED_AVIVORA =
        "Attempt to buy keys for the Veded Avivora";
    // Attempt, bought, canceled and unable are separate events for coins and for keys, so the
    // outcome is read from the event name and not from a parameter.
    static constexpr const char* EVENT_BOUGHT_COINS_FOR_VEDED_AVIVORA = "Bought coins for Veded Avivora";
    static constexpr const char* EVENT_BOUGHT_KEYS_FOR_VEDED_AVIVORA = "Bought keys for Veded Avivora";
    static constexpr const char* EVENT_CANCELED_BUYING_COINS_FOR_VEDED_AVIVORA =
        "Canceled buying coins for Veded Avivora";
    static constexpr const char* EVENT_CANCELED_BUYING_KEYS_FOR_VEDED_AVIVORA =
        "Canceled buying keys for Veded Avivora";
    static constexpr const char* EVENT_UNABLE_TO_BUY_COINS_FOR_VEDED_AVIVORA = "Unable to buy coins for Veded Avivora";
    static constexpr const char* EVENT_UNABLE_TO_BUY_KEYS_FOR_VEDED_AVIVORA = "Unable to buy keys for Veded Avivora";
    static constexpr const char* EVENT_ATTEMPTED_TO_SHOW_DOUBLE_UP_BUTTON = "Attempted to show double up button";
    static constexpr const char* EVENT_DOUBLE_UP_CHOICE = "Double up choice";
    static constexpr const char* EVENT_DOUBLE_UP_BUTTON_SHOWN = "Double up button shown";
    static constexpr const char* EVENT_DOUBLE_UP_BUTTON_CLICKED = "Double up button clicked";
    static constexpr const char* EVENT_LIMITED_CHARACTER_POPUP_CLOSED = "Limited character popup closed";
    static constexpr const char* EVENT_LIMITED_BOARD_POPUP_CLOSED = "Limited board popup closed";
    static constexpr const char* EVENT_FIRST_INSTALL_DATE = "First install date";
    static constexpr const char* EVENT_CONSUMABLES_SOLD_DURING_RUN = "Consumables Sold During Run";
    static constexpr const char* EVENT_A_B_TEST_DAILY_REPORT = "A/B test daily report";
    static constexpr const char* EVENT_A_B_SCREEN_OPENED = "A/B Screen Opened";
    static constexpr const char* EVENT_RESTORED_ITEM = "Restored item";
    static constexpr const char* EVENT_TUTORIAL_EXIT = "Tutorial exit";
    static constexpr const char* EVENT_FIRST_FRONT_SCREEN = "First front screen";
    static constexpr const char* EVENT_TUTORIAL_HOVERBOARD_ACTIVATED = "Tutorial hoverboard activated";
    static constexpr const char* EVENT_RUNS_COMPLETED_FOR_MISSION = "Runs completed for mission";
    static constexpr const char* EVENT_FRONT_SCREEN_FLOW = "Front screen flow";
    static constexpr const char* EVENT_GAME_OVER_SCREEN_FLOW = "Game over screen flow";
    static constexpr const char* EVENT_MANUALLY_CLOSED_AD_OVERLAY = "Manually closed ad overlay";
    static constexpr const char* EVENT_ATTEMPT_TO_SHOW_NOT_ENOUGH_COIN_VIDEO_BUTTON =
        "Attempt to show not enough coin video button";
    static constexpr const char* EVENT_NOT_ENOUGH_CURRENCY_POPUP = "NotEnoughCurrencyPopup";
    static constexpr const char* EVENT_PROVIDER_TIME_LIMIT_REACHED = "Provider Time Limit Reached";
    // A pattern, not a finished name: {0} has to be replaced before logging, as the facade sends
    // names unchanged. Each different filling makes an event of its own, so the fillings should
    // come from a small fixed set.
    static constexpr const char* EVENT_ATTEMPT_TO_FILL_FORMAT = "Attempt to fill {0}";
    // Filled with Shop, for example, this becomes "Ad Location: Shop".
    static constexpr const char* EVENT_AD_LOCATION_FORMAT = "Ad Location: {0}";
    // The spelling of the last word is part of the name sent to the service and has to stay as it
    // is.
    static constexpr const char* EVENT_LOW_MEMORY_WARNING_RECIEVED = "Low Memory Warning Recieved";
    static constexpr const char* EVENT_LOW_MEMORY_SESSION_RESULT = "Low Memory Session Result";
    static constexpr const char* EVENT_PROMO_CODE_USED = "Promo Code Used";
    static constexpr const char* EVENT_PROMO_CODE_ERROR = "Promo code error";
    static constexpr const char* EVENT_PROMO_CODE_CONFIRMATION = "Promo code confirmation";
    static constexpr const char* EVENT_OFFERWALL_SHOWN = "OfferWall Shown";
    static constexpr const char* EVENT_OFFERWALL_CLOSED = "OfferWall Closed";
    static constexpr const char* EVENT_OFFERWALL_AVAILABLE = "OfferWall Available";
    static constexpr const char* EVENT_OFFERWALL_PAYOUT = "OfferWall Payout";
    static constexpr const char* EVENT_HOVERBOARD_THEME_BOUGHT = "Hoverboard Theme bought";
    static constexpr const char* EVENT_HOVERBOARD_THEME_ACTIVATED = "Hoverboard Theme activated";
    static constexpr const char* EVENT_HOVERBOARD_THEME_DEACTIVATED = "Hoverboard Theme deactivated";
    // Each boost has its own purchase event, so a new boost needs a new constant here and cannot
    // be added as another value of a common event.
    static constexpr const char* EVENT_BOOST_SCOREBOOSTER_PURCHASED = "Boost Scorebooster purchased";
    static constexpr const char* EVENT_BOOST_HEADSTART2000_PURCHASED = "Boost Headstart2000 purchased";
    static constexpr const char* EVENT_BOOST_HOVERBOARD_PURCHASED = "Boost Hoverboard purchased";
    static constexpr const char* EVENT_BOOST_COINMAGNET_PURCHASED = "Boost Coinmagnet purchased";
    static constexpr const char* EVENT_BOOST_2X_MULTIPLIER_PURCHASED = "Boost 2x multiplier purchased";
    static constexpr const char* EVENT_BOOST_JETPACK_PURCHASED = "Boost jetpack purchased";
    static constexpr const char* EVENT_BOOST_SUPERSNEAKERS_PURCHASED = "Boost supersneakers purchased";
    static constexpr const char* EVENT_BOOST_MISSION_SKIP_PURCHASED = "Boost Mission Skip purchased";
    static constexpr const char* EVENT_BOOST_MISSION_SKIP_INFO = "Boost Mission Skip info";
    static constexpr const char* EVENT_MYSTERYBOX_VIEW_PRICES = "Mysterybox view prices";
    static constexpr const char* EVENT_SUPER_MYSTERY_BOX_PRIZES = "Super Mystery Box prizes";
    static constexpr const char* EVENT_MINI_MYSTERY_BOX_PRIZES = "Mini Mystery Box prizes";
    static constexpr const char* EVENT_SAVE_ME_CLICKED = "Save Me clicked";
    static constexpr const char* EVENT_SAVE_ME_SHOWN = "Save Me shown";
    static constexpr const char* EVENT_RESUMED_RUN_AFTER_REVIVE_WITH_VIDEO = "Resumed run after revive with video";
    static constexpr const char* EVENT_END_OF_RUN = "End of run";
    static constexpr const char* EVENT_WEEKLY_CHALLENGE_COMPLETED = "Weekly Challenge Completed";
    static constexpr const char* EVENT_WEEKLY_HUNT_PROGRESS = "WeeklyHunt Progress";
    static constexpr const char* EVENT_INTERSTITIAL_GAME_OVER_COUNTER = "Interstitial Game Over Counter";
    static constexpr const char* EVENT_SHOP_MYSTERY_BOX_PURCHASED = "Shop MysteryBox purchased";
    static constexpr const char* EVENT_DAILY_GIFT_COLLECTED = "Daily Gift Collected";
    static constexpr const char* EVENT_AWARD_TIER_COMPLETED = "Award tier completed";
    static constexpr const char* EVENT_AWARD_COMPLETED = "Award completed";
    static constexpr const char* EVENT_AWARD_TIER_COMPLETED_TIME = "Award tier completed time";
    static constexpr const char* EVENT_AWARD_TIER_COLLECTED_TIME = "Award tier collected time";
    // Diamond, gold and silver are told apart by the name and not by a parameter, so the three
    // totals are three events.
    static constexpr const char* EVENT_TOTAL_AMOUNT_OF_DIAMOND_AWARDS_FINISHED =
        "Total amount of diamond awards finished";
    static constexpr const char* EVENT_TOTAL_AMOUNT_OF_GOLD_AWARDS_FINISHED = "Total amount of gold awards finished";
    static constexpr const char* EVENT_TOTAL_AMOUNT_OF_SILVER_AWARDS_FINISHED =
        "Total amount of silver awards finished";
    // Failures to cache, to load from the cache and to download have separate names, so the stage
    // at which a bundle was lost can be read from the event alone.
    static constexpr const char* EVENT_ASSET_BUNDLE_FAILED_TO_BE_CACHED = "Asset Bundle Failed to be Cached";
    static constexpr const char* EVENT_ASSET_BUNDLE_FAILED_TO_BE_LOADED_FROM_CACHE =
        "Asset Bundle Failed to be loaded from Cache";
    static constexpr const char* EVENT_ASSET_BUNDLE_FAILED_TO_DOWNLOAD = "Asset Bundle Failed to Download";
    static constexpr const char* EVENT_ASSET_BUNDLES_AVAILABILITY_CHECK_FAILED =
        "Asset Bundles Availability Check Failed";
    static constexpr const char* EVENT_ALL_ASSET_BUNDLE_DOWNLOADS_COMPLETED = "All Asset Bundle Downloads completed";
    static constexpr const char* EVENT_MISSION_VIDEO_FILL_ATTEMPT = "Mission video fill attempt";
    static constexpr const char* EVENT_MISSION_VIDEO_GAME_PAUSE_FILL_ATTEMPT = "Mission video game pause fill attempt";
    static constexpr const char* EVENT_PLAYER_BIRTHDAY_ENTERED = "Player Birthday entered";
    // Giving and withdrawing consent are two events, so a player's present state follows from the
    // later of the two and not from either count.
    static constexpr const char* EVENT_CONSENT_GIVEN = "Consent given";
    static constexpr const char* EVENT_CONSENT_WITHDRAWN = "Consent withdrawn";
    static constexpr const char* EVENT_CONSENT_PRIVACY_POLICY_LINK_OPENED = "Consent Privacy Policy link opened";
    static constexpr const char* EVENT_BIRTHDAY_BOARD_SHOWED_ON_BOARD_SCREEN = "Birthday Board showed on Board screen";
    static constexpr const char* EVENT_BIRTHDAY_BOARD_SHOWED_IN_POPUP = "Birthday Board showed in popup";
    static constexpr const char* EVENT_ERROR_DESERIALIZING_JSON_ONLINE_SETTINGS =
        "Error deserializing JSon OnlineSettings";
    static constexpr const char* EVENT_PLAYER_INFO_MIGRATION_ERROR = "PlayerInfo Migration error";
    static constexpr const char* EVENT_MIGRATION_UNHANDLED_UPGRADES = "Migration unhandled upgrades";
    static constexpr const char* EVENT_FILE_SYSTEM_LOAD_ERROR = "FileSystem load error";
    static constexpr const char* EVENT_FILE_SYSTEM_SAVE_ERROR = "FileSystem save error";
    static constexpr const char* EVENT_FILE_SYSTEM_RECOVER_ERROR = "FileSystem recover error";
    static constexpr const char* EVENT_SOFT_CURRENCY_SPENT = "Soft currency spent";
    static constexpr const char* EVENT_SOFT_CURRENCY_EARNED = "Soft currency earned";
    static constexpr const char* EVENT_FRONT_SCREEN_BUTTON_WITH_FOOTER_CLICKED = "FrontScreenButtonWithFooterClicked";
    static constexpr const char* EVENT_FOOTER_BUTTON_CLICKED = "FooterButtonClicked";
    static constexpr const char* EVENT_CONSUMABLE_VIDEO_FILL_ATTEMPT = "Consumable video fill attempt";
    static constexpr const char* EVENT_DOUBLE_COINS_VIDEO_ATTEMPT = "DoubleCoinsVideoAttempt";
    static constexpr const char* EVENT_DOUBLE_COINS_VIDEO_RESULT = "DoubleCoinsVideoResult";
    static constexpr const char* EVENT_CHARACTER_TOKEN_BOX_OPENED = "Character Token Box Opened";
    static constexpr const char* EVENT_CHARACTER_TOKEN_OBTAINED = "Character Token Obtained";
    static constexpr const char* EVENT_CHARACTER_TOKEN_BOX_VIEW_PRICES = "Character token box view prices";
    static constexpr const char* EVENT_CHARACTER_TOKEN_POP_UP = "Character token pop-up";
    static constexpr const char* EVENT_RESULT_OF_AD_SHOWN = "Result of ad shown";
    static constexpr const char* EVENT_ATTEMPT_TO_SHOW_BUTTON = "Attempt to show button";
    // A pattern that adds an ending to another text: with "Fill" as {0} it gives "Fill_generic".
    // The result is a different event from the text it was made from.
    static constexpr const char* EVENT_GENERIC_FORMAT = "{0}_generic";
    static constexpr const char* EVENT_ATTEMPT_TO_CACHE_RESULT = "AttemptToCacheResult";
    static constexpr const char* EVENT_ATTEMPT_TO_SHOW_AD = "Attempt to show ad";
    static constexpr const char* EVENT_WELCOME_BACK_POP_UP = "WelcomeBackPopUp";
    static constexpr const char* EVENT_HIGHSCORE_POP_UP = "Highscore pop up";
    static constexpr const char* EVENT_CLOUDSAVE_UPDATE = "CloudSave Update";
    static constexpr const char* EVENT_CLOUDSAVE_COMMIT = "CloudSave Commit";
    static constexpr const char* EVENT_CLOUDSAVE_ENABLED = "CloudSave Enabled";
    // Has the same text as EVENT_CLOUDSAVE_ENABLED, so both constants feed one event and the
    // service cannot tell which was used. Changing the text of only one would split that event in
    // two.
    static constexpr const char* EVENT_PROGRESS_CLOUDSAVE_ENABLED = "CloudSave Enabled";
    static constexpr const char* EVENT_CLOUDSAVE_DISCONNECTED = "CloudSave Disconnected";
    static constexpr const char* EVENT_CLOUDSAVE_CONFLICT_RESOLVED = "CloudSave Conflict Resolved";
    static constexpr const char* EVENT_CLOUDSAVE_STATUS_POPUP = "CloudSave Status Popup";
    static constexpr const char* EVENT_CLOUDSAVE_INTRODUCTION_POPUP = "CloudSave Introduction Popup";
    static constexpr const char* EVENT_CLOUDSAVE_REMINDER_POPUP = "CloudSave Reminder Popup";
    static constexpr const char* EVENT_CLOUDSAVE_ADVANCED_COMPARISON_POPUP = "CloudSave Advanced Comparison Popup";
    static constexpr const char* EVENT_CLOUDSAVE_CONFIRMATION_POPUP = "CloudSave Confirmation Popup";
    static constexpr const char* EVENT_NATIVE_LOGIN = "Native Login";
    static constexpr const char* EVENT_CLOUDSAVE_UPDATE_ERROR = "CloudSave Update error";
    static constexpr const char* EVENT_CLOUDSAVE_UPDATE_METADATA_ERROR = "CloudSave UpdateMetadata error";
    static constexpr const char* EVENT_CLOUDSAVE_COMMIT_ASYNC_ERROR = "CloudSave Commit Async error";
    static constexpr const char* EVENT_CLOUDSAVE_COMMIT_ERROR = "CloudSave Commit error";
    static constexpr const char* EVENT_PROGRESS_LOSS_PARTIAL = "Progress Loss Partial";
    static constexpr const char* EVENT_PROGRESS_LOSS_FULL = "Progress Loss Full";
    // A separate event and not a parameter of "Progress Loss Partial", so the two have to be
    // logged by separate calls.
    static constexpr const char* EVENT_PROGRESS_LOSS_PARTIAL_EXTRA_INFO = "Progress Loss Partial Extra Info";
    static constexpr const char* EVENT_PROGRESS_LOSS_FULL_EXTRA_INFO = "Progress Loss Full Extra Info";
    static constexpr const char* EVENT_CLOUD_STATE_OLD = "Cloud State Old";
    static constexpr const char* EVENT_CORRUPTED_FILE = "Corrupted File";
    static constexpr const char* EVENT_WRITE_FAILURE = "Write failure";
    static constexpr const char* EVENT_CLOUD_STATE_NEW = "Cloud State New";
    static constexpr const char* EVENT_DID_ACCOUNT_SWITCH = "Did account switch";
    static constexpr const char* EVENT_MIGRATION_DONE = "Migration done";
    static constexpr const char* EVENT_VERSION_CHANGED = "Version Changed";
    static constexpr const char* EVENT_CONFLICT_RESOLUTION = "Conflict resolution";
    static constexpr const char* EVENT_APP_REFRESHED = "App Refreshed";
    static constexpr const char* EVENT_PREVIOUS_VERSION = "Previous Version";
    static constexpr const char* EVENT_CLOUDSAVE_EVENTS = "CloudSave Events";
    static constexpr const char* EVENT_FREE_STUFF_QUICK_VIDEO_ADS_BUTTON_SHOWN =
        "Free Stuff Quick Video Ads Button Shown";
    static constexpr const char* EVENT_FREE_STUFF_VIDEO_BUTTON = "Free Stuff Video Button";
    // Parameter keys; EVENT_ARGKEYS_ are ';'-joined lists for the two-text form.
    static constexpr const char* EVENT_ARGKEY_HAS_FILL = "HasFill";
    static constexpr const char* EVENT_ARGKEY_WAS_BANNER_SHOWN = "WasBannerShown";
    static constexpr const char* EVENT_ARGKEY_IS_DOUBLE_COINS_VIDEO_CLICKED = "IsDoubleCoinsVideoClicked";
    static constexpr const char* EVENT_ARGKEY_VIDEO_PAYOUT_AMOUNT = "VideoPayoutAmount";
    static constexpr const char* EVENT_ARGKEY_IS_CHARGED = "IsCharged";
    static constexpr const char* EVENT_ARGKEY_ELEMENT_SHOWN = "ElementShown";
    static constexpr const char* EVENT_ARGKEY_FACEBOOK_STATUS = "FacebookStatus";
    static constexpr const char* EVENT_ARGKEY_GAMECENTER_STATUS = "GamecenterStatus";
    // Carries the product id in the general purchase event, where an absent id goes out as an
    // empty text. "productID" and "Product ID" further down are other keys.
    static constexpr const char* EVENT_ARGKEY_ID = "Id";
    static constexpr const char* EVENT_ARGKEY_TIER = "Tier";
    static constexpr const char* EVENT_ARGKEY_SCREEN_NAME = "Screen Name";
    // Key of the pack purchase events, with the current mission set as a decimal number in text.
    // Its parameter set is made at start-up.
    static constexpr const char* EVENT_ARGKEY_MISSION_SET = "Mission Set";
    static constexpr const char* EVENT_ARGKEY_MISSION_SET_AND_INDEX = "Mission Set and Index";
    static constexpr const char* EVENT_ARGKEY_MISSION_SKIPPED_FROM = "Mission Skipped From";
    static constexpr const char* EVENT_ARGKEY_CAN_SKIP_FROM_PAUSE = "Can skip from pause";
    static constexpr const char* EVENT_ARGKEY_VIDEO = "Video";
    // Differs from EVENT_ARGKEY_TOTAL_LOWER only in its first letter; "Total" and "total" are two
    // texts and so two keys.
    static constexpr const char* EVENT_ARGKEY_TOTAL = "Total";
    // Key of the popup answers, whose value is "Ok" or "Cancel".
    static constexpr const char* EVENT_ARGKEY_RESULT = "Result";
    // Added to a pack event only when an item was requested, as the second key after the mission
    // set. The text is sent letter for letter as written.
    static constexpr const char* EVENT_ARGKEY_ITEM_TIGGERED_IAP = "Item tiggered iap";
    // Two keys in one text. The values must come in the same order: "120;14" gives Total friends =
    // 120 and Installed friends = 14.
    static constexpr const char* EVENT_ARGKEYS_TOTAL_FRIENDS_INSTALLED_FRIENDS = "Total friends;Installed friends";
    // Three keys, so three values are needed: "30;20;10" gives Total = 30, Facebook = 20 and
    // GameCenter = 10. With only "30;20" the last key is left out without an error.
    static constexpr const char* EVENT_ARGKEYS_TOTAL_FACEBOOK_GAME_CENTER = "Total;Facebook;GameCenter";
    static constexpr const char* EVENT_ARGKEY_SMB_FROM_DAILY_CHALLENGE = "SMB from daily challenge";
    static constexpr const char* EVENT_ARGKEY_SHOULD_ASK_AGAIN = "Should ask again";
    static constexpr const char* EVENT_ARGKEY_AMOUNT = "Amount";
    static constexpr const char* EVENT_ARGKEY_ENABLED = "Enabled";
    static constexpr const char* EVENT_ARGKEY_STATE = "State";
    static constexpr const char* EVENT_ARGKEY_STATUS = "Status";
    static constexpr const char* EVENT_ARGKEY_VALUE = "Value";
    // One of the keys whose parameter set exists from start-up, so its single-parameter events
    // need no new set during a run.
    static constexpr const char* EVENT_ARGKEY_AWARD = "Award";
    static constexpr const char* EVENT_ARGKEY_TIME = "Time";
    static constexpr const char* EVENT_ARGKEY_PRICE = "Price";
    static constexpr const char* EVENT_ARGKEY_CHARACTER = "Character";
    static constexpr const char* EVENT_ARGKEY_WATCHED_AD = "Watched ad";
    static constexpr const char* EVENT_ARGKEY_GPU_NAME = "GPU name";
    static constexpr const char* EVENT_ARGKEY_LEVEL = "Level";
    // The range becomes part of the key: with "30-40" as {0} the key is "FPS range 30-40". In the
    // single-parameter call each range would keep a parameter set of its own.
    static constexpr const char* EVENT_ARGKEY_FPS_RANGE_FORMAT = "FPS range {0}";
    static constexpr const char* EVENT_ARGKEY_REGULAR = "regular";
    static constexpr const char* EVENT_ARGKEY_LIMITED = "limited";
    static constexpr const char* EVENT_ARGKEY_TOKEN = "token";
    static constexpr const char* EVENT_ARGKEY_FACEBOOK = "facebook";
    static constexpr const char* EVENT_ARGKEY_TOTAL_LOWER = "total";
    // Written in lower case. Its parameter set is also made at start-up, under exactly this text.
    static constexpr const char* EVENT_ARGKEY_SUCCESSFULLY = "successfully";
    static constexpr const char* EVENT_ARGKEY_COMPLETED_DIAMOND_AWARDS = "Completed Diamond Awards";
    static constexpr const char* EVENT_ARGKEY_COMPLETED_GOLD_AWARDS = "Completed Gold Awards";
    static constexpr const char* EVENT_ARGKEY_COMPLETED_SILVER_AWARDS = "Completed Silver Awards";
    static constexpr const char* EVENT_ARGKEY_COUNTRY = "Country";
    static constexpr const char* EVENT_ARGKEY_ONLINE_COUNTRY = "Online Country";
    static constexpr const char* EVENT_ARGKEY_OFFLINE_COUNTRY = "Offline Country";
    // Filling in the character gives one key per character, not one key with the character as its
    // value; the text has to be completed before it is logged.
    static constexpr const char* EVENT_ARGKEY_CHARACTER_BOUGHT_FORMAT = "Character {0} bought";
    // Two placeholders joined by an underscore: with a and b the key is "a_b bought".
    static constexpr const char* EVENT_ARGKEY_BOUGHT_FORMAT = "{0}_{1} bought";
    static constexpr const char* EVENT_ARGKEY_ASSET_BUNDLE_NAME = "Asset Bundle Name";
    static constexpr const char* EVENT_ARGKEY_ASSET_BUNDLE_VERSION = "Asset Bundle Version";
    static constexpr const char* EVENT_ARGKEY_ASSET_BUNDLE_DOWNLOAD_ERROR = "Asset Bundle Download Error";
    static constexpr const char* EVENT_ARGKEY_ALL_BUNDLES_DOWNLOADED = "All Bundles Downloaded?";
    static constexpr const char* EVENT_ARGKEY_ALL_BUNDLES_DOWNLOADED_IN_COUNTRY_FORMAT =
        "All Bundles Downloaded {0} in Country";
    static constexpr const char* EVENT_ARGKEY_BOARD_BOUGHT_FORMAT = "Board {0} bought";
    static constexpr const char* EVENT_ARGKEY_DAILY_BUNDLE_IDENTIFIER = "Daily bundle identifier";
    static constexpr const char* EVENT_ARGKEY_UNIX_TIME_IN_MILLIS = "Unix time in millis";
    static constexpr const char* EVENT_ARGKEY_HEADSTART = "Headstart";
    static constexpr const char* EVENT_ARGKEY_SCOREBOOST = "Scoreboost";
    static constexpr const char* EVENT_ARGKEY_REVIVE = "Revive";
    static constexpr const char* EVENT_ARGKEY_PLAYER_BIRTHDAY = "Player birthday";
    static constexpr const char* EVENT_ARGKEY_IDENTIFIER = "Identifier";
    static constexpr const char* EVENT_ARGKEY_PAYLOAD = "Payload";
    static constexpr const char* EVENT_ARGKEY_TAG = "Tag";
    static constexpr const char* EVENT_ARGKEY_LOCALE = "Locale";
    // Not the same key as "Product ID" or "Id"; the capitals and the space decide under which
    // parameter the value lands.
    static constexpr const char* EVENT_ARGKEY_PRODUCTID = "productID";
    static constexpr const char* EVENT_ARGKEY_STORE_VISITS = "store_visits";
    static constexpr const char* EVENT_ARGKEY_EARN_COINS_VISITS = "earn_coins_visits";
    static constexpr const char* EVENT_ARGKEY_BOOSTS_VISITS = "boosts_visits";
    static constexpr const char* EVENT_ARGKEY_QUICK_STORE_VISITS = "quick_store_visits";
    static constexpr const char* EVENT_ARGKEY_FACEBOOK_LOGIN_SOURCE = "Facebook Login Source";
    static constexpr const char* EVENT_ARGKEY_PRODUCT_ID = "Product ID";
    static constexpr const char* EVENT_ARGKEY_PROVIDER = "Provider";
    static constexpr const char* EVENT_ARGKEY_LOCATION = "Location";
    static constexpr const char* EVENT_ARGKEY_REWARD = "Reward";
    static constexpr const char* EVENT_ARGKEY_NUMBER_OF_RETRIES = "Number of retries";
    static constexpr const char* EVENT_ARGKEY_DID_WATCH_AD = "Did watch ad";
    static constexpr const char* EVENT_ARGKEY_MESSAGE = "Message";
    static constexpr const char* EVENT_ARGKEY_TYPE = "Type";
    static constexpr const char* EVENT_ARGKEY_JOB_ID = "JobID";
    static constexpr const char* EVENT_ARGKEY_NOT_SHOWN = "NotShown";
    static constexpr const char* EVENT_ARGKEY_AVAILABLE = "Available";
    // "NoFill" and the later "No Fill" are different texts, so an event has to keep to one of them
    // for its counts to add up.
    static constexpr const char* EVENT_ARGKEY_NOFILL = "NoFill";
    static constexpr const char* EVENT_ARGKEY_FILL = "Fill";
    static constexpr const char* EVENT_ARGKEY_OUTCOME = "Outcome";
    static constexpr const char* EVENT_ARGKEY_SUCCESS = "Success";
    static constexpr const char* EVENT_ARGKEY_FAILED = "Failed";
    static constexpr const char* EVENT_ARGKEY_TIMEDOUT = "Timedout";
    // The longer no-fill texts name a cause: a time-out of the cache, a time-out of the button or
    // the end of the waterfall. Plain "NoFill" names none of these.
    static constexpr const char* EVENT_ARGKEY_NO_FILL_CACHE_TIMEOUT = "NoFillCacheTimeout";
    static constexpr const char* EVENT_ARGKEY_FAILED_SHOWING_AD = "FailedShowingAd";
    static constexpr const char* EVENT_ARGKEY_SHOWED_AD = "ShowedAd";
    static constexpr const char* EVENT_ARGKEY_ALREADY_CACHED = "AlreadyCached";
    static constexpr const char* EVENT_ARGKEY_NO_FILL_BUTTON_TIMEOUT = "NoFillButtonTimeout";
    static constexpr const char* EVENT_ARGKEY_NO_FILL_END_OF_WATERFALL = "NoFillEndOfWaterfall";
    static constexpr const char* EVENT_ARGKEY_NO_CACHED_AD = "No cached ad";
    static constexpr const char* EVENT_ARGKEY_NO_CLICK_INFO = "NoClickInfo";
    static constexpr const char* EVENT_ARGKEY_EARLY = "Early";
    static constexpr const char* EVENT_ARGKEY_FINISHED = "Finished";
    static constexpr const char* EVENT_ARGKEY_CLICK = "Click";
    static constexpr const char* EVENT_ARGKEY_NOT_CURRENT = "NotCurrent";
    // "Video status" here and "video status" near the end of the keys differ only in their first
    // letter and are two keys.
    static constexpr const char* EVENT_ARGKEY_VIDEO_STATUS = "Video status";
    static constexpr const char* EVENT_ARGKEY_COUNT = "Count";
    static constexpr const char* EVENT_ARGKEY_KEYS_NO_VIDEO = "KeysNoVideo";
    static constexpr const char* EVENT_ARGKEY_KEYS_VIDEO = "KeysVideo";
    static constexpr const char* EVENT_ARGKEY_ACTION = "Action";
    static constexpr const char* EVENT_ARGKEY_NUMBER_OF_REVIVES = "Number of revives";
    static constexpr const char* EVENT_ARGKEY_USED_VIDEO = "Used video";
    static constexpr const char* EVENT_ARGKEY_KEYS_SPENT = "Keys Spent";
    static constexpr const char* EVENT_ARGKEY_VIDEO_NOT_AVAILABLE = "Video not available";
    static constexpr const char* EVENT_ARGKEY_SOURCE_OF_PURCHASE = "source_of_purchase";
    static constexpr const char* EVENT_ARGKEY_BOUGHT_IN_RUN = "Bought in run";
    static constexpr const char* EVENT_ARGKEY_EXCEPTION_THROWN_DESERIALIZING_JSON_ONLINE_SETTINGS =
        "Exception thrown deserializing JSon OnlineSettings";
    static constexpr const char* EVENT_ARGKEY_DEVICE_TYPE = "DeviceType";
    static constexpr const char* EVENT_ARGKEY_TIME_SINCE_STARTUP_M = "TimeSinceStartup(m)";
    static constexpr const char* EVENT_ARGKEY_SCREEN_POPUPS = "Screen/Popups";
    static constexpr const char* EVENT_ARGKEY_RUNS = "Runs";
    static constexpr const char* EVENT_ARGKEY_WARNING_OCCURED = "WarningOccured";
    static constexpr const char* EVENT_ARGKEY_TAB_CLICKED = "TabClicked";
    static constexpr const char* EVENT_ARGKEY_BUTTON_CLICKED = "ButtonClicked";
    static constexpr const char* EVENT_ARGKEY_HAS_AD = "HasAd";
    static constexpr const char* EVENT_ARGKEY_AD_OPTIONS = "AdOptions";
    static constexpr const char* EVENT_ARGKEY_RUN_LENGTH = "Run length";
    static constexpr const char* EVENT_ARGKEY_CLIENT_ERROR = "ClientError";
    static constexpr const char* EVENT_ARGKEY_SERVER_ERROR = "ServerError";
    // Although it stands among the keys, this text is used as a value: LogOkPressedOnPopup sends
    // it under "Result".
    static constexpr const char* EVENT_ARGKEY_OK = "Ok";
    // The value LogClosePressedOnPopup sends; closing a popup is thus reported as a cancel.
    static constexpr const char* EVENT_ARGKEY_CANCEL = "Cancel";
    static constexpr const char* EVENT_ARGKEY_ASK_AGAIN = "Ask again";
    static constexpr const char* EVENT_ARGKEY_DO_NOT_ASK_AGAIN = "Do not ask again";
    static constexpr const char* EVENT_ARGKEY_LOW = "Low";
    static constexpr const char* EVENT_ARGKEY_HIGH = "High";
    // With a GPU name as {0} the name moves into the key, unlike "GPU name", which leaves it to
    // the value.
    static constexpr const char* EVENT_ARGKEY_GPU_NAME_FORMAT = "GPU name {0}";
    static constexpr const char* EVENT_ARGKEY_CHANCE = "Chance";
    static constexpr const char* EVENT_ARGKEY_NO_CHANCE = "No Chance";
    static constexpr const char* EVENT_ARGKEY_NO_FILL = "No Fill";
    static constexpr const char* EVENT_ARGKEY_DOUBLED = "Doubled";
    static constexpr const char* EVENT_ARGKEY_NOT_DOUBLED = "Not Doubled";
    static constexpr const char* EVENT_ARGKEY_TRIPLED = "Tripled";
    static constexpr const char* EVENT_ARGKEY_NOT_TRIPLED = "Not Tripled";
    static constexpr const char* EVENT_ARGKEY_QUADRUPLED = "Quadrupled";
    static constexpr const char* EVENT_ARGKEY_NOT_QUADRUPLED = "Not Quadrupled";
    // With 16 and 20 this gives "16-20", the same form as the friend brackets.
    // ConvertFriendCountToBracket joins its numbers itself and does not use this pattern.
    static constexpr const char* EVENT_ARGKEY_RANGE_FORMAT = "{0}-{1}";
    static constexpr const char* EVENT_ARGKEY_RUNS_COMPLETED = "Runs completed";
    static constexpr const char* EVENT_ARGKEY_SCREEN_ORDER = "Screen order";
    static constexpr const char* EVENT_ARGKEY_SKIPPED_MISSIONS = "Skipped missions";
    static constexpr const char* EVENT_ARGKEY_MOVED_TO_STORE = "Moved to store";
    static constexpr const char* EVENT_ARGKEY_CLOSED = "Closed";
    static constexpr const char* EVENT_ARGKEY_PURCHASED = "Purchased";
    static constexpr const char* EVENT_ARGKEY_BUTTON_NAME = "button_name";
    static constexpr const char* EVENT_ARGKEY_BOUGHT_USING_KEYS = "bought using keys";
    static constexpr const char* EVENT_ARGKEY_NOT_ENOUGH_KEYS = "not enough keys";
    static constexpr const char* EVENT_ARGKEY_BOUGHT_USING_IAP = "bought using iap";
    static constexpr const char* EVENT_ARGKEY_BOUGHT_USING_IAP_FAIL = "bought using iap fail";
    static constexpr const char* EVENT_ARGKEY_BOUGHT_USING_COINS = "bought using coins";
    static constexpr const char* EVENT_ARGKEY_NOT_ENOUGH_COINS = "not enough coins";
    static constexpr const char* EVENT_ARGKEY_NO_REWARD = "No Reward";
    static constexpr const char* EVENT_ARGKEY_ORIGIN = "Origin";
    static constexpr const char* EVENT_ARGKEY_EXCEPTION_TYPE = "Exception Type";
    static constexpr const char* EVENT_ARGKEY_LAST_LOADED_KEY = "Last loaded key";
    static constexpr const char* EVENT_ARGKEY_MIGRATED_FROM = "Migrated from";
    static constexpr const char* EVENT_ARGKEY_UNHANDLED_POWERUP = "Unhandled powerup";
    static constexpr const char* EVENT_ARGKEY_OFFERWALL = "Offerwall";
    static constexpr const char* EVENT_ARGKEY_IN_RUN = "InRun";
    static constexpr const char* EVENT_ARGKEY_FACEBOOK_GIFT = "FacebookGift";
    static constexpr const char* EVENT_ARGKEY_WEEKLY_HUNT = "WeeklyHunt";
    static constexpr const char* EVENT_ARGKEY_FRIEND_REWARD = "FriendReward";
    static constexpr const char* EVENT_ARGKEY_OPEN_URL = "OpenUrl";
    // Written without the space, so this is not the key the pack purchase events use.
    static constexpr const char* EVENT_ARGKEY_MISSIONSET = "MissionSet";
    static constexpr const char* EVENT_ARGKEY_PLAYER_INFO_MIGRATION = "PlayerInfoMigration";
    static constexpr const char* EVENT_ARGKEY_DOUBLE_COINS_VIDEO = "DoubleCoinsVideo";
    static constexpr const char* EVENT_ARGKEY_SKIP_MISSION = "SkipMission";
    static constexpr const char* EVENT_ARGKEY_WORDY_WEEKEND_SKIP = "WordyWeekendSkip";
    static constexpr const char* EVENT_ARGKEY_CURRENCY_ID = "currency_id";
    static constexpr const char* EVENT_ARGKEY_ITEM_ID = "item_id";
    static constexpr const char* EVENT_ARGKEY_SOURCE_ID = "source_id";
    // A second item needs its own key, since a map holds each key once and a repeated key in the
    // two-text form keeps only its first value.
    static constexpr const char* EVENT_ARGKEY_ITEM_ID_2 = "item_id_2";
    // "ScreenName" and "Screen Name" are two keys; the space decides.
    static constexpr const char* EVENT_ARGKEY_SCREENNAME = "ScreenName";
    static constexpr const char* EVENT_ARGKEY_TOKEN_INFO = "TokenInfo";
    static constexpr const char* EVENT_ARGKEY_SOURCE = "Source";
    static constexpr const char* EVENT_ARGKEY_BOX_COST = "BoxCost";
    static constexpr const char* EVENT_ARGKEY_COMPLETED_LOGIN = "CompletedLogin";
    static constexpr const char* EVENT_ARGKEY_CLOSE_CLICKED = "CloseClicked";
    static constexpr const char* EVENT_ARGKEY_SHOWN_COUNT = "ShownCount";
    static constexpr const char* EVENT_ARGKEY_TESSAL_TAG = "TessalTag";
    // Success, failure and conflict each have a time key of their own, so the key itself tells the
    // outcome.
    static constexpr const char* EVENT_ARGKEY_SUCCESS_TIME = "SuccessTime";
    static constexpr const char* EVENT_ARGKEY_FAIL_TIME = "FailTime";
    static constexpr const char* EVENT_ARGKEY_CONFLICT_TIME = "ConflictTime";
    static constexpr const char* EVENT_ARGKEY_STARTED = "Started";
    // The asynchronous steps have keys of their own, so they can be told from the plain "Started",
    // "SuccessTime" and "FailTime".
    static constexpr const char* EVENT_ARGKEY_ASYNC_STARTED = "AsyncStarted";
    static constexpr const char* EVENT_ARGKEY_ASYNC_SUCCESS_TIME = "AsyncSuccessTime";
    static constexpr const char* EVENT_ARGKEY_ASYNC_FAIL_TIME = "AsyncFailTime";
    static constexpr const char* EVENT_ARGKEY_FROM_COMPARISON_POPUP = "FromComparisonPopup";
    static constexpr const char* EVENT_ARGKEY_NATIVE_LOGGED_IN = "NativeLoggedIn";
    static constexpr const char* EVENT_ARGKEY_NATIVE_LOGGED_OUT = "NativeLoggedOut";
    static constexpr const char* EVENT_ARGKEY_DISCONNECT = "Disconnect";
    static constexpr const char* EVENT_ARGKEY_CLOSE = "Close";
    static constexpr const char* EVENT_ARGKEY_FIX = "Fix";
    static constexpr const char* EVENT_ARGKEY_STATE_LOWER = "state";
    static constexpr const char* EVENT_ARGKEY_VIDEO_STATUS_LOWER = "video status";
    static constexpr const char* EVENT_ARGKEY_CONSUMABLE = "consumable";
    static constexpr const char* EVENT_ARGKEY_ERROR_MESSAGE = "error_message";
    // Parameter values.
    static constexpr const char* EVENT_ARG_PAIR_FORMAT = "{0};{1}";
    static constexpr const char* EVENT_ARG_VIDEO_AVAILABLE = "Video_Available";
    static constexpr const char* EVENT_ARG_BUTTON_NAME = "Button_Name";
    static constexpr const char* EVENT_ARG_VIDEO_REWARD = "Video_Reward";
    static constexpr const char* EVENT_ARG_COOLDOWN_STEP = "Cooldown_step";
    static constexpr const char* EVENT_ARG_PROMO_CODE = "Promo_code";
    static constexpr const char* EVENT_ARG_CODE_TYPE = "CodeType";
    static constexpr const char* EVENT_ARG_CHARACTERS = "Characters";
    static constexpr const char* EVENT_ARG_BOARDS = "Boards";
    static constexpr const char* EVENT_ARG_COINS = "Coins";
    static constexpr const char* EVENT_ARG_KEYS = "Keys";
    // The same text as EVENT_ARGKEY_RESULT, so either constant addresses the same parameter when
    // used as a key.
    static constexpr const char* EVENT_ARG_RESULT = "Result";
    static constexpr const char* EVENT_ARG_CONFIRMED = "Confirmed";
    static constexpr const char* EVENT_ARG_NOT_CONFIRMED = "NotConfirmed";
    static constexpr const char* EVENT_ARG_NEED_TO_UPDATE = "Need to update";
    static constexpr const char* EVENT_ARG_CODE_ALREADY_USED = "Code already used";
    static constexpr const char* EVENT_ARG_ERROR_IN_PAYLOAD = "Error in payload";
    static constexpr const char* EVENT_ARG_GET_PAYLOAD_TIMEOUT = "Get payload timeout";
    static constexpr const char* EVENT_ARG_CONTENT_ALREADY_OWNED = "Content already owned";
    static constexpr const char* EVENT_ARG_BOX_TYPE = "BoxType";
    // Parameters carry text only, so a yes-or-no answer has to go out as a word; both words are in
    // lower case here.
    static constexpr const char* EVENT_ARG_YES = "yes";
    static constexpr const char* EVENT_ARG_NO = "no";
    static constexpr const char* EVENT_ARG_SHOWN = "Shown";
    static constexpr const char* EVENT_ARG_NOT_SHOWN = "Not shown";
    static constexpr const char* EVENT_ARG_BUTTON_CLICKED = "ButtonClicked";
    static constexpr const char* EVENT_ARG_FROM_DISABLED_POPUP = "FromDisabledPopup";
    static constexpr const char* EVENT_ARG_FROM_INTRODUCTION_POPUP = "FromIntroductionPopup";
    static constexpr const char* EVENT_ARG_FROM_STATUS_POPUP = "FromStatusPopup";
    static constexpr const char* EVENT_ARG_FROM_REMINDER_POPUP = "FromReminderPopup";
    static constexpr const char* EVENT_ARG_FROM_SETTINGS_POPUP = "FromSettingsPopup";
    static constexpr const char* EVENT_ARG_FROM_PROMOTION_POPUP = "FromPromotionPopup";
    static constexpr const char* EVENT_ARG_KEEP_LOCAL = "KeepLocal";
    static constexpr const char* EVENT_ARG_KEEP_CLOUD = "KeepCloud";
    static constexpr const char* EVENT_ARG_LOAD_PROGRESS = "LoadProgress";
    static constexpr const char* EVENT_ARG_GOOD = "Good";
    static constexpr const char* EVENT_ARG_BAD = "Bad";
    // With 3 as {0} this gives "Fill-3", and the next one "NoFill-3". The filling is part of the
    // value, so each different filling counts as a value of its own.
    static constexpr const char* EVENT_ARG_FILL_FORMAT = "Fill-{0}";
    static constexpr const char* EVENT_ARG_NO_FILL_FORMAT = "NoFill-{0}";
    // Theirs, mine and none in these three values name what the comparison recommended;
    // "UsingTheirs" and "UsingMine" below are separate values.
    static constexpr const char* EVENT_ARG_FROM_COMPARISON_RECOMMENDING_THEIRS = "FromComparisonRecommendingTheirs";
    static constexpr const char* EVENT_ARG_FROM_COMPARISON_RECOMMENDING_MINE = "FromComparisonRecommendingMine";
    static constexpr const char* EVENT_ARG_FROM_COMPARISON_RECOMMENDING_NONE = "FromComparisonRecommendingNone";
    static constexpr const char* EVENT_ARG_AUTO_RESOLVED = "AutoResolved";
    static constexpr const char* EVENT_ARG_USING_THEIRS = "UsingTheirs";
    static constexpr const char* EVENT_ARG_USING_MINE = "UsingMine";
    // Three pieces in one value, divided by '|' and not by ';', so the pattern itself passes
    // through the two-text form unsplit: with 2, 5 and x it is "step2|sinceDailyKeys5|x".
    static constexpr const char* EVENT_ARG_STEP_SINCE_DAILY_KEYS_FORMAT = "step{0}|sinceDailyKeys{1}|{2}";
    static constexpr const char* EVENT_ARG_SINCE_DAILY_KEYS = "SinceDailyKeys";
    static constexpr const char* EVENT_ARG_CLICKED = "Clicked";
    // Same text as EVENT_ARGKEY_NOFILL, while EVENT_ARGKEY_NO_FILL has a space in it.
    static constexpr const char* EVENT_ARG_NO_FILL = "NoFill";
    static constexpr const char* EVENT_ARG_HOVERBOARDS = "Hoverboards";
    static constexpr const char* EVENT_ARG_SCORE_BOOSTER = "Score Booster";
    // Same text as EVENT_ARGKEY_HEADSTART, so a value and a key can read alike; only the position
    // in the call tells them apart.
    static constexpr const char* EVENT_ARG_HEADSTART = "Headstart";
};
