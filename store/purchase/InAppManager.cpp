/*
 * Turns each answer of the platform store into game state, saved records and events for the
 * screens. StartPurchase raises the overlay and starts a timer; PurchaseRequestCallback ends that
 * wait and, for a completed purchase, checks the proof, writes the history, pays out and queues
 * the closing at the store. CloseWrittenPurchases empties that queue from Update and once more on
 * quitting. The order history, payout, save, write ticket, close must hold, because closing before
 * the goods are on disk could lose a paid purchase. Restores go through PurchaseRestored instead,
 * which does not consult the transaction history.
 */
#include "store/purchase/InAppManager.h"

#include <boost/describe/enum_to_string.hpp>

#include <algorithm>
#include <limits>
#include <string_view>

#include "analytics/facade/Flurry.h"
#include "engine/audio/AudioSource.h"
#include "engine/loop/Application.h"
#include "engine/loop/Time.h"
#include "engine/scene/GameObject.h"
#include "foundation/extensions/StringExtensions.h"
#include "foundation/logging/SDebug.h"
#include "localization/Localized.h"
#include "platform/deviceutility/DeviceUtility.h"
#include "progression/collection/BoardManager.h"
#include "storage/save/SaveManager.h"
#include "storage/save/facades/InventorySave.h"
#include "storage/save/facades/UserSave.h"
#include "store/providers/InAppPurchaseProvider.h"
#include "store/purchase/PurchaseVerifier.h"
#include "store/purchase/StoreScreens.h"
#include "ui/framework/hooks/StoreOffers.h"

using Localization::Localized;
using Localization::MissingText;

namespace InApp {

using InAppPurchase::InAppPurchaseProvider;
using InAppPurchase::IsIAPConsumableValue;
using InAppPurchase::ProductRequestResultInfo;
using ItemType = InAppItemModel::ItemType;
using Data::Managers::BoardManager;

namespace {

// Editor runs have no real transactions to remember: the history check and the purchase analytics
// both step aside when this is true.
bool IsEditor() {
    const engine::RuntimePlatform platform = engine::Application::platform();
    return platform == engine::RuntimePlatform::OSXEditor || platform == engine::RuntimePlatform::WindowsEditor;
}

bool IsIOS() {
    return engine::Application::platform() == engine::RuntimePlatform::IPhonePlayer;
}

bool IsAndroid() {
    return engine::Application::platform() == engine::RuntimePlatform::Android;
}

bool Contains(const std::vector<std::string>& list, const std::string& id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

void CountConsumable() {
    UserSave::SetInAppConsumablePurchaseCount(UserSave::inAppConsumablePurchaseCount() + 1);
}

void CountNonConsumable() {
    UserSave::SetInAppNonConsumablePurchaseCount(UserSave::inAppNonConsumablePurchaseCount() + 1);
}

// A store price with every no-break space made a plain one; none when it is empty.
std::optional<std::string> CleanPrice(const std::string& price) {
    // The caller can tell a missing price from a real one by the empty optional, and logs it.
    if (price.empty()) return std::nullopt;
    // Copied piece by piece: GCC misreads an in-place replace as a copy of a
    // negative size once the save's accessors are out of line.
    const std::string_view noBreakSpace = "\xC2\xA0";
    // For "9,99", a no-break space and "EUR", the first find gives 4: "9,99" and a plain space are
    // appended and from becomes 6, since the no-break space takes two bytes in UTF-8. The next
    // find fails, and the tail from 6 on completes "9,99 EUR".
    std::string cleaned;
    cleaned.reserve(price.size());
    size_t from = 0;
    for (size_t at = price.find(noBreakSpace); at != std::string::npos; at = price.find(noBreakSpace, from)) {
        cleaned.append(price, from, at - from).push_back(' ');
        from = at + noBreakSpace.size();
    }
    cleaned.append(price, from);
    return cleaned;
}

} // namespace

// ---- creation

InAppManager* InAppManager::instance() {
    Init();
    return _instance;
}

void InAppManager::Init() {
    // The quitting flag keeps a late call to instance() from building a new manager during
    // shutdown; such a caller gets null and has to check for it.
    if (_instance || _applicationIsQuiting) return;
    // Kept as a root object: a scene load removes the scene folders, and the
    // manager must outlive every load.
    engine::GameObject* object = engine::GameObject::Create("InAppManager");
    engine::DontDestroyOnLoad(object);
    // _instance is filled by Awake, not here, so instance() counts on Awake having run by the time
    // AddComponent returns.
    object->AddComponent<InAppManager>();
}

bool InAppManager::isInitialized() {
    return _instance && _hasSuccessfullyInitialized;
}

// The object is destroyed while _instance still points at it, and only then are the statics
// cleared. _announcedSuccesses keeps its value, so a test should compare differences in it, not
// totals.
void InAppManager::ResetForTests() {
    if (_instance) engine::DestroyImmediate(_instance->gameObject());
    _instance = nullptr;
    _purchaseHandler = nullptr;
    _isRestoredManually = false;
    _hasSuccessfullyInitialized = false;
    _applicationIsQuiting = false;
}

void InAppManager::Awake() {
    // A second component removes itself before it reaches the provider, so the first one stays the
    // receiver of the store's answers.
    if (_instance && _instance != this) {
        engine::Destroy(this);
        return;
    }
    _instance = this;
    _soundSource = gameObject()->AddComponent<engine::AudioSource>();
    // A spatial blend of zero makes the sound plain 2D, equally loud wherever the listener stands.
    _soundSource->SetSpatialBlend(0.0f);
    _soundSource->SetPlayOnAwake(false);
    // This comes last because the store may answer through InitFinishedCallback, which should find
    // _instance and the sound source ready.
    InAppPurchaseProvider::instance().Init(this);
}

void InAppManager::OnDestroy() {
    // The comparison matters for a duplicate that Awake turned away: its destruction must not
    // clear the pointer to the working manager.
    if (_instance == this) _instance = nullptr;
    // The store's later answers must not reach a destroyed manager.
    if (InAppPurchaseProvider::isInstanced()) InAppPurchaseProvider::instance().ForgetReceiver(this);
}

void InAppManager::OnApplicationQuit() {
    // The purchases whose payout is still being written are closed once it is.
    if (!_pendingCloses.empty()) {
        // Quitting is the one place that blocks on the writer, because no later Update will come
        // to look at the tickets again.
        SaveManager::WaitForWrites();
        CloseWrittenPurchases();
    }
    _applicationIsQuiting = true;
    // From here on instance() returns null, as Init refuses to create while the quitting flag is
    // set.
    _instance = nullptr;
}

// An answer that never comes would leave the overlay up and every later product
// request ignored: after the timeout the request or purchase counts as failed.
void InAppManager::Update() {
    // Runs before the timeouts and costs nothing while the queue is empty, which is the usual
    // case.
    if (!_pendingCloses.empty()) CloseWrittenPurchases();
    // Unscaled time keeps both timers running while the game is paused or slowed through its time
    // scale.
    const float step = engine::Time::unscaledDeltaTime();
    if (_isQueryingProductInfo) {
        _productRequestSeconds += step;
        if (_productRequestSeconds >= PRODUCT_REQUEST_TIMEOUT_SECONDS) {
            LogError("InAppManager: the store did not answer the product request in time");
            // The callback clears _isQueryingProductInfo, so this branch is entered once per
            // request and a new request can follow.
            ProductInfoRequestCallback(false, {});
        }
    }
    if (_awaitedPurchase) {
        _awaitedPurchaseSeconds += step;
        if (_awaitedPurchaseSeconds >= PURCHASE_ANSWER_TIMEOUT_SECONDS) {
            // A copy is needed: the callback resets _awaitedPurchase first, and a reference into
            // it would dangle for the rest of the call.
            const std::string productId = *_awaitedPurchase;
            LogError("InAppManager: the store did not answer the purchase of " + productId + " in time");
            PurchaseRequestCallback(productId, "", "", "", PurchaseResult::Failed);
        }
    }
}

void InAppManager::InitFinishedCallback(bool success) {
    // The flag is stored before the event, so a listener that asks isInitialized() gets the new
    // answer. Prices are requested only after the listeners have run.
    _hasSuccessfullyInitialized = success;
    onInitializeFinished.Invoke(success);
    if (success) RequestIAPInfo();
}

// ---- product information

void InAppManager::RequestIAPInfo() {
    // A request made while another is running is dropped, not queued; its caller is served by the
    // onProductRequestDone of the running one.
    if (_isQueryingProductInfo) return;
    _isQueryingProductInfo = true;
    _productRequestSeconds = 0.0f;
    // Every product loses its mark before the store is asked. After the answer only products the
    // store listed are validated, and after a failed request none of them is.
    for (const auto& [id, product] : InAppData::inAppData())
        product->isValidated = false;
    InAppPurchaseProvider::instance().RequestProductInfo(InAppData::GetAllProductIds());
}

void InAppManager::ProductInfoRequestCallback(bool success, const std::vector<ProductRequestResultInfo>& productInfo) {
    // Set before the event so that listeners can read ProductRequestSucceeded() to learn how the
    // request ended.
    _productRequestSucceeded = success;
    if (success) {
        for (const ProductRequestResultInfo& record : productInfo) {
            const std::optional<std::string> price = CleanPrice(record.localizedPrice);
            if (!price) LogError("InAppManager.ProductInfoRequestCallback(): Null or Empty Localized Price");
            // A product already in the catalogue is updated in place through the shared pointer,
            // so holders of the same pointer see the new price. A record without a price still
            // validates its product.
            if (InAppData::Product product = InAppData::Find(record.productId)) {
                product->isValidated = true;
                product->SetLocalizedPrice(price.value_or(""));
            } else {
                // The store may list products the catalogue does not know; they are added and
                // marked dynamic. All fields are filled in before the move, since added is empty
                // afterwards.
                auto added = std::make_shared<InAppItemModel>();
                added->isDynamic = true;
                added->isValidated = true;
                added->SetLocalizedPrice(price.value_or(""));
                added->itemId = record.productId;
                InAppData::AddProduct(std::move(added));
            }
        }
    }
    onProductRequestDone.Invoke();
    // Cleared after the event, so a listener that calls RequestIAPInfo from onProductRequestDone
    // is still turned away. A retry has to wait until this function has returned.
    _isQueryingProductInfo = false;
}

InAppPurchase::IsIAPConsumableValue InAppManager::IsProductConsumable(const std::string& productID) {
    const InAppData::Product product = InAppData::Find(productID);
    // A product the catalogue lacks is one the game cannot say anything about.
    if (!product) return IsIAPConsumableValue::IAPUnknown;
    return product->isConsumable ? IsIAPConsumableValue::Consumable : IsIAPConsumableValue::NotConsumable;
}

// ---- purchases

std::string InAppManager::GetContactingStoreOverlayText() const {
    // The text names the store the player is about to see. Editors borrow the iPhone text, and
    // Android devices are split by whether they are Kindles.
    switch (engine::Application::platform()) {
    case engine::RuntimePlatform::IPhonePlayer:
    case engine::RuntimePlatform::OSXEditor:
    case engine::RuntimePlatform::WindowsEditor:
        return Localized("INAPP_MANAGER_OVERLAY_TEXT_APPSTORE", MissingText::Key);
    case engine::RuntimePlatform::Android:
        return Tessal::Common::Plugins::DeviceUtility::DeviceUtility::isKindleDevice()
                   ? Localized("INAPP_MANAGER_OVERLAY_TEXT_AMAZONSTORE")
                   : Localized("INAPP_MANAGER_OVERLAY_TEXT_GOOGLEPLAY", MissingText::Key);
    default:
        return {};
    }
}

void InAppManager::StartPurchase(const std::string& productId) {
    StoreScreens& screens = StoreScreens::Current();
    if (screens.Exists()) screens.ShowInAppPurchaseOverlay(GetContactingStoreOverlayText());
    // The wait is armed before the provider is called. Were it armed afterwards, an answer given
    // during the call would be missed, and 90 seconds later a finished purchase would be reported
    // as failed.
    _awaitedPurchase = productId;
    _awaitedPurchaseSeconds = 0.0f;
    InAppPurchaseProvider::instance().StartPurchase(productId);
}

void InAppManager::BuyExpiredLimitedCharacter(const std::string& inappId, const std::string& characterName,
                                              IPendingInAppPurchase* sender) {
    (void)characterName;
    // The sender is remembered before the purchase starts, so a failure reported at once already
    // finds it. The pointer is not owned: the sender must stay alive until the purchase has ended.
    _purchaseHandler = sender;
    if (!inappId.empty()) StartPurchase(inappId);
}

void InAppManager::BuyExpiredLimitedBoard(const std::string& inappId, IPendingInAppPurchase* sender) {
    _purchaseHandler = sender;
    if (!inappId.empty()) StartPurchase(inappId);
}

// Only tells the waiting revive that no keys were bought; the overlay and the purchase handler are
// left as they are.
void InAppManager::NativePurchaseCancelled() {
    onRevivePurchaseFinished.Invoke(false);
}

void InAppManager::NativePurchaseErrorForReviveWithKeys() {
    onRevivePurchaseFinished.Invoke(false);
}

bool InAppManager::VerifyPurchase(const std::string& productId, const std::string& transactionId) {
    InAppPurchaseProvider& store = InAppPurchaseProvider::instance();
    // A store that does not sign purchases offers nothing to check, so its purchases pass here,
    // but PurchaseRequestCallback then announces them without a verdict.
    if (!store.SignsPurchases()) return true;
    const std::optional<InAppPurchase::PurchaseProof> proof = store.TakePurchaseProof(transactionId);
    // A missing proof is treated like a wrong one: both end in the refusal below.
    if (proof && InAppPurchase::PurchaseVerifier::Verify(*proof)) return true;
    LogError("InAppManager: the store's signature of " + productId + " (" + transactionId +
             ") does not verify; nothing is paid");
    return false;
}

void InAppManager::PurchaseRequestCallback(const std::string& productId, const std::string& transactionId,
                                           const std::string& transactionIdBase64, const std::string& cookie,
                                           PurchaseResult result) {
    (void)cookie;
    // Done first, so that a listener further down may start another purchase without its fresh
    // wait being wiped by this one.
    _awaitedPurchase.reset();
    InAppPurchaseProvider& store = InAppPurchaseProvider::instance();
    if (result == PurchaseResult::Completed) {
        // The check stands before the history: a refused transaction leaves no entry, and a later
        // delivery with a good proof can still be paid.
        if (!VerifyPurchase(productId, transactionId)) {
            PurchaseFailed();
            onPurchaseFailure.Invoke(productId, PurchaseResult::Failed);
            HideOverlay();
            return;
        }
        // The entry goes in before the payout, so the save made by the payout holds the goods and
        // the proof of payment together. Neither can reach the disk without the other.
        const bool recorded = TryAddTransactionToHistory(transactionId, productId);
        // On Android the purchase is also recorded under its second identifier. This is a
        // statement of its own, not joined to the first by a short-circuit, so both keys are
        // written; elsewhere it is false and the first alone decides.
        const bool tokenRecorded =
            IsAndroid() && !transactionIdBase64.empty() && TryAddTransactionToHistory(transactionIdBase64, productId);
        if (!recorded && !tokenRecorded) {
            // Paid before: the store may still hold it open (the game stopped between
            // the save and the finish), so it is closed unpaid, once the history
            // that says so is on disk.
            CloseOnceWritten(productId, transactionId, transactionIdBase64);
            HideOverlay();
            return;
        }
        // Undeliverable is returned before the payout saves. Only the entries this call added are
        // then taken out again, so the next delivery of the transaction is not mistaken for a paid
        // one.
        if (PayoutInAppPurchase(productId) == Payout::Undeliverable) {
            // Left open at the store for a build that can deliver it, or a restore.
            if (recorded) RemoveTransactionFromHistory(transactionId);
            if (tokenRecorded) RemoveTransactionFromHistory(transactionIdBase64);
            LogError("InAppManager: " + productId + " cannot be delivered; the purchase stays open");
            PurchaseFailed();
            onPurchaseFailure.Invoke(productId, PurchaseResult::Failed);
            HideOverlay();
            return;
        }
        // Must follow the payout, because the ticket drawn inside has to cover the save that the
        // payout requested.
        CloseOnceWritten(productId, transactionId, transactionIdBase64);
        LogPurchaseAnalytics(productId);
        // Counted once, before either event, so a view that hears both reads the same number twice
        // and can ignore the second.
        ++_announcedSuccesses;
        // Only a checked signature makes a verdict; it holds for this announcement alone.
        if (store.SignsPurchases()) _announcedValidation = ReceiptStatus::Valid;
        onPurchaseSuccess.Invoke(productId, false);
        // The verdict is gone before the offers' event, whose listeners therefore read none from
        // announcedValidation().
        _announcedValidation.reset();
        // The screens announce a bought offer.
        StoreOffers::onPurchaseSuccess.Invoke(productId, false);
        HideOverlay();
        return;
    }
    switch (result) {
    case PurchaseResult::Canceled:
        TriggerFailForPurchaseHandler();
        NativePurchaseFinished(false);
        // On iOS an unsuccessful transaction also has to be finished, or the payment queue keeps
        // presenting it. The same holds for the two cases below.
        if (IsIOS()) store.FinishPurchase(productId, transactionId, transactionIdBase64);
        onPurchaseCanceled.Invoke(productId, result);
        break;
    case PurchaseResult::ItemUnavailable:
        PurchaseItemUnavailable();
        if (IsIOS()) store.FinishPurchase(productId, transactionId, transactionIdBase64);
        onPurchaseItemNotAvailable.Invoke(productId, result);
        break;
    default: // Failed, AlreadyOwned and anything unknown
        PurchaseFailed();
        if (IsIOS()) store.FinishPurchase(productId, transactionId, transactionIdBase64);
        // The original result is passed on, so listeners can tell AlreadyOwned from Failed
        // although both are handled alike here.
        onPurchaseFailure.Invoke(productId, result);
        break;
    }
    HideOverlay();
}

void InAppManager::CloseOnceWritten(const std::string& productId, const std::string& transactionId,
                                    const std::string& transactionIdBase64) {
    // The ticket stands for the writes asked for so far. The immediate attempt closes the purchase
    // in this call when they are already on disk; otherwise Update tries again each frame.
    _pendingCloses.push_back({productId, transactionId, transactionIdBase64, SaveManager::WriteTicket()});
    CloseWrittenPurchases();
}

void InAppManager::CloseWrittenPurchases() {
    // The predicate does the closing itself, and returning true drops the entry, so each written
    // purchase is finished once. Nothing called from it may add to _pendingCloses, since growing
    // the vector would invalidate the iterators in use.
    std::erase_if(_pendingCloses, [](const PendingClose& close) {
        switch (SaveManager::StateOfWrites(close.ticket)) {
        case SaveManager::WriteState::Pending:
            return false;
        case SaveManager::WriteState::Written:
            InAppPurchaseProvider::instance().FinishPurchase(close.productId, close.transactionId,
                                                             close.transactionIdBase64);
            return true;
        case SaveManager::WriteState::Failed:
            // The store reports it again at the next start, which pays it or, when a
            // later save wrote the history, closes it unpaid.
            LogError("InAppManager: the save holding " + close.productId + " (" + close.transactionId +
                     ") was not written; the purchase stays open at the store");
            return true;
        }
        return true;
    });
}

void InAppManager::ShowPurchaseErrorPopup() {
    StoreScreens& screens = StoreScreens::Current();
    if (!screens.Exists()) return;
    InAppManagerPopupData data;
    data.popupTitle = Localized("PURCHASE_FAILED_TITLE", MissingText::Key);
    data.popupDescription = Localized("PURCHASE_FAILED_BODY");
    data.canMakePurchase = false;
    data.isCoinsPack = false;
    data.isErrorMessage = true;
    // The data is stored before the popup is pushed, so the popup finds it through GetPopupData()
    // when it opens.
    _popupData = std::move(data);
    screens.PushPopup("PurchaseErrorPopup");
}

void InAppManager::PurchaseFailed() {
    TriggerFailForPurchaseHandler();
    ShowPurchaseErrorPopup();
}

void InAppManager::PurchaseItemUnavailable() {
    TriggerFailForPurchaseHandler();
    NativePurchaseFinished(false);
    ShowPurchaseErrorPopup();
}

void InAppManager::HideOverlay() {
    StoreScreens& screens = StoreScreens::Current();
    if (screens.Exists()) screens.HideInAppPurchaseOverlay();
}

void InAppManager::NativePurchaseFinished(bool success) {
    // The overlay goes away before the event, so whatever a revive shows next is not covered by
    // it.
    HideOverlay();
    onRevivePurchaseFinished.Invoke(success);
}

void InAppManager::LogPurchaseAnalytics(const std::string& productId) {
    if (IsEditor()) return;
    Flurry::LogInAppPurchase(productId, _itemRequested, true);
    // The first purchase of a save sends both publisher events, the one-time event first; later
    // purchases send only MadeValidPurchase. The flag lives in the user save, so a restart does
    // not repeat it.
    if (!UserSave::hasMadeOneValidPurchase()) {
        onPublisherEvent.Invoke(PublisherEvent::SingleValidPurchase, true, std::string());
        Flurry::LogEventWithAParameter("First Validated Purchase", "Product ID", productId);
        UserSave::SetHasMadeOneValidPurchase(true);
    }
    onPublisherEvent.Invoke(PublisherEvent::MadeValidPurchase, false, productId);
    _itemRequested.clear();
}

// ---- history

bool InAppManager::TryAddTransactionToHistory(const std::string& orderId, const std::string& itemId) {
    // Reports the transaction as new without storing it, so every test purchase in the editor is
    // paid.
    if (IsEditor()) return true;
    auto& history = UserSave::inAppPurchaseHistory();
    // False means the order is already known; the product first stored under it is left unchanged.
    if (history.find(orderId) != history.end()) return false;
    history.insert_or_assign(orderId, itemId);
    return true;
}

bool InAppManager::IsTransactionInHistory(const std::string& orderId) {
    const auto& history = UserSave::inAppPurchaseHistory();
    return history.find(orderId) != history.end();
}

bool InAppManager::HasTransactionHistoryItemId(const std::string& itemId) {
    // The history is keyed by order, so finding a product means walking all entries.
    for (const auto& [order, product] : UserSave::inAppPurchaseHistory())
        if (product == itemId) return true;
    return false;
}

// Changes the history in memory only; it reaches the disk with whichever save comes next.
bool InAppManager::RemoveTransactionFromHistory(const std::string& orderId) {
    auto& history = UserSave::inAppPurchaseHistory();
    auto found = history.find(orderId);
    if (found == history.end()) return false;
    history.erase(found);
    return true;
}

void InAppManager::LogError(const std::string& msg, const engine::Object* context) {
    SDebug::LogError(msg, context);
}

// ---- payout

int32_t InAppManager::GetItemPayoutAmount(const std::string& productId,
                                          const std::optional<std::string>& onlineSettingsDiscountId) const {
    const InAppData::Product product = InAppData::Find(productId);
    if (!product) return 0;
    // No argument and an empty one differ: without an argument the id is looked up from the pack's
    // normal offer, while an empty id means no bonus and no lookup.
    std::optional<std::string> id = onlineSettingsDiscountId;
    if (!id) id = InAppData::GetInAppOnlineSettingsId(product->normalOfferId);
    // A negative online value counts as zero, so a setting can only add to what was bought. A pack
    // of 2000 with a value of 500 pays 2500; with -500 it still pays 2000.
    const int32_t bonus = !id || id->empty() ? 0 : std::max(GetDiscountValue(*id, 0), 0);
    // Both are at most INT32_MAX; their sum is kept there too.
    const int64_t total = static_cast<int64_t>(bonus) + product->payoutAmount;
    return static_cast<int32_t>(std::min<int64_t>(total, std::numeric_limits<int32_t>::max()));
}

// Picks the first list that holds the product, so the order of the branches decides for an id
// found in several. Each delivered branch falls through to the shared save at the end, while
// Undeliverable returns before it.
InAppManager::Payout InAppManager::PayoutInAppPurchase(const std::string& productId) {
    const InAppData::Product product = InAppData::Find(productId);
    if (!product) return Payout::Undeliverable;
    // Everything that is not coins is credited as keys, so only currency packs may be passed
    // through here.
    const auto credit = [&](int32_t amount) {
        if (product->itemType == ItemType::Coins)
            InventorySave::IncreaseCoins(amount, productId);
        else
            InventorySave::IncreaseKeys(amount, productId);
    };
    if (Contains(InAppData::GetCurrencyTiers(), productId)) {
        credit(product->payoutAmount);
        PlayPurchaseSucessSound();
        CountConsumable();
    } else if (const bool discount = Contains(InAppData::GetCurrencyDiscountTiers(), productId);
               discount || Contains(InAppData::GetCurrencySpecialDiscountTiers(), productId)) {
        const std::optional<std::string> id = InAppData::GetInAppOnlineSettingsId(product->normalOfferId);
        // Without a settings id the pack still pays its own amount: the player has paid for it.
        if (!id || id->empty())
            LogError((discount ? "Could not find a discout id for the pricepoint: "
                               : "Could not find a discount id for the pricepoint: ") +
                     productId);
        // value_or hands over a present value even when no id was found, which keeps
        // GetItemPayoutAmount from repeating the lookup that just failed.
        credit(GetItemPayoutAmount(productId, id.value_or("")));
        PlayPurchaseSucessSound();
        CountConsumable();
    } else if (productId == InAppData::IN_APP_DOUBLE_COINS || productId == InAppData::IN_APP_DOUBLE_COINS_DISCOUNT) {
        // A player who already has the upgrade sees no second announcement, but the purchase is
        // still counted and reported as delivered, so that it can be closed.
        if (!UserSave::hasDoubleCoinsUpgrade()) {
            UserSave::SetHasDoubleCoinsUpgrade(true);
            StoreScreens& screens = StoreScreens::Current();
            if (screens.Exists()) {
                screens.HideInAppPurchaseOverlay();
                SlideIn slideIn;
                slideIn.type = SlideInType::Unlock;
                slideIn.stringValue = Localized("INAPP_DATA_DOUBLE_COINS");
                screens.QueueSlideIn(std::move(slideIn));
            }
        }
        CountNonConsumable();
    } else if (Contains(InAppData::GetInAppBoardBundleTiers(), productId)) {
        m_delivery.DeliverBundle(productId, false);
        PlayPurchaseSucessSound();
        CountNonConsumable();
    } else if (InAppData::InappidIsDynamicLimitedCharacterPurchase(productId)) {
        // Starts as false so that a delivery which does not confirm itself counts as failed,
        // leaving the purchase open at the store.
        bool delivered = false;
        m_delivery.LimitedCharacter(productId, false, delivered);
        if (!delivered) return Payout::Undeliverable;
        CountNonConsumable();
    } else if (InAppData::InappidIsDynamicLimitedBoardPurchase(productId)) {
        bool delivered = false;
        m_delivery.LimitedBoard(productId, false, delivered);
        if (!delivered) return Payout::Undeliverable;
        CountNonConsumable();
    } else if (Contains(InAppData::GetInAppSpecialBundles(), productId)) {
        // Credited here, so a pack the store re-delivers at start-up, with no offer
        // view open, is still paid; the views only celebrate.
        m_delivery.DeliverBundle(productId, false);
        PlayPurchaseSucessSound();
        CountNonConsumable();
    } else if (Contains(InAppData::GetInAppBundleTiers(), productId)) {
        // The tier is noted before the delivery, so both are part of the same save.
        UserSave::SetLastPurchasedBundle(InAppData::GetBundleTier(productId));
        m_delivery.DeliverBundle(productId, false);
        PlayPurchaseSucessSound();
        CountConsumable();
    } else if (Contains(InAppData::GetInAppLimitedBundleTiers(), productId)) {
        m_delivery.DeliverBundle(productId, false);
        PlayPurchaseSucessSound();
    } else {
        return Payout::Undeliverable;
    }
    // One save covers the goods, the counters and the history entry made by the caller. It has to
    // come before the caller draws its write ticket.
    SaveManager::Save();
    NativePurchaseFinished(true);
    return Payout::Delivered;
}

void InAppManager::PlayPurchaseSucessSound() {
    // The clip is handed over from a scene, so a purchase delivered early at start-up may find
    // none and is then paid silently.
    if (!purchaseSuccessSound || !_soundSource) return;
    _soundSource->SetClip(purchaseSuccessSound);
    _soundSource->Play();
}

void InAppManager::TriggerFailForPurchaseHandler() {
    if (!_purchaseHandler) return;
    IPendingInAppPurchase* handler = _purchaseHandler;
    // Cleared before the call: the handler hears of the failure once, and it may register itself
    // for a new purchase from inside the call without being wiped afterwards.
    _purchaseHandler = nullptr;
    handler->TriggerOnFailedToPurchaseEventItemWithInapp();
}

// ---- restore and refunds

bool InAppManager::RestoreNonConsumablePurchases(const std::vector<std::string>& productIds, bool calledManually) {
    StoreScreens& screens = StoreScreens::Current();
    if (calledManually && screens.Exists()) screens.ShowInAppPurchaseOverlay(GetContactingStoreOverlayText());
    // Stored before the provider is asked, because RestoreRequestFinishedCallback reads it to
    // decide whether the player should see a message.
    _isRestoredManually = calledManually;
    return InAppPurchaseProvider::instance().RestoreNonConsumablePurchases(productIds);
}

void InAppManager::ItemRestoredCallback(const std::string& productId, const std::string& transactionId,
                                        const std::string& cookie) {
    (void)cookie;
    if (IsIOS()) InAppPurchaseProvider::instance().FinishPurchase(productId, transactionId, "");
    StoreScreens& screens = StoreScreens::Current();
    if (screens.Exists()) screens.DelayedHideInAppPurchaseOverlay();
    // Goods are handed out and saved before the events, so listeners read the state after the
    // restore. The events are raised even when the player already owned the item and nothing was
    // added.
    PurchaseRestored(productId);
    onItemRestored.Invoke(productId);
    ++_announcedSuccesses;
    onPurchaseSuccess.Invoke(productId, true);
    StoreOffers::onPurchaseSuccess.Invoke(productId, true);
}

bool InAppManager::IsBoardBundleUnlocked(const std::string& bundleId) {
    const InAppData::Product product = InAppData::Find(bundleId);
    if (!product || !product->bundleContents) return false;
    // The first board in the bundle speaks for the whole bundle. A bundle with no board, or whose
    // first board has an invalid type, counts as not unlocked and is delivered again on a restore.
    for (const InAppItemModel::BundleItem& entry : *product->bundleContents)
        if (entry.type == ItemType::Board) return entry.isBoardTypeValid && BoardManager::IsBoardOwned(entry.boardId());
    return false;
}

// Repeated restores are normal, so the one-time upgrades and the special bundles are first checked
// against what the player owns. An id that matches no list changes nothing.
void InAppManager::PurchaseRestored(const std::string& productId) {
    StoreScreens& screens = StoreScreens::Current();
    if (productId == InAppData::IN_APP_DOUBLE_COINS || productId == InAppData::IN_APP_DOUBLE_COINS_DISCOUNT) {
        if (!UserSave::hasDoubleCoinsUpgrade()) {
            UserSave::SetHasDoubleCoinsUpgrade(true);
            if (screens.Exists()) {
                SlideIn slideIn;
                slideIn.type = SlideInType::Unlock;
                slideIn.stringValue = Localized("INAPP_DATA_DOUBLE_COINS");
                screens.QueueSlideIn(std::move(slideIn));
            }
            ItemDelivery::CountRestored();
        }
    } else if (Contains(InAppData::GetAdRemovalTiers(), productId)) {
        // The upgrade flag also guards the gift of keys: a pack with a payout of 20 gives 20 keys
        // on the first restore, then sets the flag, and a second restore gives none.
        if (!UserSave::hasAdRemovalUpgrade()) {
            const InAppData::Product product = InAppData::Find(productId);
            const int32_t keys = product ? product->payoutAmount : 0;
            InventorySave::IncreaseKeys(keys, productId);
            if (screens.Exists()) {
                SlideIn removeAds;
                removeAds.type = SlideInType::RemoveAds;
                screens.QueueSlideIn(std::move(removeAds));
                SlideIn gift;
                gift.type = SlideInType::Gift;
                gift.stringValue =
                    Tessal::Common::Extensions::StringExtensions::Format(Localized("GIFT_NUMBER_OF_KEYS"), keys);
                screens.QueueSlideIn(std::move(gift));
            }
            UserSave::SetHasAdRemovalUpgrade(true);
            ItemDelivery::CountRestored();
        }
    } else if (Contains(InAppData::GetInAppBoardBundleTiers(), productId)) {
        m_delivery.DeliverBundle(productId, true);
        ItemDelivery::CountRestored();
    } else if (Contains(InAppData::GetInAppSpecialBundles(), productId)) {
        if (!IsBoardBundleUnlocked(productId)) {
            m_delivery.DeliverBundle(productId, true);
            ItemDelivery::CountRestored();
        }
    } else if (InAppData::InappidIsDynamicLimitedCharacterPurchase(productId)) {
        bool delivered = false;
        m_delivery.LimitedCharacter(productId, true, delivered);
    } else if (InAppData::InappidIsDynamicLimitedBoardPurchase(productId)) {
        bool delivered = false;
        m_delivery.LimitedBoard(productId, true, delivered);
    } else if (Contains(InAppData::GetInAppLimitedBundleTiers(), productId)) {
        m_delivery.DeliverBundle(productId, true);
        ItemDelivery::CountRestored();
    }
    SaveManager::Save();
}

void InAppManager::RestoreRequestFinishedCallback(RestoreFinishedResult result) {
    StoreScreens& screens = StoreScreens::Current();
    if (screens.Exists()) {
        screens.HideInAppPurchaseOverlay();
        // Only a restore the player asked for is answered with a message; an automatic one that
        // fails or finds nothing ends quietly.
        if (_isRestoredManually && result == RestoreFinishedResult::Failed)
            screens.QueueErrorMessageSlidein(Localized("SLIDEIN_RESTORE_NETWORK_PROBLEM", MissingText::Key));
        else if (_isRestoredManually && result == RestoreFinishedResult::NothingToRestore)
            screens.QueueErrorMessageSlidein(Localized("SLIDEIN_RESTORE_NO_PREVIOUS_PURCHASES", MissingText::Key));
    }
    onItemRestoreFinished.Invoke(result);
    // Back to the default, so a result that arrives without a call to
    // RestoreNonConsumablePurchases counts as automatic.
    _isRestoredManually = false;
}

void InAppManager::ItemRefundedCallback(const std::string& productid, const std::string& transactionid,
                                        const std::string& cookie) {
    (void)transactionid;
    (void)cookie;
    // The manager takes nothing back itself; any reaction to a refund belongs to the listeners of
    // this event.
    onItemRefunded.Invoke(productid);
    HideOverlay();
}

} // namespace InApp
