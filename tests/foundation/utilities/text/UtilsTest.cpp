/*
 * Covers a mixed set of helpers: value brackets, country codes, binary text, dates with a
 * fallback, string comparers, and lookups through a scene's transform tree. The plain tests need
 * no engine state, while the scene tests create game objects under the engine fixture. Screen
 * resolution is process-wide, so the test that changes it has to put it back.
 */
#include "foundation/utilities/text/Utils.h"

#include "engine/rendering/Screen.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

namespace {

// The id lets a predicate pick out one marker among several on the same parent chain.
struct Marker : engine::Behaviour {
    int id = 0;
};

TEST(Utils, BracketsForValues) {
    const int32_t limits[] = {10, 20, 50};
    struct Case {
        float value;
        bool detailed;
        const char* expected;
    };
    // Each limit is the inclusive top of its bracket, and the next one starts one higher: 10 gives
    // "0-10" and 10.5 already gives "11-20". Values under zero fall into the first bracket and
    // values over the last limit give "50+". With detailed set, 4.5 is shown as the rounded number
    // 5.
    const Case cases[] = {
        {5, false, "0-10"},   {5, true, "5"},       {4.5f, true, "5"},    {10, false, "0-10"}, {10.5f, false, "11-20"},
        {20, false, "11-20"}, {21, false, "21-50"}, {50, false, "21-50"}, {60, false, "50+"},  {-3, false, "0-10"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Utils::GetBracketForValue(c.value, limits, c.detailed), c.expected) << c.value;
}

TEST(Utils, CountryCodeFromLocale) {
    struct Case {
        const char* locale;
        const char* expected;
    };
    // A code comes back only when the trimmed text has exactly two parts, split by a hyphen or an
    // underscore. Three parts, as in zh_Hant_TW, give an empty string, and the code is lowered to
    // small letters.
    const Case cases[] = {{"en_US", "us"},    {"en-US", "us"}, {"  pt-BR  ", "br"}, {"en", ""},
                          {"zh_Hant_TW", ""}, {"", ""},        {"de_", ""}};
    for (const Case& c : cases)
        EXPECT_EQ(Utils::GetContryCodeFromLocale(c.locale), c.expected) << c.locale;
}

TEST(Utils, BinaryStringsAndDates) {
    // Negative numbers show their two's complement bits, and the text is padded to 32 digits, so 5
    // has 29 leading zeros.
    EXPECT_EQ(Utils::GetIntBinaryString(-1), std::string(32, '1'));
    EXPECT_EQ(Utils::GetIntBinaryString(5), std::string(29, '0') + "101");
    EXPECT_EQ(Utils::GetIntBinaryString(INT32_MIN), "1" + std::string(31, '0'));

    const DateTime fallback(2001, 2, 3);
    EXPECT_EQ(Utils::StringToDateTime("", fallback), fallback);
    EXPECT_EQ(Utils::StringToDateTime("not a date", fallback), fallback);
    EXPECT_EQ(Utils::StringToDateTime("2020-05-06", fallback), DateTime(2020, 5, 6));
}

TEST(Utils, ComparersFoldAsciiCase) {
    EXPECT_TRUE(Utils::stringComparerIgnoreCase.Equals("Coins", "cOINS"));
    EXPECT_FALSE(Utils::stringComparer.Equals("Coins", "cOINS"));
    // Texts that compare equal must also hash alike, or a hash table using this comparer would
    // miss them.
    EXPECT_EQ(Utils::stringComparerIgnoreCase.GetHashCode("Coins"),
              Utils::stringComparerIgnoreCase.GetHashCode("COINS"));
    EXPECT_LT(Utils::stringComparer.Compare("a", "b"), 0);
    EXPECT_GT(Utils::stringComparer.Compare("ab", "a"), 0);
    EXPECT_EQ(Utils::stringComparison, StringComparison::InvariantCulture);
}

class UtilsSceneTest : public EngineTest {};

TEST_F(UtilsSceneTest, LongNamesAndLookupsUpTheParentChain) {
    engine::GameObject* root = engine::GameObject::Create("A");
    engine::GameObject* child = engine::GameObject::Create("B");
    engine::GameObject* leaf = engine::GameObject::Create("C");
    child->transform()->SetParent(root->transform());
    leaf->transform()->SetParent(child->transform());
    EXPECT_EQ(Utils::GetLongName(root->transform()), "/A");
    EXPECT_EQ(Utils::GetLongName(leaf->transform()), "/A/B/C");
    EXPECT_EQ(Utils::GetLongName(nullptr), "");

    // Only A and C carry a marker. A search that starts at B therefore has to climb past an object
    // without one.
    Marker* rootMarker = root->AddComponent<Marker>();
    rootMarker->id = 1;
    Marker* leafMarker = leaf->AddComponent<Marker>();
    leafMarker->id = 3;
    const std::vector<Marker*> markers{rootMarker, leafMarker};
    EXPECT_EQ(Utils::GetLongNameList(markers), "/A, /A/B/C");

    // Given a transform, the search begins on that object itself, so it finds the leaf's own
    // marker.
    EXPECT_EQ(Utils::FindComponentInThisOrParents<Marker>(leaf->transform()), leafMarker);
    EXPECT_EQ(Utils::FindComponentInThisOrParents<Marker>(leafMarker), rootMarker); // starts at the parent
    // The predicate rejects the leaf's marker with id 3, and the search goes on upwards until id 1
    // fits.
    EXPECT_EQ(Utils::FindInThisOrParent<Marker>(leaf->transform(), [](Marker* m) { return m->id == 1; }), rootMarker);
    EXPECT_EQ(Utils::FindInThisOrParent<Marker>(leaf->transform(), [](Marker* m) { return m->id == 2; }), nullptr);
    EXPECT_EQ(Utils::FindObject<Marker>(), rootMarker);
}

TEST_F(UtilsSceneTest, AspectRatioIsLongerOverShorterSide) {
    engine::Screen::SetResolution(1080, 1920);
    EXPECT_FLOAT_EQ(Utils::GetAspectRatio(), 1920.0f / 1080.0f);
    engine::Screen::SetResolution(2000, 1000);
    EXPECT_FLOAT_EQ(Utils::GetAspectRatio(), 2.0f);
    engine::Screen::SetResolution(500, 500);
    EXPECT_FLOAT_EQ(Utils::GetAspectRatio(), 1.0f);
    // The resolution would otherwise stay at 500 by 500 for later tests in the same process.
    engine::Screen::ResetForTests();
}

TEST(Utils, ConvertAllAndStackTrace) {
    const int values[] = {1, 2, 3};
    // The element type is named explicitly, while the result type follows from the lambda, here
    // turning ints into strings.
    auto texts = Utils::ConvertAll<int>(values, [](int v) { return std::to_string(v * 2); });
    EXPECT_EQ(texts, (std::vector<std::string>{"2", "4", "6"}));
    EXPECT_FALSE(Utils::stackTrace().empty());
}

} // namespace
