/*
 * Covers the small record and helper types: numeric toggles that remember their original state,
 * value sanity checks, exception texts, menu paths and a component that sets its object's active
 * state. The toggles are driven through setters, resets and settings read from JSON. The component
 * test instantiates a template and looks at the copy, which is why it alone needs the engine
 * fixture.
 */
#include "foundation/utilities/records/CopyFolderUtility.h"
#include "foundation/utilities/records/EditorFieldAttributes.h"
#include "foundation/utilities/records/EngineMenuItemUtility.h"
#include "foundation/utilities/records/InvalidOverrideException.h"
#include "foundation/utilities/records/NumericFloatToggle.h"
#include "foundation/utilities/records/NumericIntToggle.h"
#include "foundation/utilities/records/ProgressBarUtility.h"
#include "foundation/utilities/records/PromoCodeEventArgs.h"
#include "foundation/utilities/records/SanityValueTester.h"
#include "foundation/utilities/records/UtilitiesSetActiveComponent.h"
#include "foundation/utilities/records/UtilitiesSwitchDefaultException.h"

#include "engine/resources/Json.h"
#include "engine/resources/SettingsAsset.h"
#include "engine/scene/GameObject.h"
#include "foundation/utilities/time/DateTime.h"
#include "support/EngineTest.h"

#include <boost/describe/enum.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

using VARNOK::Components::Utilities::EngineMenuItemUtility;
using VARNOK::Components::Utilities::Data::NumericFloatToggle;
using VARNOK::Components::Utilities::Data::NumericIntToggle;
using VARNOK::Components::Utilities::Exceptions::SwitchDefaultException;

namespace {
enum class ToggleKind : int32_t { Foo, Bar };
// The description gives the enumerators their names at run time, which lets the exception text
// below say 'Foo' instead of a number.
BOOST_DESCRIBE_ENUM(ToggleKind, Foo, Bar)

struct TuningRecord {
    NumericFloatToggle speed;
    NumericIntToggle lives;
};
// ReadSettings matches JSON keys to described members, so a member left out of this list would
// keep its default.
BOOST_DESCRIBE_STRUCT(TuningRecord, (), (speed, lives))
} // namespace

TEST(NumericToggle, DefaultsAndOriginalTracking) {
    NumericFloatToggle toggle;
    EXPECT_EQ(toggle.Value(), -1.0f);
    EXPECT_FALSE(toggle.IsEnabled());
    EXPECT_EQ(toggle.InspectorMessage(), "(Default)");
    EXPECT_EQ(toggle.InspectorMessageOriginal(), "(Default)");
    // A new toggle holds its original value and still shows no message: the flag is worked out
    // when a value is set, not when the toggle is made.
    EXPECT_FALSE(toggle.ShowInspectorMessage());

    struct Step {
        float value;
        bool shows;
    };
    // Setting the original value, -1, turns the message on, even when it was already the value.
    // NaN equals nothing, itself included, so it counts as changed.
    const Step steps[] = {{-1.0f, true}, {2.5f, false}, {-1.0f, true}, {std::nanf(""), false}};
    for (const Step& s : steps) {
        toggle.SetValue(s.value);
        EXPECT_EQ(toggle.ShowInspectorMessage(), s.shows) << s.value;
    }
}

TEST(NumericToggle, ResetRestoresOriginalsWithoutNotifying) {
    NumericIntToggle toggle(5, true, "tuned");
    EXPECT_EQ(toggle.Value(), 5);
    EXPECT_TRUE(toggle.IsEnabledOriginal());
    toggle.SetValue(5);
    EXPECT_TRUE(toggle.ShowInspectorMessage());
    toggle.SetValue(9);
    toggle.SetIsEnabled(false);
    toggle.SetInspectorMessage("changed");
    EXPECT_FALSE(toggle.ShowInspectorMessage());

    // Value, enabled state and message go back together, but the message flag is not worked out
    // again. It was false after 9 was set and stays false although the value is 5 once more.
    toggle.Reset();
    EXPECT_EQ(toggle.Value(), 5);
    EXPECT_TRUE(toggle.IsEnabled());
    EXPECT_EQ(toggle.InspectorMessage(), "tuned");
    EXPECT_FALSE(toggle.ShowInspectorMessage()); // as the last change left it

    // Initialize replaces the originals too, so the soft reset below returns to 7 and not to the 5
    // given at construction.
    toggle.Initialize(7, false, "again");
    toggle.SetValue(1);
    toggle.SoftReset();
    EXPECT_EQ(toggle.Value(), 7);
    EXPECT_FALSE(toggle.IsEnabled());
    EXPECT_EQ(toggle.InspectorMessageOriginal(), "again");
}

TEST(NumericToggle, ReadsFromSettings) {
    TuningRecord record;
    // "lives" names only its value; fields absent from the JSON keep their defaults, hence the
    // "(Default)" message checked at the end.
    auto json =
        engine::Json::Parse(R"({"speed":{"_value":1.5,"_valueOriginal":1.5,"_isEnabled":true},"lives":{"_value":3}})");
    ASSERT_TRUE(json);
    engine::ReadSettings(*json, record, "Tuning");
    EXPECT_EQ(record.speed.Value(), 1.5f);
    EXPECT_TRUE(record.speed.IsEnabled());
    // True because the JSON sets both the value and the original to 1.5. With _valueOriginal
    // absent, the original would have stayed at -1.
    EXPECT_TRUE(record.speed.IsOriginalValue());
    EXPECT_EQ(record.lives.Value(), 3);
    EXPECT_EQ(record.lives.InspectorMessage(), "(Default)");
}

TEST(SanityValueTester, ChecksEachKindOfValue) {
    using Utilities::SanityValueTester;
    // Empty text and numbers that are not above zero fail. NaN fails as well, while infinity
    // passes because there is no upper limit.
    EXPECT_FALSE(SanityValueTester::SanityCheck(std::string()));
    EXPECT_FALSE(SanityValueTester::SanityCheck(""));
    EXPECT_FALSE(SanityValueTester::SanityCheck(0));
    EXPECT_FALSE(SanityValueTester::SanityCheck(-3));
    EXPECT_FALSE(SanityValueTester::SanityCheck(0.0f));
    EXPECT_FALSE(SanityValueTester::SanityCheck(-0.5f));
    EXPECT_FALSE(SanityValueTester::SanityCheck(std::nanf("")));
    EXPECT_TRUE(SanityValueTester::SanityCheck(std::string("a")));
    EXPECT_TRUE(SanityValueTester::SanityCheck(1));
    EXPECT_TRUE(SanityValueTester::SanityCheck(0.5f));
    EXPECT_TRUE(SanityValueTester::SanityCheck(std::numeric_limits<float>::infinity()));
    // Other kinds and missing values pass.
    EXPECT_TRUE(SanityValueTester::SanityCheck(DateTime()));
    // The argument's type selects the check: 0.0f fails above, but the double 0.0 and a 64-bit
    // zero pass as kinds without a check. Changing a literal's suffix changes the verdict.
    EXPECT_TRUE(SanityValueTester::SanityCheck(0.0));
    EXPECT_TRUE(SanityValueTester::SanityCheck(int64_t{0}));
    EXPECT_TRUE(SanityValueTester::SanityCheck(static_cast<const char*>(nullptr)));
    EXPECT_TRUE(SanityValueTester::SanityCheck(std::optional<std::string>()));
    // An optional that holds a value is judged by that value, so empty text inside one fails while
    // an empty optional passes.
    EXPECT_FALSE(SanityValueTester::SanityCheck(std::optional<std::string>("")));

    bool verdict = true;
    SanityValueTester::IntCheck(0, verdict);
    EXPECT_FALSE(verdict);
    // Each check overwrites the verdict instead of combining with it: the false left by
    // IntCheck(0) becomes true here. A caller testing several values has to look at the verdict
    // after each call.
    SanityValueTester::StringCheck("x", verdict);
    EXPECT_TRUE(verdict);
}

TEST(SmallRecords, TextsOfRecordsAndExceptions) {
    PromoCodeEventArgs promo("SUMMER", 1, 2, 3, 400);
    EXPECT_EQ(promo.ToString(),
              "[PromoCodeEventArgs: l-code=SUMMER 2-numCharacters=1 3-numBoards=2 4-numKeys=3 5-numCoins=400");
    EXPECT_EQ(promo.numCoins(), 400);

    try {
        SwitchDefaultException::Throw(ToggleKind::Foo);
        // Reached only if Throw returns, which would otherwise let the test pass without checking
        // the text.
        FAIL();
    } catch (const SwitchDefaultException& e) {
        EXPECT_STREQ(e.what(), "Add case for 'Foo'.");
    }
    EXPECT_STREQ(SwitchDefaultException("7").what(), "Add case for '7'.");
    EXPECT_STREQ(VARNOK::Components::Utilities::InvalidOverrideException("bad").what(), "bad");

    struct Case {
        std::string path;
        std::string menu;
    };
    const Case cases[] = {{"Tools/Build\\Android", "Tools->Build->Android"}, {"", ""}, {"One", "One"}};
    for (const Case& c : cases)
        EXPECT_EQ(EngineMenuItemUtility::ConvertToMenuPathWithArrows(c.path), c.menu);

    using VARNOK::Components::Utilities::CopyFolderUtility;
    EXPECT_FALSE(CopyFolderUtility::CopyFolder("a", "b", CopyFolderUtility::CopyMode::OverwriteParentAndChildren));
    EXPECT_FALSE(CopyFolderUtility::CopyFilesInFolder("a", "b", true, true));
    EXPECT_FALSE(VARNOK::Components::Utilities::ProgressBarUtility::IsAvailable());

    VARNOK::Components::Utilities::Attributes::SectionHeaderAttribute header("Tuning");
    EXPECT_EQ(header.Size, 12);
    EXPECT_EQ(VARNOK::Components::Utilities::Attributes::SectionHeaderAttribute("T", 18).Size, 18);
}

class UtilitiesSetActiveComponentTest : public EngineTest {};

TEST_F(UtilitiesSetActiveComponentTest, SetsObjectAndItselfWhenCreated) {
    using VARNOK::Components::Utilities::Components::SetActiveComponent;
    struct Case {
        bool activeOnAwake;
    };
    for (Case c : {Case{true}, Case{false}}) {
        engine::GameObject* holder = engine::GameObject::CreateAsset("template");
        // The flag goes onto the template before Instantiate, because the copy's state is expected
        // to be settled as soon as that call returns.
        holder->AddComponent<SetActiveComponent>()->_isActiveOnAwake = c.activeOnAwake;
        engine::GameObject* copy = engine::Instantiate(holder);
        EXPECT_EQ(copy->activeSelf(), c.activeOnAwake);
        // The component switches itself along with its object, so both states follow the flag.
        EXPECT_EQ(copy->GetComponent<SetActiveComponent>()->enabled(), c.activeOnAwake);
    }
}
