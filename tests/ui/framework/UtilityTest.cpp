/*
 * Checks the small text and number helpers of the UI, mostly through tables of inputs and expected
 * results. Digit counts, version comparison and placeholder filling depend only on their
 * arguments, while number grouping also reads the process-wide culture, which a scope object
 * changes and puts back. Only the layer test needs an engine, so it alone has a fixture.
 */
#include "ui/framework/helpers/Utility.h"
#include "engine/loop/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "platform/CultureInfo.h"
#include "support/EngineTest.h"
#include "ui/framework/helpers/LocalizedFormat.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>

namespace {

// Sets the process culture for a scope.
class CultureScope {
public:
    // The member initialiser reads the old culture before the body sets the new one; the
    // destructor depends on that order.
    explicit CultureScope(std::string_view name) : m_previous(CultureInfo::CurrentCulture()) {
        CultureInfo::SetCurrentCulture(CultureInfo::GetCultureInfo(name));
    }
    ~CultureScope() { CultureInfo::SetCurrentCulture(m_previous); }

private:
    CultureInfo m_previous;
};

} // namespace

TEST(Utility, NumberOfDigitsCountsTheMagnitude) {
    struct Case {
        int32_t number;
        int32_t digits;
    };
    // INT_MIN is the edge case: its magnitude, 2147483648, doesn't fit in an int32_t, yet its ten
    // digits must be counted.
    const Case cases[] = {
        {0, 1}, {9, 1}, {10, 2}, {-7, 1}, {12345, 5}, {-12345, 5}, {INT_MAX, 10}, {INT_MIN, 10},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Utility::NumberOfDigits(c.number), c.digits) << c.number;
}

TEST(Utility, NumbersAreGroupedAsTheCurrentCultureGroupsThem) {
    struct Case {
        const char* culture;
        int32_t number;
        const char* text;
    };
    // Language alone doesn't decide the separator: es-MX uses a comma and es-ES a dot. Where the
    // separator is written as bytes, the literal is split before "500", because a hex escape would
    // otherwise swallow the digits after it.
    const Case cases[] = {
        {"en-US", 1234567, "1,234,567"},
        {"en-US", 0, "0"},
        {"en-US", -1500, "-1,500"},
        {"en-US", 999, "999"},
        {"en-US", INT_MIN, "-2,147,483,648"},
        {"", 1234567, "1,234,567"},
        {"de-DE", 1234567, "1.234.567"},
        {"fr-FR", 1500,
         "1\xC2\xA0"
         "500"},
        {"de-CH", 1500,
         "1\xE2\x80\x99"
         "500"},
        {"es-MX", 1500, "1,500"},
        {"es-ES", 1500, "1.500"},
    };
    for (const Case& c : cases) {
        // Ends with each pass, so the next case starts from the original culture.
        CultureScope culture(c.culture);
        EXPECT_EQ(Utility::NumberToStringFormat(c.number), c.text) << c.culture << " " << c.number;
    }
}

// The result is the difference at the first unequal part, not just a sign: "3" against "1.5" gives
// 3 - 1 = 2. Missing parts count as zero, so "2.0" equals "2". An empty, negative, overflowing or
// non-numeric part on either side gives no result, even when both texts are the same.
TEST(Utility, VersionsCompareByDottedWholeNumbers) {
    struct Case {
        const char* left;
        const char* right;
        std::optional<int32_t> result;
    };
    const Case cases[] = {
        {"1.10", "1.9", 1},
        {"2.0", "2", 0},
        {"1.2.3", "1.3", -1},
        {"5.9", "5.9.0.0", 0},
        {"3", "1.5", 2},
        {"5.9-beta", "5.9", std::nullopt},
        {"5.9", "5..9", std::nullopt},
        {"5.9.", "5.9", std::nullopt},
        {"", "1", std::nullopt},
        {"1.-2", "1.0", std::nullopt},
        {"1.99999999999", "1.0", std::nullopt},
        {"abc", "abc", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Utility::CompareVersions(c.left, c.right), c.result) << c.left << " vs " << c.right;
}

class UtilityLayers : public EngineTest {};

TEST_F(UtilityLayers, LayersAreSetOnTheWholeTree) {
    engine::GameObject* root = engine::GameObject::Create("Preview");
    engine::GameObject* child = engine::GameObject::Create("Model");
    engine::GameObject* grandchild = engine::GameObject::Create("Board");
    child->transform()->SetParent(root->transform(), false);
    grandchild->transform()->SetParent(child->transform(), false);
    // Inactive objects must get the layer too, so the walk can't skip them.
    grandchild->SetActive(false);
    Utility::SetLayerRecursively(root->transform(), 17);
    for (const engine::GameObject* go : {root, child, grandchild})
        EXPECT_EQ(go->layer(), 17) << go->name();
}

// Translations are data: a broken one still shows, with the fault logged.
TEST(LocalizedFormat, FaultyTranslationsShowWhatTheyCanAndAreLogged) {
    struct Case {
        const char* format;
        const char* text;
        bool logged;
    };
    // The arguments are 5 and 2. A placeholder with no argument stays as written, and an argument
    // that no placeholder uses is also logged, as in "coins". Doubled braces are an escape and
    // count as no fault.
    const Case cases[] = {
        {"{0} coins, {1} keys", "5 coins, 2 keys", false},
        {"{1} keys, {0} coins", "2 keys, 5 coins", false},
        {"{0} coins {2}", "5 coins {2}", true},
        {"coins", "coins", true},
        {"{0} coins", "5 coins", true},
        {"{0 coins {1}", "{0 coins 2", true},
        {"{{0}} {0} {1}", "{0} 5 2", false},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so an earlier warning isn't counted again.
        engine::ScopedLogCapture log;
        EXPECT_EQ(LocalizedFormat::Format(c.format, 5, 2), c.text) << c.format;
        EXPECT_EQ(log->Count(engine::LogType::Warning) > 0, c.logged) << c.format;
    }
}
