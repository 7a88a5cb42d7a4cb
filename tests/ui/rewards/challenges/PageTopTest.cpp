// The header of the challenges pages on the UI test root, real time stepped at time
// scale 0.
#include "ui/rewards/challenges/ChallengesTestSupport.h"

#include "ui/rewards/challenges/Page.h"
#include "ui/rewards/challenges/PageTop.h"

#include "support/SafeAreaTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Makes headers from their own template, on the same panel and clock as the mission cells.
class PageTopTest : public ChallengesTest {
protected:
    PageTop* MakeTop() {
        engine::GameObject* t = PageTop::CreateTemplate();
        templates.push_back(t);
        engine::GameObject* made = engine::Instantiate(t, panel->transform());
        // Switched on explicitly, so the tests do not depend on the active state the template was
        // left in.
        made->SetActive(true);
        Frame();
        return made->GetComponent<PageTop>();
    }
};

// A page with no behaviour of its own: only the alignment is looked at.
class PlainPage : public Page {
public:
    // The empty overrides only make the class complete enough to be created; the code under test
    // is the alignment inherited from Page.
    void Init(engine::ui::Widget&) override {}
    void Show() override {}
    void Hide() override {}
    FooterButton::FooterPayload GetButtonPayload() const override { return {}; }
};

} // namespace

TEST_F(PageTopTest, TheSplatTypeShowsOnlyItsOwnSplat) {
    struct Case {
        PageTop::TopSplatType type;
        bool bubble;
        bool star;
    } cases[] = {{PageTop::TopSplatType::Bubble, true, false}, {PageTop::TopSplatType::Star, false, true}};
    // One header serves both cases, so the second Setup must also switch off the bubble that the
    // first one showed.
    PageTop* top = MakeTop();
    for (const Case& c : cases) {
        PageTop::EventsPageTopPayload payload;
        payload.mainTitle = "Title";
        payload.subTitle = "Sub";
        payload.multiplierText = "x5";
        payload.splatColor = {1.0f, 0.0f, 0.0f, 1.0f};
        payload.splatShadowColor = {0.0f, 0.0f, 1.0f, 1.0f};
        payload.topSplatType = c.type;
        top->Setup(payload);
        EXPECT_EQ(top->_bubbleSplat->gameObject()->activeSelf(), c.bubble);
        EXPECT_EQ(top->_starSplat->gameObject()->activeSelf(), c.star);
        const engine::ui::Sprite& shadow = c.star ? *top->_starSplatShadow : *top->_bubbleSplatShadow;
        // Compared as 8-bit colours, so tiny float differences do not matter. Splat and shadow get
        // different colours, red and blue, so a mix-up between them would fail.
        EXPECT_EQ(engine::Color32(shadow.color()), engine::Color32(payload.splatShadowColor));
        EXPECT_EQ(top->_multiplierText->text(), "x5");
        EXPECT_EQ(top->_shadowAnimText->text(), "x5");
        EXPECT_FALSE(top->_shadowAnimText->gameObject()->activeSelf()) << "the effects start at rest";
    }
}

TEST_F(PageTopTest, AMultiplierRaisedWithTheEffectShowsItsTextEvenWhenTheHeaderWasHiddenMeanwhile) {
    PageTop* top = MakeTop();
    top->UpdateMultiplierText("x3", false);
    ASSERT_EQ(top->_multiplierText->text(), "x3");
    top->UpdateMultiplierText("x4", true);
    // After 0.2 s the effect is still on its way, so the old text stands.
    Seconds(0.2f);
    EXPECT_EQ(top->_multiplierText->text(), "x3") << "the new text waits for the shadow";
    // Hiding the header in the middle of the effect must not lose the new value: once shown again,
    // both labels have to read "x4" although the effect had no chance to play out in view.
    top->gameObject()->SetActive(false);
    Seconds(0.5f);
    top->gameObject()->SetActive(true);
    Frame();
    EXPECT_EQ(top->_multiplierText->text(), "x4");
    EXPECT_EQ(top->_shadowAnimText->text(), "x4");
}

TEST_F(PageTopTest, OnANotchedPhoneThePageStandsBetweenTheBands) {
    // Stands for the device as long as it is in scope, so it is created before the offsets are
    // read and before the page is aligned.
    const devicetest::NotchedPhone phone;
    ASSERT_TRUE(Utilities::SafeArea::IsRestricted());
    const auto top = static_cast<float>(Utilities::SafeArea::OFFSET_TOP());
    const auto bottom = static_cast<float>(Utilities::SafeArea::OFFSET_BOTTOM());
    // With a bottom band of 0 the position check at the end could not tell an aligned page from
    // one left at the guide's place.
    ASSERT_GT(bottom, 0.0f);
    engine::GameObject* guideObject = engine::GameObject::Create("Guide");
    guideObject->transform()->SetParent(panel->transform(), false);
    guideObject->transform()->SetLocalPosition({0.0f, 40.0f, 0.0f});
    auto* guide = guideObject->AddComponent<engine::ui::Widget>();
    guide->SetDimensions(300, 1000);
    engine::GameObject* pageObject = engine::GameObject::Create("Page");
    pageObject->transform()->SetParent(panel->transform(), false);
    auto* own = pageObject->AddComponent<engine::ui::Widget>();
    own->SetDimensions(300, 400);
    auto* page = pageObject->AddComponent<PlainPage>();
    // Both objects hang under the same panel, so their local positions can be compared directly,
    // and both have their sizes before the alignment.
    page->TopAlign(*guide);
    // The page's own height of 400 is replaced by the guide's less both bands: bands of 100 and
    // 50, say, would leave 850 of the 1000.
    EXPECT_EQ(static_cast<float>(own->height()), 1000.0f - top - bottom);
    // Without the bands the two top edges meet: the page would stand at the guide's place.
    EXPECT_NEAR(pageObject->transform()->localPosition().y, 40.0f + bottom, 1e-3f);
}
