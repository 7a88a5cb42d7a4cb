/*
 * Checks how a label turns text into measured, wrapped and clamped lines, against sizes worked out
 * by hand from a test font with fixed advances. A test makes a label through the fixture's helper,
 * sets its text, then reads back the printed text, its size, the glyphs or the clamp flag. Several
 * tests change a property after the text is set and expect the layout to follow without a new
 * SetText. The last two count heap allocations, so whatever may allocate has to happen before
 * their counting scope opens.
 */
#include "engine/ui/widgets/Label.h"
#include "../CountedAllocations.h"
#include "UiTestSupport.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <string_view>

using namespace engine;
using namespace engine::ui;

class LabelTest : public UiTest {
protected:
    // The root is made on the first call and reused, so one test can hold several labels in the
    // same tree. The text is left to the caller, who sets it once the dimensions, font size and
    // overflow method are in place.
    Label* MakeLabel(Overflow overflow, int32_t width, int32_t height, int32_t fontSize = 10) {
        if (!m_root) MakeRoot();
        auto* label = Child(m_root, "Label")->AddComponent<Label>();
        label->SetDimensions(width, height);
        label->SetFontSize(fontSize);
        label->SetOverflowMethod(overflow);
        return label;
    }
};

// The test font: lower-case letters 5, a space 3, lines of 12 at size 10.
TEST_F(LabelTest, TextIsMeasuredFromTheFontsAdvances) {
    struct Case {
        const char* name;
        const char* text;
        Overflow overflow;
        int32_t width, height, fontSize;
        const char* printed;
        Vector2 printedSize;
        int32_t finalFontSize;
        bool clamped;
    };
    // At size 10 "aaa aaa" is 15 + 3 + 15 = 33 wide, too much for 20, so the space gives way to a
    // line break and the width falls to 15. "aa a aaa" is 36 against 30; breaking at its second
    // space leaves 18. Under ClampContent a height of 30 holds two lines (24) but not three (36),
    // and a height of 11 holds none.
    const Case cases[] = {
        {"one line, free", "abc", Overflow::ResizeFreely, 1, 1, 10, "abc", {15, 12}, 10, false},
        {"explicit breaks", "ab\ncde", Overflow::ResizeFreely, 1, 1, 10, "ab\ncde", {15, 24}, 10, false},
        {"scaled to size 20", "abc", Overflow::ResizeFreely, 1, 1, 20, "abc", {30, 24}, 20, false},
        {"wraps after a space", "aaa aaa", Overflow::ResizeHeight, 20, 1, 10, "aaa\naaa", {15, 24}, 10, false},
        {"wraps after the last space that fits",
         "aa a aaa",
         Overflow::ResizeHeight,
         30,
         1,
         10,
         "aa a\naaa",
         {18, 24},
         10,
         false},
        {"a long word breaks between letters",
         "aaaaaa",
         Overflow::ResizeHeight,
         20,
         1,
         10,
         "aaaa\naa",
         {20, 24},
         10,
         false},
        {"an exact fit does not wrap", "aaaa", Overflow::ResizeHeight, 20, 1, 10, "aaaa", {20, 12}, 10, false},
        {"clamped to the height", "aaa aaa aaa", Overflow::ClampContent, 20, 30, 10, "aaa\naaa", {15, 24}, 10, true},
        {"clamped to nothing", "abc", Overflow::ClampContent, 20, 11, 10, "", {0, 0}, 10, true},
        // One line of "aaa aaa" needs 3.3 × size ≤ 20: size 6.
        {"shrunk to one line", "aaa aaa", Overflow::ShrinkContent, 20, 12, 10, "aaa aaa", {19.8f, 7.2f}, 6, false},
        {"fits without shrinking", "aaa aaa", Overflow::ShrinkContent, 20, 24, 10, "aaa\naaa", {15, 24}, 10, false},
        {"empty", "", Overflow::ShrinkContent, 20, 24, 10, "", {0, 0}, 10, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Label* label = MakeLabel(c.overflow, c.width, c.height, c.fontSize);
        label->SetText(c.text);
        EXPECT_EQ(label->printedText(), c.printed);
        // Scaled sizes such as 19.8 and 7.2 have no exact float form, so they are compared with a
        // tolerance.
        EXPECT_NEAR(label->printedSize().x, c.printedSize.x, 1e-4f);
        EXPECT_NEAR(label->printedSize().y, c.printedSize.y, 1e-4f);
        EXPECT_EQ(label->finalFontSize(), c.finalFontSize);
        EXPECT_EQ(label->isClamped(), c.clamped);
    }
}

TEST_F(LabelTest, ResizingLabelsTakeThePrintedSizeRoundedUp) {
    Label* free = MakeLabel(Overflow::ResizeFreely, 1, 1, 13); // 6.5 a letter, lines of 15.6
    free->SetText("abc");
    EXPECT_EQ(free->width(), 20);
    EXPECT_EQ(free->height(), 16);
    // Here just the height follows the text. A width of 20 has room for one word of 15 a line, so
    // three words make three lines: 3 × 12 = 36.
    Label* tall = MakeLabel(Overflow::ResizeHeight, 20, 1);
    tall->SetText("aaa aaa aaa");
    EXPECT_EQ(tall->width(), 20);
    EXPECT_EQ(tall->height(), 36);
    // A narrower widget wraps again.
    tall->SetWidth(100);
    // The whole text is 9 × 5 + 2 × 3 = 51 wide, so at width 100 it fits on one line and the
    // height falls from 36 to 12.
    EXPECT_EQ(tall->height(), 12);
    EXPECT_EQ(tall->lineCount(), 1);
}

TEST_F(LabelTest, SpacingAndLineLimits) {
    Label* label = MakeLabel(Overflow::ResizeFreely, 1, 1);
    label->SetSpacing(2, 3);
    label->SetText("abc\nab");
    EXPECT_EQ(label->printedSize(), Vector2(19, 27)); // 5+2+5+2+5; 12+3+12
    // The limit cuts the second line from the processed text as well as the printed one, and it
    // counts as clamping although ResizeFreely lets the widget grow.
    label->SetMaxLineCount(1);
    EXPECT_EQ(label->printedText(), "abc");
    EXPECT_EQ(label->processedText(), "abc");
    EXPECT_TRUE(label->isClamped());
}

TEST_F(LabelTest, ColourTagsTakeNoRoomAndColourTheirGlyphs) {
    Label* label = MakeLabel(Overflow::ResizeFreely, 1, 1);
    label->SetColor(Color::white());
    // [-] ends the red, so c falls back to the label's own white.
    label->SetText("[FF0000]ab[-]c [u]d[/u]");
    EXPECT_EQ(label->printedText(), "abc d");
    EXPECT_EQ(label->printedSize().x, 23);
    const auto& glyphs = label->printedGlyphs();
    // The space has an entry among the glyphs too, which puts d at index 4.
    ASSERT_EQ(glyphs.size(), 5u);
    EXPECT_EQ(glyphs[0].color, Color::red());
    EXPECT_EQ(glyphs[1].color, Color::red());
    EXPECT_EQ(glyphs[2].color, Color::white());
    EXPECT_EQ(glyphs[4].style, kUnderline);
    EXPECT_EQ(label->processedText(), "[FF0000]ab[-]c [u]d[/u]");
    // Without markup the brackets are text.
    label->SetSupportEncoding(false);
    // Switching the flag lays out the text already held: the label keeps its source text, tags
    // included, and not just what it printed.
    EXPECT_EQ(label->printedText(), "[FF0000]ab[-]c [u]d[/u]");
    EXPECT_EQ(label->printedSize().x, 48 + 10 + 18 + 5 + 3 + 17 + 5 + 23); // tags as 6-wide brackets and digits
    // A bracket that opens no tag stays.
    label->SetSupportEncoding(true);
    label->SetText("[nope]a");
    EXPECT_EQ(label->printedText(), "[nope]a");
}

TEST_F(LabelTest, WrappedTextKeepsItsTagsInTheProcessedText) {
    // The height of 24 takes exactly two lines, so the third word is dropped. The [-] before it
    // stays, which keeps the colour tag closed in what is left.
    Label* label = MakeLabel(Overflow::ClampContent, 20, 24);
    label->SetText("[00FF00]aaa aaa[-] aaa");
    EXPECT_EQ(label->processedText(), "[00FF00]aaa\naaa[-]");
    EXPECT_EQ(label->printedText(), "aaa\naaa");
}

TEST_F(LabelTest, ALinkIsFoundUnderAPoint) {
    Label* label = MakeLabel(Overflow::ResizeFreely, 1, 1);
    // With the pivot at the bottom left and the position at zero, the points below read as offsets
    // from the lower left corner of the text.
    label->SetPivot(Pivot::BottomLeft);
    label->transform()->SetLocalPosition({0, 0, 0});
    label->SetText("ab [url=https://example.org/terms]cd[/url]");
    EXPECT_EQ(label->urls(), (std::vector<std::string>{"https://example.org/terms"}));
    // "ab " is 13 wide; "cd" runs from 13 to 23.
    EXPECT_EQ(label->GetUrlAtPosition({15, 6, 0}), "https://example.org/terms");
    EXPECT_EQ(label->GetUrlAtPosition({5, 6, 0}), "");
    EXPECT_EQ(label->GetUrlAtPosition({15, 13, 0}), "") << "above the line";
    // Index 2 is the space, which runs from 10 to 13.
    EXPECT_EQ(label->GetCharacterIndexAtPosition({12, 6, 0}), 2);
}

TEST_F(LabelTest, TheKeyIsKeptForLookupAndDroppedByPlainText) {
    Label* label = MakeLabel(Overflow::ResizeFreely, 1, 1);
    label->SetText("play", "FRONT_PLAY");
    EXPECT_EQ(Query::FindByLabelKey("FRONT_PLAY"), (std::vector<Label*>{label}));
    EXPECT_EQ(Query::FindByLabelText("play"), (std::vector<Label*>{label}));
    // Setting text without a key clears the old one, so a lookup by key can't return a label that
    // now shows something else.
    label->SetText("tap");
    EXPECT_TRUE(Query::FindByLabelKey("FRONT_PLAY").empty());
}

// The same text again changes nothing; a counter gaining digits or a short message
// written over it lays out without the heap, a key set again too.
TEST_F(LabelTest, RewritingALabelTakesNothingFromTheHeap) {
    Label* label = MakeLabel(Overflow::ResizeFreely, 1, 1);
    label->SetText("a text longer than any short string", "SOME_LOCALIZATION_KEY");
    // The expected values are copied before the scope opens, so that these copies are not counted.
    const std::string printed = label->printedText();
    const Vector2 size = label->printedSize();
    {
        const enginetest::AllocationScope scope;
        label->SetText(std::string_view("a text longer than any short string"), "SOME_LOCALIZATION_KEY");
        EXPECT_EQ(scope.Made(), 0);
    }
    EXPECT_EQ(label->printedText(), printed);
    EXPECT_EQ(label->printedSize(), size);
    EXPECT_EQ(label->key(), "SOME_LOCALIZATION_KEY");
    label->SetText("a text longer than any short string");
    EXPECT_EQ(label->key(), "") << "plain text shows no key";

    Label* counter = MakeLabel(Overflow::ResizeFreely, 1, 1);
    counter->SetText("0");
    // The scope opens after the first "0", so what the label allocates for its first text is not
    // counted. From here to the check, nothing in the test itself may use the heap.
    const enginetest::AllocationScope scope;
    char digits[16];
    // The values are 1, 7, 49, 343, 2401 and 16807, so the text grows one digit at a time from one
    // to five.
    for (int32_t value = 1; value <= 100000; value *= 7) {
        // to_chars writes into the stack buffer without a terminating zero, so the length has to
        // come from the end pointer.
        const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
        counter->SetText(std::string_view(digits, static_cast<size_t>(end - digits)));
    }
    counter->SetText("[FF0000]a short message[-]");
    EXPECT_EQ(scope.Made(), 0);
    EXPECT_EQ(counter->printedText(), "a short message");
}

// Room made ahead for long texts: a banner's line written over with a longer text
// mid-run lays it out without the heap, and still wraps it.
TEST_F(LabelTest, ALabelGivenRoomAheadTakesALongerTextWithoutTheHeap) {
    Label* line = MakeLabel(Overflow::ResizeHeight, 200, 1);
    line->SetText("short", "SHORT_KEY");
    line->ReserveRoom(96);
    // At 55 letters and 10 spaces the text is 275 + 30 = 305 wide, which can't fit on one line of
    // 200. Its 65 characters stay below the 96 asked for.
    const std::string text = "collect five hundred coins in a single run without stumbling once";
    {
        const enginetest::AllocationScope scope;
        line->SetText(text, "SLIDE_IN_MISSION_LINE_WITH_A_LONG_KEY");
        EXPECT_EQ(scope.Made(), 0);
    }
    EXPECT_EQ(line->key(), "SLIDE_IN_MISSION_LINE_WITH_A_LONG_KEY");
    EXPECT_GT(line->lineCount(), 1);
    std::string joined = line->printedText();
    // Each break took the place of one space. Turning the breaks back into spaces must therefore
    // give the source text, which shows that no word was lost or split.
    std::replace(joined.begin(), joined.end(), '\n', ' ');
    EXPECT_EQ(joined, text);
}
