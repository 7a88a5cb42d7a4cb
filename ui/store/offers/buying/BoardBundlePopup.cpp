/*
 * Turns the tier-2 catalogue product into three priced panels, and a finished purchase back into a
 * board to show. Fill reads the board and its themes from that product into _boardId,
 * _firstCustomSet and _secondCustomSet, and derives the single board's product id from the board.
 * The click handlers pass the ids to the store. OnPurchaseSuccess goes from product id to board,
 * makes that board current and starts its unlock animation. PresentBundle compares the purchase
 * with the two themes Fill stored, so Fill has to run first.
 */
#include "ui/store/offers/buying/BoardBundlePopup.h"

#include "analytics/facade/Flurry.h"
#include "engine/loop/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/References.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Label.h"
#include "events/offers/LimitedBoardPopupManager.h"
#include "localization/Localized.h"
#include "progression/collection/BoardManager.h"
#include "store/promotions/PromotionKinds.h"
#include "store/promotions/PromotionManager.h"
#include "store/records/InAppData.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/helpers/Utility.h"
#include "ui/menus/boards/BoardScreenManager.h"
#include "ui/menus/models/UIModelController.h"

#include <algorithm>
#include <cctype>

namespace UI::Popups {

namespace {

using Data::Managers::BoardManager;
using VARNOK::Orvane::Promotion::BoardBundlePromotion;
using ItemType = InAppItemModel::ItemType;

// An id missing from the board data gives an empty string, which Capitalised lets through.
std::string BoardName(Info::Boards::BoardId board) {
    const auto& boards = Info::Boards::boardData();
    const auto found = boards.find(board);
    if (found == boards.end()) return {};
    return Localization::Localized(found->second.name);
}

// std::toupper is defined only for EOF and values that fit an unsigned char, so a negative char
// has to be cast first. Only the first char changes: "red board" becomes "Red board".
std::string Capitalised(std::string text) {
    if (!text.empty()) text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    return text;
}

void MakeCurrentBoard(Info::Boards::BoardId board) {
    if (Menus::UIModelController* models = Menus::UIModelController::Instance())
        models->SelectCurrentlyShownBoard(board);
}

} // namespace

// RemapReferences covers just the members described in the header. The three bundle items are not
// among them, so each has its own Remap call, and a further item would need one too.
void BoardBundlePopup::OnInstantiated(const engine::CloneMap& map) {
    OfferPopup::OnInstantiated(map);
    _board.Remap(map);
    _bundle1.Remap(map);
    _bundle2.Remap(map);
    engine::RemapReferences(map, *this);
}

std::shared_ptr<OfferPopup::PromotionDefinition> BoardBundlePopup::LookUp() const {
    return UI::Screens::PromotionManager::Instance().TryGetCurrentPromotion<BoardBundlePromotion>();
}

void BoardBundlePopup::Fill() {
    const auto promotion = As<BoardBundlePromotion>();
    const InAppData::Product tier2 = InAppData::Find(BUNDLE_TIER_2);
    // Without the catalogue's tier there is nothing to sell.
    if (!tier2) return;
    if (tier2->bundleContents) {
        const auto& contents = *tier2->bundleContents;
        // The position in the contents picks the set: an ability at index 1 becomes the first set,
        // one at another index the second. With the board at 0, theme A at 1 and theme B at 2,
        // _firstCustomSet is A and _secondCustomSet is B.
        for (size_t i = 0; i < contents.size(); ++i) {
            const InAppItemModel::BundleItem& item = contents[i];
            if (item.type == ItemType::Board) {
                _boardId = item.boardId();
            } else if (item.type == ItemType::BoardAbility) {
                (i == 1 ? _firstCustomSet : _secondCustomSet) = item.themeIdentifier();
            }
        }
    }
    _boardBundleId = InAppData::ConvertBoardTypeToDynamicPurchaseId(_boardId);
    InitializeTimer(UI::Generic::Layout::HorizontalAlignment::Center);
    SetupTop(_boardId);
    if (engine::ui::Label* best = _bestStickerLabel.get())
        best->SetText(Localization::Localized("BOARD_BUNDLE_BEST_STICKER"));
    // The product Find returns is a temporary that lives until the call ends, so SetupBundle may
    // use the raw pointer but must not keep it.
    SetupBundle(_board, _boardId, InAppData::Find(_boardBundleId).get(), promotion->BoardBundlePresentation());
    SetupBundle(_bundle1, _boardId, InAppData::Find(BUNDLE_TIER_1).get(), promotion->BoardBundleTier01Presentation());
    SetupBundle(_bundle2, _boardId, tier2.get(), promotion->BoardBundleTier02Presentation());
    _bundle2.SetUpSplat(ToColor(promotion->BestSplatBgColor()), ToColor(promotion->BestSplatLabelColor()));
    _bundle2.ShowStars(false);
    // Without the prefab or the anchor _particleStars stays empty, and the focus handlers then
    // skip the particles.
    if (engine::GameObject* prefab = _starParticlesPrefab.get(); prefab && _starParticleAnchor) {
        engine::GameObject* stars = engine::Instantiate(prefab, _starParticleAnchor.get());
        stars->SetActive(true);
        stars->transform()->SetLocalPosition(PARTICLE_POSITION);
        stars->transform()->SetLocalScale(PARTICLE_SCALE);
        Utility::SetLayerRecursively(stars->transform(), BoardBundlePopupInternal::BoardBundleItem::MODEL_LAYER);
        _particleStars = stars;
    }
}

void BoardBundlePopup::SetupTop(Info::Boards::BoardId boardId) {
    const auto& boards = Info::Boards::boardData();
    const auto board = boards.find(boardId);
    // A board missing from the data leaves both titles as they are; the countdown starts either
    // way.
    if (board != boards.end()) {
        SetLabel(_popupTitle.get(), board->second.name, ToColor(promotion()->TitleTextColor()), 23);
        SetLabel(_popupSubtitle.get(), board->second.limitedDescription, ToColor(promotion()->SubtitleTextColor()), 18);
    }
    StartTimer(promotion()->TimeLeftLocal());
}

void BoardBundlePopup::SetupBundle(BoardBundlePopupInternal::BoardBundleItem& item, Info::Boards::BoardId boardId,
                                   const InAppItemModel* product, const PromotionPresentation& presentation) {
    // A product missing from the catalogue still gets its panel, with the board and colours but no
    // themes and an empty price.
    const std::vector<int32_t> themes = product ? product->GetAllThemesForBoard(boardId) : std::vector<int32_t>{};
    item.Init(boardId, product ? product->localizedPrice() : std::string());
    item.SetUpPresentation(presentation);
    item.SetupBoard(item._boardAnchor.get(), boardId, themes);
    for (size_t i = 0; i < themes.size(); ++i)
        item.SetupThemeInfo(boardId, themes[i], static_cast<int32_t>(i));
    item.Align();
}

void BoardBundlePopup::OnShow() {
    _board.Show();
    _bundle1.Show();
    _bundle2.Show();
    Flurry::LogEvent("Board bundle popup shown");
}

void BoardBundlePopup::OnGainFocus() {
    _board.GainFocus();
    _bundle1.GainFocus();
    _bundle2.GainFocus();
    if (engine::GameObject* stars = _particleStars.get()) stars->SetActive(true);
}

void BoardBundlePopup::OnLoseFocus() {
    _board.LoseFocus();
    _bundle1.LoseFocus();
    _bundle2.LoseFocus();
    if (engine::GameObject* stars = _particleStars.get()) stars->SetActive(false);
}

void BoardBundlePopup::OnBoardPurchaseClicked() {
    if (InApp::InAppManager* store = InApp::InAppManager::instance()) store->StartPurchase(_boardBundleId);
}

void BoardBundlePopup::OnBundle1PurchaseClicked() {
    if (InApp::InAppManager* store = InApp::InAppManager::instance()) store->StartPurchase(BUNDLE_TIER_1);
}

void BoardBundlePopup::OnBundle2PurchaseClicked() {
    if (InApp::InAppManager* store = InApp::InAppManager::instance()) store->StartPurchase(BUNDLE_TIER_2);
}

// Takes the board and themes from the bought product, not from the popup's fields. bought is
// written only when a board entry is found, and with several the last one counts.
bool BoardBundlePopup::PresentBundle(const InAppItemModel& product, Info::Boards::BoardId& bought) {
    std::vector<HoverboardThemes::ThemeIdentifier> themes;
    bool found = false;
    if (product.bundleContents) {
        for (const InAppItemModel::BundleItem& item : *product.bundleContents) {
            if (item.type == ItemType::Board) {
                // The board's displayed sets are reset here and chosen anew after the loop, so the
                // reset must not move below the DisplayCustomSet calls.
                BoardManager::ResetDisplayedCustomSets(item.boardId());
                MakeCurrentBoard(item.boardId());
                bought = item.boardId();
                found = true;
            } else if (item.type == ItemType::BoardAbility) {
                themes.push_back(item.themeIdentifier());
                BoardManager::SetThemeActive(item.boardId(), item.themeIdentifier(), true);
            }
        }
    }
    if (!found) return false;
    auto has = [&themes](HoverboardThemes::ThemeIdentifier theme) {
        return std::find(themes.begin(), themes.end(), theme) != themes.end();
    };
    // Shows the sets among the themes bought. With A as _firstCustomSet and B as _secondCustomSet,
    // a product with only A displays set 0, one with both displays 0 and 1.
    if (has(_firstCustomSet)) BoardManager::DisplayCustomSet(0, true);
    if (has(_secondCustomSet)) BoardManager::DisplayCustomSet(1, true);
    if (UIScreenController* controller = UIScreenController::Instance())
        controller->ShowUnlockAnimationForHoverboardBundle(bought, themes);
    return true;
}

// Every success while shown counts: a restore is presented as a purchase too.
void BoardBundlePopup::OnPurchaseSuccess(const std::string& productId, bool) {
    // Closes before the id is examined, so an unknown product closes the popup too.
    CloseThisPopup();
    Info::Boards::BoardId bought{};
    const std::vector<std::string>& tiers = InAppData::GetInAppBoardBundleTiers();
    const InAppData::Product product = InAppData::Find(productId);
    // A bundle id must be both in the catalogue and among the tiers; any other id is tried as a
    // single board's, the kind ConvertBoardTypeToDynamicPurchaseId makes in Fill.
    if (product && std::find(tiers.begin(), tiers.end(), productId) != tiers.end()) {
        if (!PresentBundle(*product, bought)) {
            engine::Debug::LogError("Board type not valid for product id " + productId, this);
            return;
        }
    } else if (InAppData::TryConvertDynamicBoardIdToBoardType(productId, bought)) {
        BoardManager::ResetDisplayedCustomSets(bought);
        MakeCurrentBoard(bought);
        if (UIScreenController* controller = UIScreenController::Instance())
            controller->ShowUnlockAnimationForHoverboard(bought, BoardAbility::None);
    } else {
        engine::Debug::LogError("Board type not valid for product id " + productId, this);
        return;
    }
    Flurry::LogEventWithAParameter("Hoverboard bought", "Id", Capitalised(BoardName(bought)));
    // The override is set before the popup is queued, so it is in place by the time that popup
    // shows.
    LimitedBoardPopupManager::instance().OverrideNextShowingWithBoard(_boardId);
    if (UIScreenController* controller = UIScreenController::Instance()) controller->QueuePopup("LimitedBoardPopup");
    UI::Screens::PromotionManager::Instance().OnPromotionPurchaseSuccess();
    BoardScreenManager::Instance().SetCameBackFromBundle(true);
}

} // namespace UI::Popups
