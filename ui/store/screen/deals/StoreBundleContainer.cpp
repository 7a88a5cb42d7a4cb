/*
 * Drives a bundle cell from its payload: Setup stores it, fills the texts and the ribbon, then
 * refreshes the ownership flag, the button and the models. IsBundleContentOwned works ownership
 * out afresh from the promotion, and the button, the tap and the per-frame check share it.
 * UpdateButton writes the price type and purchase id that the tap and the purchase event read
 * later. A matching app store purchase, or a board bought in the game, leads back into Setup with
 * the same payload. Update runs the countdown from the end that SetEndtime stored.
 */
#include "ui/store/screen/deals/StoreBundleContainer.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "engine/ui/widgets/TextureWidget.h"
#include "localization/Localized.h"
#include "progression/collection/BoardManager.h"
#include "progression/collection/CharacterManager.h"
#include "progression/records/Boards.h"
#include "progression/records/Characters.h"
#include "store/promotions/PromotionKinds.h"
#include "store/purchase/InAppManager.h"
#include "store/records/InAppData.h"
#include "ui/framework/buttons/UIButtonOverlayOff.h"
#include "ui/framework/colors/ColorData.h"
#include "ui/framework/timers/AlignTimer.h"
#include "ui/framework/widgets/layouts/Layout.h"
#include "ui/menus/models/CameraSettings.h"
#include "ui/store/offers/PreviewClips.h"
#include "ui/store/screen/StoreWidgets.h"
#include "ui/store/screen/deals/DealCellLook.h"
#include "ui/store/screen/deals/DealPurchase.h"

namespace {

using Unlock = PurchaseData::UnlockType;
using Action = EventCellButtonAction;
using Data::Managers::BoardManager;
using namespace VARNOK::Orvane::Promotion;

using Localization::Localized;

// A character and a board placed in the cell, as a promotion gives them.
struct Pair {
    Characters::CharacterId character;
    int32_t outfit;
    Info::Boards::BoardId board;
    engine::Vector3 characterPosition, characterRotation, characterScale;
    engine::Vector3 boardPosition, boardRotation, boardScale;
    std::string characterAnimation, boardAnimation;
};

void AddPair(const Pair& pair, std::vector<Menus::RenderTextureObject>& objects) {
    objects.push_back(UI::Store::CharacterPreview(pair.characterPosition, pair.characterRotation, pair.characterScale,
                                                  pair.characterAnimation));
    const auto& boards = Info::Boards::boardData();
    const auto found = boards.find(pair.board);
    // A board without a record still gets its object, made from a null record, so a pair adds two
    // objects in either case.
    objects.push_back(UI::Store::BoardPreview(found == boards.end() ? nullptr : &found->second, pair.boardPosition,
                                              pair.boardRotation, pair.boardScale, pair.boardAnimation));
}

// A promotion's character, in the outfit, and its board, in their store placements.
template <class Promotion>
void AddPromotion(const Promotion& promotion, int32_t outfit,
                  std::vector<Menus::RenderTextureCharacterInfo>& characters,
                  std::vector<Menus::RenderTextureObject>& objects) {
    characters.push_back({promotion.GetCharacterId(), outfit, true});
    AddPair({promotion.GetCharacterId(), outfit, promotion.GetBoardId(), promotion.StoreCharacterPosition(),
             promotion.StoreCharacterRotation(), promotion.StoreCharacterScale(), promotion.StoreBoardPosition(),
             promotion.StoreBoardRotation(), promotion.StoreBoardScale(), promotion.CharacterAnimation(),
             promotion.BoardAnimation()},
            objects);
}

} // namespace

// Members missing from this list start from their default initialisers, so a new template value
// has to be added here or a copied cell loses it. The buy button is left out because it holds
// references: its initialiser binds it to this object's widgets, which are declared before it and
// so already exist.
StoreBundleContainer::StoreBundleContainer(const StoreBundleContainer& other)
    : engine::Behaviour(other), _fill(other._fill), _titleText(other._titleText),
      _descriptionText(other._descriptionText), _texture(other._texture), _bannerSprite(other._bannerSprite),
      _bannerLabel(other._bannerLabel), _bannerLayout(other._bannerLayout), _starObject(other._starObject),
      _buyButton(other._buyButton), _buyButtonLayout(other._buyButtonLayout), _buyButtonLabel(other._buyButtonLabel),
      _buyButtonPriceIcon(other._buyButtonPriceIcon), _buyButtonCheckedSprite(other._buyButtonCheckedSprite),
      _timerTextLabel(other._timerTextLabel), _alignTimer(other._alignTimer) {}

ENGINE_REMAP_REFERENCES(StoreBundleContainer, engine::Behaviour)

void StoreBundleContainer::Setup(std::shared_ptr<StoreEventContainerPayload> payload) {
    // The parameter is the cell's own share of the payload, so Setup(_payload) may hand it the
    // deal it already has. A null payload replaces the old one and leaves the widgets as they
    // were; the button, model and tap methods then return early.
    _payload = std::move(payload);
    if (!_payload) return;
    const StoreEventContainerPayload& p = *_payload;
    const auto& a = p.cellAppearancePayload;
    using A = ShopEventContainerCellAppearancePayload;
    ColourDealCell(a, _fill.get(), _titleText.get(), _descriptionText.get());
    ShowDealTimer(_timerTextLabel.get(), _alignTimer.get());

    // The first promotion set gives the texts; with none the template's stay.
    const PromotionDefinition* promotion = nullptr;
    // The order duo, character-board, bundle is the same in IsBundleContentOwned and SetupModel.
    // Keep the three in step, or a payload with more than one promotion would show the texts of
    // one and the models or ownership of another.
    if (p.duoPromotion)
        promotion = p.duoPromotion.get();
    else if (p.characterBoardPromotion)
        promotion = p.characterBoardPromotion.get();
    else if (p.characterBoardBundlePromotion)
        promotion = p.characterBoardBundlePromotion.get();
    if (promotion) {
        if (engine::ui::Label* title = _titleText.get()) title->SetText(Localized(promotion->TitleId().value_or("")));
        if (engine::ui::Label* description = _descriptionText.get())
            description->SetText(Localized(promotion->SubtitleId().value_or("")));
    }

    // No ribbon without its text, whatever the appearance asks.
    std::string ribbon = Localized("STORE_BUNDLE_BANNER");
    if (engine::ui::Sprite* banner = _bannerSprite.get()) {
        const bool shown = !ribbon.empty() && a.showBanner;
        banner->gameObject()->SetActive(shown);
        if (shown) {
            banner->SetApplyGradient(true);
            banner->SetGradientTop(A::ToColor(a.bannerColorTop));
            banner->SetGradientBottom(A::ToColor(a.bannerColorBottom));
            // Line breaks in the translated text become spaces: a text of two lines, BIG and DEAL,
            // reads BIG DEAL on the ribbon.
            std::replace(ribbon.begin(), ribbon.end(), '\n', ' ');
            UI::Store::Colour(_bannerLabel.get(), A::ToColor(a.bannerTextColor), UI::ColorData::instance().shadow);
            if (engine::ui::Label* label = _bannerLabel.get()) label->SetText(ribbon);
            // Follows SetText, so that the layout is aligned to the new text and not to the
            // template's.
            if (auto* layout = _bannerLayout.get()) layout->Align(true);
        }
    }
    // Taken at set-up, so Update reacts only to a bundle that becomes owned afterwards. It also
    // resets the flag when the cell is given another deal.
    _isBundleOwned = IsBundleContentOwned();
    UpdateButton();
    SetupModel();
}

bool StoreBundleContainer::IsBundleContentOwned() const {
    if (!_payload) return false;
    if (const auto& duo = _payload->duoPromotion) {
        // One character or board not owned is enough to answer false; a duo with three of its four
        // items still counts as for sale.
        for (const DuoPromotionEntry* entry : {&duo->Entry1(), &duo->Entry2()})
            if (!CharacterManager::IsCharacterOwned(entry->GetCharacterId())) return false;
        for (const DuoPromotionEntry* entry : {&duo->Entry1(), &duo->Entry2()})
            if (!BoardManager::IsBoardOwned(entry->GetBoardId())) return false;
        return true;
    }
    if (const auto& pair = _payload->characterBoardPromotion)
        return CharacterManager::IsCharacterOwned(pair->GetCharacterId()) &&
               BoardManager::IsBoardOwned(pair->GetBoardId());
    if (const auto& bundle = _payload->characterBoardBundlePromotion) return bundle->IsContentOwned();
    // A deal with no promotion set counts as not owned, so its button stays for sale and its tap
    // goes through.
    return false;
}

void StoreBundleContainer::UpdateButton() {
    if (!_payload) return;
    const StoreEventContainerPayload& p = *_payload;
    // ShowPrice turns the icon on for coins and keys but does not turn it off. Without this step
    // an icon from an earlier state would stay beside the view or purchased text.
    m_buyButton.ShowPriceIcon(false);
    if (IsBundleContentOwned()) {
        m_buyButton.ShowOwned(Localized("STORE_CELL_PURCHASED"));
    } else {
        m_buyButton.ShowForSale();
        switch (p.cellAppearancePayload.buttonAction) {
        case Action::RedirectToScreen:
        case Action::OpenPopup:
            m_buyButton.SetLabel(Localized("STORE_EVENT_CELL_BUTTON_VIEW"));
            break;
        case Action::Buy:
            // Only this branch fills _priceType and _purchaseID. On a fresh cell with a view
            // button the id stays empty, which OnPurchaseSuccess takes as nothing to match.
            ShowDealPrice(m_buyButton, p, _priceType, _purchaseID);
            break;
        }
    }
    // Comes last, once the label, icon and tick are settled, as these are what the layout centres.
    m_buyButton.Align();
}

void StoreBundleContainer::SetupModel() {
    if (!_payload) return;
    const StoreEventContainerPayload& p = *_payload;
    std::vector<Menus::RenderTextureCharacterInfo> characters;
    std::vector<Menus::RenderTextureObject> objects;
    if (const auto& duo = p.duoPromotion) {
        // Each entry adds one character and two objects, so a duo gives 2 characters and 4
        // objects, and the star below makes 5.
        for (const DuoPromotionEntry* entry : {&duo->Entry1(), &duo->Entry2()})
            AddPromotion(*entry, entry->CharacterThemeIndex(), characters, objects);
    } else if (const auto& pair = p.characterBoardPromotion) {
        AddPromotion(*pair, 0, characters, objects);
    } else if (const auto& bundle = p.characterBoardBundlePromotion) {
        AddPromotion(*bundle, 0, characters, objects);
    }
    // Added whatever the promotion; with none set, the star is the only object in the preview.
    objects.push_back(_starObject);
    const Menus::CameraSettings camera = UI::Store::ClearCamera();
    // One set-up for the cell's life: drawing again gives the old texture back.
    if (!_renderSetup) _renderSetup = std::make_shared<Menus::CharacterBoardBundleRenderTextureSetup>();
    _renderSetup->SetupWithOutfit(std::move(characters), _texture.get(), std::move(objects), &camera, true);
}

void StoreBundleContainer::OnButtonClicked() {
    // An owned bundle is not sold again, whatever state its button is in.
    if (!_payload || IsBundleContentOwned()) return;
    // Works with the price type and purchase id as UpdateButton last left them, so the button must
    // have been set up for this deal first.
    TapCellDeal(*this, /*ownedBundleBoardOpensLimitedBoard=*/false);
}

void StoreBundleContainer::OnPurchaseSuccess(const std::string& productId, bool) {
    // The event also reports products that other cells sell, hence the comparison. Setup then
    // reads ownership again and redraws the whole cell.
    if (!_purchaseID.empty() && productId == _purchaseID) Setup(_payload);
}

void StoreBundleContainer::SetEndtime(TimeSpan timeLeft) {
    // Needed before the first Update: until then _endTime is 0, the start of 1970, and the
    // countdown would count as long over.
    _endTime = DealEndTime(timeLeft);
}

void StoreBundleContainer::SetTimeRemaining(TimeSpan ts) {
    ShowDealTimeLeft(ts, _alignTimer.get());
}

void StoreBundleContainer::OnEnable() {
    // Ownership may have changed while the cell was disabled and had no subscription, so the
    // button is worked out again.
    if (_payload) UpdateButton();
    if (InApp::InAppManager* manager = InApp::InAppManager::existingInstance())
        _purchaseSuccess = manager->onPurchaseSuccess.Subscribe(
            [this](const std::string& productId, bool restored) { OnPurchaseSuccess(productId, restored); });
}

void StoreBundleContainer::OnDisable() {
    _purchaseSuccess.reset();
}

void StoreBundleContainer::Update() {
    // Once owned the four look-ups stop.
    if (!_isBundleOwned && IsBundleContentOwned()) {
        // The button alone is redrawn, as the texts and models do not depend on ownership.
        UpdateButton();
        _isBundleOwned = true;
    }
    // Listeners run before the countdown is read, so an end time set by one of them counts in the
    // same frame.
    if (onContainerUpdate.HasSubscribers()) onContainerUpdate.Invoke(*this);
    // With the end at 1090 and the clock at 1000 the timer gets 90 seconds. From 1090 on it gets
    // zero or less, and each frame asks for the store's refresh.
    SetTimeRemaining(DealTimeLeft(_endTime));
}
