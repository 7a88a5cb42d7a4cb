/*
 * Pushes the popup that lists what a kind of box holds and keeps the celebration under it out of
 * reach until that popup closes. ShowPrizeList turns the index into a popup name, hides the word,
 * boxes and effect, and disables the buttons and the hint. OnPopClosed recognises the same names
 * when a popup closes and hands over to ClosePrizeList, which brings everything back. The two
 * halves must mirror each other: whatever one hides or disables, the other has to restore.
 */
#include "ui/rewards/celebration/parts/CelebrationPrizeList.h"

#include "analytics/facade/Flurry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Label.h"
#include "foundation/logging/SDebug.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/screens/UIScreens.h"
#include "ui/rewards/celebration/CelebrationPopupLabelTemplate.h"
#include "ui/rewards/celebration/CelebrationPopupLook.h"
#include "ui/rewards/celebration/SuperMysteryBoxEffect.h"
#include "ui/rewards/celebration/parts/CelebrationBoxes.h"
#include "ui/rewards/celebration/parts/CelebrationDressing.h"
#include "ui/rewards/celebration/parts/CelebrationStage.h"

using Origin = UI::Screens::RewardManagement::CelebrationRewardOrigin;

// ShowPrizeList pushes by this name and OnPopClosed compares with it, so both sides agree by
// construction. A further kind needs a case here and a higher bound in the loop of OnPopClosed.
std::string_view CelebrationPrizeList::PrizeListPopupName(int32_t index) {
    switch (index) {
    case 0:
        return UIScreens::PRIZE_MB_POPUP_KEYS;
    case 1:
        return UIScreens::PRIZE_SMB_POPUP_KEYS;
    case 2:
        return UIScreens::PRIZE_MMB_POPUP;
    case 3:
        return UIScreens::TOKEN_MYSTERY_BOX_PRIZES_POPUP;
    default:
        return {};
    }
}

void CelebrationPrizeList::ShowPrizeList(int32_t index) {
    if (engine::GameObject* label = m_dressing.preOpenLabel()) label->SetActive(false);
    const std::string_view name = PrizeListPopupName(index);
    if (name.empty()) {
        SDebug::LogError("Unhandeled mysterybox type " + std::to_string(index));
        return;
    }
    switch (index) {
    case 0:
        Flurry::LogEventWithAParameter("Mysterybox view prices", "Screen Name", "ShowMysteryBox");
        break;
    case 1:
        Flurry::LogEventWithAParameter("Mysterybox view prices", "Screen Name", "ShowSuperMysteryBox");
        Flurry::LogEvent("Super Mystery Box prizes");
        break;
    case 2:
        Flurry::LogEventWithAParameter("Mysterybox view prices", "Screen Name", "ShowMiniMysteryBox");
        Flurry::LogEvent("Mini Mystery Box prizes");
        break;
    // Index 3, the token box, has a popup but logs no event.
    default:
        break;
    }
    if (UIScreenController* controller = UIScreenController::Instance()) controller->PushPopup(name);
    // The list covers the boxes: nothing under it may be opened or skipped meanwhile.
    m_boxes.SetBoxesActive(false);
    if (SuperMysteryBoxEffect* effect = m_boxes.effect()) {
        effect->StopEffect();
        effect->SetVisible(false);
    }
    CelebrationStage::SetButtonEnabled(m_look.openButtonCollider, false);
    CelebrationStage::SetButtonEnabled(m_look.skipButtonCollider, false);
    if (engine::ui::Label* hint = m_stage.hintLabel.get()) hint->SetEnabled(false);
}

void CelebrationPrizeList::OnPopClosed(const std::string& popupName, const Reward* current) {
    // Tries the indices that PrizeListPopupName knows, 0 to 3. A popup with another name leaves
    // the boxes and buttons as they are.
    for (int32_t i = 0; i < 4; ++i)
        if (popupName == PrizeListPopupName(i)) {
            ClosePrizeList(current);
            return;
        }
}

void CelebrationPrizeList::ClosePrizeList(const Reward* current) {
    m_boxes.SetBoxesActive(true);
    // Without a reward the origin becomes Notset, which also guards the end of this method:
    // current is read there only under an origin that it supplied itself.
    const Origin origin = current ? current->CelebrationRewardOrigin : Origin::Notset;
    if (SuperMysteryBoxEffect* effect = m_boxes.effect()) {
        effect->SetVisible(true);
        // ShowPrizeList stopped the effect as well as hiding it, so making it visible is not
        // enough; the origin is passed on to settle its state.
        m_boxes.ToggleSuperMysteryBoxEffect(origin);
    }
    CelebrationStage::SetButtonEnabled(m_look.openButtonCollider, true);
    CelebrationStage::SetButtonEnabled(m_look.skipButtonCollider, true);
    if (engine::ui::Label* hint = m_stage.hintLabel.get()) hint->SetEnabled(true);
    if (engine::GameObject* label = m_dressing.preOpenLabel()) {
        label->SetActive(true);
        if (origin == Origin::CharacterEventSuperMysteryBox)
            if (auto* text = label->GetComponent<CelebrationPopupLabelTemplate>())
                text->SetupCharacterWordEvent(current->characterEventCompleted, current->description);
    }
}
