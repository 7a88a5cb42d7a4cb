/*
 * Defines the records that are filled with game data and then written out as JSON by reflection. A
 * constructor or the creator sets an event's public fields, BOOST_DESCRIBE_CLASS lists those
 * fields and the parent class for the mapper, and STORAGE_FIELD_ATTRIBUTES gives each its sent
 * name and any text limit. These three places are tied together by member name, so a field has to
 * be added, renamed or removed in all of them. The small id interface is answered from the generic
 * event bases, mostly through one shared base class, so code that handles a posted event needs no
 * knowledge of its concrete type.
 */
#pragma once
#include "analytics/pipeline/GenericEvents.h"
#include "progression/records/CelebrationReward.h"
#include "store/records/InAppItemModel.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// The events this game sends through the pipeline. Each carries the common fields
// of its base ("uid", "id", "client_version", "created_at", and but for the session
// start "session_no", "session_delta", "event_no"), then its own in the order
// below. Texts are cut to their limits with an error, or, where the limit fails,
// make the event unwritable (SizeLimitException) so that it is never posted.
namespace VARNOK::Components::Analytics::Integration {

// The numbers are part of the sent data: JoinedSampleEvent casts the value to an integer, so
// RealCurrencyPurchase goes out as 2. Renumbering would change the meaning of events already
// recorded.
enum class JoinedSampleSource : int32_t { Undefined = 0, SampleThreshold = 1, RealCurrencyPurchase = 2 };
BOOST_DESCRIBE_ENUM(JoinedSampleSource, Undefined, SampleThreshold, RealCurrencyPurchase)

// How complete the data aggregated outside the sample is; sent as its lower-case name.
enum class DataCompleteness : int32_t { Undefined = 0, Full = 1, Partial = 2, None = 3 };
// LowerCaseName finds its text through this list, so a new enumerator has to be added here as well
// as in the enum. The macro must stay in the enum's own namespace, where argument-dependent lookup
// finds it.
BOOST_DESCRIBE_ENUM(DataCompleteness, Undefined, Full, Partial, None)

enum class InGameCurrencyType : int32_t { None = 0, Coins = 1, Keys = 2 };
// The described names are what gets sent, so renaming an enumerator changes the data. A name of
// more than five letters would also go over the limit on currency_type.
BOOST_DESCRIBE_ENUM(InGameCurrencyType, None, Coins, Keys)

// "undefined", "full", ...; "coins", "keys", ...
std::string LowerCaseName(DataCompleteness value);
// The overload is chosen by the enum's type, not by its number: both enums have a None, 3 in one
// and 0 in the other, and both give "none".
std::string LowerCaseName(InGameCurrencyType value);

// What the integration announces of every posted event.
class IOrvaneBaseEvent {
public:
    // Virtual, so that an event can be destroyed through a pointer to this interface as well as
    // through its event base.
    virtual ~IOrvaneBaseEvent() = default;
    // May be empty: a cloud-save event has no user id until its source is installed. Callers have
    // to check before using the value.
    virtual std::optional<std::string> UserId() const = 0;
    virtual std::optional<std::string> EventId() const = 0;
    virtual int32_t SessionId() const = 0;
    // The number of the event within its session, or -1 for a session start, so -1 must not be
    // taken for a position.
    virtual int32_t SessionEventId() const = 0;
};

// Written out by hand instead of using the macro below, because the macro would ask the base for
// an event number and this event answers with a fixed one.
class OrvaneSessionStartedEvent : public SessionStartedEvent, public IOrvaneBaseEvent {
public:
    // Leaves the three balances at zero. No constructor takes them, so the creator has to set them
    // before the event is written.
    OrvaneSessionStartedEvent() = default;
    // The qualified name makes a direct, non-virtual call to the base version. A plain UserId()
    // here would call this same override again without end.
    std::optional<std::string> UserId() const override { return AnalyticsEvent::UserId(); }
    std::optional<std::string> EventId() const override { return AnalyticsEvent::EventId(); }
    // Goes to SessionStartedEvent, not AnalyticsEvent, since the session number is taken from the
    // more specific base.
    int32_t SessionId() const override { return SessionStartedEvent::SessionId(); }
    // A session start has no event number.
    int32_t SessionEventId() const override { return -1; }

    int64_t HighScore = 0;
    int64_t CoinBalance = 0;
    int64_t KeyBalance = 0;

    // The lists are the bases, then the public, protected and private members. Only the class's
    // own fields are named; inherited ones are reached through the base, so leaving the base out
    // would cut the event off from its common fields.
    BOOST_DESCRIBE_CLASS(OrvaneSessionStartedEvent, (SessionStartedEvent), (HighScore, CoinBalance, KeyBalance), (), ())
};
// The first string has to repeat the member's spelling exactly, while SerializedAs sets the name
// that is sent. The two can therefore change independently: renaming the member alters nothing in
// the data as long as the sent name stays.
STORAGE_FIELD_ATTRIBUTES(OrvaneSessionStartedEvent, storage::Field("HighScore").SerializedAs("highscore"),
                         storage::Field("CoinBalance").SerializedAs("coin_balance"),
                         storage::Field("KeyBalance").SerializedAs("key_balance"))

// The interface answered from a session event's own values.
#define ORVANE_SESSION_EVENT_IDS(Base)                                                                                 \
    std::optional<std::string> UserId() const override {                                                               \
        return AnalyticsEvent::UserId();                                                                               \
    }                                                                                                                  \
    std::optional<std::string> EventId() const override {                                                              \
        return AnalyticsEvent::EventId();                                                                              \
    }                                                                                                                  \
    int32_t SessionId() const override {                                                                               \
        return Base::SessionId();                                                                                      \
    }                                                                                                                  \
    int32_t SessionEventId() const override {                                                                          \
        return Base::SessionEventId();                                                                                 \
    }

class OrvaneAppEntersForegroundEvent : public AppEntersForegroundEvent, public IOrvaneBaseEvent {
public:
    // Adds no fields and no event name; both come from the generic foreground event. The class
    // exists to join that event to the id interface.
    OrvaneAppEntersForegroundEvent() = default;
    // The argument has to be the direct parent: the session and event numbers are read from it by
    // qualified call, while the user and event ids come from AnalyticsEvent.
    ORVANE_SESSION_EVENT_IDS(AppEntersForegroundEvent)

    BOOST_DESCRIBE_CLASS(OrvaneAppEntersForegroundEvent, (AppEntersForegroundEvent), (), (), ())
};

// The start-up time and the outside service's user id of a new or updated client.
class OrvaneAccountCreatedEvent : public AccountCreatedEvent, public IOrvaneBaseEvent {
public:
    // The platform configuration is not kept.
    OrvaneAccountCreatedEvent(std::string tessalUserID, std::string_view platformConfig, DateTime firstStartupAt);
    // Needed here because this class descends from the generic account event and not from
    // OrvaneBaseSessionEvent, which would have brought the four answers with it.
    ORVANE_SESSION_EVENT_IDS(AccountCreatedEvent)
    const std::string& TessalId() const { return TessalUserID; }

    // Public for the mapper's sake and readable through TessalId as well. A text longer than 36
    // characters is cut when written, not here, so the field itself still holds the whole id.
    std::string TessalUserID;
    // Already formatted text, not a DateTime, so the written form does not depend on how the
    // mapper treats dates.
    std::string FirstStartupAt;

    BOOST_DESCRIBE_CLASS(OrvaneAccountCreatedEvent, (AccountCreatedEvent), (TessalUserID, FirstStartupAt), (), ())
};
// The limit applies to the id alone; the time text has none and goes out whole.
STORAGE_FIELD_ATTRIBUTES(OrvaneAccountCreatedEvent,
                         storage::Field("TessalUserID").SerializedAs("uid_tessal").SizeLimit(36),
                         storage::Field("FirstStartupAt").SerializedAs("first_startup_at"))

class OrvaneClientUpdatedEvent : public ClientUpdatedEvent, public IOrvaneBaseEvent {
public:
    // Takes the same arguments as the account event, and drops the platform configuration in the
    // same way.
    OrvaneClientUpdatedEvent(std::string tessalUserID, std::string_view platformConfig, DateTime firstStartupAt);
    // Same reason as in the account event: the parent is a generic event, so the interface has to
    // be answered in this class.
    ORVANE_SESSION_EVENT_IDS(ClientUpdatedEvent)

    std::string TessalUserID;
    // The time of the first start-up as the caller gave it, not the time of the update.
    std::string FirstStartupAt;

    BOOST_DESCRIBE_CLASS(OrvaneClientUpdatedEvent, (ClientUpdatedEvent), (TessalUserID, FirstStartupAt), (), ())
};
// Uses the same sent names and the same limit as the account event, so the two can be read alike.
// A change to one set should be made in both.
STORAGE_FIELD_ATTRIBUTES(OrvaneClientUpdatedEvent,
                         storage::Field("TessalUserID").SerializedAs("uid_tessal").SizeLimit(36),
                         storage::Field("FirstStartupAt").SerializedAs("first_startup_at"))

// The base of every other game event.
class OrvaneBaseSessionEvent : public BaseSessionEvent, public IOrvaneBaseEvent {
public:
    // Answered once for the whole family: the classes derived from this one inherit the four
    // overrides and do not repeat the macro.
    ORVANE_SESSION_EVENT_IDS(BaseSessionEvent)

protected:
    // The path taken by each derived constructor that names no base constructor, which is nearly
    // all of them. Being protected, it keeps this class from being created by itself.
    OrvaneBaseSessionEvent() : BaseSessionEvent(true) {}
    // For an event that belongs to another moment: the time and session delta come from the
    // caller. Among the classes here, only the leave event uses it.
    OrvaneBaseSessionEvent(DateTime eventTime, int32_t sessionDelta) : BaseSessionEvent(eventTime, sessionDelta) {}

    // Has no fields of its own but is still needed as a link in the chain, since the mapper goes
    // from a derived event through this entry to BaseSessionEvent. It works from the protected
    // section because the macro declares friend functions, which access does not affect.
    BOOST_DESCRIBE_CLASS(OrvaneBaseSessionEvent, (BaseSessionEvent), (), (), ())
};

// Carries nothing beyond the common fields. What matters is which constructor is used, since that
// decides where the event's time and session delta come from.
class OrvaneAppLeavesForegroundEvent : public OrvaneBaseSessionEvent {
public:
    OrvaneAppLeavesForegroundEvent() = default;
    // The leave of an earlier run of the app, at its own time.
    OrvaneAppLeavesForegroundEvent(DateTime eventTime, int32_t sessionDelta)
        : OrvaneBaseSessionEvent(eventTime, sessionDelta) {}
    // The view refers to a string literal, which lives as long as the program. Other overrides
    // have to keep to that, because a view of a local std::string would dangle on return.
    std::string_view EventName() const override { return "app_leaves_foreground"; }

    BOOST_DESCRIBE_CLASS(OrvaneAppLeavesForegroundEvent, (OrvaneBaseSessionEvent), (), (), ())
};

// The game's own device event, richer than the generic one of the same name.
class DeviceInfoEvent : public OrvaneBaseSessionEvent {
public:
    // Copied into DevicePlatformConfig by the constructor. Its seven characters stay under the
    // limit of 20, which matters because that limit fails the event instead of cutting the text.
    static constexpr const char* kPlatformConfig = "android";

    // Takes no arguments: the values are queried from the platform and engine at this moment and
    // do not follow later changes, such as a new screen size.
    DeviceInfoEvent();
    // Overridden again in CloudSaveEvent, which sends the same device fields under another name.
    std::string_view EventName() const override { return "device_info"; }
    // Gives the level stored at construction, without asking the device again, so it agrees with
    // what the event reports.
    int32_t GetPerformanceLevel() const { return PerformanceLevel; }
    // Static, so the name can be had without building an event. The Analytics:: prefix is
    // essential: this class hides the generic one of the same name, and without the prefix the
    // call would come back to this function.
    static std::string GetTrimmedGPUName() { return Analytics::DeviceInfoEvent::GetTrimmedGPUName(); }

    // Optional like the other queried texts here, which keeps a missing answer apart from an empty
    // one.
    std::optional<std::string> DeviceOS;
    // Not optional, as it is filled from a constant and so has a value in each event.
    std::string DevicePlatformConfig;
    std::optional<std::string> Device;
    std::optional<std::string> DeviceID;
    // A three-letter code, which exactly fills its limit of 3. It is obtained separately from
    // OnlineSettingsLocale, so the two need not name the same language.
    std::optional<std::string> Language;
    // The device's performance level cast to a plain integer, so its numbering is part of the sent
    // data.
    int32_t PerformanceLevel = 0;
    // Height and width are stored as the screen reports them when the event is built; turning the
    // device may swap the two between events.
    int32_t ScreenHeight = 0;
    int32_t ScreenWidth = 0;
    // A whole number, cut down from the screen's dpi value and not rounded.
    int32_t ScreenPPI = 0;
    // The shortened GPU name from GetTrimmedGPUName. It may still exceed 40 characters, in which
    // case it is cut again when written.
    std::optional<std::string> Gpu;
    int32_t GpuScore = 0;
    // Holds the engine's processor count. The member's spelling has to be the same in the describe
    // list and in the attributes; the sent name is set apart from it as cpu_threads.
    int32_t CpuTreads = 0;
    // Stored in the engine's own unit, with no conversion, as is SystemMemory.
    int32_t CpuFrequencey = 0;
    int32_t SystemMemory = 0;
    // Comes from the device utility plugin. With a limit of 6, a five-character text such as en_US
    // goes through whole.
    std::optional<std::string> OnlineSettingsLocale;

    // Order counts, as the fields are written in the sequence given here. A member missing from
    // this list compiles without complaint but is never seen by the mapper.
    BOOST_DESCRIBE_CLASS(DeviceInfoEvent, (OrvaneBaseSessionEvent),
                         (DeviceOS, DevicePlatformConfig, Device, DeviceID, Language, PerformanceLevel, ScreenHeight,
                          ScreenWidth, ScreenPPI, Gpu, GpuScore, CpuTreads, CpuFrequencey, SystemMemory,
                          OnlineSettingsLocale),
                         (), ())
};
// The second argument of SizeLimit chooses the outcome for a text that is too long: with true the
// event becomes unwritable, without it the text is cut and the event still goes out. Here only
// platform_config is strict, so a long device or GPU name does not cost the whole event.
STORAGE_FIELD_ATTRIBUTES(DeviceInfoEvent, storage::Field("DeviceOS").SerializedAs("platform").SizeLimit(36),
                         storage::Field("DevicePlatformConfig").SerializedAs("platform_config").SizeLimit(20, true),
                         storage::Field("Device").SerializedAs("device").SizeLimit(72),
                         storage::Field("DeviceID").SerializedAs("device_id").SizeLimit(44),
                         storage::Field("Language").SerializedAs("os_language").SizeLimit(3),
                         storage::Field("PerformanceLevel").SerializedAs("performance_level"),
                         storage::Field("ScreenHeight").SerializedAs("screen_height"),
                         storage::Field("ScreenWidth").SerializedAs("screen_width"),
                         storage::Field("ScreenPPI").SerializedAs("screen_ppi"),
                         storage::Field("Gpu").SerializedAs("gpu").SizeLimit(40),
                         storage::Field("GpuScore").SerializedAs("gpu_score"),
                         storage::Field("CpuTreads").SerializedAs("cpu_threads"),
                         storage::Field("CpuFrequencey").SerializedAs("cpu_frequency"),
                         storage::Field("SystemMemory").SerializedAs("system_memory"),
                         storage::Field("OnlineSettingsLocale").SerializedAs("online_settings_locale").SizeLimit(6))

// A cloud-save action about an account, sent under that account's id.
class CloudSaveEvent : public DeviceInfoEvent {
public:
    // Building one also runs the whole device query, since the device event is its base. The
    // action is a bare number and is not checked against any range.
    CloudSaveEvent(int32_t action, std::string targetUid);
    // Replaces the inherited name, so these events are not counted as device events although they
    // contain all the device fields.
    std::string_view EventName() const override { return "cloud_save"; }
    // A readable summary of the ids, the action and the client version; the inherited device
    // fields are not in it.
    std::string ToString() const override;

    // The "uid" of these events; none (and a null "uid") while not installed.
    static inline std::function<std::string()> GetUserID;

    int32_t Action = 0;
    // The account the action is aimed at, which may differ from the user id the event is sent
    // under.
    std::string TargetUid;

    // Names DeviceInfoEvent as the base, and that is how the device fields get into the written
    // event.
    BOOST_DESCRIBE_CLASS(CloudSaveEvent, (DeviceInfoEvent), (Action, TargetUid), (), ())
};
// The target id is strict because a shortened id would no longer name the account; an id of 37
// characters stops the event instead of being sent with 36.
STORAGE_FIELD_ATTRIBUTES(CloudSaveEvent, storage::Field("Action").SerializedAs("action_type"),
                         storage::Field("TargetUid").SerializedAs("target_uid").SizeLimit(36, true))

class DevSessionStartedEvent : public OrvaneBaseSessionEvent {
public:
    // The values are taken as given; nothing here reads them from the build or checks them.
    DevSessionStartedEvent(std::string onlineSettings, std::string branch, int32_t revision, int32_t modifications)
        : OnlineSettings(std::move(onlineSettings)), Branch(std::move(branch)), Revision(revision),
          Modifications(modifications) {}
    std::string_view EventName() const override { return "dev_session_started"; }

    // Has no size limit, unlike Branch, so a long text is sent in full.
    std::string OnlineSettings;
    std::string Branch;
    int32_t Revision = 0;
    // Sent as local_modifications. It is a number, not a flag, so zero and higher counts are told
    // apart.
    int32_t Modifications = 0;

    BOOST_DESCRIBE_CLASS(DevSessionStartedEvent, (OrvaneBaseSessionEvent),
                         (OnlineSettings, Branch, Revision, Modifications), (), ())
};
// The branch limit of 256 is strict: a longer name keeps the event from being written.
STORAGE_FIELD_ATTRIBUTES(DevSessionStartedEvent, storage::Field("OnlineSettings").SerializedAs("online_settings"),
                         storage::Field("Branch").SerializedAs("svn_branch").SizeLimit(256, true),
                         storage::Field("Revision").SerializedAs("svn_revision"),
                         storage::Field("Modifications").SerializedAs("local_modifications"))

// Filled by the integration after construction.
class GameStartedEvent : public OrvaneBaseSessionEvent {
public:
    // Starts with zeros and empty texts, so a field the creator forgets is sent as zero or empty
    // and not reported as missing. The optional fields differ in that they start without a value.
    GameStartedEvent() = default;
    std::string_view EventName() const override { return "game_started"; }

    // Sent as game_no. The death, continue and run summary events use the same name, so the events
    // of one run can be matched within a session.
    int32_t GameID = 0;
    std::string Character;
    // Left without a value when there is no outfit to report; Character has no such state and is
    // always a text.
    std::optional<std::string> CharacterOutfit;
    std::string Board;
    // One text for all the added ability types, not a list. The limit of 72 therefore applies to
    // the whole, and a long combination loses its end.
    std::optional<std::string> BoardAbilityTypesAdded;
    std::optional<std::string> BoardAbilityDescriptionsAdded;
    // Only 16 bits wide, so a level above 32767 does not fit. The balances below have 64 bits.
    int16_t PlayerLevel = 0;
    int64_t HighScore = 0;
    int64_t CoinBalance = 0;
    int64_t KeyBalance = 0;
    int64_t HoverboardBalance = 0;
    int64_t HeadStartBalance = 0;
    int64_t ScoreBoosterBalance = 0;

    // Follows the declaration order above. A new field should also get an attribute entry below,
    // which is where its sent name comes from.
    BOOST_DESCRIBE_CLASS(GameStartedEvent, (OrvaneBaseSessionEvent),
                         (GameID, Character, CharacterOutfit, Board, BoardAbilityTypesAdded,
                          BoardAbilityDescriptionsAdded, PlayerLevel, HighScore, CoinBalance, KeyBalance,
                          HoverboardBalance, HeadStartBalance, ScoreBoosterBalance),
                         (), ())
};
// The limits all cut and none is strict, so a long character or board name shortens the text but
// does not lose the event. Some sent names are abbreviated by hand, such as
// board_ability_desc_added, and cannot be worked out from the member name.
STORAGE_FIELD_ATTRIBUTES(
    GameStartedEvent, storage::Field("GameID").SerializedAs("game_no"),
    storage::Field("Character").SerializedAs("character").SizeLimit(72),
    storage::Field("CharacterOutfit").SerializedAs("character_outfit").SizeLimit(72),
    storage::Field("Board").SerializedAs("board").SizeLimit(72),
    storage::Field("BoardAbilityTypesAdded").SerializedAs("board_ability_types_added").SizeLimit(72),
    storage::Field("BoardAbilityDescriptionsAdded").SerializedAs("board_ability_desc_added").SizeLimit(72),
    storage::Field("PlayerLevel").SerializedAs("player_level"), storage::Field("HighScore").SerializedAs("highscore"),
    storage::Field("CoinBalance").SerializedAs("coin_balance"),
    storage::Field("KeyBalance").SerializedAs("key_balance"),
    storage::Field("HoverboardBalance").SerializedAs("hoverboard_balance"),
    storage::Field("HeadStartBalance").SerializedAs("headstart_balance"),
    storage::Field("ScoreBoosterBalance").SerializedAs("score_booster_balance"))

class PlayerDiedEvent : public OrvaneBaseSessionEvent {
public:
    // Sets no values, so the creator has to fill in the run, the cause and the place before the
    // event is written.
    PlayerDiedEvent() = default;
    std::string_view EventName() const override { return "player_died"; }

    int32_t GameID = 0;
    // Sent as a plain whole number with no unit in its name; the unit is decided by whoever fills
    // it.
    int32_t RunTime = 0;
    std::string DeathCause;
    std::string LastObstacle;
    float Speed = 0;
    std::string Chunk;
    // This and ChunkNext may be absent, whereas Chunk always has a text. A missing neighbour is
    // thus distinct from one with an empty name.
    std::optional<std::string> ChunkPrev;
    std::optional<std::string> ChunkNext;
    // Relative to Chunk, so it means little without that field.
    float PositionInChunk = 0;
    // Limited to 6 characters: "center" would fit exactly, and a longer name would lose its end.
    std::string Lane;
    int32_t MaxFrameTime2s = 0;

    BOOST_DESCRIBE_CLASS(PlayerDiedEvent, (OrvaneBaseSessionEvent),
                         (GameID, RunTime, DeathCause, LastObstacle, Speed, Chunk, ChunkPrev, ChunkNext,
                          PositionInChunk, Lane, MaxFrameTime2s),
                         (), ())
};
// All of these limits cut the text. Chunk names that differ only after their 72nd character become
// the same once sent, which matters when naming new chunks.
STORAGE_FIELD_ATTRIBUTES(PlayerDiedEvent, storage::Field("GameID").SerializedAs("game_no"),
                         storage::Field("RunTime").SerializedAs("run_time"),
                         storage::Field("DeathCause").SerializedAs("death_cause").SizeLimit(36),
                         storage::Field("LastObstacle").SerializedAs("last_obstacle").SizeLimit(36),
                         storage::Field("Speed").SerializedAs("speed"),
                         storage::Field("Chunk").SerializedAs("chunk").SizeLimit(72),
                         storage::Field("ChunkPrev").SerializedAs("chunk_prev").SizeLimit(72),
                         storage::Field("ChunkNext").SerializedAs("chunk_next").SizeLimit(72),
                         storage::Field("PositionInChunk").SerializedAs("position_in_chunk"),
                         storage::Field("Lane").SerializedAs("lane").SizeLimit(6),
                         storage::Field("MaxFrameTime2s").SerializedAs("max_frame_time_2s"))

class RunSummaryEvent : public OrvaneBaseSessionEvent {
public:
    // Starts with zeros throughout, so a counter that is never set looks the same as one that
    // counted nothing.
    RunSummaryEvent() = default;
    std::string_view EventName() const override { return "run_summary"; }

    int32_t GameID = 0;
    int64_t Score = 0;
    // 16 bits wide, as is ScoreBoosterUsed, while HoverboardsUsed has 32. A count taken from a
    // wider variable has to stay at or below 32767.
    int16_t HeadStartsUsed = 0;
    int32_t HoverboardsUsed = 0;
    int32_t ScoreMultiplierCollected = 0;
    int32_t ScoreMultiplierSpawned = 0;
    int16_t ScoreBoosterUsed = 0;
    // Sent as coins_modified, not as coins_collected. Going by the member name alone would lead to
    // the wrong column in the data.
    int64_t CoinsCollected = 0;
    // This is the one sent as coins_collected. If a run brings in 100 coins and a bonus makes them
    // 200, the raw 100 goes here and 200 goes into CoinsCollected.
    int64_t CoinsCollectedRaw = 0;
    int64_t CoinsSpawned = 0;
    int32_t CoinMagnetsCollected = 0;
    int32_t CoinMagnetsSpawned = 0;
    int32_t JetpacksCollected = 0;
    int32_t JetpacksSpawned = 0;
    int32_t SuperSneakersCollected = 0;
    int32_t SuperSneakersSpawned = 0;
    int32_t MysteryBoxesCollected = 0;
    int32_t MysteryBoxesSpawned = 0;
    int32_t SuperMysteryBoxesCollected = 0;
    int32_t SuperMysteryBoxesSpawned = 0;
    int32_t KeysCollected = 0;
    int32_t KeysSpawned = 0;
    int32_t DailyLettersCollected = 0;
    int32_t DailyLettersSpawned = 0;
    int32_t CharacterLettersCollected = 0;
    int32_t CharacterLettersSpawned = 0;
    int32_t TokensCollected = 0;
    int32_t TokensSpawned = 0;
    // Spawned comes before collected for this pair, the reverse of the pairs above. The describe
    // list keeps the same order, so code that relies on position should not assume one pattern.
    int32_t PogoSticksSpawned = 0;
    int32_t PogoSticksCollected = 0;
    // One total for all kinds, while the collected side is split into the four counts below. To
    // compare the two, those four have to be added up: 1, 0, 2 and 1 give 4 collected.
    int32_t MysteryPowerupsSpawned = 0;
    int32_t MysteryPowerupHoverboardsCollected = 0;
    int32_t MysteryPowerupDoubleCoinsCollected = 0;
    int32_t MysteryPowerupDoubleJumpsCollected = 0;
    int32_t MysteryPowerupPlusMultipliersCollected = 0;
    int32_t NumberOfStumbles = 0;
    // A whole number, sent as fps; any averaging or rounding has to happen before it is stored.
    int32_t Framerate = 0;

    // With this many counters a missed entry is easy to overlook: the class still compiles and the
    // counter is simply not written. Compare this list with the members after each change.
    BOOST_DESCRIBE_CLASS(RunSummaryEvent, (OrvaneBaseSessionEvent),
                         (GameID, Score, HeadStartsUsed, HoverboardsUsed, ScoreMultiplierCollected,
                          ScoreMultiplierSpawned, ScoreBoosterUsed, CoinsCollected, CoinsCollectedRaw, CoinsSpawned,
                          CoinMagnetsCollected, CoinMagnetsSpawned, JetpacksCollected, JetpacksSpawned,
                          SuperSneakersCollected, SuperSneakersSpawned, MysteryBoxesCollected, MysteryBoxesSpawned,
                          SuperMysteryBoxesCollected, SuperMysteryBoxesSpawned, KeysCollected, KeysSpawned,
                          DailyLettersCollected, DailyLettersSpawned, CharacterLettersCollected,
                          CharacterLettersSpawned, TokensCollected, TokensSpawned, PogoSticksSpawned,
                          PogoSticksCollected, MysteryPowerupsSpawned, MysteryPowerupHoverboardsCollected,
                          MysteryPowerupDoubleCoinsCollected, MysteryPowerupDoubleJumpsCollected,
                          MysteryPowerupPlusMultipliersCollected, NumberOfStumbles, Framerate),
                         (), ())
};
// No field here is a text, so there are no limits. The sent names have to be read from this list
// and not derived: PogoSticksSpawned becomes pogo_spawned and CharacterLettersSpawned becomes
// char_letters_spawned.
STORAGE_FIELD_ATTRIBUTES(
    RunSummaryEvent, storage::Field("GameID").SerializedAs("game_no"), storage::Field("Score").SerializedAs("score"),
    storage::Field("HeadStartsUsed").SerializedAs("headstarts_used"),
    storage::Field("HoverboardsUsed").SerializedAs("hoverboards_used"),
    storage::Field("ScoreMultiplierCollected").SerializedAs("score_multipliers_collected"),
    storage::Field("ScoreMultiplierSpawned").SerializedAs("score_multipliers_spawned"),
    storage::Field("ScoreBoosterUsed").SerializedAs("score_boosters_used"),
    storage::Field("CoinsCollected").SerializedAs("coins_modified"),
    storage::Field("CoinsCollectedRaw").SerializedAs("coins_collected"),
    storage::Field("CoinsSpawned").SerializedAs("coins_spawned"),
    storage::Field("CoinMagnetsCollected").SerializedAs("coin_magnets_collected"),
    storage::Field("CoinMagnetsSpawned").SerializedAs("coin_magnets_spawned"),
    storage::Field("JetpacksCollected").SerializedAs("jetpacks_collected"),
    storage::Field("JetpacksSpawned").SerializedAs("jetpacks_spawned"),
    storage::Field("SuperSneakersCollected").SerializedAs("super_sneakers_collected"),
    storage::Field("SuperSneakersSpawned").SerializedAs("super_sneakers_spawned"),
    storage::Field("MysteryBoxesCollected").SerializedAs("mystery_boxes_collected"),
    storage::Field("MysteryBoxesSpawned").SerializedAs("mystery_boxes_spawned"),
    storage::Field("SuperMysteryBoxesCollected").SerializedAs("super_mystery_boxes_collected"),
    storage::Field("SuperMysteryBoxesSpawned").SerializedAs("super_mystery_boxes_spawned"),
    storage::Field("KeysCollected").SerializedAs("keys_collected"),
    storage::Field("KeysSpawned").SerializedAs("keys_spawned"),
    storage::Field("DailyLettersCollected").SerializedAs("daily_letters_collected"),
    storage::Field("DailyLettersSpawned").SerializedAs("daily_letters_spawned"),
    storage::Field("CharacterLettersCollected").SerializedAs("char_letters_collected"),
    storage::Field("CharacterLettersSpawned").SerializedAs("char_letters_spawned"),
    storage::Field("TokensCollected").SerializedAs("tokens_collected"),
    storage::Field("TokensSpawned").SerializedAs("tokens_spawned"),
    storage::Field("PogoSticksSpawned").SerializedAs("pogo_spawned"),
    storage::Field("PogoSticksCollected").SerializedAs("pogo_collected"),
    storage::Field("MysteryPowerupsSpawned").SerializedAs("mystery_powerups_spawned"),
    storage::Field("MysteryPowerupHoverboardsCollected").SerializedAs("mystery_powerup_hoverboards_collected"),
    storage::Field("MysteryPowerupDoubleCoinsCollected").SerializedAs("mystery_powerup_doublecoins_collected"),
    storage::Field("MysteryPowerupDoubleJumpsCollected").SerializedAs("mystery_powerup_doublejumps_collected"),
    storage::Field("MysteryPowerupPlusMultipliersCollected").SerializedAs("mystery_powerup_plusmultipliers_collected"),
    storage::Field("NumberOfStumbles").SerializedAs("stumbles"), storage::Field("Framerate").SerializedAs("fps"))

class GameContinuedEvent : public OrvaneBaseSessionEvent {
public:
    // Four arguments in a row have the same integer type after the game number, so swapped values
    // would compile unnoticed; the order at the call deserves care.
    GameContinuedEvent(int32_t gameIdInSession, int32_t autoRevived, int32_t revivedWithAds, int32_t adsWasAvailable,
                       int32_t adsFailed)
        : GameID(gameIdInSession), AutoRevive(autoRevived), RevivedWithAdds(revivedWithAds),
          AdsAvailable(adsWasAvailable), AdsFailed(adsFailed) {}
    std::string_view EventName() const override { return "game_continued"; }

    int32_t GameID = 0;
    // A number in place of a bool, as are the three fields below. The values are written as
    // passed, without being reduced to 0 or 1.
    int32_t AutoRevive = 0;
    int32_t RevivedWithAdds = 0;
    int32_t AdsAvailable = 0;
    int32_t AdsFailed = 0;

    BOOST_DESCRIBE_CLASS(GameContinuedEvent, (OrvaneBaseSessionEvent),
                         (GameID, AutoRevive, RevivedWithAdds, AdsAvailable, AdsFailed), (), ())
};
// The sent names differ in detail from the members, for instance revive_with_ads and
// ads_was_available, and these are the names that readers of the data depend on.
STORAGE_FIELD_ATTRIBUTES(GameContinuedEvent, storage::Field("GameID").SerializedAs("game_no"),
                         storage::Field("AutoRevive").SerializedAs("auto_revive"),
                         storage::Field("RevivedWithAdds").SerializedAs("revive_with_ads"),
                         storage::Field("AdsAvailable").SerializedAs("ads_was_available"),
                         storage::Field("AdsFailed").SerializedAs("ads_failed"))

class JoinedSampleEvent : public OrvaneBaseSessionEvent {
public:
    // The values from keysBalance to missingCoinsCount all have the same type, so the compiler
    // cannot catch two that are exchanged.
    JoinedSampleEvent(JoinedSampleSource source, int64_t sourceId, DataCompleteness aggregatedDataCompleteness,
                      int32_t daysPlayed, int32_t sessionCount, int32_t keysBalance, int32_t keysReceived,
                      int32_t coinsBalance, int32_t coinsReceived, int32_t missingKeysCount, int32_t missingCoinsCount,
                      int32_t highscore);
    std::string_view EventName() const override { return "joined_sample"; }

    // The number of the JoinedSampleSource value: joining by the threshold is sent as 1.
    int32_t Source = 0;
    // The -1 is only a starting value; the one constructor always replaces it with its argument.
    int64_t SourceId = -1;
    // Sent as a word, unlike Source, which is sent as a number.
    std::string AggregatedDataCompleteness;
    int32_t DaysPlayed = 0;
    int32_t SessionCount = 0;
    // The amounts here have 32 bits, while the session start and game start events hold balances
    // in 64. A caller with a wider value has to bring it into range first.
    int32_t KeysBalance = 0;
    int32_t KeysReceived = 0;
    int32_t CoinsBalance = 0;
    int32_t CoinsReceived = 0;
    // Passed in and not calculated from the balance and the received amount. Nothing here checks
    // that the three agree.
    int32_t MissingKeysCount = 0;
    int32_t MissingCoinsCount = 0;
    int32_t HighScore = 0;

    BOOST_DESCRIBE_CLASS(JoinedSampleEvent, (OrvaneBaseSessionEvent),
                         (Source, SourceId, AggregatedDataCompleteness, DaysPlayed, SessionCount, KeysBalance,
                          KeysReceived, CoinsBalance, CoinsReceived, MissingKeysCount, MissingCoinsCount, HighScore),
                         (), ())
};
// The aggregated completeness is the only text and the only field with a limit; the numbers go out
// as they are.
STORAGE_FIELD_ATTRIBUTES(
    JoinedSampleEvent, storage::Field("Source").SerializedAs("source"),
    storage::Field("SourceId").SerializedAs("source_id"),
    storage::Field("AggregatedDataCompleteness").SerializedAs("aggregated_data_completeness").SizeLimit(8),
    storage::Field("DaysPlayed").SerializedAs("days_played"),
    storage::Field("SessionCount").SerializedAs("session_count"),
    storage::Field("KeysBalance").SerializedAs("keys_balance"),
    storage::Field("KeysReceived").SerializedAs("keys_received"),
    storage::Field("CoinsBalance").SerializedAs("coins_balance"),
    storage::Field("CoinsReceived").SerializedAs("coins_received"),
    storage::Field("MissingKeysCount").SerializedAs("missing_keys_count"),
    storage::Field("MissingCoinsCount").SerializedAs("missing_coins_count"),
    storage::Field("HighScore").SerializedAs("highscore"))

class JoinedABTestEvent : public OrvaneBaseSessionEvent {
public:
    // The segment index is not checked, so a negative one would be sent unchanged.
    JoinedABTestEvent(std::string tag, int32_t segmentIndex) : Tag(std::move(tag)), SegmentIndex(segmentIndex) {}
    std::string_view EventName() const override { return "ab_test_segment_joined"; }

    std::string Tag;
    int32_t SegmentIndex = 0;

    BOOST_DESCRIBE_CLASS(JoinedABTestEvent, (OrvaneBaseSessionEvent), (Tag, SegmentIndex), (), ())
};
// The tag is cut at 16 characters, so a tag of 20 loses its last four. Tags that share their first
// 16 characters can no longer be told apart in the data.
STORAGE_FIELD_ATTRIBUTES(JoinedABTestEvent, storage::Field("Tag").SerializedAs("test_tag").SizeLimit(16),
                         storage::Field("SegmentIndex").SerializedAs("segment_index"))

class OrvaneItemAddedEvent : public OrvaneBaseSessionEvent {
public:
    // A random instance id of this gain.
    OrvaneItemAddedEvent(Info::ObtainableItemSource source, int64_t sourceId,
                         std::optional<std::string> sourceMetaOrNull, std::string itemTitleId,
                         InAppItemModel::ItemType itemType, int64_t itemBalanceAfter, int64_t itemDelta);
    // Takes the instance id from the caller, for a gain that already has one. The other
    // constructor ends up here as well.
    OrvaneItemAddedEvent(Info::ObtainableItemSource source, int64_t sourceId,
                         std::optional<std::string> sourceMetaOrNull, std::string itemTitleId,
                         InAppItemModel::ItemType itemType, int64_t itemBalanceAfter, int64_t itemDelta,
                         int64_t instanceId);
    std::string_view EventName() const override { return "item_added"; }

    // The numeric value of the item source enum, so that enum's numbering is part of the sent
    // data; the same goes for ItemType.
    int32_t Source = 0;
    int64_t SourceId = -1;
    // May have no value. It is extra detail to the source, and a text over 64 characters is cut.
    std::optional<std::string> SourceMetaOrNull;
    std::string ItemTitleId;
    int32_t ItemType = 0;
    int64_t ItemBalanceAfter = 0;
    // Stored as passed, independently of the balance. If both describe the same gain, a balance of
    // 120 after a delta of 20 means there were 100 before.
    int64_t ItemDelta = 0;
    int64_t InstanceId = 0;

    BOOST_DESCRIBE_CLASS(OrvaneItemAddedEvent, (OrvaneBaseSessionEvent),
                         (Source, SourceId, SourceMetaOrNull, ItemTitleId, ItemType, ItemBalanceAfter, ItemDelta,
                          InstanceId),
                         (), ())
};
// The two 64-character limits behave differently: source_meta is cut, while item_id is strict, as
// a shortened id would point to no item or to another one.
STORAGE_FIELD_ATTRIBUTES(OrvaneItemAddedEvent, storage::Field("Source").SerializedAs("source"),
                         storage::Field("SourceId").SerializedAs("source_id"),
                         storage::Field("SourceMetaOrNull").SerializedAs("source_meta").SizeLimit(64),
                         storage::Field("ItemTitleId").SerializedAs("item_id").SizeLimit(64, true),
                         storage::Field("ItemType").SerializedAs("item_type"),
                         storage::Field("ItemBalanceAfter").SerializedAs("item_balance_after"),
                         storage::Field("ItemDelta").SerializedAs("item_delta"),
                         storage::Field("InstanceId").SerializedAs("instance_id"))

// What both purchase events carry.
class OrvanePurchaseEvent : public OrvaneBaseSessionEvent {
public:
    // Sent as purchase_no and supplied by the caller; the class neither creates it nor checks that
    // it is unique.
    int64_t PurchaseId = 0;
    // A single text, cut after 150 characters, so with a long trail of menus it is the end that is
    // lost.
    std::string MenusBefore;
    std::optional<int32_t> GameNumberOrNull; // none outside a run
    std::string ItemTitleId;
    int32_t ItemType = 0;

protected:
    // Protected, since a purchase is sent as one of the two derived events. The initialisers
    // follow the order in which the members are declared, not the order of the arguments.
    OrvanePurchaseEvent(std::string itemTitleId, InAppItemModel::ItemType itemType, int64_t purchaseId,
                        std::string menusBefore, std::optional<int32_t> gameNumberOrNull)
        : PurchaseId(purchaseId), MenusBefore(std::move(menusBefore)), GameNumberOrNull(gameNumberOrNull),
          ItemTitleId(std::move(itemTitleId)), ItemType(static_cast<int32_t>(itemType)) {}

    // Described here once; the derived events name this class as their base and so write these
    // five fields along with their own.
    BOOST_DESCRIBE_CLASS(OrvanePurchaseEvent, (OrvaneBaseSessionEvent),
                         (PurchaseId, MenusBefore, GameNumberOrNull, ItemTitleId, ItemType), (), ())
};
// The run number is sent as game_no, the name the run events use, so a purchase made during a run
// can be matched to it.
STORAGE_FIELD_ATTRIBUTES(OrvanePurchaseEvent, storage::Field("PurchaseId").SerializedAs("purchase_no"),
                         storage::Field("MenusBefore").SerializedAs("menus_before").SizeLimit(150),
                         storage::Field("GameNumberOrNull").SerializedAs("game_no"),
                         storage::Field("ItemTitleId").SerializedAs("item_id").SizeLimit(64, true),
                         storage::Field("ItemType").SerializedAs("item_type"))

class OrvaneIngameCurrencyPurchaseEvent : public OrvanePurchaseEvent {
public:
    // The currency is turned into its name here, so the event keeps only the text and not the enum
    // value.
    OrvaneIngameCurrencyPurchaseEvent(std::string itemTitleId, InAppItemModel::ItemType itemType, int64_t purchaseId,
                                      std::string menusBefore, std::optional<int32_t> gameNumberOrNull,
                                      InGameCurrencyType currencyType, int64_t currencyDelta,
                                      int64_t currencyBalanceAfter)
        : OrvanePurchaseEvent(std::move(itemTitleId), itemType, purchaseId, std::move(menusBefore), gameNumberOrNull),
          CurrencyType(LowerCaseName(currencyType)), CurrencyDelta(currencyDelta),
          CurrencyBalanceAfter(currencyBalanceAfter) {}
    std::string_view EventName() const override { return "ingame_currency_purchase"; }
    // Gives only the user id; the item and the amounts have to be read from the fields.
    std::string ToString() const override { return "\n Purchase by user " + _userID.value_or(""); }

    std::string CurrencyType;
    int64_t CurrencyDelta = 0; // negative for money spent
    // The balance once the purchase is done: 2000 coins with 500 spent give a delta of -500 and
    // 1500 here.
    int64_t CurrencyBalanceAfter = 0;

    BOOST_DESCRIBE_CLASS(OrvaneIngameCurrencyPurchaseEvent, (OrvanePurchaseEvent),
                         (CurrencyType, CurrencyDelta, CurrencyBalanceAfter), (), ())
};
// Five characters are just enough for "coins"; "keys" and "none" are shorter.
STORAGE_FIELD_ATTRIBUTES(OrvaneIngameCurrencyPurchaseEvent,
                         storage::Field("CurrencyType").SerializedAs("currency_type").SizeLimit(5),
                         storage::Field("CurrencyDelta").SerializedAs("currency_delta"),
                         storage::Field("CurrencyBalanceAfter").SerializedAs("currency_balance_after"))

class OrvaneRealCurrencyPurchaseEvent : public OrvanePurchaseEvent {
public:
    // Differs from the in-game purchase in its last arguments, a vendor and a price in place of a
    // currency, a delta and a balance.
    OrvaneRealCurrencyPurchaseEvent(std::string itemTitleId, InAppItemModel::ItemType itemType, int64_t purchaseId,
                                    std::string menusBefore, std::optional<int32_t> gameNumberOrNull,
                                    std::optional<std::string> vendor, float localCurrencyPrice)
        : OrvanePurchaseEvent(std::move(itemTitleId), itemType, purchaseId, std::move(menusBefore), gameNumberOrNull),
          Vendor(std::move(vendor)), LocalCurrencyPrice(localCurrencyPrice) {}
    std::string_view EventName() const override { return "real_currency_purchase"; }

    std::optional<std::string> Vendor; // none where the platform's store is unknown
    // A float keeps about seven significant digits, so 123456.78 is held as 123456.78125. No field
    // here names the currency, so prices from different countries cannot be added up as they
    // stand.
    float LocalCurrencyPrice = 0;

    BOOST_DESCRIBE_CLASS(OrvaneRealCurrencyPurchaseEvent, (OrvanePurchaseEvent), (Vendor, LocalCurrencyPrice), (), ())
};
// The vendor is cut at 10 characters, and the price is sent without any limit or rounding.
STORAGE_FIELD_ATTRIBUTES(OrvaneRealCurrencyPurchaseEvent, storage::Field("Vendor").SerializedAs("vendor").SizeLimit(10),
                         storage::Field("LocalCurrencyPrice").SerializedAs("price"))

class MissionCompletedEvent : public OrvaneBaseSessionEvent {
public:
    // The index has to arrive already counted from 1, as nothing is added to it here.
    MissionCompletedEvent(std::string missionSet, int16_t missionIndex, int64_t sourceId)
        : MissionSet(std::move(missionSet)), MissionIndex(missionIndex), SourceId(sourceId) {}
    std::string_view EventName() const override { return "mission_completed"; }

    std::string MissionSet;
    int16_t MissionIndex = 0; // from 1
    // Given by the caller in each case, so the -1 does not outlive construction.
    int64_t SourceId = -1;

    BOOST_DESCRIBE_CLASS(MissionCompletedEvent, (OrvaneBaseSessionEvent), (MissionSet, MissionIndex, SourceId), (), ())
};
// A mission set name over 64 characters is cut, and the event is still sent.
STORAGE_FIELD_ATTRIBUTES(MissionCompletedEvent, storage::Field("MissionSet").SerializedAs("mission_set").SizeLimit(64),
                         storage::Field("MissionIndex").SerializedAs("mission_index"),
                         storage::Field("SourceId").SerializedAs("source_id"))

class OfferInitiatedEvent : public OrvaneBaseSessionEvent {
public:
    // The item type is cast to its number here, as in the item and purchase events, so the same
    // type has the same value in all of them.
    OfferInitiatedEvent(int64_t offerId, std::string offerType, std::string offerTitle, int32_t offerItemAmount,
                        std::string itemTitleId, InAppItemModel::ItemType itemType)
        : OfferId(offerId), OfferType(std::move(offerType)), OfferTitle(std::move(offerTitle)),
          OfferItemAmount(offerItemAmount), ItemTitleId(std::move(itemTitleId)),
          ItemType(static_cast<int32_t>(itemType)) {}
    std::string_view EventName() const override { return "offer_initiated"; }

    int64_t OfferId = 0;
    std::string OfferType;
    std::string OfferTitle;
    // How many of the item the offer holds; sent as item_amount, without the member's prefix.
    int32_t OfferItemAmount = 0;
    std::string ItemTitleId;
    int32_t ItemType = 0;

    BOOST_DESCRIBE_CLASS(OfferInitiatedEvent, (OrvaneBaseSessionEvent),
                         (OfferId, OfferType, OfferTitle, OfferItemAmount, ItemTitleId, ItemType), (), ())
};
// Type and title are cut, at 15 and 80 characters, while the item id is strict. A long title costs
// only its end, but an item id of 65 characters keeps the event from being written.
STORAGE_FIELD_ATTRIBUTES(OfferInitiatedEvent, storage::Field("OfferId").SerializedAs("offer_id"),
                         storage::Field("OfferType").SerializedAs("offer_type").SizeLimit(15),
                         storage::Field("OfferTitle").SerializedAs("offer_title").SizeLimit(80),
                         storage::Field("OfferItemAmount").SerializedAs("item_amount"),
                         storage::Field("ItemTitleId").SerializedAs("item_id").SizeLimit(64, true),
                         storage::Field("ItemType").SerializedAs("item_type"))

// Bought with coins or keys before the player joined the sample.
class UnsampledIngameCurrencyPurchasesEvent : public OrvaneBaseSessionEvent {
public:
    // One item title and its amount for each event, so purchases of several different items need
    // several events.
    UnsampledIngameCurrencyPurchasesEvent(std::string itemTitleId, int32_t amount)
        : ItemTitleId(std::move(itemTitleId)), Amount(amount) {}
    std::string_view EventName() const override { return "unsampled_ingame_currency_purchases"; }

    std::string ItemTitleId;
    // Stored as passed; zero or a negative number is not refused.
    int32_t Amount = 0;

    BOOST_DESCRIBE_CLASS(UnsampledIngameCurrencyPurchasesEvent, (OrvaneBaseSessionEvent), (ItemTitleId, Amount), (), ())
};
// The item id has the same sent name and the same strict limit as in the item, purchase and offer
// events, so an id that can be written in one can be written in the others.
STORAGE_FIELD_ATTRIBUTES(UnsampledIngameCurrencyPurchasesEvent,
                         storage::Field("ItemTitleId").SerializedAs("item_id").SizeLimit(64, true),
                         storage::Field("Amount").SerializedAs("amount"))

#undef ORVANE_SESSION_EVENT_IDS

// Has the JSON mapper describe every event class the game posts, and its transfer
// wrapper, on the calling thread (the descriptions are cached per thread): done
// once when the pipeline starts, no first post of a type pays for the walk.
void PrepareEventJsonTypes();

} // namespace VARNOK::Components::Analytics::Integration
