/*
 * Exercises a set of small helpers: safe event and callback invocation, newline and colour
 * conversion, time and number text, enum parsing and circle painting. Most checks are tables of
 * inputs and expected texts. The localized unit lookup is shared static state, so the guard type
 * here installs it for one test and clears it afterwards; the test that expects raw keys depends
 * on that.
 */
#include "foundation/extensions/MiscExtensions.h"

#include "engine/rendering/Texture2D.h"

#include <boost/describe/enum.hpp>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using Tessal::Common::Extensions::MiscExtensions;

namespace {

// The values skip 2 and do not start at 0, so a position in the list cannot be mistaken for a
// value.
enum class Kind : int32_t { Coins = 1, Gems = 3 };
BOOST_DESCRIBE_ENUM(Kind, Coins, Gems)

// Registers short English units for the duration of a test.
class UnitTexts {
public:
    UnitTexts() {
        MiscExtensions::SetLocalizedTextLookup([](std::string_view key) -> std::string {
            if (key == "TIME_SHORTFORM_DAY") return "d";
            if (key == "TIME_SHORTFORM_HOURS") return "h";
            if (key == "TIME_SHORTFORM_MINUTES") return "m";
            if (key == "TIME_SHORTFORM_SECONDS") return "s";
            return "";
        });
    }
    // Clearing the lookup brings back the state in which the keys themselves are shown, which a
    // later test checks.
    ~UnitTexts() { MiscExtensions::SetLocalizedTextLookup(nullptr); }
};

TEST(MiscExtensions, SafeInvokeRunsTheSubscribersAsTheyStoodInOrder) {
    Event<int> event;
    MiscExtensions::SafeInvoke(event, 1); // nobody listening: nothing happens

    std::vector<std::string> calls;
    Connection late;
    Connection a = event.Subscribe([&](int v) { calls.push_back("a" + std::to_string(v)); });
    // Declared before it is assigned because the callback captures it by reference and disconnects
    // through it while the event is running.
    Connection b;
    b = event.Subscribe([&](int v) {
        calls.push_back("b" + std::to_string(v));
        b.Disconnect(); // unsubscribes itself
        late = event.Subscribe([&](int w) { calls.push_back("late" + std::to_string(w)); });
    });
    Connection c = event.Subscribe([&](int v) { calls.push_back("c" + std::to_string(v)); });
    MiscExtensions::SafeInvoke(event, 1);
    // The subscriber added during the call is not run in that call, and removing b while it runs
    // does not make the loop skip c.
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "c1"}));
    calls.clear();
    MiscExtensions::SafeInvoke(event, 2);
    // The second call sees the changed list: b is gone and the late one comes last.
    EXPECT_EQ(calls, (std::vector<std::string>{"a2", "c2", "late2"}));
}

TEST(MiscExtensions, SafeInvokeLetsASubscribersExceptionThrough) {
    Event<> event;
    std::vector<char> calls;
    Connection a = event.Subscribe([&] { calls.push_back('A'); });
    Connection b = event.Subscribe([&] {
        calls.push_back('B');
        throw std::runtime_error("B failed");
    });
    Connection c = event.Subscribe([&] { calls.push_back('C'); });
    // The exception reaches the caller and ends the round, so C never runs; subscribers before the
    // throwing one have already been called.
    EXPECT_THROW(MiscExtensions::SafeInvoke(event), std::runtime_error);
    EXPECT_EQ(calls, (std::vector<char>{'A', 'B'}));
}

TEST(MiscExtensions, SafeInvokeOfCallbacksAndFunctions) {
    std::function<void(int, float)> none;
    // Calling an empty std::function directly throws std::bad_function_call; the helper does
    // nothing instead.
    MiscExtensions::SafeInvoke(none, 1, 2.0f);
    int sum = 0;
    std::function<void(int, int, int, int)> four = [&](int a, int b, int c, int d) { sum = a + b + c + d; };
    MiscExtensions::SafeInvoke(four, 1, 2, 3, 4);
    EXPECT_EQ(sum, 10);

    // With a return type, an empty function yields that type's default value: 0, false or a null
    // pointer.
    EXPECT_EQ(MiscExtensions::SafeInvoke(std::function<int()>()), 0);
    EXPECT_FALSE(MiscExtensions::SafeInvoke(std::function<bool()>()));
    EXPECT_EQ(MiscExtensions::SafeInvoke(std::function<std::shared_ptr<int>()>()), nullptr);
    EXPECT_EQ(MiscExtensions::SafeInvoke(std::function<int()>([] { return 7; })), 7);
}

TEST(MiscExtensions, UnifyNewlinesReplacesEachBreakOnce) {
    // A carriage return followed by a line feed counts as one break, so the tail \r\n\r gives two.
    // Replacing the two characters separately would give three.
    EXPECT_EQ(MiscExtensions::UnifyNewlines("a\r\nb\rc\nd\r\n\r", "<br>"), "a<br>b<br>c<br>d<br><br>");
    // Without a second argument the breaks become a plain \n.
    EXPECT_EQ(MiscExtensions::UnifyNewlines("x\r\ny"), "x\ny");
}

TEST(MiscExtensions, HexColours) {
    engine::Color color{0, 0, 0, 0};
    // Number signs are stripped at both ends. Six digits carry no alpha, so the colour comes out
    // opaque even though it started at 0.
    EXPECT_TRUE(MiscExtensions::TryParseHexToColor("##ff8000##", color));
    EXPECT_FLOAT_EQ(color.r, 1.0f);
    EXPECT_FLOAT_EQ(color.g, 128.0f / 255.0f);
    EXPECT_FLOAT_EQ(color.b, 0.0f);
    EXPECT_FLOAT_EQ(color.a, 1.0f);
    EXPECT_TRUE(MiscExtensions::TryParseHexToColor("00FF00zz", color)); // characters after the sixth are ignored
    for (const char* bad : std::vector<const char*>{"12345", "#12345G", "", nullptr}) {
        color = {0, 0, 0, 0};
        EXPECT_FALSE(MiscExtensions::TryParseHexToColor(bad, color)) << (bad ? bad : "null");
        // A failed parse still writes the output: it becomes opaque white, four channels of 1, and
        // the old value is lost.
        EXPECT_FLOAT_EQ(color.r + color.g + color.b + color.a, 4.0f);
    }

    // ToColor is stricter than the parser above. It takes six or eight digits, the last two being
    // alpha, and throws for other lengths or for a character that is not hexadecimal.
    EXPECT_FLOAT_EQ(MiscExtensions::ToColor("#FF800080").a, 128.0f / 255.0f);
    EXPECT_FLOAT_EQ(MiscExtensions::ToColor("FF8000").a, 1.0f);
    EXPECT_FLOAT_EQ(MiscExtensions::ToColor("FF8000").g, 128.0f / 255.0f);
    for (const char* bad : {"FF80008", "FF80", "FF80GG", "FF8000G0"})
        EXPECT_THROW(MiscExtensions::ToColor(bad), std::invalid_argument) << bad;

    // The text holds red, green and blue; the alpha of 10 is left out.
    EXPECT_EQ(MiscExtensions::ToHex(engine::Color32{255, 128, 0, 10}), "#FF8000");
    EXPECT_EQ(MiscExtensions::ToUIHex(engine::Color32{255, 128, 0, 10}), "[FF8000]");
    // Float channels are truncated: 0.5 gives 127.
    EXPECT_EQ(MiscExtensions::ToHex(engine::Color{1.0f, 0.5f, -1.0f, 1.0f}), "#FF7F00");
    // Channels outside 0..1 are clamped: 2.0 becomes FF here and -1.0 became 00 above.
    EXPECT_EQ(MiscExtensions::ToUIHex(engine::Color{2.0f, 0.0f, 1.0f, 1.0f}), "[FF00FF]");

    // Red, green and blue are divided by the largest of the three: 0.5, 0.25 and 0.1 over 0.5 give
    // 1, 0.5 and 0.2. Alpha is kept.
    engine::Color normal = MiscExtensions::NormalizeRGB({0.5f, 0.25f, 0.1f, 0.3f});
    EXPECT_FLOAT_EQ(normal.r, 1.0f);
    EXPECT_FLOAT_EQ(normal.g, 0.5f);
    EXPECT_FLOAT_EQ(normal.b, 0.2f);
    EXPECT_FLOAT_EQ(normal.a, 0.3f);
    EXPECT_FLOAT_EQ(MiscExtensions::WithAlpha({0.1f, 0.2f, 0.3f, 1.0f}, 0.5f).a, 0.5f);
}

TEST(MiscExtensions, NicifyTimeStringTable) {
    UnitTexts units;
    struct Case {
        TimeSpan span;
        const char* expected;
    };
    // The text shows the largest nonzero unit and the one below it, dropping the rest without
    // rounding: 59m 59s stays, and the 10 minutes after 2d 5h vanish. A zero second unit is still
    // shown, as in 1h 0m. Spans under a second and negative ones give 0s.
    const Case cases[] = {
        {TimeSpan(2, 5, 10, 0), "2d 5h"}, {TimeSpan(1, 0, 0), "1h 0m"},  {TimeSpan(0, 59, 59), "59m 59s"},
        {TimeSpan(0, 0, 42), "42s"},      {TimeSpan(0), "0s"},           {TimeSpan::FromMilliseconds(500), "0s"},
        {TimeSpan(0, -5, 0), "0s"},       {TimeSpan(-3, 0, 0, 0), "0s"}, {TimeSpan(400, 23, 59, 59), "400d 23h"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MiscExtensions::NicifyTimeString(c.span), c.expected) << c.span.ToString();
}

TEST(MiscExtensions, NicifyTimeStringShowsTheKeysUntilLocalizationRegisters) {
    EXPECT_EQ(MiscExtensions::NicifyTimeString(TimeSpan(0, 1, 2)), "1TIME_SHORTFORM_MINUTES 2TIME_SHORTFORM_SECONDS");
}

TEST(MiscExtensions, OrvaneStyleTimeText) {
    // Days are folded into the hours, so 1 day and 2 hours give 26, and the hours may grow past
    // two digits.
    EXPECT_EQ(MiscExtensions::NicifyTimeStringOrvaneStyle(TimeSpan(1, 2, 3, 7)), "26:03:07");
    EXPECT_EQ(MiscExtensions::NicifyTimeStringOrvaneStyle(TimeSpan(0)), "00:00:00");
    EXPECT_EQ(MiscExtensions::NicifyTimeStringOrvaneStyle(TimeSpan(5, 0, 0, 0)), "120:00:00");
}

TEST(MiscExtensions, FormatSITable) {
    struct Case {
        int32_t num;
        const char* expected;
    };
    // Shortening starts at 10000; smaller and negative numbers are written in full. One decimal is
    // kept, rounded, and dropped when it is zero. The unit is chosen before rounding, so 999999
    // becomes 1000k and not 1M.
    const Case cases[] = {
        {0, "0"},           {9999, "9999"},   {10000, "10k"},         {12345, "12.3k"},
        {10050, "10.1k"},   {12500, "12.5k"}, {2000000, "2M"},        {99999, "100k"},
        {999999, "1000k"},  {1000000, "1M"},  {2500000, "2.5M"},      {2450000, "2.5M"},
        {-20000, "-20000"}, {-5, "-5"},       {INT32_MAX, "2147.5M"}, {INT32_MIN, "-2147483648"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MiscExtensions::FormatSI(c.num), c.expected) << c.num;
}

TEST(MiscExtensions, ToEnumByExactName) {
    EXPECT_EQ(MiscExtensions::ToEnum("Gems", Kind::Coins), Kind::Gems);
    EXPECT_EQ(MiscExtensions::ToEnum("gems", Kind::Coins), Kind::Coins);
    EXPECT_EQ(MiscExtensions::ToEnum("3", Kind::Coins), Kind::Coins); // numbers are not names
    // A null name gives the fallback. The cast selects the pointer overload.
    EXPECT_EQ(MiscExtensions::ToEnum(static_cast<const char*>(nullptr), Kind::Gems), Kind::Gems);
    EXPECT_EQ(MiscExtensions::ToEnum(std::string_view("Coins"), Kind::Gems), Kind::Coins);
}

// Rows drawn top row first, as the pixels read with y from the bottom: '#' painted,
// '.' as before.
std::vector<std::string> Picture(const engine::Texture2D& tex) {
    std::vector<std::string> rows;
    // Row 0 of the texture is the bottom one, so the loop counts down to put the top row first.
    for (int32_t j = tex.height() - 1; j >= 0; --j) {
        std::string row;
        for (int32_t i = 0; i < tex.width(); ++i)
            row += tex.GetPixel(i, j).b > 0.5f ? '#' : '.';
        rows.push_back(row);
    }
    return rows;
}

TEST(MiscExtensions, CirclePaintsThePixelsStrictlyWithinTheRadius) {
    struct Case {
        const char* what;
        int32_t x, y, r;
        std::vector<std::string> picture;
    };
    // In the first case the pixel two steps from the centre has distance 2, not below the radius,
    // and stays. The diagonal neighbour has squared distance 2, below 4, and is painted. The far
    // centre has squared distances around 10^10, more than 32 bits can hold.
    const std::vector<Case> cases = {
        {"a point on the radius stays", 2, 1, 2, {".....", ".###.", ".###.", ".###."}},
        {"off centre, cut by the edge", 0, 0, 2, {".....", ".....", "##...", "##..."}},
        {"x counts along the width, y up the height", 4, 3, 1, {"....#", ".....", ".....", "....."}},
        {"no radius paints nothing", 2, 1, 0, {".....", ".....", ".....", "....."}},
        {"a centre far outside paints nothing", 100000, 100000, 3, {".....", ".....", ".....", "....."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Texture2D tex(5, 4);
        // The red background has no blue, so the blue paint can be told apart by that channel
        // alone.
        tex.Fill({1, 0, 0, 1});
        EXPECT_EQ(MiscExtensions::Circle(&tex, c.x, c.y, c.r, {0, 0, 1, 1}), &tex);
        EXPECT_EQ(Picture(tex), c.picture);
    }
}

} // namespace
