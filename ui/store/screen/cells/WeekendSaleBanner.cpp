/*
 * Dresses a sale banner and keeps it running. Init picks the variant, applies its colours and
 * texts and creates the stars; Update then refreshes the countdown and moves the star sequence on.
 * That sequence is no engine coroutine but a few counters in _sale, which StepStars advances by
 * the frame time. A separate small component fills a two-line sale label from translated formats.
 */
#include "ui/store/screen/cells/WeekendSaleBanner.h"

#include "engine/animation/Animation.h"
#include "engine/loop/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "foundation/utilities/time/CDateTime.h"
#include "localization/Localized.h"
#include "startup/records/Globals.h"
#include "store/purchase/InAppManager.h"
#include "ui/framework/colors/ColorData.h"
#include "ui/framework/helpers/LocalizedFormat.h"
#include "ui/framework/timers/AlignTimer.h"
#include "ui/store/screen/StoreWidgets.h"

namespace {

using InApp::InAppManager;

using Localization::Localized;

// Lets the table below use byte channels; alpha is opaque unless given.
engine::Color Hex(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 0xFF) {
    return engine::Color32{r, g, b, a};
}

// How one variant looks. The title is a localization key that Init translates, and empty rays mean
// the rays keep the colour they have.
struct Look {
    engine::Color top, bottom;
    const char* title;
    engine::Color titleColor, subtitleColor;
    std::optional<engine::Color> rays;
};

Look LookOf(WeekendSaleBanner::Variant variant) {
    using V = WeekendSaleBanner::Variant;
    const UI::ColorData& colors = UI::ColorData::instance();
    switch (variant) {
    case V::Summer:
        return {Hex(0xFF, 0xA9, 0x8F), Hex(0xFF, 0x49, 0x88), "SUMMER_SALE_TITLE",
                Hex(0xFE, 0xF1, 0xBC), Hex(0xFF, 0xEB, 0xF1), std::nullopt};
    case V::BlackFriday:
        return {Hex(0x1D, 0x63, 0x72), Hex(0x13, 0x13, 0x13), "SALE_BLACK_FRIDAY_HEADER",
                Hex(0xFF, 0xCC, 0x00), Hex(0xFF, 0xFD, 0xC7), Hex(255, 255, 255, 25)};
    case V::WinterHoliday:
        return {Hex(0xFE, 0x63, 0x58), Hex(0xCB, 0x03, 0x26), "SALE_WINTER_HEADER",
                Hex(0xFF, 0xF3, 0xC5), Hex(0xFC, 0xDC, 0x29), Hex(255, 229, 86, 80)};
    case V::Weekend:
        // Weekend leaves the switch for the return below, which also catches a value outside the
        // enum, so every path yields a full look.
        break;
    }
    return {Hex(0x39, 0x5E, 0xE8), Hex(0x89, 0x94, 0xFF), "WEEKEND_SALE_BANNER_TITLE", colors.sun,
            colors.white,          std::nullopt};
}

} // namespace

ENGINE_REMAP_REFERENCES(WeekendSaleBanner, engine::Behaviour)
ENGINE_REMAP_REFERENCES(SaleNotificationHelper, engine::Behaviour)

WeekendSaleBanner::Variant WeekendSaleBanner::ChooseVariant() {
    // The order decides: the first match wins, and each debug switch ranks with its own sale. With
    // the summer switch on, the banner is Summer even while a Black Friday sale is active.
    if (InAppManager::IsSummerSpecialSaleActive() || Globals::DEBUG_ENABLE_SUMMER_SALES) return Variant::Summer;
    if (InAppManager::IsBlackFridaySpecialSaleActive() || Globals::DEBUG_ENABLE_BLACK_FRIDAY_SALES)
        return Variant::BlackFriday;
    if (InAppManager::IsWinterHolidaySpecialSaleActive() || Globals::DEBUG_ENABLE_HOLIDAY_SALES)
        return Variant::WinterHoliday;
    return Variant::Weekend;
}

void WeekendSaleBanner::Init(DateTime endTime, WeekendSaleType type) {
    _sale.endDateTime = endTime;
    // From here on Update counts down; before this the end time is only a default value.
    _sale.initialised = true;
    _sale.shownVariant = ChooseVariant();
    const Look look = LookOf(_sale.shownVariant);
    const UI::ColorData& colors = UI::ColorData::instance();
    UI::Store::Gradient(_fill.get(), look.top, look.bottom);
    if (engine::ui::Label* title = _titleText.get())
        UI::Store::Style(title, Localized(look.title), look.titleColor, colors.shadow);
    if (engine::ui::Label* subtitle = _subtitleText.get())
        UI::Store::Style(subtitle, Localized("WEEKEND_SALE_BANNER_SUBTITLE"), look.subtitleColor, colors.shadow);
    if (look.rays)
        for (const auto& ray : _rays)
            if (engine::ui::Sprite* sprite = ray.get()) sprite->SetColor(*look.rays);
    if (engine::ui::Label* caption = _timerLabel.get()) caption->SetText(Localized("TIMER_ENDS_IN"));
    if (AlignTimer* timer = _alignTimer.get()) timer->SetTimerColor(colors.mahogany);
    // Each art group is switched both on and off, so a second Init with the other currency swaps
    // them.
    if (engine::GameObject* coins = _coinSprites.get()) coins->SetActive(type == WeekendSaleType::COINS);
    if (engine::GameObject* keys = _keySprites.get()) keys->SetActive(type == WeekendSaleType::KEYS);

    // Everything above is applied again on each Init, but stars are made only once. An inactive
    // banner gets none, and a later Init while it is active makes them.
    if (_starPosition.empty() || !_sale.madeStars.empty() || !gameObject()->activeInHierarchy() || !_starPrefab) return;
    for (const auto& anchor : _starPosition) {
        engine::Transform* at = anchor.get();
        // Empty anchors are skipped, so madeStars can be shorter than _starPosition and the
        // indexes of the two need not match.
        if (!at) continue;
        engine::GameObject* star = engine::Instantiate(_starPrefab.get(), at);
        star->SetActive(true);
        // On the anchor, but upright in the world whatever the anchor's turn.
        star->transform()->SetLocalPosition({});
        star->transform()->SetRotation(engine::Quaternion::identity());
        _sale.madeStars.emplace_back(star);
    }
    // Stays false if no star was made. StepStars indexes the list without checking for that, so it
    // may run only when this is set.
    _sale.starRoutine = !_sale.madeStars.empty();
    _sale.starToPlay = 0;
    _sale.starWait = 0.0f;
    // A started routine runs at once up to its first wait: the first star plays now.
    if (_sale.starRoutine) StepStars(0.0f);
}

void WeekendSaleBanner::Update() {
    // Nothing to count down to before the store has set the banner up.
    if (!_sale.initialised) return;
    // Worked out afresh from the UTC clock each time rather than counted down, so time spent
    // disabled does not put it off.
    const TimeSpan left = _sale.endDateTime - Tessal::CDateTime::UtcNow();
    // Asked again on every update after the end, not just once.
    if (left <= TimeSpan()) StoreScreen::RefreshOnNextShow();
    if (AlignTimer* timer = _alignTimer.get()) timer->SetTimeRemaining(left);
    // Stepped only while enabled: a disabled banner's routine waits where it was.
    if (_sale.starRoutine) StepStars(engine::Time::deltaTime());
}

// Plays at most one star per call, then sets the wait before the next. With the defaults, three
// stars play at 0, 0.3 and 0.6 seconds, and the first again at 2.9, since the wait after the last
// is 0.3 + 2.0. The wait is set anew rather than added to, so a late frame shifts the sequence: at
// 0.1 left, a 0.25 second step plays one star and the next wait is again 0.3.
void WeekendSaleBanner::StepStars(float seconds) {
    _sale.starWait -= seconds;
    if (_sale.starWait > 0.0f) return;
    // starToPlay is always a valid index here, because it wraps to 0 below as soon as it reaches
    // the size. A star that is gone still uses up its turn and is counted in playedStars.
    if (engine::GameObject* star = _sale.madeStars[_sale.starToPlay].get()) {
        engine::Transform* t = star->transform();
        for (int32_t i = 0; i < t->childCount(); ++i)
            if (auto* animation = t->GetChild(i)->gameObject()->GetComponent<engine::Animation>()) animation->Play();
    }
    ++_sale.playedStars;
    ++_sale.starToPlay;
    if (_sale.starToPlay >= _sale.madeStars.size()) {
        _sale.starToPlay = 0;
        _sale.starWait = _starCountDown + _starAnimationPause;
    } else {
        _sale.starWait = _starCountDown;
    }
}

// Builds the second line in two steps: the sale text receives the colour markup and the colour
// code, and the result goes into the sub-header. The order of the four arguments is a contract
// with the translated texts, so reordering them would break the markup.
void SaleNotificationHelper::Init(const std::string& saleHeader, const std::string& subHeader,
                                  const std::string& saleText, const std::string& offerColorCode) {
    // Translations: a faulty one is shown as written and logged, never thrown.
    _offer.text = LocalizedFormat::Format(saleText, "[c]", offerColorCode, "[-]", "[/c]");
    if (engine::ui::Label* line1 = _line1.get()) line1->SetText(saleHeader);
    // Uses the text stored above, so the label and offerText() agree.
    if (engine::ui::Label* line2 = _line2.get()) line2->SetText(LocalizedFormat::Format(subHeader, _offer.text));
}
