/*
 * Turns the pack's catalogue data into texts and a board preview, and runs a buy in two stages.
 * Start goes from Idle to Restoring and asks the store for a restore; OnRestoreFinished then
 * either stops at an owned board or goes on to Purchasing, and EndPurchase returns to Idle on
 * success, failure, cancellation or an unavailable item. Each stage has its own subscriptions,
 * dropped when it ends. ClaimCelebration works apart from this, on one static number shared by its
 * callers.
 */
#include "ui/store/welcomepack/WelcomePackPurchase.h"

#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "localization/Localized.h"
#include "progression/collection/BoardManager.h"
#include "store/offers/WelcomePackManager.h"
#include "store/purchase/InAppManager.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/menus/models/RenderTextureSetups.h"
#include "ui/store/offers/PreviewClips.h"

#include <algorithm>

namespace UI::WelcomePack {

namespace {

using Data::Managers::BoardManager;
using Localization::Localized;
using ItemType = InAppItemModel::ItemType;

// An index past the end gives an empty text, so short bundles need no check by the caller. An
// amount of 3 becomes "x3" with the prefix and "3" without.
std::string Amount(const std::vector<InAppItemModel::BundleItem>& items, size_t index, bool prefixed) {
    if (index >= items.size()) return {};
    const std::string number = std::to_string(items[index].amount);
    return prefixed ? "x" + number : number;
}

} // namespace

bool IsWelcomePackProduct(const std::string& productId) {
    const auto& bundles = InAppData::GetInAppSpecialBundles();
    return std::find(bundles.begin(), bundles.end(), productId) != bundles.end();
}

InAppData::Product FindPack() {
    return InAppData::Find(UI::WelcomePackManager::welcomePackInAppID);
}

PackTexts TextsOf(const InAppItemModel& pack) {
    PackTexts texts;
    if (!pack.bundleContents) return texts;
    const auto& items = *pack.bundleContents;
    // Item 0 is the board's place, and its type and validity are checked before boardId() is read.
    // The amounts therefore start at item 1; a bundle of three items leaves cell3 empty.
    if (!items.empty() && items[0].type == ItemType::Board && items[0].isBoardTypeValid) {
        const auto& boards = Info::Boards::boardData();
        const auto found = boards.find(items[0].boardId());
        if (found != boards.end()) texts.boardName = Localized(found->second.name);
    }
    texts.cell1 = Amount(items, 1, false);
    texts.cell2 = Amount(items, 2, true);
    texts.cell3 = Amount(items, 3, true);
    return texts;
}

void ShowPackBoard(Menus::BoardRenderTextureSetup& preview, engine::ui::TextureWidget* texture) {
    if (!texture) return;
    const auto& boards = Info::Boards::boardData();
    const auto found = boards.find(Info::Boards::BoardId::starterPackBoard01);
    if (found == boards.end()) return;
    Menus::RenderTextureObject model;
    model.name = found->second.boardModelName;
    model.prefab = engine::Resources::LoadTemplate("Prefabs/HoverboardAssets/" + found->second.boardModelName);
    // Without a prefab the method returns before Setup, so the preview stays as it was.
    if (!model.prefab) return;
    const Menus::CameraSettings camera = UI::Store::ClearCamera();
    preview.Setup(false, texture, {model}, &camera, false, true);
}

// Compares the store's running number of successes with the last one claimed. With s_claimed at 0
// and success 1 announced, the first caller gets true and stores 1; the next finds 1 == 1 and gets
// false until the number changes.
bool ClaimCelebration() {
    // Every view hears the same success; the first one to ask celebrates it.
    static uint64_t s_claimed = 0;
    const uint64_t success = InApp::InAppManager::announcedSuccesses();
    if (success == s_claimed) return false;
    s_claimed = success;
    return true;
}

std::string CurrentSource() {
    UIScreenController* controller = UIScreenController::Instance();
    if (!controller) return {};
    std::string popup = controller->GetCurrentPopupName();
    return popup.empty() ? controller->GetTopScreenName() : popup;
}

bool WelcomePackPurchase::Start(std::function<void()> boardOwned) {
    if (_buy.step != State::Idle) return false;
    InApp::InAppManager* store = InApp::InAppManager::instance();
    if (!store) return false;
    _buy.boardOwned = std::move(boardOwned);
    // Set before the restore is requested, because the answer can arrive inside that call and
    // OnRestoreFinished ignores it in any other state. True from Start thus means the buy was
    // begun, not that it is still running.
    _buy.step = State::Restoring;
    // Heard once: a store that refuses the restore answers at once.
    _restoreFinished = store->onItemRestoreFinished.Subscribe(
        [this](InApp::InAppManager::RestoreFinishedResult) { OnRestoreFinished(); });
    store->RestoreNonConsumablePurchases(InAppData::GetInAppSpecialBundles(), true);
    return true;
}

void WelcomePackPurchase::OnRestoreFinished() {
    _restoreFinished.reset();
    if (_buy.step != State::Restoring) return;
    if (BoardManager::IsBoardOwned(Info::Boards::BoardId::starterPackBoard01)) {
        // Back to Idle before the callback runs, so the callback already sees this buy as
        // finished.
        _buy.step = State::Idle;
        if (_buy.boardOwned) _buy.boardOwned();
        return;
    }
    InApp::InAppManager* store = InApp::InAppManager::instance();
    if (!store) {
        _buy.step = State::Idle;
        return;
    }
    _buy.step = State::Purchasing;
    // Copied by value into the handlers, which run after this method's locals are gone. Outcomes
    // for other products fail the comparison and leave the buy in Purchasing.
    const std::string id = UI::WelcomePackManager::welcomePackInAppID;
    auto ended = [this, id](const std::string& productId, InApp::InAppManager::PurchaseResult) {
        if (productId == id) EndPurchase();
    };
    // Success carries a bool where the other three events carry a PurchaseResult, so it cannot
    // share the ended handler.
    _purchaseEnded.Add(store->onPurchaseSuccess.Subscribe([this, id](const std::string& productId, bool) {
        if (productId == id) EndPurchase();
    }));
    _purchaseEnded.Add(store->onPurchaseFailure.Subscribe(ended));
    _purchaseEnded.Add(store->onPurchaseCanceled.Subscribe(ended));
    _purchaseEnded.Add(store->onPurchaseItemNotAvailable.Subscribe(ended));
    // Comes last, so that an outcome reported during the call already finds its handlers and the
    // Purchasing state.
    store->StartPurchase(id);
}

void WelcomePackPurchase::EndPurchase() {
    _buy.step = State::Idle;
    // Safe inside the event's own call: the store's events drop handlers after it.
    _purchaseEnded.Clear();
}

} // namespace UI::WelcomePack
