/*
 * Plays the store's side of the purchase flow with coroutines. Each request starts a routine that
 * holds its own copies of the arguments and delegates, waits, draws a random number where the
 * outcome may vary, and then calls the delegate. Init has to come first, since it collects the
 * delegates and creates the object the routines run on.
 */
#include "store/providers/EditorPurchaseProvider.h"

#include <algorithm>

#include "engine/math/Random.h"
#include "engine/scene/GameObject.h"
#include "store/records/InAppData.h"

namespace InAppPurchase::Internal {

namespace {

// A draw in [0, 1] is never below it: restores never fail.
constexpr float kRestoreFailChance = 0.0f;

engine::Routine Wait(float seconds) {
    // With no delay the answer still comes on a later frame, never inside the request.
    if (seconds > 0)
        co_yield engine::WaitForSeconds{seconds};
    else
        co_yield engine::NextFrame{};
}

} // namespace

const std::string& EditorPurchaseProvider::DummyReceipt() {
    // Built on the first call and then reused. The text grows from 16 characters in steps of 35
    // (51, 86, 121, 156) until it reaches at least 145, and is then cut to exactly 145.
    static const std::string receipt = [] {
        std::string text = "ZHVtbXlyZWNlaXB0";
        while (text.size() < 145)
            text += "QUJDREVGR0hJSktMTU5PUFFSU1RVVldYWVo";
        text.resize(145);
        return text;
    }();
    return receipt;
}

void EditorPurchaseProvider::Init(IInAppManager* inAppManager) {
    _answers = InAppManagerDelegates::For(inAppManager);

    engine::GameObject* object = engine::GameObject::Create("EditorPurchaseProvider");
    // The runner has to survive scene changes; a routine still waiting would otherwise be lost
    // with its object, and the caller would get no answer.
    engine::DontDestroyOnLoad(object);
    _runner = engine::Ref<RoutineRunner>(object->AddComponent<RoutineRunner>());

    // Called directly, not from a routine, and last: the callback may send requests at once, and
    // these need the runner.
    inAppManager->InitFinishedCallback(engine::Random::value() > INITIALIZE_FAIL_CHANCE);
}

// False when there is no runner yet or the routine did not start; purchase and restore requests
// pass this on to their caller.
bool EditorPurchaseProvider::Run(engine::Routine routine) {
    return _runner && static_cast<bool>(_runner->StartCoroutine(std::move(routine)));
}

void EditorPurchaseProvider::RequestProductInfo(const std::vector<std::string>& productIds) {
    if (_answers.productRequest) Run(ProductRoutine(productIds, _answers.productRequest));
}

bool EditorPurchaseProvider::StartPurchase(const std::string& productId, const std::optional<std::string>&) {
    if (!_answers.purchase) return false;
    return Run(PurchaseRoutine(productId, _answers.purchase, _answers.itemRestored));
}

bool EditorPurchaseProvider::RestoreNonConsumablePurchases(const std::vector<std::string>& productIds) {
    if (!_answers.restoreFinished) return false;
    return Run(RestoreRoutine(productIds, _answers.itemRestored, _answers.restoreFinished));
}

// The parameters are taken by value because the body goes on after the request has returned. The
// coroutine keeps its own copies, where references to the caller's data could dangle after the
// wait.
engine::Routine EditorPurchaseProvider::ProductRoutine(std::vector<std::string> productIds,
                                                       ProductInfoRequestDelegate answer) {
    co_await Wait(PRODUCTREQUEST_DELAY);
    // On a failed draw the delegate still gets its call, with false and an empty list.
    const bool success = engine::Random::value() > PRODUCTREQUEST_FAIL_CHANCE;
    std::vector<ProductRequestResultInfo> records;
    if (success) {
        records.reserve(productIds.size());
        for (size_t i = 0; i < productIds.size(); ++i) {
            ProductRequestResultInfo record;
            // The price follows the position in the request, not the product: with seven texts the
            // eighth id (i = 7) starts again at the first, "$1.95".
            record.Init(productIds[i], std::string(DUMMY_PRICES_LOCALIZED[i % DUMMY_PRICES_LOCALIZED.size()]),
                        std::string(DUMMY_TITLE), std::string(DUMMY_DESCRIPTION));
            records.push_back(std::move(record));
        }
    }
    answer(success, records);
}

engine::Routine EditorPurchaseProvider::PurchaseRoutine(std::string productId, PurchaseDelegate purchase,
                                                        ItemRestoredDelegate restored) {
    co_await Wait(PURCHASE_DELAY);
    // The comparison is strict: with a chance of 0.25 a draw of 0.2 would fail and one of 0.25
    // would complete.
    const PurchaseResult result =
        engine::Random::value() < PURCHASE_FAIL_CHANCE ? PurchaseResult::Failed : PurchaseResult::Completed;
    // With the switch on, a known non-consumable is answered as restored and the purchase delegate
    // is not called; consumables and unknown ids still get the ordinary answer.
    if constexpr (USE_SINGLE_RESTORE_INSTEAD_OF_PURCHASE) {
        InAppData::Product product = InAppData::Find(productId);
        if (product && !product->isConsumable && restored) {
            restored(productId, std::string(DUMMY_TRANSACTION_ID), std::string(DUMMY_COOKIE));
            co_return;
        }
    }
    purchase(productId, std::string(DUMMY_TRANSACTION_ID), DummyReceipt(), std::string(DUMMY_COOKIE), result);
}

engine::Routine EditorPurchaseProvider::RestoreRoutine(std::vector<std::string> productIds,
                                                       ItemRestoredDelegate restored,
                                                       RestorePurchaseFinishedDelegate finished) {
    co_await Wait(0);
    // A restore's chance to fail is none, but it draws for it as the other answers do.
    if (engine::Random::value() < kRestoreFailChance) {
        finished(RestoreFinishedResult::Failed);
        co_return;
    }
    bool any = false;
    // Only ids on the fixed list are restored. Asked for "com.tessal.orvaneboard.cherry" and an
    // unlisted id, it reports one item and then Completed; the unlisted id alone gives
    // NothingToRestore.
    for (const std::string& id : productIds) {
        if (std::find(LIST_OF_IDS_TO_RESTORE.begin(), LIST_OF_IDS_TO_RESTORE.end(), id) == LIST_OF_IDS_TO_RESTORE.end())
            continue;
        any = true;
        if (restored) restored(id, std::string(DUMMY_TRANSACTION_ID), std::string(DUMMY_COOKIE));
    }
    // Comes after the items, so the receiver has them all when it learns that the restore is over.
    finished(any ? RestoreFinishedResult::Completed : RestoreFinishedResult::NothingToRestore);
}

} // namespace InAppPurchase::Internal
