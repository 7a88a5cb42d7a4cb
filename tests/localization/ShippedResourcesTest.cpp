// The locale resources the game ships, read from the build's resource folder.
#include "LocalizationFixture.h"
#include "engine/loop/Debug.h"
#include "engine/resources/Resources.h"
#include "localization/LegalTextData.h"
#include "localization/LocaleData.h"
#include "localization/StringID.h"
#include "localization/Strings.h"
#include "storage/save/facades/PreferencesSave.h"

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using Tessal::Common::LocalizationManager::LegalTextData;
using Tessal::Common::LocalizationManager::LocaleData;

// Reads the real data files instead of ones a test writes, so a failure here usually means a text
// needs changing and not the code. The root is set after the base SetUp, so that it is the one in
// force when a test starts.
class ShippedResourcesTest : public LocalizationFixture {
protected:
    void SetUp() override {
        LocalizationFixture::SetUp();
        engine::Resources::SetRoot(RUNNER_RESOURCES_DIR);
        // The legal data is one shared instance. It is reset once the root has changed and again
        // in TearDown, so that neither this test nor the next works with texts read from another
        // folder.
        LegalTextData::ResetForTests();
    }
    void TearDown() override {
        LegalTextData::ResetForTests();
        LocalizationFixture::TearDown();
    }
    // Collects the distinct numbered placeholders of a text, braces included: "{0} of {1}, {0}"
    // gives "{0}" and "{1}". Being a set, it forgets order and repeats, so a translation may move
    // or repeat a value. Braces around anything but plain digits, such as "{}" or "{name}", are
    // ignored.
    static std::set<std::string> Placeholders(const std::string& text) {
        std::set<std::string> found;
        // "{digits}"
        for (size_t open = text.find('{'); open != std::string::npos; open = text.find('{', open + 1)) {
            // The outer search goes on one character after this brace, not after a match. In
            // "{{0}" the first brace has no digits behind it, and the second still yields "{0}".
            size_t close = open + 1;
            while (close < text.size() && text[close] >= '0' && text[close] <= '9')
                ++close;
            // At least one digit is needed, and the bound is checked before the character is read:
            // for a text ending in "{12", close stops at the text's size and nothing is added.
            if (close > open + 1 && close < text.size() && text[close] == '}')
                found.insert(text.substr(open, close - open + 1));
        }
        return found;
    }
};

TEST_F(ShippedResourcesTest, EverySupportedLanguageHasKnownKeysWithTheEnglishArguments) {
    // Capturing starts before the first resource is read, so the error count at the end covers the
    // loading of every language.
    engine::ScopedLogCapture log;
    const LocaleData& data = LocaleData::instance();
    // With a single locale the loop would only compare English with itself and prove nothing about
    // translations.
    ASSERT_GE(data.supportedLocales.size(), 2u);
    ASSERT_EQ(data.defaultLocale()->combined, "en");
    std::shared_ptr<Strings::TextMap> english;
    for (const auto& locale : data.supportedLocales) {
        std::optional<std::string> text =
            engine::Resources::LoadText(std::string(Strings::RESOURCE_FOLDER_PATH) + "/" + locale.combined + "_locale");
        ASSERT_TRUE(text.has_value()) << locale.combined;
        std::shared_ptr<Strings::TextMap> map = Strings::DeserializeObject(*text);
        ASSERT_NE(map, nullptr) << locale.combined;
        // The first map read becomes the reference for all later ones, so the check relies on en
        // heading the supported list.
        if (!english) english = map;
        for (const auto& [key, value] : *map) {
            // The binary search depends on the entries being in ordinal order, which the StringID
            // tests check.
            EXPECT_TRUE(std::binary_search(StringID::entries.begin(), StringID::entries.end(), key))
                << locale.combined << ": " << key;
            EXPECT_FALSE(value.empty()) << locale.combined << ": " << key;
            // This stops the test, because at() on the next line would throw for a missing key.
            ASSERT_TRUE(english->contains(key)) << locale.combined << ": " << key << " has no English text";
            // Comparing sets lets a language write "{1} {0}" where English has "{0} {1}", but
            // fails if it drops a placeholder or adds one.
            EXPECT_EQ(Placeholders(value), Placeholders(english->at(key))) << locale.combined << ": " << key;
        }
    }
    // A null value is left out of the map and logged as an error, so the loop above never sees it.
    // This count does.
    EXPECT_EQ(log->Count(engine::LogType::Error), 0u);
}

// Lookups do not fall back to English, so a key missing from one language would leave a blank on
// the HUD in that language alone.
TEST_F(ShippedResourcesTest, TheTextsARunShowsOnTheHudHaveATextInEverySupportedLanguage) {
    const LocaleData& data = LocaleData::instance();
    for (const auto& locale : data.supportedLocales) {
        std::shared_ptr<Strings::TextMap> map = Strings::DeserializeObject(*engine::Resources::LoadText(
            std::string(Strings::RESOURCE_FOLDER_PATH) + "/" + locale.combined + "_locale"));
        ASSERT_NE(map, nullptr) << locale.combined;
        // The tutorial's messages, the countdown and the slide-in buttons' sale text.
        for (const char* key : {"TUTORIAL_FRESH_MOVES", "TUTORIAL_YOU_ROCK", "INGAME_UI_COUNTDOWN_STARTING",
                                "CONSUMABLES_OWNED_AMOUNT_NONE", "PAUSE_UI_RESUME", "RESUME_BUTTON_HELPER_WAIT"}) {
            // Presence is asserted before at(), which throws on a missing key. The emptiness check
            // after it only expects, so the remaining keys are still looked at.
            ASSERT_TRUE(map->contains(key)) << locale.combined << ": " << key;
            EXPECT_FALSE(map->at(key).empty()) << locale.combined << ": " << key;
        }
    }
}

// A celebration or store text formatted with values must show each of them, or the
// label drops a name or an amount (and the formatter warns on every call).
TEST_F(ShippedResourcesTest, TextsFormattedWithValuesShowEachValueInEverySupportedLanguage) {
    // The number is how many values the text must show, counted from zero: 3 stands for "{0}",
    // "{1}" and "{2}".
    std::vector<std::pair<std::string, int>> cases = {{"BOARD_DISPLAY_NAME_WITH_SUFFIX", 1},
                                                      {"CELEBRATION_LABEL_TEMPLATE_CHARACTEREVENT_COMPLETED", 5},
                                                      {"CELEBRATION_POPUP_COINS_AMOUNT", 1},
                                                      {"CELEBRATION_POPUP_COLLECT_MORE_TOKENS", 2},
                                                      {"CELEBRATION_POPUP_KEY_AMOUNT", 1},
                                                      {"TOKEN_COLLECT_MORE_TO_UNLOCK", 3},
                                                      {"TOKEN_UNLOCKED_OUTFIT", 2},
                                                      {"NOT_ENOUGH_COINS_POPUP_ADD_ON_KEYS", 1},
                                                      {"MISSION_SET", 1},
                                                      {"ZURERA_WEEK_TITLE", 1}};
    // An award's description takes its colours and its first goal's target.
    cases.emplace_back("AWARD_14_DESCRIPTION_ONEITEM_GOAL", 7);
    // The two variants beside the plain descriptions are added by hand, since their names do not
    // fit the pattern of the loop below.
    cases.emplace_back("AWARD_22_DESCRIPTION_ONEITEM", 7);
    // Awards 1 and 2 have no description key, so the range starts at 3. It adds 26 cases, which
    // makes 38 with the twelve named above.
    for (int n = 3; n <= 28; ++n)
        cases.emplace_back("AWARD_" + std::to_string(n) + "_DESCRIPTION", 7);
    for (const auto& locale : LocaleData::instance().supportedLocales) {
        std::shared_ptr<Strings::TextMap> map = Strings::DeserializeObject(*engine::Resources::LoadText(
            std::string(Strings::RESOURCE_FOLDER_PATH) + "/" + locale.combined + "_locale"));
        ASSERT_NE(map, nullptr) << locale.combined;
        for (const auto& [key, values] : cases) {
            // The trace puts the locale and key on every failure in this body, which is why the
            // assertions carry no message of their own.
            SCOPED_TRACE(locale.combined + ": " + key);
            ASSERT_TRUE(map->contains(key));
            std::set<std::string> expected;
            for (int i = 0; i < values; ++i)
                expected.insert("{" + std::to_string(i) + "}");
            // Equality works both ways: with 2 values, a text showing only "{0}" fails, and so
            // does one that also asks for "{2}".
            EXPECT_EQ(Placeholders(map->at(key)), expected);
        }
    }
}

// A key the default language lacks shows as the empty text everywhere: English holds a
// text for every key the game declares.
TEST_F(ShippedResourcesTest, EnglishHasATextForEveryDeclaredKey) {
    std::shared_ptr<Strings::TextMap> english = Strings::DeserializeObject(
        *engine::Resources::LoadText(std::string(Strings::RESOURCE_FOLDER_PATH) + "/en_locale"));
    ASSERT_NE(english, nullptr);
    size_t lacking = 0;
    for (std::string_view key : StringID::entries) {
        auto found = english->find(std::string(key));
        // A key that is present with an empty text counts as lacking too, since the player would
        // see the same blank.
        if (found == english->end() || found->second.empty()) {
            ++lacking;
            // Adding a failure does not end the test, so one run names all the keys that need a
            // text.
            ADD_FAILURE() << key << " has no English text";
        }
    }
    EXPECT_EQ(lacking, 0u);
    // The loop proves that each declared key is present. As the declared keys are distinct, equal
    // sizes then prove that the file holds no undeclared key.
    EXPECT_EQ(english->size(), StringID::entries.size());
}

// The English texts whose labels are filled with values: each shows every value it is
// given and no other, or a count, a name or a date drops out of the label.
TEST_F(ShippedResourcesTest, EnglishTextsShowEveryValueTheirLabelsPass) {
    // Only English is read here. The other languages are covered through the first test, which
    // requires their placeholders to equal the English ones. A new row takes the number of values
    // its label passes, so 2 demands exactly "{0}" and "{1}".
    const struct {
        const char* key;
        int values;
    } cases[] = {{"AWARD_PROGRESS_AMOUNT_FORMAT", 1},
                 {"BRAG_CELEBRATION_FRIENDS_BEAT_LEFT", 1},
                 {"CLOUDSAVE_INTRODUCTION_DESCRIPTION", 1},
                 {"CLOUDSAVE_PROMOTION_DESCRIPTION", 1},
                 {"CLOUDSAVE_REMINDER_LASTSYNCED", 1},
                 {"CLOUDSAVE_STATS_SAVED_DAYS_AGO", 1},
                 {"CLOUDSAVE_STATUS_DISABLED_INFO2", 1},
                 {"DAILY_CHALLENGE_DAY", 1},
                 {"DISCOUNT_BUTTON_COOL_OFF", 1},
                 {"DOUBLE_COINS_VIDEO_BUTTON", 1},
                 {"FACEBOOK_BRAG_MESSAGE_BEAT_NONE", 2},
                 {"FACEBOOK_BRAG_MESSAGE_BEAT_ONE", 3},
                 {"FACEBOOK_BRAG_MESSAGE_BEAT_TWO", 4},
                 {"FACEBOOK_BRAG_MESSAGE_BEAT_THREE", 5},
                 {"FACEBOOK_BRAG_MESSAGE_BEAT_MANY", 5},
                 {"FACEBOOK_PROMOTION_COIN_CALLOUT_AMOUNT", 1},
                 {"FREE_STUFF_FACEBOOK_GIFT_DESC", 1},
                 {"FREE_STUFF_VIDEO_REWARD_HEADSTART_DESCRIPTION", 1},
                 {"FREE_STUFF_VIDEO_REWARD_HOVERBOARD_FORMAT", 1},
                 {"FREE_STUFF_VIDEO_REWARD_SCORE_BOOSTER_DESCRIPTION", 1},
                 {"PRIZE_POPUP_REWARD_COINS", 1},
                 {"PRIZE_POPUP_REWARD_JACKPOT_COINS", 1},
                 {"PRIZE_POPUP_REWARD_UP_TO_BOARDS", 1},
                 {"PRIZE_POPUP_REWARD_UP_TO_COINS", 1},
                 {"PRIZE_POPUP_REWARD_UP_TO_KEYS", 1},
                 {"PROMO_CODES_BOARDS_RESTORED", 1},
                 {"PROMO_CODES_CHARACTERS_RESTORED", 1},
                 {"PROMO_CODES_COINS_RESTORED", 1},
                 {"PROMO_CODES_KEYS_RESTORED", 1},
                 {"TOKEN_UNLOCK_OUTFIT_FIRST", 2},
                 {"WEEKLYHUNT_PRIZE_CHERRY_SHORT", 1},
                 {"WEEKLYHUNT_PRIZE_CHICKY_BOARD", 1},
                 {"WEEKLYHUNT_PRIZE_COIN_TITLE_SHORT", 1},
                 {"WEEKLYHUNT_PRIZE_EAGLE_BOARD", 1},
                 {"WEEKLYHUNT_PRIZE_HEADSTART_TITLE_SHORT", 1},
                 {"WEEKLYHUNT_PRIZE_HOVERBOARD_TITLE_SHORT", 1},
                 {"WEEKLYHUNT_PRIZE_KEYS_TITLE_SHORT", 1},
                 {"WEEKLYHUNT_PRIZE_PUMPKIN_BOARD", 1},
                 {"WEEKLYHUNT_PRIZE_RIO_SHORT", 1},
                 {"WEEKLYHUNT_PRIZE_SCOREBOOSTER_TITLE_SHORT", 1},
                 {"WEEKLYHUNT_PRIZE_SUPERMYSTERYBOXES_TITLE_SHORT", 1},
                 {"WEEKLYHUNT_PRIZE_SUPERMYSTERYBOX_TITLE_SHORT", 1},
                 {"WEEKLYHUNT_PRIZE_TOKENBOXES_TITLE_SHORT", 1},
                 {"WEEKLYHUNT_PRIZE_TOKENBOX_TITLE_SHORT", 1},
                 {"WEEKLY_HUNT_COLLECT_TEXT", 1},
                 {"ZURERA_COLLECT_PROGRESS", 2},
                 {"ZURERA_STATE_DAYS_LEFT_FORMAT", 1},
                 {"ZURERA_STATE_DAYS_LEFT_SINGLE_FORMAT", 1}};
    std::shared_ptr<Strings::TextMap> english = Strings::DeserializeObject(
        *engine::Resources::LoadText(std::string(Strings::RESOURCE_FOLDER_PATH) + "/en_locale"));
    ASSERT_NE(english, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        ASSERT_TRUE(english->contains(c.key));
        std::set<std::string> expected;
        for (int i = 0; i < c.values; ++i)
            expected.insert("{" + std::to_string(i) + "}");
        EXPECT_EQ(Placeholders(english->at(c.key)), expected);
    }
}

// A key a language lacks shows as the empty text (an award line without its name):
// every shipped language holds every text of the default language.
TEST_F(ShippedResourcesTest, EverySupportedLanguageHasEveryDefaultText) {
    const LocaleData& data = LocaleData::instance();
    std::shared_ptr<Strings::TextMap> english = Strings::DeserializeObject(
        *engine::Resources::LoadText(std::string(Strings::RESOURCE_FOLDER_PATH) + "/en_locale"));
    ASSERT_NE(english, nullptr);
    for (const auto& locale : data.supportedLocales) {
        std::shared_ptr<Strings::TextMap> map = Strings::DeserializeObject(*engine::Resources::LoadText(
            std::string(Strings::RESOURCE_FOLDER_PATH) + "/" + locale.combined + "_locale"));
        ASSERT_NE(map, nullptr) << locale.combined;
        // Counting gives one failure per language with a total, instead of one for each missing
        // key.
        size_t lacking = 0;
        for (const auto& [key, text] : *english)
            if (!map->contains(key)) ++lacking;
        EXPECT_EQ(lacking, 0u) << locale.combined << " lacks texts of " << english->size();
    }
}

// Sorts the mission keys by their names and checks the placeholders that each kind needs. It uses
// contains and not equality, so further placeholders are allowed.
TEST_F(ShippedResourcesTest, MissionTextsTakeTheGoalAndTheAmountMissing) {
    std::shared_ptr<Strings::TextMap> english =
        Strings::DeserializeObject(*engine::Resources::LoadText("Tessal/LocalizationManager/text/en_locale"));
    size_t missionTexts = 0;
    for (std::string_view key : StringID::entries) {
        if (!key.starts_with("MISSION")) continue;
        ++missionTexts;
        ASSERT_TRUE(english->contains(key)) << key;
        const std::string& text = english->at(std::string(key));
        // Singular texts may spell out their amount, and titles, page texts and set texts have no
        // goal to show. MISSION_MGANETS_DESCRIPTION_SINGLE is therefore skipped here, and by the
        // next check as well, because it does not end in _DESCRIPTION.
        bool plural = !key.ends_with("_SINGLE") && key != "MISSIONS_TITLE" && key.find("PAGE") == key.npos &&
                      key.find("MISSION_SET") == key.npos;
        if (plural) {
            EXPECT_TRUE(Placeholders(text).contains("{0}")) << key << ": " << text;
        }
        // Only full descriptions must also show the second value. The ultra-short and skip
        // variants are exempt from it, though the rule for "{0}" still holds for them.
        if (key.ends_with("_DESCRIPTION") && key.find("ULTRASHORT") == key.npos && key.find("SKIP") == key.npos) {
            EXPECT_TRUE(Placeholders(text).contains("{1}")) << key << ": " << text;
        }
    }
    // A changed prefix or an emptied table would let the loop pass without checking anything. The
    // mission family in the StringID tests has the same count, so both numbers change together.
    EXPECT_EQ(missionTexts, 323u);
}

TEST_F(ShippedResourcesTest, EveryLegalLanguageHasEveryTerm) {
    // The preference is set before the legal data is first used, so that the current language at
    // the end can be the German one.
    PreferencesSave::SetLanguage("de-DE");
    engine::ScopedLogCapture log;
    LegalTextData& data = LegalTextData::instance();
    ASSERT_NE(data.termKeys, nullptr);
    ASSERT_NE(data._fallbackLanguage, nullptr);
    EXPECT_EQ(data._fallbackLanguage->GetCulture().Name(), "en-US");
    EXPECT_EQ(data.termKeys->keys.size(), 13u);
    std::vector<std::shared_ptr<Tessal::Common::LocalizationManager::LegalLanguage>> all = data.legalLanguages;
    // The fallback language is held apart from the list. It is added to a copy, so the same loop
    // checks it and the shared instance keeps its own list.
    all.push_back(data._fallbackLanguage);
    for (const auto& language : all) {
        ASSERT_NE(language, nullptr);
        EXPECT_NO_THROW(language->GetCulture()) << language->id;
        // The sizes must agree before the loop, which uses one index for both the terms and the
        // term keys.
        ASSERT_EQ(language->terms.size(), data.termKeys->keys.size()) << language->id;
        for (size_t i = 0; i < language->terms.size(); ++i) {
            // Terms are compared by position, so a language must list them in the order of the key
            // file and not merely have them all.
            EXPECT_EQ(language->terms[i].key, data.termKeys->keys[i]) << language->id;
            EXPECT_FALSE(language->terms[i].value.empty()) << language->id << ": " << language->terms[i].key;
        }
    }
    EXPECT_EQ(data.currentLanguage()->id, "de-DE");
    EXPECT_EQ(log->Count(engine::LogType::Error), 0u);
}

} // namespace
