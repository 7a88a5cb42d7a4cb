/*
 * Presents a four-item bundle with previews, sells it as one product and queues the unlock
 * celebrations. Fill picks the product id and sets texts, timer, previews and price, while
 * RefreshUI draws what depends on ownership and runs on show and after a success. PurchaseBundle
 * must record what is unowned before it starts the purchase, because HeardSuccess reads those
 * flags later to decide which rewards to queue. The store's events reach the popup through
 * subscriptions held only between OnEnable and OnDisable.
 */
#include "ui/store/offers/buying/DuoBundlePopup.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "engine/ui/widgets/TextureWidget.h"
#include "localization/Localized.h"
#include "progression/collection/BoardManager.h"
#include "progression/collection/CharacterManager.h"
#include "progression/rewards/RewardManager.h"
#include "store/promotions/PromotionManager.h"
#include "store/purchase/InAppManager.h"
#include "store/records/InAppData.h"
#include "ui/framework/buttons/UIButtonOverlayOff.h"
#include "ui/framework/colors/ColorData.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/helpers/RefParts.h"
#include "ui/menus/models/CameraSettings.h"
#include "ui/store/offers/PreviewClips.h"
#include "ui/store/screen/StoreWidgets.h"

namespace UI::Popups {

namespace {

using namespace VARNOK::Orvane::Promotion;
using Data::Managers::BoardManager;
using Origin = UI::Screens::RewardManagement::CelebrationRewardOrigin;
using RewardType = UI::Screens::RewardManagement::CelebrationRewardType;

using Localization::Localized;

// Sets only the origin and type; the caller must add the character or board fields before handing
// the reward to RewardManager.
RewardManager::RewardPtr Unlock(Origin origin, RewardType type) {
    auto reward = std::make_shared<UI::Screens::RewardManagement::CelebrationReward>();
    reward->CelebrationRewardOrigin = origin;
    reward->rewardType = type;
    return reward;
}

} // namespace

// Members are copied by name here, so a reference added to the class must be added to this list
// too: one left out still compiles but starts from its default in the copy.
DuoBundlePopup::DuoBundlePopup(const DuoBundlePopup& other)
    : OfferPopup(other), _character1Label(other._character1Label), _board1Label(other._board1Label),
      _bgCharacter1(other._bgCharacter1), _bgBoard1(other._bgBoard1), _bgCharacterBoard(other._bgCharacterBoard),
      _checkCharacter1(other._checkCharacter1), _checkBoard1(other._checkBoard1),
      _checkCharacterBoard(other._checkCharacterBoard), _character1Texture(other._character1Texture),
      _character2Texture(other._character2Texture), _board1Texture(other._board1Texture),
      _board2Texture(other._board2Texture), _character1Position(other._character1Position),
      _character2Position(other._character2Position), _board1Position(other._board1Position),
      _board2Position(other._board2Position), _labelBanner(other._labelBanner), _buttonText(other._buttonText),
      _purchaseButton(other._purchaseButton), _groupPurchase(other._groupPurchase),
      _groupPurchased(other._groupPurchased) {}

ENGINE_REMAP_REFERENCES(DuoBundlePopup, OfferPopup)

std::shared_ptr<OfferPopup::PromotionDefinition> DuoBundlePopup::LookUp() const {
    return UI::Screens::PromotionManager::Instance().TryGetCurrentPromotion<DuoPromotion>();
}

void DuoBundlePopup::Fill() {
    const auto promotion = As<DuoPromotion>();
    // The promotion's key is taken only when the product list contains it; with no match
    // CURRENT_PROMOTION keeps its earlier value. The price lookup, the purchase and the success
    // check all use this one string, so they agree on the product.
    for (const std::string& id : InAppData::GetAllProductIds())
        if (id == promotion->InAppDataKey()) {
            CURRENT_PROMOTION = id;
            break;
        }
    InitializeTimer(UI::Generic::Layout::HorizontalAlignment::Left);
    SetTitles(*promotion);
    if (engine::ui::Label* banner = _labelBanner.get()) {
        banner->SetText(Localized(promotion->BanneTextid()));
        banner->SetEffectColor(UI::ColorData::instance().shadow);
    }
    StartTimer(promotion->TimeLeftUTC());

    const Menus::CameraSettings camera = UI::Store::ClearCamera();
    // An unknown board id or a missing texture leaves the slot untouched. The set-up object is
    // created on first use and reused if Fill runs again.
    auto board = [&](const DuoPromotionEntry& entry, const engine::Ref<engine::ui::TextureWidget>& texture,
                     const TexturePositioningData& at, std::shared_ptr<Menus::BoardRenderTextureSetup>& setup) {
        const auto& boards = Info::Boards::boardData();
        const auto found = boards.find(entry.GetBoardId());
        if (found == boards.end() || !texture) return;
        const Menus::RenderTextureObject model =
            UI::Store::BoardPreview(&found->second, at.position, at.rotation, at.scale, entry.BoardAnimation());
        if (!setup) setup = std::make_shared<Menus::BoardRenderTextureSetup>();
        setup->Setup(false, texture.get(), {model}, &camera, true, false);
    };
    auto character = [&](const DuoPromotionEntry& entry, int32_t outfit,
                         const engine::Ref<engine::ui::TextureWidget>& texture, const TexturePositioningData& at,
                         std::shared_ptr<Menus::CharacterRenderTextureSetup>& setup) {
        if (!texture) return;
        const Menus::RenderTextureObject model =
            UI::Store::CharacterPreview(at.position, at.rotation, at.scale, entry.CharacterAnimation());
        if (!setup) setup = std::make_shared<Menus::CharacterRenderTextureSetup>();
        setup->Setup(entry.GetCharacterId(), outfit, texture.get(), {model}, &camera, true, false, true);
    };
    board(promotion->Entry1(), _board1Texture, _board1Position, _renders.board1);
    board(promotion->Entry2(), _board2Texture, _board2Position, _renders.board2);
    character(promotion->Entry1(), 0, _character1Texture, _character1Position, _renders.character1);
    character(promotion->Entry2(), 0, _character2Texture, _character2Position, _renders.character2);

    if (engine::ui::Label* price = _buttonText.get()) {
        // Find may return nothing for the id; the localized no-price text is shown instead.
        const InAppData::Product product = InAppData::Find(CURRENT_PROMOTION);
        price->SetText(product ? product->localizedPrice() : Localized(InAppItemModel::NO_PRICE_KEY));
    }
}

// Ownership is asked afresh on each call, not cached here. With no duo promotion the answer is
// false, as in the three methods below.
bool DuoBundlePopup::IsCharacter1Owned() const {
    const auto promotion = As<DuoPromotion>();
    return promotion && CharacterManager::IsCharacterOwned(promotion->Entry1().GetCharacterId());
}
bool DuoBundlePopup::IsCharacter2Owned() const {
    const auto promotion = As<DuoPromotion>();
    return promotion && CharacterManager::IsCharacterOwned(promotion->Entry2().GetCharacterId());
}
bool DuoBundlePopup::IsBoard1Owned() const {
    const auto promotion = As<DuoPromotion>();
    return promotion && BoardManager::IsBoardOwned(promotion->Entry1().GetBoardId());
}
bool DuoBundlePopup::IsBoard2Owned() const {
    const auto promotion = As<DuoPromotion>();
    return promotion && BoardManager::IsBoardOwned(promotion->Entry2().GetBoardId());
}
// Owning three of the four still gives false, so the bundle stays on sale for the missing item;
// without a promotion it is false too.
bool DuoBundlePopup::IsEverythingOwned() const {
    return IsCharacter1Owned() && IsCharacter2Owned() && IsBoard1Owned() && IsBoard2Owned();
}

// Each owned look has its unowned counterpart set here as well, so the method can be called
// repeatedly and the picture follows ownership in both directions.
void DuoBundlePopup::RefreshUI() {
    const auto promotion = As<DuoPromotion>();
    if (!promotion) return;
    const bool all = IsEverythingOwned();
    UI::Store::ShowAvailable(_purchaseButton.get(), !all);
    if (engine::GameObject* bought = _groupPurchased.get()) bought->SetActive(all);
    if (engine::GameObject* buy = _groupPurchase.get()) buy->SetActive(!all);
    const auto& characters = Characters::characterData();
    // A character id missing from the table leaves the label's text as it was; the board label
    // below works the same way.
    if (engine::ui::Label* label = _character1Label.get())
        if (auto found = characters.find(promotion->Entry1().GetCharacterId()); found != characters.end())
            label->SetText(Localized(found->second.name));
    const auto& boards = Info::Boards::boardData();
    if (engine::ui::Label* label = _board1Label.get())
        if (auto found = boards.find(promotion->Entry1().GetBoardId()); found != boards.end())
            label->SetText(Localized(found->second.name));
    const bool character1 = IsCharacter1Owned(), board1 = IsBoard1Owned();
    // The third box stands for two items: with character 2 owned and board 2 not, it keeps the
    // regular colours and shows no check mark.
    const bool second = IsCharacter2Owned() && IsBoard2Owned();
    refparts::SetActive(_checkBoard1, board1);
    refparts::SetActive(_checkCharacter1, character1);
    refparts::SetActive(_checkCharacterBoard, second);
    UI::Store::Gradient(_bgCharacter1.get(), character1 ? _bundlePurchasedBgColorHigh : _bundle1BgColorHigh,
                        character1 ? _bundlePurchasedBgColorLow : _bundle1BgColorLow);
    if (engine::ui::Label* label = _character1Label.get())
        label->SetColor(character1 ? _fontColorPurchased : _fontColorRegular);
    UI::Store::Gradient(_bgBoard1.get(), board1 ? _bundlePurchasedBgColorHigh : _bundle1BgColorHigh,
                        board1 ? _bundlePurchasedBgColorLow : _bundle1BgColorLow);
    if (engine::ui::Label* label = _board1Label.get())
        label->SetColor(board1 ? _fontColorPurchased : _fontColorRegular);
    UI::Store::Gradient(_bgCharacterBoard.get(), second ? _bundlePurchasedBgColorHigh : _bundle2BgColorHigh,
                        second ? _bundlePurchasedBgColorLow : _bundle2BgColorLow);
}

void DuoBundlePopup::PurchaseBundle() {
    // Without a promotion the ownership checks all answer false, so an unfilled popup would
    // otherwise go on to start a purchase of whatever CURRENT_PROMOTION holds.
    if (!isFilled()) return;
    // Bought whole: with everything owned there is nothing left to sell.
    if (IsEverythingOwned()) return;
    // Taken before StartPurchase, because by the time the success is heard the items count as
    // owned. With only character 1 owned, its flag is false and the other three are true, so
    // HeardSuccess queues three rewards.
    _celebrateBoard1 = !IsBoard1Owned();
    _celebrateBoard2 = !IsBoard2Owned();
    _celebrateCharacter1 = !IsCharacter1Owned();
    _celebrateCharacter2 = !IsCharacter2Owned();
    if (InApp::InAppManager* store = InApp::InAppManager::instance()) store->StartPurchase(CURRENT_PROMOTION);
}

void DuoBundlePopup::HeardSuccess(const std::string& productId, bool wasRestored) {
    if (productId != CURRENT_PROMOTION) return;
    // Runs for restores as well, so the boxes match the new ownership; the celebrations below are
    // for fresh purchases.
    RefreshUI();
    if (wasRestored) return;
    const auto promotion = As<DuoPromotion>();
    if (_celebrateCharacter1) {
        auto reward = Unlock(Origin::CharacterUnlock, RewardType::character);
        reward->characterId = promotion->Entry1().GetCharacterId();
        reward->characterOutfitIndex = 0;
        RewardManager::AddRewardToUnlock(reward);
    }
    if (_celebrateCharacter2) {
        auto reward = Unlock(Origin::CharacterUnlock, RewardType::character);
        reward->characterId = promotion->Entry2().GetCharacterId();
        // Character 2 is celebrated in the outfit its entry names, while character 1 above uses
        // outfit 0.
        reward->characterOutfitIndex = promotion->Entry2().CharacterThemeIndex();
        RewardManager::AddRewardToUnlock(reward);
    }
    // Pairs each flag with its board so both boards share one body; the characters have been
    // queued before them.
    for (const auto& [flag, board] : {std::pair{_celebrateBoard1, promotion->Entry1().GetBoardId()},
                                      std::pair{_celebrateBoard2, promotion->Entry2().GetBoardId()}}) {
        if (!flag) continue;
        auto reward = Unlock(Origin::BoardUnlock, RewardType::specialBoard);
        reward->boardId = board;
        reward->boardPower = BoardAbility::None;
        RewardManager::AddRewardToUnlock(reward);
    }
    CloseActivePopupsUpToThis();
    // Set ahead of the push, with the rewards already queued: one purchase can leave up to four
    // waiting.
    RewardManager::canShowMultipleQueuedCelebrations = true;
    if (UIScreenController* controller = UIScreenController::Instance()) controller->PushCelebrationPopup();
}

void DuoBundlePopup::HeardRestore() {
    if (isActive()) OnCloseClicked();
}

void DuoBundlePopup::Subscribe() {
    // Guards against a second OnEnable without an OnDisable between them: doubled handlers would
    // queue each reward twice. With no store manager nothing is added, so the next OnEnable tries
    // again.
    if (!_subscriptions.empty()) return;
    InApp::InAppManager* store = InApp::InAppManager::existingInstance();
    if (!store) return;
    _subscriptions.Add(store->onPurchaseSuccess.Subscribe(
        [this](const std::string& productId, bool restored) { HeardSuccess(productId, restored); }));
    _subscriptions.Add(store->onItemRestored.Subscribe([this](const std::string&) { HeardRestore(); }));
}

void DuoBundlePopup::OnEnable() {
    OfferPopup::OnEnable();
    Subscribe();
}

void DuoBundlePopup::OnDisable() {
    // The handlers capture a plain this, so they are dropped here; OnEnable adds them again.
    _subscriptions.Clear();
    OfferPopup::OnDisable();
}

} // namespace UI::Popups
