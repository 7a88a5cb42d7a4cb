/*
 * Setup colours the cell, copies the triple-item entries out of the promotion and builds the
 * character preview; after that Update drives the countdown and watches ownership. The copied
 * entries are the state the rest leans on: IsContentOwned reads them for the button and for the
 * check on each update, and only another Setup replaces them. The button is redrawn in Setup, on
 * enabling and when ownership changes, not on each update. The end time comes separately, through
 * SetEndtime.
 */
#include "ui/store/screen/deals/StorePromotionsContainer.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "engine/ui/widgets/TextureWidget.h"
#include "foundation/utilities/time/CDateTime.h"
#include "foundation/utilities/time/TimeUtility.h"
#include "localization/Localized.h"
#include "ui/framework/buttons/UIButtonOverlayOff.h"
#include "ui/framework/colors/ColorData.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/timers/AlignTimer.h"
#include "ui/framework/widgets/layouts/Layout.h"
#include "ui/menus/models/CameraSettings.h"
#include "ui/store/offers/PreviewClips.h"
#include "ui/store/screen/StoreWidgets.h"
#include "ui/store/screen/deals/DealCellLook.h"

namespace {

using namespace VARNOK::Orvane::Promotion;

using Localization::Localized;

int64_t UnixNow() {
    return Tessal::Common::Utility::TimeUtility::ToUnixTime(Tessal::CDateTime::Now());
}

// The triple-item promotion the cell was built for: the payload's own, or the
// running stage of the campaign it names.
std::shared_ptr<TripleItemPromotion> PromotionOf(const StoreEventContainerPayload& payload) {
    if (auto triple = std::dynamic_pointer_cast<TripleItemPromotion>(payload.promotion)) return triple;
    // With no stage running, or a stage holding another kind of promotion, the result is null and
    // Setup goes on with an empty entry list.
    if (auto campaign = std::dynamic_pointer_cast<MultiStagePromotion>(payload.promotion))
        if (const MultiStagePromotionEntry* stage = campaign->ActivePromotionEntry())
            return std::dynamic_pointer_cast<TripleItemPromotion>(stage->Promotion());
    return nullptr;
}

} // namespace

// Members missing from this list get their in-class initialisers. For m_buyButton that means
// binding to this object's references, which are declared before it and so already hold their
// copied values. A new template field has to be added here too, or copies start without it.
StorePromotionsContainer::StorePromotionsContainer(const StorePromotionsContainer& other)
    : engine::Behaviour(other), _titleText(other._titleText), _fill(other._fill), _texture(other._texture),
      _starObject(other._starObject), _buyButton(other._buyButton), _buyButtonLayout(other._buyButtonLayout),
      _buyButtonLabel(other._buyButtonLabel), _buyButtonPriceIcon(other._buyButtonPriceIcon),
      _buyButtonCheckedSprite(other._buyButtonCheckedSprite), _timerTextLabel(other._timerTextLabel),
      _alignTimer(other._alignTimer) {}

ENGINE_REMAP_REFERENCES(StorePromotionsContainer, engine::Behaviour)

void StorePromotionsContainer::Setup(std::shared_ptr<StoreEventContainerPayload> payload) {
    _payload = std::move(payload);
    // The null payload is already stored at this point, so OnEnable and OnButtonClicked do nothing
    // afterwards.
    if (!_payload) return;
    ColourDealCell(_payload->cellAppearancePayload, _fill.get(), _titleText.get(), nullptr);
    if (engine::ui::Label* title = _titleText.get()) title->SetText(Localized("STORE_PROMOTION_CONTAINER"));
    ShowDealTimer(_timerTextLabel.get(), _alignTimer.get());

    const std::shared_ptr<TripleItemPromotion> promotion = PromotionOf(*_payload);
    _currentPromotedItems = promotion ? promotion->AllEntries() : std::vector<TripleItemPromotionEntry>{};
    // Recorded before the button is drawn, so that Update redraws it only on a later change.
    _isContentOwned = IsContentOwned();
    UpdateButton();

    // Entry i of both lists describes the same character, and the star goes last with no character
    // of its own. Three store infos give three characters and four objects; a payload that is no
    // campaign gives the star alone.
    std::vector<Menus::RenderTextureCharacterInfo> characters;
    std::vector<Menus::RenderTextureObject> objects;
    if (const auto campaign = std::dynamic_pointer_cast<MultiStagePromotion>(_payload->promotion)) {
        for (const StoreContainerInfo& info : campaign->StoreInfo()) {
            characters.push_back({info.characterId(), info.outfitId(), info.useSpecialAsset()});
            objects.push_back(
                UI::Store::CharacterPreview(info.position(), info.rotation(), info.scale(), info.characterAnimation()));
        }
    }
    objects.push_back(_starObject);
    const Menus::CameraSettings camera = UI::Store::ClearCamera();
    if (!_renderSetup) _renderSetup = std::make_shared<Menus::CharacterBoardBundleRenderTextureSetup>();
    _renderSetup->SetupWithOutfit(std::move(characters), _texture.get(), std::move(objects), &camera, true);
}

bool StorePromotionsContainer::IsContentOwned() const {
    // Without this test an empty list would run through the loop below and count as owned.
    if (_currentPromotedItems.size() < 3) return false;
    for (const TripleItemPromotionEntry& entry : _currentPromotedItems)
        if (!entry.IsOwned()) return false;
    return true;
}

// Asks IsContentOwned afresh instead of reading _isContentOwned, so OnEnable shows the present
// state even before Update has noticed a change. Align comes last, after the icon, tick and label
// have been set.
void StorePromotionsContainer::UpdateButton() {
    m_buyButton.ShowPriceIcon(false);
    const bool owned = IsContentOwned();
    m_buyButton.ShowPurchasedTick(owned);
    m_buyButton.SetLabel(Localized(owned ? "STORE_CELL_PURCHASED" : "STORE_EVENT_CELL_BUTTON_VIEW"));
    m_buyButton.SetAvailable(!owned);
    m_buyButton.Align();
}

void StorePromotionsContainer::SetEndtime(TimeSpan timeLeft) {
    // Time left becomes a fixed end, so Update needs nothing but the clock: 90.5 seconds left at
    // Unix time 1000 is stored as 1090, the fraction being cut off.
    _endTime = static_cast<int64_t>(timeLeft.TotalSeconds()) + UnixNow();
}

void StorePromotionsContainer::OnEnable() {
    if (_payload) UpdateButton();
}

void StorePromotionsContainer::Update() {
    ShowDealTimeLeft(TimeSpan::FromSeconds(static_cast<double>(_endTime - UnixNow())), _alignTimer.get());
    const bool owned = IsContentOwned();
    if (owned != _isContentOwned) {
        _isContentOwned = owned;
        UpdateButton();
    }
}

void StorePromotionsContainer::OnButtonClicked() {
    // A cell whose appearance names no popup ignores the click.
    if (!_payload || _payload->cellAppearancePayload.popupID.empty()) return;
    if (UIScreenController* controller = UIScreenController::Instance())
        controller->PushPopup(_payload->cellAppearancePayload.popupID);
}
