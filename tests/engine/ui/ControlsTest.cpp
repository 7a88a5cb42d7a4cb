/*
 * Drives the controls the way a player does and checks what they then hold and show. Touches, taps
 * and injected text go in through the fixture's helpers, and a frame lets newly made components
 * start before they are used. The controls pass their state on to the widgets they are given: a
 * colour, an alpha, a width, a fill amount or a printed text. Grids and tables are checked by the
 * local positions they give their children, with y going down from zero as rows are added.
 */
#include "UiTestSupport.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Grid.h"
#include "engine/ui/controls/ProgressBar.h"
#include "engine/ui/controls/Table.h"
#include "engine/ui/controls/TextField.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/core/Toolkit.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"

using namespace engine;
using namespace engine::ui;

class ControlsTest : public UiTest {
protected:
    // Creates the root after the base setup, so that tests and the text field fixture can hang
    // objects on m_root at once.
    void SetUp() override {
        UiTest::SetUp();
        MakeRoot();
    }
};

TEST_F(ControlsTest, AButtonClicksWhileEnabledAndShowsItsState) {
    // Unqualified, Button is the helper that builds a game object to tap on, so the control class
    // has to be written with its namespace.
    GameObject* go = Button(m_root, "Play", {0, 0, 0}, 100, 40);
    auto* button = go->AddComponent<engine::ui::Button>();
    auto* widget = go->GetComponent<Widget>();
    widget->SetColor(Color::blue());
    int clicks = 0;
    Connection c = button->onClick.Subscribe([&](engine::ui::Button& b) {
        // The current button is set only while its handlers run; after the touch it is null again,
        // as checked below.
        EXPECT_EQ(engine::ui::Button::current(), &b);
        ++clicks;
    });
    Frame();
    // Press and release are sent separately so that the state and colour in between can be read.
    Touch(0, Screen(0, 0), TouchPhase::Began);
    EXPECT_EQ(button->state(), ButtonState::Pressed);
    EXPECT_EQ(widget->color(), button->pressed);
    Touch(0, Screen(0, 0), TouchPhase::Ended);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button->state(), ButtonState::Normal);
    // The colour the widget had before the press is the one that returns, not a fixed default.
    EXPECT_EQ(widget->color(), Color::blue());
    EXPECT_EQ(engine::ui::Button::current(), nullptr);
    // The colour changes at once, with no frame in between.
    button->SetIsEnabled(false);
    EXPECT_EQ(widget->color(), button->disabledColor);
    TapOn(*go);
    EXPECT_EQ(clicks, 1) << "a disabled button is not hit";
    EXPECT_FALSE(Query::IsEnabled(*go));
    button->SetIsEnabled(true);
    TapOn(*go);
    EXPECT_EQ(clicks, 2);
}

TEST_F(ControlsTest, TogglesOfAGroupAreRadioButtons) {
    std::vector<Toggle*> toggles;
    for (int i = 0; i < 3; ++i) {
        GameObject* go = Button(m_root, "Option " + std::to_string(i), {0, 60.0f * i, 0}, 100, 40);
        auto* toggle = go->AddComponent<Toggle>();
        // Toggles with the same group number switch each other off.
        toggle->group = 7;
        // Only the first starts on. The first frame applies this, after which it is the group's
        // active toggle.
        toggle->startsActive = i == 0;
        auto* check = Child(go, "Check")->AddComponent<Widget>();
        toggle->activeSprite = check;
        toggles.push_back(toggle);
    }
    Frame();
    EXPECT_EQ(Toggle::GetActiveToggle(7), toggles[0]);
    EXPECT_EQ(toggles[1]->activeSprite->alpha(), 0.0f);
    int changes = 0;
    // Listens to the toggle that loses: the tap on another one switches it off, and it must report
    // that exactly once.
    Connection c = toggles[0]->onChange.Subscribe([&](Toggle&) { ++changes; });
    TapOn(*toggles[2]->gameObject());
    EXPECT_TRUE(toggles[2]->value());
    EXPECT_FALSE(toggles[0]->value());
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(toggles[2]->activeSprite->alpha(), 1.0f);
    TapOn(*toggles[2]->gameObject());
    EXPECT_TRUE(toggles[2]->value()) << "the one on stays on";
    // Now a tap on the active toggle may switch it off, which leaves the group without one, and
    // GetActiveToggle() gives null.
    toggles[2]->optionCanBeNone = true;
    TapOn(*toggles[2]->gameObject());
    EXPECT_EQ(Toggle::GetActiveToggle(7), nullptr);
    // Outside a group a click flips.
    auto* single = Button(m_root, "Single", {0, -100, 0}, 100, 40)->AddComponent<Toggle>();
    Frame();
    // The toggle starts off, so three taps give on, off, on.
    TapOn(*single->gameObject());
    TapOn(*single->gameObject());
    TapOn(*single->gameObject());
    EXPECT_TRUE(single->value());
}

// A 200-unit slider from -100 to 100: a touch sets the value under it.
TEST_F(ControlsTest, ASliderTakesTheValueUnderTheTouch) {
    GameObject* go = Button(m_root, "Volume", {0, 0, 0}, 200, 20);
    auto* slider = go->AddComponent<Slider>();
    auto* fill = Child(go, "Fill")->AddComponent<Widget>();
    // With its pivot on the left, at x -100, the fill grows and shrinks at its right end only. A
    // centred pivot would make it shrink from both sides.
    fill->SetPivot(Pivot::Left);
    fill->transform()->SetLocalPosition({-100, 0, 0});
    fill->SetDimensions(200, 20);
    slider->backgroundWidget = go->GetComponent<Widget>();
    slider->foregroundWidget = fill;
    Frame();
    struct Case {
        const char* name;
        float x;
        int32_t steps;
        float value;
        int32_t fillWidth;
    };
    // The value is (x + 100) / 200 and the fill is that share of 200 units: x 50 gives 150 / 200 =
    // 0.75 and a width of 150. Five steps allow 0, 0.25, 0.5, 0.75 and 1, so x 10, which is 0.55,
    // snaps to 0.5. With 0 steps nothing snaps.
    const Case cases[] = {
        {"three quarters", 50, 0, 0.75f, 150},
        {"the left edge", -100, 0, 0.0f, 0},
        {"a quarter", -50, 0, 0.25f, 50},
        {"snapped to five steps", 10, 5, 0.5f, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        slider->numberOfSteps = c.steps;
        Tap(Screen(c.x, 0));
        EXPECT_FLOAT_EQ(slider->value(), c.value);
        EXPECT_EQ(fill->width(), c.fillWidth);
        EXPECT_EQ(fill->transform()->localPosition().x, -100) << "the fill keeps its start";
    }
    // A drag follows the touch off the bar's end.
    slider->numberOfSteps = 0;
    Touch(0, Screen(0, 0), TouchPhase::Began);
    Touch(0, Screen(60, 0), TouchPhase::Moved);
    // At x 150 the touch is 50 units past the bar's end and would give 1.25; the slider still owns
    // the touch and limits the value to 1.
    Touch(0, Screen(150, 0), TouchPhase::Moved);
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
    Touch(0, Screen(150, 0), TouchPhase::Ended);
}

TEST_F(ControlsTest, AFilledSpriteShowsProgressByItsFillAmount) {
    GameObject* go = Child(m_root, "Progress");
    auto* bar = go->AddComponent<ProgressBar>();
    auto* fill = Child(go, "Fill")->AddComponent<Sprite>();
    // A filled sprite is cut by its fill amount, so the bar leaves its width alone, unlike the
    // plain widget that the slider resizes.
    fill->SetType(SpriteType::Filled);
    bar->foregroundWidget = fill;
    // The direction is passed on as an axis and a flag: right to left becomes horizontal and
    // inverted.
    bar->fillDirection = ProgressDirection::RightToLeft;
    bar->SetValue(0.3f);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.3f);
    EXPECT_EQ(fill->fillDirection(), FillDirection::Horizontal);
    EXPECT_TRUE(fill->invert());
    EXPECT_EQ(fill->width(), 100) << "the size stays";
}

// Adds a text field with its label, and a second object to tap when the field should lose its
// selection.
class TextFieldTest : public ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        GameObject* go = Button(m_root, "Name", {0, 0, 0}, 200, 40);
        field = go->AddComponent<TextField>();
        label = Child(go, "Text")->AddComponent<Label>();
        label->SetOverflowMethod(Overflow::ResizeFreely);
        // The colour the label has before the field starts is the one the default text is shown
        // in; typed text takes activeTextColor.
        label->SetColor(Color::gray());
        field->label = label;
        field->defaultText = "your name";
        field->activeTextColor = Color::black();
        other = Button(m_root, "Other", {0, 100, 0}, 200, 40);
        // The field starts in this frame, after all its settings are in place, and puts the
        // default text into the label.
        Frame();
    }
    // Injected text only waits in the input until a frame hands it to the selected field, so each
    // call runs one.
    void Type(std::string_view text) {
        Input::InjectText(text);
        Frame();
    }
    TextField* field = nullptr;
    Label* label = nullptr;
    GameObject* other = nullptr;
};

TEST_F(TextFieldTest, TypedTextReachesTheFieldOnlyWhileItIsSelected) {
    EXPECT_EQ(label->printedText(), "your name");
    EXPECT_EQ(label->color(), Color::gray());
    // Text typed while nothing is selected is dropped, not kept: it does not turn up when the
    // field is selected later.
    Type("ignored");
    EXPECT_EQ(field->value(), "");
    TapOn(*field->gameObject());
    EXPECT_TRUE(field->isSelected());
    EXPECT_TRUE(TextField::keyboardVisible());
    EXPECT_EQ(label->printedText(), "");
    // The backspace removes the o, so J, o, backspace, i, m leaves Jim.
    Type("Jo\bim");
    EXPECT_EQ(field->value(), "Jim");
    EXPECT_EQ(label->printedText(), "Jim");
    EXPECT_EQ(label->color(), Color::black());
    TapOn(*other);
    EXPECT_FALSE(field->isSelected());
    Type("x");
    EXPECT_EQ(field->value(), "Jim");
}

TEST_F(TextFieldTest, ValidationLimitsAndSubmitting) {
    struct Case {
        const char* name;
        Validation validation;
        // 0 means no limit.
        int32_t limit;
        const char* typed;
        const char* value;
    };
    // Characters are judged one by one as they arrive. For whole numbers a minus counts only at
    // the start, so -12a-3 loses the a and the second minus and gives -123. For decimals the
    // second point is dropped. Names also shrink two spaces to one. In the last case the é takes
    // two bytes, and one backspace must remove both.
    const Case cases[] = {
        {"anything", Validation::None, 0, "a1 [b]", "a1 [b]"},
        {"a limit", Validation::None, 3, "abcdef", "abc"},
        {"whole numbers", Validation::Integer, 0, "-12a-3", "-123"},
        {"decimals", Validation::Float, 0, "1.2.5", "1.25"},
        {"user names are lower-case", Validation::Username, 0, "Ab_C d!", "ab_cd"},
        {"names get capitals", Validation::Name, 0, "ann  lee", "Ann Lee"},
        {"deleting a whole character", Validation::None, 0, "a\xC3\xA9\b", "a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one field and typing adds to its value, so each case starts from an
        // empty one.
        field->SetValue("");
        field->validation = c.validation;
        field->characterLimit = c.limit;
        field->SetSelected(true);
        Type(c.typed);
        EXPECT_EQ(field->value(), c.value);
    }
    int submits = 0;
    Connection s = field->onSubmit.Subscribe([&](TextField&) { ++submits; });
    field->validation = Validation::None;
    field->SetValue("");
    field->SetSelected(true);
    // The newline submits and ends the selection at once, so the rest of the same injected text no
    // longer reaches the field.
    Type("ok\nmore");
    EXPECT_EQ(field->value(), "ok");
    EXPECT_EQ(submits, 1);
    EXPECT_FALSE(field->isSelected()) << "submitting closes the keyboard";
    // A password shows stars.
    field->inputType = InputType::Password;
    // Setting the value refreshes the label without a frame; six characters give six stars.
    field->SetValue("secret");
    EXPECT_EQ(label->printedText(), "******");
}

TEST_F(ControlsTest, AGridPlacesItsChildrenInCells) {
    GameObject* go = Child(m_root, "Grid");
    auto* grid = go->AddComponent<Grid>();
    grid->cellWidth = 100;
    grid->cellHeight = 50;
    grid->maxPerLine = 2;
    for (int i = 0; i < 5; ++i)
        Child(go, "Cell " + std::to_string(i));
    // Switched off before the first arrangement, so children 0, 2, 3 and 4 share the four cells of
    // two rows.
    go->transform()->GetChild(1)->gameObject()->SetActive(false);
    Frame(); // the grid arranges when it starts
    auto at = [&](int i) { return go->transform()->GetChild(i)->localPosition(); };
    EXPECT_EQ(at(0), Vector3(0, 0, 0));
    EXPECT_EQ(at(2), Vector3(100, 0, 0)) << "the inactive child takes no cell";
    EXPECT_EQ(at(3), Vector3(0, -50, 0));
    EXPECT_EQ(at(4), Vector3(100, -50, 0));
    // Now maxPerLine limits a column: children 0 and 2 fill the first, 3 and 4 the second. The
    // cells span 100 by 50 units, so centring shifts each one by (-50, 25).
    grid->arrangement = GridArrangement::Vertical;
    grid->pivot = Pivot::Center;
    grid->Reposition();
    // Columns of two: cells at x 0 and 100, rows 0 and -50, centred.
    EXPECT_EQ(at(0), Vector3(-50, 25, 0));
    EXPECT_EQ(at(2), Vector3(-50, -25, 0));
    EXPECT_EQ(at(3), Vector3(50, 25, 0));
}

// Arranging asked for in one frame is done before that frame's touches are tested.
TEST_F(ControlsTest, ARequestedArrangementSettlesBeforeTouches) {
    GameObject* go = Child(m_root, "Grid");
    auto* grid = go->AddComponent<Grid>();
    grid->cellWidth = 100;
    GameObject* first = Button(go, "First", {0, 0, 0}, 80, 40);
    Frame();
    GameObject* second = Button(go, "Second", {0, 0, 0}, 80, 40);
    // Puts Second ahead of First, so the new arrangement has Second at x 0 and moves First to x
    // 100.
    second->transform()->SetAsFirstSibling();
    grid->SetRepositionNow(true);
    // After arranging, First covers x 60 to 140 and is pressed. In the old places both buttons lie
    // around x 0, and a touch at 100 would reach neither.
    Touch(0, Screen(100, 0), TouchPhase::Began);
    EXPECT_EQ(Events(first).Count("press"), 1);
    EXPECT_EQ(Events(second).Count("press"), 0);
    // The request is used up once it has been carried out.
    EXPECT_FALSE(grid->repositionNow());
}

TEST_F(ControlsTest, ATableSizesColumnsAndRowsToTheirLargestChild) {
    GameObject* go = Child(m_root, "Table");
    auto* table = go->AddComponent<Table>();
    table->columns = 2;
    table->padding = {5, 2};
    // Children fill the columns in turn, so the first and third share a column. A position is the
    // child's centre, so half its own size is added to the cell's corner and padding: the third
    // child lands at x 5 + 15 = 20 and y -(24 + 2 + 15) = -41.
    const std::pair<int32_t, int32_t> sizes[] = {{40, 20}, {60, 10}, {30, 30}, {20, 20}};
    for (auto [w, h] : sizes)
        Child(go, "Cell")->AddComponent<Widget>()->SetDimensions(w, h);
    table->Reposition();
    // Columns 40 and 60 wide (plus 5 each side), rows 20 and 30 tall (plus 2 each side);
    // each child's top-left in its cell.
    auto at = [&](int i) { return go->transform()->GetChild(i)->localPosition(); };
    EXPECT_EQ(at(0), Vector3(5 + 20, -2 - 10, 0));
    EXPECT_EQ(at(1), Vector3(50 + 5 + 30, -2 - 5, 0));
    EXPECT_EQ(at(2), Vector3(5 + 15, -24 - 2 - 15, 0));
    EXPECT_EQ(at(3), Vector3(50 + 5 + 10, -24 - 2 - 10, 0));
    // The padded columns are 50 and 70 wide and the padded rows 24 and 34 tall, so centring shifts
    // every child by (-60, 29).
    table->pivot = Pivot::Center; // 120 × 58
    table->Reposition();
    EXPECT_EQ(at(0), Vector3(25 - 60, -12 + 29, 0));
}
