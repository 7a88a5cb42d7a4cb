/*
 * Fills the mystery box popups with localized texts and amounts and keeps their jackpot display in
 * step with the running event. Each box's Init writes the texts of its list through SetTitles or
 * SetListTexts. For the normal and super box, Show then subscribes SetJackpotLabels to event
 * starts, event ends and app resumes and runs it at once, and Hide ends those updates.
 * SetJackpotLabels picks the default or the mega block and asks the concrete popup for its base
 * amount, box type and second heading.
 */
#include "ui/rewards/prizes/PrizePopups.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "events/OvEventsManagerController.h"
#include "localization/Localized.h"
#include "progression/rewards/PlayerMysteryBox.h"
#include "ui/framework/colors/ColorData.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/helpers/LocalizedFormat.h"
#include "ui/framework/helpers/RefParts.h"
#include "ui/framework/helpers/Utility.h"
#include "ui/framework/screens/UIScreens.h"
#include "ui/framework/widgets/layouts/Layout.h"
#include "ui/rewards/RefParts.h"

#include <cmath>
#include <type_traits>

namespace {

using Localization::Localized;

// A text whose "{0}" is the amount with thousands separators.
std::string WithAmount(std::string_view key, int32_t amount) {
    return LocalizedFormat::Format(Localized(key), Utility::NumberToStringFormat(amount));
}

using rewards::SetText;

using rewards::SetActive;

} // namespace

// ---- PrizeListPopup

bool PrizeListPopup::ShouldShowTopBar() const {
    // Without a controller the bar is shown. screenOffset calls this too, so a queued celebration
    // also takes the offset from DEFAULT_OFFSET_POPUP to 0.
    UIScreenController* controller = UIScreenController::Instance();
    return !(controller && controller->IsPopupInQueue(UIScreens::CELEBRATION_POPUP));
}

// The shared parts cannot be copied alone, so the popups that are check it.
static_assert(std::is_copy_constructible_v<PrizeMBPopup> && std::is_copy_constructible_v<PrizeSMBPopup> &&
                  std::is_copy_constructible_v<PrizeMMBPopup>,
              "the box popups are copied with their template's values");

ENGINE_REMAP_BASE_REFERENCES(PrizeListPopup, UIPopup)

void PrizeListPopup::SetTitles(const char* subtitleKey) {
    const UI::ColorData& colors = UI::ColorData::instance();
    if (engine::ui::Label* title = _titleLabel.get()) {
        title->SetText(Localized("PRIZE_POPUP_TITLE"));
        title->SetFontSize(23);
        title->SetColor(colors.midnight);
    }
    if (engine::ui::Label* subtitle = _subtitleLabel.get()) {
        subtitle->SetText(Localized(subtitleKey));
        subtitle->SetFontSize(17);
        subtitle->SetColor(colors.peacock);
    }
    // Comes after the text and font size, since both change the width of the label that the layout
    // arranges.
    refparts::Align(_subtitleLayout);
    SetText(_rareLabel, Localized("PRIZE_POPUP_CATEGORY_RARE"));
    SetText(_commonLabel, Localized("PRIZE_POPUP_CATEGORY_COMMON"));
}

// ---- JackpotPrizePopup

ENGINE_REMAP_BASE_REFERENCES(JackpotPrizePopup, PrizeListPopup)

void JackpotPrizePopup::Show() {
    // The handlers capture this, so the subscriptions may not outlive the popup; they are members
    // and Hide drops them. The resume handler catches an event that began or ended while the app
    // was in the background.
    _onStarted = OvEventsManagerController::OnOvEventStartedHandler.Subscribe([this] { SetJackpotLabels(); });
    _onFinished = OvEventsManagerController::OnOvEventFinishedHandler.Subscribe([this] { SetJackpotLabels(); });
    _onResumed = UIScreenController::OnApplicationResumed.Subscribe([this] { SetJackpotLabels(); });
    SetJackpotLabels();
}

void JackpotPrizePopup::Hide() {
    _onStarted.reset();
    _onFinished.reset();
    _onResumed.reset();
}

void JackpotPrizePopup::SetJackpotLabels() {
    const int32_t base = baseJackpot();
    // existing() may give null, and so may the active manager; both cases, like an event of
    // another type, lead to the default display.
    const OvEventsManagerController* events = OvEventsManagerController::existing();
    const IEventManager* active = events ? events->GetActiveEventManager(OvEventType::None) : nullptr;
    const bool mega = active && active->GetEventType() == OvEventType::BiggerJackpot;
    SetActive(_defaultJackpotElements, !mega);
    SetActive(_megaJackpotElements, mega);
    if (!mega) {
        SetText(_coinsTitleLabel, WithAmount("PRIZE_POPUP_REWARD_JACKPOT_COINS", base));
        SetText(_jackpotLabel, Localized("PRIZE_POPUP_CATEGORY_JACKPOT"));
        SetSecondHeading(false);
        refparts::Align(_defaultJackpotLayout);
        return;
    }
    SetText(_newJackpotTitleLabel, Localized("PRIZE_POPUP_CATEGORY_JACKPOT"));
    SetSecondHeading(true);
    // Old and new amount use the same text and differ in the number alone: the box's fixed base
    // here, the mega amount for its box type below.
    SetText(_oldJackpotLabel, WithAmount("PRIZE_POPUP_REWARD_JACKPOT_COINS", base));
    SetText(_newJackpotLabel,
            WithAmount("PRIZE_POPUP_REWARD_JACKPOT_COINS", PlayerMysteryBox::GetMegaJackpotAmount(boxType())));
    refparts::Align(_megaJackpotLayout);
    engine::ui::Label* old = _oldJackpotLabel.get();
    if (!old) return;
    // Lays out the text just set, so that printedSize measures it and not the previous one.
    old->ProcessText();
    // Rounded up, then padded: a printed width of 52.3 becomes 53 + 4 = 57.
    const int32_t width = static_cast<int32_t>(std::ceil(old->printedSize().x)) + LINETHROUGH_WIDTH_PADDING;
    const float y = old->transform()->localPosition().y;
    // Changes a line's width and y and keeps its x and z; a missing sprite is skipped, so either
    // line can be absent.
    auto place = [width](engine::ui::Sprite* line, float lineY) {
        if (!line) return;
        line->SetWidth(width);
        engine::Vector3 p = line->transform()->localPosition();
        p.y = lineY;
        line->transform()->SetLocalPosition(p);
    };
    place(_lineThrough.get(), y);
    place(_lineThroughShadow.get(), y + LINETHROUGH_Y_OFFSET);
}

// ---- the three popups

void JackpotPrizePopup::SetListTexts(const ListTexts& texts) {
    SetTitles(texts.subtitleKey);
    SetText(_keyLabel, Localized(texts.keysKey));
    SetText(_scoreBoosterLabel, Localized("PRIZE_POPUP_REWARD_SCORE_BOOSTER_PLURAL"));
    SetText(_trophiesLabel, Localized("PRIZE_POPUP_REWARD_TROPHIES"));
    SetText(_amountOfCoinsLabel, WithAmount("PRIZE_POPUP_REWARD_COINS", texts.coins));
    SetText(_specialLabel, Localized("PRIZE_POPUP_CATEGORY_SPECIAL"));
    SetText(_headstartsLabel, Localized("PRIZE_POPUP_REWARD_HEADSTARTS"));
    SetText(_upToBoardsLabel, WithAmount("PRIZE_POPUP_REWARD_UP_TO_BOARDS", texts.upToBoards));
    SetText(_upToCoinsLabel, WithAmount("PRIZE_POPUP_REWARD_UP_TO_COINS", texts.upToCoins));
}

void PrizeMBPopup::Init() {
    // The numbers follow the order of the ListTexts fields: 5000 coins, up to 10 boards, up to
    // 2500 coins.
    SetListTexts({"PRIZE_POPUP_SUBTITLE_MB", "PRIZE_POPUP_REWARD_KEY_SINGULAR", 5000, 10, 2500});
}

ENGINE_REMAP_REFERENCES(PrizeSMBPopup, JackpotPrizePopup)

void PrizeSMBPopup::SetSecondHeading(bool mega) {
    SetText(mega ? _newSuperTitleLabel : _superLabel, Localized("PRIZE_POPUP_CATEGORY_SUPER"));
}

void PrizeSMBPopup::Init() {
    SetListTexts({"PRIZE_POPUP_SUBTITLE_SMB", "PRIZE_POPUP_REWARD_KEY_PLURAL", 50000, 20, 8000});
    SetText(_coinsTitleLabel, Localized("PRIZE_POPUP_REWARD_JACKPOT_COINS"));
}

void PrizeMMBPopup::Init() {
    SetTitles("PRIZE_POPUP_SUBTITLE_MMB");
    // Keys are given as an upper limit with a number here, where the other boxes use a fixed text
    // without one.
    SetText(_keyLabel, WithAmount("PRIZE_POPUP_REWARD_UP_TO_KEYS", 2));
    SetText(_scoreBoosterLabel, Localized("PRIZE_POPUP_REWARD_SCORE_BOOSTER_SINGULAR"));
    SetText(_upToBoardsLabel, WithAmount("PRIZE_POPUP_REWARD_UP_TO_BOARDS", 3));
    SetText(_upToCoinsLabel, WithAmount("PRIZE_POPUP_REWARD_UP_TO_COINS", 200));
}
