/*
 * Builds the hoverboard catalogue in code and hands it out. BuildBoardData fills an empty map
 * through two row helpers, one for boards without a date window and one for boards with one, and
 * then adjusts the few rows that fit neither pattern. Rows keeps the result in one static map;
 * boardData shows that map read-only, while the two test functions write to it. The display order
 * is a separate hand-written list and the plain names come from the enum's Boost.Describe data, so
 * a new board has to be entered in the enum, its description, the rows and the order.
 */
#include "progression/records/Boards.h"

#include <boost/describe/enum_to_string.hpp>
#include <boost/describe/enumerators.hpp>
#include <boost/mp11/algorithm.hpp>

namespace Info {

namespace {

using Id = Boards::BoardId;
using Board = Boards::Board;
using UnlockType = PurchaseData::UnlockType;

std::string MemberName(Id id) {
    return boost::describe::enum_to_string(id, static_cast<const char*>(nullptr));
}

// Writes a row without a date window: hasOnlineTimeLimit stays false, both dates keep
// DateTime::MinValue and limitedDescription stays empty. The price counts in the currency of
// unlockType, so the two arguments have to be chosen together. The three texts must not be null,
// since they are assigned straight to strings; a board without a power passes "".
void Permanent(OrderedMap<Id, Board>& data, Id id, const char* name, const char* model, int32_t price,
               UnlockType unlockType, const char* description) {
    // Each id is new to the map when its helper runs, so [] adds a default row here and the lines
    // below fill it. Fields that are not assigned keep the defaults given in Board.
    Board& board = data[id];
    board.name = name;
    board.boardModelName = model;
    board.price = price;
    board.unlockType = unlockType;
    board.description = description;
}

// Limited boards are bought with coins inside a window that the online settings
// give; the built-in window is long over. Without a model name the model is named
// after the id.
void Limited(OrderedMap<Id, Board>& data, Id id, const char* name, const char* model, const char* limitedDescription) {
    Board& board = data[id];
    board.name = name;
    // Id::seoulBoard01 passes null and gets the model "seoulBoard01", while Id::kitty passes
    // "Fortune" because its asset is called something else. Renaming an enumerator whose row
    // passes null therefore also changes the model asset that the row names.
    board.boardModelName = model ? std::string(model) : MemberName(id);
    // Price and currency are a common starting point for limited boards. A board that differs,
    // such as rotoBoard, is changed after its row has been added.
    board.price = 50000;
    board.unlockType = UnlockType::Coins;
    board.limitedDescription = limitedDescription;
    board.hasOnlineTimeLimit = true;
    // Start and end are the same day, so until other dates arrive the window has no length and
    // lies in the past. DateTime::MinValue would not do here, because it stands for no bound at
    // all and would leave the board unrestricted.
    board.defaultStartDate = DateTime(2019, 1, 1);
    board.defaultExpirationTime = DateTime(2019, 1, 1);
}

// Replaces both built-in bounds, start first and end second. It does not touch hasOnlineTimeLimit,
// so it suits rows made by Limited; on a row from Permanent the dates would be set while the flag
// still said that there is no window.
void SetWindow(Board& board, DateTime start, DateTime end) {
    board.defaultStartDate = start;
    board.defaultExpirationTime = end;
}

// Returns a fresh catalogue by value, so the first build and a test reset can both use it without
// sharing rows. The rows go in by ascending id value, from normal at 0 to rotoBoard at 103, and a
// board with a new value belongs after the last of them. The adjustments must come after the rows,
// because they look boards up with at(), which needs the row to be there already.
OrderedMap<Id, Board> BuildBoardData() {
    OrderedMap<Id, Board> data;
    // The one row that is AlwaysUnlocked. This is also the default in Board, so a row whose unlock
    // type was never set would come out as unlocked too.
    Permanent(data, Id::normal, "HOVERBOARD_TITLE", "Hoverboard", 0, UnlockType::AlwaysUnlocked, "");
    // A non-empty last argument gives the board a power. The model need not resemble the id:
    // bouncer uses "Jumpboard", and theoriginal below uses "Bamboard".
    Permanent(data, Id::bouncer, "HOVERBOARDS_BOUNCER", "Jumpboard", 280000, UnlockType::Coins,
              "HOVERBOARD_ABILITY_SUPER_JUMP_DESCRIPTION");
    Permanent(data, Id::lowrider, "HOVERBOARDS_LOWRIDER", "Lowrider", 320000, UnlockType::Coins,
              "HOVERBOARD_ABILITY_STAY_LOW_DESCRIPTION");
    Permanent(data, Id::snowboard, "HOVERBOARDS_FREESTYLER", "Snowboard", 45000, UnlockType::Coins, "");
    Permanent(data, Id::surfboard, "HOVERBOARDS_BIG_KAHUNA", "Surfboard", 65000, UnlockType::Coins, "");
    Permanent(data, Id::theoriginal, "HOVERBOARDS_SUPERHERO", "Bamboard", 8000, UnlockType::Coins, "");
    Permanent(data, Id::starboard, "HOVERBOARDS_STARBOARD", "Starboard", 0, UnlockType::Coins, "");
    Permanent(data, Id::miami, "HOVERBOARDS_MIAMI", "Miami", 12000, UnlockType::Coins, "");
    Permanent(data, Id::monster, "HOVERBOARDS_MONSTER", "Monster", 30000, UnlockType::Coins, "");
    Permanent(data, Id::skullfire, "HOVERBOARDS_SKULL_FIRE", "SkullFire", 75000, UnlockType::Coins, "");
    // In Limited the last argument goes to limitedDescription, not to description as in Permanent,
    // so a limited board starts out without a power text.
    Limited(data, Id::liberty, "HOVERBOARDS_LIBERTY", "Liberty", "BOARD_DESCRIPTION_NEW_YORK");
    Permanent(data, Id::speedboard, "HOVERBOARDS_DAREDEVIL", "Daredevil", 85000, UnlockType::Coins,
              "HOVERBOARD_ABILITY_SPEED_UP_DESCRIPTION");
    Limited(data, Id::toucan, "HOVERBOARDS_TOUCAN", "RioBoard", "BOARD_DESCRIPTION_RIO");
    Permanent(data, Id::treehugger, "HOVERBOARDS_LUMBERJACK", "Treehugger", 4000, UnlockType::Coins, "");
    Limited(data, Id::chick, "HOVERBOARDS_CHICKY", "Chick", "BOARD_DESCRIPTION_EASTER");
    Permanent(data, Id::rome, "HOVERBOARDS_SCOOT", "Rome", 35000, UnlockType::Coins, "");
    Limited(data, Id::soccer, "HOVERBOARDS_KICK_OFF", "Soccer", "BOARD_DESCRIPTION_ROME");
    Limited(data, Id::theOutback, "HOVERBOARDS_OUTBACK", "TheOutback", "BOARD_DESCRIPTION_SYDNEY");
    Permanent(data, Id::greatWhiteWakeboard, "HOVERBOARDS_GREAT_WHITE", "GreatWhiteWakeboard", 20000, UnlockType::Coins,
              "");
    Limited(data, Id::cherry, "HOVERBOARDS_CHERRY", "Cherry", "BOARD_DESCRIPTION_SPECIAL");
    Limited(data, Id::kitty, "HOVERBOARDS_KITTY", "Fortune", "BOARD_DESCRIPTION_TOKYO");
    Permanent(data, Id::hotrod, "HOVERBOARDS_HOTROD", "HotRod", 280000, UnlockType::Coins,
              "HOVERBOARD_ABILITY_SPEED_UP_DESCRIPTION");
    Limited(data, Id::flamingo, "HOVERBOARDS_FLAMINGO", "Flamingo", "BOARD_DESCRIPTION_MIAMI");
    Limited(data, Id::rose, "HOVERBOARDS_ROSE", "Rose", "BOARD_DESCRIPTION_PARIS");
    Limited(data, Id::panda, "HOVERBOARDS_PANDA", "Panda", "BOARD_DESCRIPTION_BEIJING");
    Limited(data, Id::dragon, "HOVERBOARDS_DRAGON", "Dragon", "BOARD_DESCRIPTION_SPECIAL");
    Limited(data, Id::moscowBoard01, "HOVERBOARDS_MOSCOWBOARD01", "Teddy", "BOARD_DESCRIPTION_MOSCOW");
    Limited(data, Id::halloweenBoard01, "HOVERBOARDS_HALLOWEENBOARD01", "Pumpkin", "BOARD_DESCRIPTION_NEW_ORLEANS");
    // From here on the limited rows pass nullptr and take the enumerator's spelling as their
    // model. The title key is still written by hand and its form varies, as in LONDONBOARD01 and
    // LAS_VEGAS_BOARD01, so it cannot be derived from the id.
    Limited(data, Id::londonBoard01, "HOVERBOARDS_LONDONBOARD01", nullptr, "BOARD_DESCRIPTION_WINTER_HOLIDAY");
    Limited(data, Id::londonBoard02, "HOVERBOARDS_LONDONBOARD02", nullptr, "BOARD_DESCRIPTION_LONDON");
    Limited(data, Id::mumbaiBoard01, "HOVERBOARDS_MUMBAIBOARD01", nullptr, "BOARD_DESCRIPTION_MUMBAI");
    // Permanent boards stand among the limited ones because the list follows the id values, here
    // 31 and 32, and not the kind of board.
    Permanent(data, Id::teleboard, "HOVERBOARDS_TELEBOARD", "teleboard", 220000, UnlockType::Coins,
              "HOVERBOARD_ABILITY_ZAP_SIDEWAYS_DESCRIPTION");
    Permanent(data, Id::gliderboard, "HOVERBOARDS_GLIDER", "gliderboard", 360000, UnlockType::Coins,
              "HOVERBOARD_ABILITY_SMOOTH_DRIFT_DESCRIPTION");
    Limited(data, Id::seoulBoard01, "HOVERBOARDS_SEOULBOARD01", nullptr, "BOARD_DESCRIPTION_SEOUL");
    Limited(data, Id::mexicoBoard01, "HOVERBOARDS_MEXICOBOARD01", nullptr, "BOARD_DESCRIPTION_MEXICO");
    Limited(data, Id::vancouverBoard01, "HOVERBOARDS_VANCOUVERBOARD01", nullptr, "BOARD_DESCRIPTION_VANCOUVER");
    Limited(data, Id::saopauloBoard01, "HOVERBOARDS_SAOPAULOBOARD01", nullptr, "BOARD_DESCRIPTION_SAO_PAULO");
    Limited(data, Id::losangelesBoard01, "HOVERBOARDS_LOSANGELESBOARD01", nullptr, "BOARD_DESCRIPTION_LOS_ANGELES");
    Limited(data, Id::cairoBoard01, "HOVERBOARDS_CAIROBOARD01", nullptr, "BOARD_DESCRIPTION_CAIRO");
    Limited(data, Id::bangkokBoard01, "HOVERBOARDS_BANGKOKBOARD01", nullptr, "BOARD_DESCRIPTION_BANGKOK");
    // The occasion key does not follow from the place in the id: londonBoard03 and
    // northpoleBoard01 share the holiday text, while londonBoard02 has the London one.
    Limited(data, Id::londonBoard03, "HOVERBOARDS_LONDONBOARD03", nullptr, "BOARD_DESCRIPTION_HOLIDAY");
    Limited(data, Id::lasVegasBoard01, "HOVERBOARDS_LAS_VEGAS_BOARD01", nullptr, "BOARD_DESCRIPTION_LAS_VEGAS");
    Limited(data, Id::hawaiiBoard01, "HOVERBOARDS_HAWAII_BOARD01", nullptr, "BOARD_DESCRIPTION_HAWAII");
    Limited(data, Id::arabiaBoard01, "HOVERBOARDS_ARABIA_BOARD01", nullptr, "BOARD_DESCRIPTION_ARABIA");
    Limited(data, Id::veniceBoard01, "HOVERBOARDS_VENICE_BOARD01", nullptr, "BOARD_DESCRIPTION_VENICE");
    Limited(data, Id::rioBoard01, "HOVERBOARDS_RIO_BOARD01", nullptr, "BOARD_DESCRIPTION_RIO");
    Limited(data, Id::sydneyBoard01, "HOVERBOARDS_SYDNEY_BOARD01", nullptr, "BOARD_DESCRIPTION_SYDNEY");
    Limited(data, Id::greeceBoard01, "HOVERBOARDS_GREECE_BOARD01", nullptr, "BOARD_DESCRIPTION_GREECE");
    Limited(data, Id::kenyaBoard01, "HOVERBOARDS_KENYA_BOARD01", nullptr, "BOARD_DESCRIPTION_KENYA");
    Limited(data, Id::transylvaniaBoard01, "HOVERBOARDS_TRANSYLVANIA_BOARD01", nullptr,
            "BOARD_DESCRIPTION_TRANSYLVANIA");
    Limited(data, Id::northpoleBoard01, "HOVERBOARDS_NORTHPOLE_BOARD01", nullptr, "BOARD_DESCRIPTION_HOLIDAY");
    Limited(data, Id::sanfranciscoBoard01, "HOVERBOARDS_SANFRANCISCO_BOARD01", nullptr,
            "BOARD_DESCRIPTION_SAN_FRANCISCO");
    Limited(data, Id::pragueBoard01, "HOVERBOARDS_PRAGUE_BOARD01", nullptr, "BOARD_DESCRIPTION_PRAGUE");
    Limited(data, Id::madagascarBoard01, "HOVERBOARDS_MADAGASCAR_BOARD01", nullptr, "BOARD_DESCRIPTION_MADAGASCAR");
    Limited(data, Id::sydneyBoard02, "HOVERBOARDS_SYDNEY_BOARD02", nullptr, "BOARD_DESCRIPTION_SYDNEY");
    Limited(data, Id::peruBoard01, "HOVERBOARDS_PERU_BOARD01", nullptr, "BOARD_DESCRIPTION_PERU");
    Limited(data, Id::singaporeBoard01, "HOVERBOARDS_SINGAPORE_BOARD01", nullptr, "BOARD_DESCRIPTION_SINGAPORE");
    Limited(data, Id::veniceBoard02, "HOVERBOARDS_VENICE_BOARD02", nullptr, "BOARD_DESCRIPTION_VENICE");
    Limited(data, Id::rioBoard02, "HOVERBOARDS_RIO_BOARD02", nullptr, "BOARD_DESCRIPTION_SPECIAL");
    Limited(data, Id::icelandBoard01, "HOVERBOARDS_ICELAND_BOARD01", nullptr, "BOARD_DESCRIPTION_ICELAND");
    Limited(data, Id::havanaBoard01, "HOVERBOARDS_HAVANA_BOARD01", nullptr, "BOARD_DESCRIPTION_HAVANA");
    Limited(data, Id::halloweenBoard02, "HOVERBOARDS_HALLOWEEN_BOARD02", nullptr, "BOARD_DESCRIPTION_HALLOWEEN");
    Limited(data, Id::washingtonBoard01, "HOVERBOARDS_WASHINGTON_BOARD01", nullptr, "BOARD_DESCRIPTION_WASHINGTON");
    Limited(data, Id::northpoleBoard02, "HOVERBOARDS_NORTHPOLE_BOARD02", nullptr, "BOARD_DESCRIPTION_HOLIDAY");
    Limited(data, Id::amsterdamBoard01, "HOVERBOARDS_AMSTERDAM_BOARD01", nullptr, "BOARD_DESCRIPTION_AMSTERDAM");
    Limited(data, Id::arabiaBoard02, "HOVERBOARDS_ARABIA_BOARD02", nullptr, "BOARD_DESCRIPTION_ARABIA");
    Limited(data, Id::monacoBoard01, "HOVERBOARDS_MONACO_BOARD01", nullptr, "BOARD_DESCRIPTION_MONACO");
    Limited(data, Id::hawaiiBoard02, "HOVERBOARDS_HAWAII_BOARD02", nullptr, "BOARD_DESCRIPTION_HAWAII");
    Limited(data, Id::copenhagenBoard01, "HOVERBOARDS_COPENHAGEN_BOARD01", nullptr, "BOARD_DESCRIPTION_COPENHAGEN");
    Limited(data, Id::birthdayBoard01, "HOVERBOARDS_BIRTHDAY_BOARD01", nullptr, "BOARD_DESCRIPTION_BIRTHDAY");
    Limited(data, Id::marrakeshBoard01, "HOVERBOARDS_MARRAKESH_BOARD01", nullptr, "BOARD_DESCRIPTION_MARRAKESH");
    Limited(data, Id::shanghaiBoard01, "HOVERBOARDS_SHANGHAI_BOARD01", nullptr, "BOARD_DESCRIPTION_SHANGHAI");
    Limited(data, Id::barcelonaBoard01, "HOVERBOARDS_BARCELONA_BOARD01", nullptr, "BOARD_DESCRIPTION_BARCELONA");
    Limited(data, Id::mexicoBoard02, "HOVERBOARDS_MEXICO_BOARD02", nullptr, "BOARD_DESCRIPTION_HALLOWEEN");
    Limited(data, Id::stPetersburgBoard01, "HOVERBOARDS_ST_PETERSBURG_BOARD01", nullptr,
            "BOARD_DESCRIPTION_ST_PETERSBURG");
    Limited(data, Id::cairoBoard02, "HOVERBOARDS_CAIRO_BOARD02", nullptr, "BOARD_DESCRIPTION_SPECIAL");
    Limited(data, Id::chicagoBoard01, "HOVERBOARDS_CHICAGO_BOARD01", nullptr, "BOARD_DESCRIPTION_CHICAGO");
    Limited(data, Id::parisBoard01, "HOVERBOARDS_PARIS_BOARD01", nullptr, "BOARD_DESCRIPTION_SPECIAL");
    Limited(data, Id::buenosAiresBoard01, "HOVERBOARDS_BUENOS_AIRES_BOARD01", nullptr,
            "BOARD_DESCRIPTION_BUENOS_AIRES");
    Limited(data, Id::veniceBeachBoard01, "HOVERBOARDS_VENICE_BEACH_BOARD01", nullptr,
            "BOARD_DESCRIPTION_VENICE_BEACH");
    Limited(data, Id::mumbaiBoard02, "HOVERBOARDS_MUMBAI_BOARD02", nullptr, "BOARD_DESCRIPTION_SPECIAL");
    // This row goes through Permanent because it has no date window, although it is neither sold
    // for coins nor unlocked from the start. The model is spelled out in full, since Permanent has
    // no fallback to the enumerator's name.
    Permanent(data, Id::starterPackBoard01, "HOVERBOARDS_STARTER_PACK_BOARD01", "starterPackBoard01", 0,
              UnlockType::Redirect, "");
    // Permanent takes no limited description, so it is added afterwards. hasOnlineTimeLimit
    // remains false, which means that a filled limitedDescription alone does not show that a board
    // has a window.
    data.at(Id::starterPackBoard01).limitedDescription = "BOARD_DESCRIPTION_STARTER";
    Limited(data, Id::newYorkBoard01, "HOVERBOARDS_NEWYORK_BOARD01", nullptr, "BOARD_DESCRIPTION_NEW_YORK");
    Limited(data, Id::berlinBoard01, "HOVERBOARDS_BERLIN_BOARD01", nullptr, "BOARD_DESCRIPTION_BERLIN");
    Limited(data, Id::hongKongBoard01, "HOVERBOARDS_HONG_KONG_BOARD01", nullptr, "BOARD_DESCRIPTION_HONG_KONG");
    Limited(data, Id::marrakeshBoard02, "HOVERBOARDS_MARRAKESH_BOARD02", nullptr, "BOARD_DESCRIPTION_SPECIAL");
    Limited(data, Id::rioBoard03, "HOVERBOARDS_RIO_BOARD03", nullptr, "BOARD_DESCRIPTION_SPECIAL");
    Limited(data, Id::atlantaBoard01, "HOVERBOARDS_ATLANTA_BOARD01", nullptr, "BOARD_DESCRIPTION_ATLANTA");
    Limited(data, Id::harbinBoard01, "HOVERBOARDS_HARBIN_BOARD01", nullptr, "BOARD_DESCRIPTION_SPECIAL");
    Limited(data, Id::sanfranciscoBoard02, "HOVERBOARDS_SANFRANCISCO_BOARD02", nullptr, "BOARD_DESCRIPTION_SPECIAL");
    Limited(data, Id::zurichBoard01, "HOVERBOARDS_ZURICH_BOARD01", nullptr, "BOARD_DESCRIPTION_ZURICH");
    Limited(data, Id::dubaiBoard01, "HOVERBOARDS_DUBAI_BOARD01", nullptr, "BOARD_DESCRIPTION_DUBAI");
    Limited(data, Id::macauBoard01, "HOVERBOARDS_MACAU_BOARD01", nullptr, "BOARD_DESCRIPTION_SPECIAL");
    Limited(data, Id::baliBoard01, "HOVERBOARDS_BALI_BOARD01", nullptr, "BOARD_DESCRIPTION_BALI");
    Limited(data, Id::julyBoard, "HOVERBOARDS_JULY_BOARD", nullptr, "BOARD_DESCRIPTION_SPECIAL");
    Limited(data, Id::barcelonaBoard02, "HOVERBOARDS_BARCELONA_BOARD02", nullptr, "BOARD_DESCRIPTION_SPECIAL");
    Limited(data, Id::moscowBoard02, "HOVERBOARDS_MOSCOWBOARD02", nullptr, "BOARD_DESCRIPTION_SPECIAL");
    Limited(data, Id::sanyaBoard01, "HOVERBOARDS_SANYABOARD01", nullptr, "BOARD_DESCRIPTION_SPECIAL");
    Limited(data, Id::houstonBoard01, "HOVERBOARDS_HOUSTON_BOARD01", nullptr, "BOARD_DESCRIPTION_HOUSTON");
    Limited(data, Id::chengduBoard01, "HOVERBOARDS_CHENGDU_BOARD01", nullptr, "BOARD_DESCRIPTION_SPECIAL");
    Limited(data, Id::chicagoBoard02, "HOVERBOARDS_CHICAGO_BOARD02", nullptr, "BOARD_DESCRIPTION_SPECIAL");
    Limited(data, Id::beijingBoard02, "HOVERBOARDS_BEIJINGBOARD02", nullptr, "BOARD_DESCRIPTION_BEIJING");
    Limited(data, Id::xianBoard01, "HOVERBOARDS_XIANBOARD01", nullptr, "BOARD_DESCRIPTION_SPECIAL");
    Limited(data, Id::rotoBoard, "HOVERBOARDS_ROTO", nullptr, "BOARD_DESCRIPTION_SPECIAL");

    // Gives cherry a built-in window of 73 days in place of the empty one from Limited. Its price
    // stays at 50000 coins.
    SetWindow(data.at(Id::cherry), DateTime(2019, 12, 2), DateTime(2020, 2, 13));
    Board& buenosAires = data.at(Id::buenosAiresBoard01);
    // The flag is fixed data and is not worked out from the dates, so it stays true after the
    // window has closed until this line is changed. Only this board and rotoBoard carry it, and
    // both have the same window of 21 days.
    buenosAires.isNewInThisUpdate = true;
    SetWindow(buenosAires, DateTime(2020, 4, 16), DateTime(2020, 5, 7));
    Board& roto = data.at(Id::rotoBoard);
    // Amount and currency are overwritten together. Limited left 50000 coins, so changing just one
    // of them would ask for 50000 keys or 20 coins.
    roto.price = 20;
    roto.unlockType = UnlockType::Keys;
    roto.isNewInThisUpdate = true;
    SetWindow(roto, DateTime(2020, 4, 16), DateTime(2020, 5, 7));
    // Only the unlock type changes for these two boards. Their rows still hold the 50000 and the
    // window that Limited wrote, so code that reads the price has to look at unlockType first.
    data.at(Id::chicagoBoard02).unlockType = UnlockType::InApp;
    data.at(Id::beijingBoard02).unlockType = UnlockType::InApp;
    // These two lines are what give a limited board a power text. monacoBoard01 shares its key
    // with speedboard and hotrod, and moscowBoard02 shares its key with gliderboard.
    data.at(Id::monacoBoard01).description = "HOVERBOARD_ABILITY_SPEED_UP_DESCRIPTION";
    data.at(Id::moscowBoard02).description = "HOVERBOARD_ABILITY_SMOOTH_DRIFT_DESCRIPTION";
    // Only chick and londonBoard01 get a token sprite. In the other rows the optional stays empty,
    // so a reader must test it before using the value.
    data.at(Id::chick).tokenSprite2dName = "icon_hunt_item_big";
    data.at(Id::londonBoard01).tokenSprite2dName = "icon_doll_medium";
    // The reference matters: the two writes below have to reach the row inside the map, and a copy
    // would leave the catalogue as it was.
    Board& halloween = data.at(Id::halloweenBoard01);
    // The override is switched on for iOS alone. The Android and Kindle flags stay false, so the
    // product id in this row has to be read together with the flag of the platform in question.
    halloween.overrideDynamicIapIdiOS = true;
    halloween.dynamicIapId = "com.tessal.orvaneboard.halloweenBoard01v2";
    return data;
}

} // namespace

namespace {

// Owns the single catalogue. A function-local static is built at the first call, and C++ runs that
// build once even if several threads arrive together. It also means that start-up code in another
// source file cannot meet a map that is not built yet. The reference is writable, so this function
// stays in the unnamed namespace and other files get the const view from boardData.
OrderedMap<Boards::BoardId, Boards::Board>& Rows() {
    static OrderedMap<Boards::BoardId, Boards::Board> data = BuildBoardData();
    return data;
}

} // namespace

// Hands out the live map and not a copy, so a row replaced for a test also shows through a
// reference to the map that was taken earlier.
const OrderedMap<Boards::BoardId, Boards::Board>& Boards::boardData() {
    return Rows();
}

// Overwrites the whole row, including fields the caller left at their defaults; a test that wants
// only another price should copy the existing row and change that one field. An id without a row
// would get one, because [] adds what is absent. boardOrder is not affected. There is no lock, so
// no other thread may be reading the catalogue meanwhile.
void Boards::ReplaceRowForTests(BoardId id, Board row) {
    Rows()[id] = std::move(row);
}

// Builds the catalogue anew instead of undoing single replacements, so one call is enough after
// many changes, and added rows disappear too. The static map is assigned to, so a reference to the
// map itself stays usable, but a reference to a single row should be fetched again.
void Boards::ResetForTests() {
    Rows() = BuildBoardData();
}

const std::vector<Boards::BoardId>& Boards::boardOrder() {
    // The order is a choice made by hand and does not follow the values: snowboard, value 3, comes
    // first and normal, value 0, is seventh. Nothing ties the list to the rows, so an id left out
    // here would still be found in boardData but be absent from the listing, and an id entered
    // twice would appear twice. The vector is built once and shared by later calls.
    static const std::vector<BoardId> order{Id::snowboard,
                                            Id::bouncer,
                                            Id::hotrod,
                                            Id::teleboard,
                                            Id::skullfire,
                                            Id::starterPackBoard01,
                                            Id::normal,
                                            Id::rotoBoard,
                                            Id::buenosAiresBoard01,
                                            Id::chick,
                                            Id::icelandBoard01,
                                            Id::parisBoard01,
                                            Id::rose,
                                            Id::beijingBoard02,
                                            Id::xianBoard01,
                                            Id::harbinBoard01,
                                            Id::mumbaiBoard02,
                                            Id::shanghaiBoard01,
                                            Id::hongKongBoard01,
                                            Id::dragon,
                                            Id::cherry,
                                            Id::panda,
                                            Id::chicagoBoard02,
                                            Id::chicagoBoard01,
                                            Id::berlinBoard01,
                                            Id::stPetersburgBoard01,
                                            Id::northpoleBoard02,
                                            Id::londonBoard03,
                                            Id::londonBoard02,
                                            Id::northpoleBoard01,
                                            Id::houstonBoard01,
                                            Id::chengduBoard01,
                                            Id::mexicoBoard01,
                                            Id::halloweenBoard02,
                                            Id::mexicoBoard02,
                                            Id::transylvaniaBoard01,
                                            Id::halloweenBoard01,
                                            Id::singaporeBoard01,
                                            Id::sanyaBoard01,
                                            Id::moscowBoard02,
                                            Id::moscowBoard01,
                                            Id::arabiaBoard02,
                                            Id::barcelonaBoard02,
                                            Id::barcelonaBoard01,
                                            Id::pragueBoard01,
                                            Id::baliBoard01,
                                            Id::sydneyBoard01,
                                            Id::julyBoard,
                                            Id::flamingo,
                                            Id::washingtonBoard01,
                                            Id::dubaiBoard01,
                                            Id::macauBoard01,
                                            Id::monacoBoard01,
                                            Id::lasVegasBoard01,
                                            Id::losangelesBoard01,
                                            Id::seoulBoard01,
                                            Id::birthdayBoard01,
                                            Id::bangkokBoard01,
                                            Id::cairoBoard01,
                                            Id::sydneyBoard02,
                                            Id::zurichBoard01,
                                            Id::amsterdamBoard01,
                                            Id::sanfranciscoBoard02,
                                            Id::sanfranciscoBoard01,
                                            Id::madagascarBoard01,
                                            Id::havanaBoard01,
                                            Id::veniceBoard01,
                                            Id::veniceBoard02,
                                            Id::atlantaBoard01,
                                            Id::rioBoard02,
                                            Id::rioBoard03,
                                            Id::rioBoard01,
                                            Id::londonBoard01,
                                            Id::marrakeshBoard02,
                                            Id::marrakeshBoard01,
                                            Id::newYorkBoard01,
                                            Id::liberty,
                                            Id::mumbaiBoard01,
                                            Id::veniceBeachBoard01,
                                            Id::kitty,
                                            Id::cairoBoard02,
                                            Id::peruBoard01,
                                            Id::copenhagenBoard01,
                                            Id::hawaiiBoard02,
                                            Id::arabiaBoard01,
                                            Id::hawaiiBoard01,
                                            Id::kenyaBoard01,
                                            Id::greeceBoard01,
                                            Id::saopauloBoard01,
                                            Id::vancouverBoard01,
                                            Id::toucan,
                                            Id::soccer,
                                            Id::theOutback,
                                            Id::lowrider,
                                            Id::starboard,
                                            Id::speedboard,
                                            Id::greatWhiteWakeboard,
                                            Id::gliderboard,
                                            Id::rome,
                                            Id::treehugger,
                                            Id::theoriginal,
                                            Id::surfboard,
                                            Id::miami,
                                            Id::monster};
    return order;
}

// Reads the enum's description and not the catalogue, so rows replaced for a test make no
// difference. The header describes the ids in value order, which makes a name's position equal to
// its id: index 0 is "normal" and index 103 is "rotoBoard". Each call returns a new vector that
// the caller owns.
std::vector<std::string> Boards::GetAllBoardNames() {
    std::vector<std::string> names;
    // Each enumerator has a descriptor type of its own, so the list is walked at compile time and
    // the lambda needs its auto parameter; an ordinary loop could not hold the descriptors in one
    // variable.
    boost::mp11::mp_for_each<boost::describe::describe_enumerators<BoardId>>(
        [&](auto member) { names.emplace_back(member.name); });
    return names;
}

} // namespace Info
