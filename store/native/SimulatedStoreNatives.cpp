/*
 * Plays the native side of the Android, Kindle and iOS stores from a StoreScript, so the purchase
 * providers' bridge calls get answers without a real store. Each register function installs
 * handlers that share one script, note most calls in it and answer by sending messages to the
 * provider's callback object before the call returns. The script also supplies signatures, order
 * numbers and the answer to each purchase. The Android store alone uses the ledger on disk: init
 * loads it and reports open purchases again, startPurchase adds completed orders, and
 * finishPurchase removes them.
 */
#include "store/native/SimulatedStoreNatives.h"

#include <openssl/evp.h>
#include <openssl/x509.h>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <span>
#include <stdexcept>

#include "engine/loop/Debug.h"
#include "engine/native/NativeBridge.h"
#include "engine/native/NativeText.h"
#include "engine/resources/DeviceFlush.h"
#include "storage/files/FileOps.h"
#include "store/native/NativeStoreMessages.h"
#include "store/providers/AndroidPurchaseProvider.h"
#include "store/providers/IOSPurchaseProvider.h"
#include "store/providers/KindlePurchaseProvider.h"
#include "store/purchase/PurchaseVerifier.h"

namespace InAppPurchase::Simulated {

using engine::NativeArgs;
using engine::NativeBridge;
using engine::NativeText;
using engine::NativeValue;
using Answer = StoreScript::Answer;
using Internal::AndroidPurchaseProvider;
using Internal::IOSPurchaseProvider;
using Internal::KindlePurchaseProvider;

namespace {

// The key is made on first use and kept in the script, so PublicKey and Sign work with the same
// pair. The script keeps ownership: callers must not free the returned pointer.
EVP_PKEY* KeyOf(StoreScript& script) {
    if (!script.signingKey) {
        // A P-256 key: quick to make, and checked the same way as a store's RSA key.
        EVP_PKEY* key = EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256");
        if (!key) throw std::runtime_error("the simulated store could not make its signing key");
        // A shared_ptr to void cannot know how to release the key, so the deleter casts it back
        // for EVP_PKEY_free.
        script.signingKey = std::shared_ptr<void>(key, [](void* k) { EVP_PKEY_free(static_cast<EVP_PKEY*>(k)); });
    }
    return static_cast<EVP_PKEY*>(script.signingKey.get());
}

} // namespace

// Gives the public half as Base64 of its DER form, or an empty text when it cannot be encoded.
std::string StoreScript::PublicKey() {
    // Given a null pointer, i2d_PUBKEY allocates the buffer itself; it has to go back through
    // OPENSSL_free once the bytes are copied.
    unsigned char* der = nullptr;
    const int length = i2d_PUBKEY(KeyOf(*this), &der);
    if (length <= 0) return {};
    std::string bytes(reinterpret_cast<const char*>(der), static_cast<size_t>(length));
    OPENSSL_free(der);
    return PurchaseVerifier::EncodeBase64(bytes);
}

// Signs the SHA-256 digest of the text and gives the signature in Base64, or an empty text when a
// step fails. Two calls with the same text give different signatures, as ECDSA normally draws a
// random value, so compare by verifying and not by text.
std::string StoreScript::Sign(const std::string& signedData) {
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    size_t length = 0;
    if (!context || EVP_DigestSignInit(context.get(), nullptr, EVP_sha256(), nullptr, KeyOf(*this)) != 1 ||
        EVP_DigestSign(context.get(), nullptr, &length, reinterpret_cast<const unsigned char*>(signedData.data()),
                       signedData.size()) != 1)
        return {};
    // The call without a buffer reported the largest possible size, not the final one.
    std::string signature(length, '\0');
    if (EVP_DigestSign(context.get(), reinterpret_cast<unsigned char*>(signature.data()), &length,
                       reinterpret_cast<const unsigned char*>(signedData.data()), signedData.size()) != 1)
        return {};
    // An ECDSA signature in DER form varies in length. Without this cut, unused zero bytes at the
    // end would be encoded as part of it.
    signature.resize(length);
    return PurchaseVerifier::EncodeBase64(signature);
}

// The order number the store hands out next, kept beside its open purchases: a
// platform store never gives two purchases one order id, and the game closes a
// consumable whose id it has delivered before without paying it.
static std::filesystem::path NextOrderFile(const std::string& openTransactionsFile) {
    return std::filesystem::path(openTransactionsFile).replace_filename("next-order");
}

// Lists the non-consumables the buyer owns, one id per line. The file name is fixed, so two
// ledgers need folders of their own.
static std::filesystem::path OwnedFile(const std::string& openTransactionsFile) {
    return std::filesystem::path(openTransactionsFile).replace_filename("owned");
}

// A file that is missing or cannot be opened gives an empty list, which is also the state of a
// first run. Blank lines are dropped.
static std::vector<std::string> ReadLines(const std::filesystem::path& file) {
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(line);
    return lines;
}

// The number after "GPA." of an open purchase's order, or none.
static std::optional<int32_t> OrderNumber(const std::string& open) {
    const std::vector<std::string> f = Internal::NativeStoreMessages::Split(open);
    constexpr std::string_view prefix = "GPA.";
    if (f.size() < 2 || !f[1].starts_with(prefix)) return std::nullopt;
    const char* first = f[1].data() + prefix.size();
    const char* last = f[1].data() + f[1].size();
    int32_t number = 0;
    // The whole rest must be a number that fits: "GPA.17" gives 17, while "GPA." and "GPA.17x"
    // give none.
    const auto [end, error] = std::from_chars(first, last, number);
    if (error != std::errc() || end != last) return std::nullopt;
    return number;
}

// Replaces the open purchases in memory with those on disk, but merges the order number and the
// owned products with what the script already holds. Without a file name the script lives in
// memory alone.
void StoreScript::LoadOpenTransactions() {
    if (openTransactionsFile.empty()) return;
    openTransactions = ReadLines(openTransactionsFile);
    std::ifstream order(NextOrderFile(openTransactionsFile));
    int32_t saved = 0;
    // Remembers what the file holds, with 0 for a missing or unreadable number, so that a save can
    // tell whether it must be written again.
    m_nextOrderOnDisk = order >> saved ? saved : 0;
    // Loading never lowers the number: 1 in memory, 5 in the file and a listed GPA.7 end at 8. At
    // the largest int32_t it stays put, since adding one would overflow.
    nextOrder = std::max(nextOrder, m_nextOrderOnDisk);
    // A ledger written before the number was reserved first may list an order its
    // next-order file does not reach: the numbers go on past every listed order.
    for (const std::string& open : openTransactions)
        if (const std::optional<int32_t> number = OrderNumber(open); number && *number >= nextOrder)
            nextOrder = *number == std::numeric_limits<int32_t>::max() ? *number : *number + 1;
    // Kept apart from the merged list: ids that only the script had set are missing here, so the
    // next save sees a difference and writes them.
    m_ownedOnDisk = ReadLines(OwnedFile(openTransactionsFile));
    for (const std::string& id : m_ownedOnDisk)
        if (std::find(owned.begin(), owned.end(), id) == owned.end()) owned.push_back(id);
}

// Brings the files up to date with memory. The order number and owned list are written when they
// differ from the last known disk state, the open purchases on every call.
void StoreScript::SaveOpenTransactions() {
    if (openTransactionsFile.empty()) return;
    namespace FileOps = Tessal::Common::Utility::FileOps;
    const std::filesystem::path path(openTransactionsFile);
    const std::filesystem::path folder = path.parent_path();
    // Each written whole to a side file, flushed, then moved over and the folder
    // flushed: a kill or a power cut keeps the old file or the new one. The order
    // number goes first, so a listed order's number is never handed out again; what
    // is owned goes before the list drops its order. A failure is logged and stops
    // the later writes; the ledger in memory stays.
    const engine::SimulatedPlatformFlushes platform;
    try {
        // A bare file name has an empty parent path, and then there is no folder to create.
        if (!folder.empty()) std::filesystem::create_directories(folder);
        const auto write = [&folder](const std::filesystem::path& to, const std::vector<std::string>& lines) {
            std::string text;
            for (const std::string& line : lines)
                text += line + '\n';
            // The side file sits beside its target, as next-order.new beside next-order, so the
            // move stays within one file system.
            const std::filesystem::path side = to.string() + ".new";
            FileOps::WriteAllDurably(side, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
            FileOps::Replace(side, to);
            FileOps::SyncDirectory(folder);
        };
        if (nextOrder != m_nextOrderOnDisk) {
            write(NextOrderFile(openTransactionsFile), {std::to_string(nextOrder)});
            // Noted straight after its own write: if a later write fails, the next save skips the
            // number and tries the rest again.
            m_nextOrderOnDisk = nextOrder;
            // Raised when the new number is on disk but the owned list and open purchases are not
            // yet, so a listener can observe the ledger at that point.
            ledgerHalfWritten.Invoke();
        }
        if (owned != m_ownedOnDisk) {
            write(OwnedFile(openTransactionsFile), owned);
            m_ownedOnDisk = owned;
        }
        write(path, openTransactions);
    } catch (const std::exception& error) {
        engine::Debug::LogError(std::string("The simulated store could not write its open purchases: ") + error.what());
    }
}

bool StoreScript::Owns(const std::string& productId) const {
    if (std::find(owned.begin(), owned.end(), productId) != owned.end()) return true;
    // An open order makes a non-consumable owned before it is finished. A consumable with an open
    // order is not owned by that and can be bought again.
    if (!nonConsumables.contains(productId)) return false;
    return std::any_of(openTransactions.begin(), openTransactions.end(), [&productId](const std::string& open) {
        const std::vector<std::string> f = Internal::NativeStoreMessages::Split(open);
        return !f.empty() && f[0] == productId;
    });
}

// Takes each queued step once, in the order queued. With none left a default Step is the answer,
// so running out is no error.
StoreScript::Step StoreScript::NextPurchase() {
    if (purchases.empty()) return Step{};
    Step step = purchases.front();
    purchases.pop_front();
    return step;
}

// Gives copies in the order the calls were made; calls recorded later do not show up in a list
// already taken.
std::vector<StoreScript::Call> StoreScript::CallsOf(const std::string& method) const {
    std::vector<Call> found;
    for (const Call& call : calls)
        if (call.method == method) found.push_back(call);
    return found;
}

namespace {

// Arguments are stored as text through NativeText, so calls can be compared without regard to the
// native type of each argument.
void Record(StoreScript& script, std::string method, const NativeArgs& args) {
    StoreScript::Call call{std::move(method), {}};
    for (const NativeValue& arg : args)
        call.args.push_back(NativeText(arg));
    script.calls.push_back(std::move(call));
}

// "N;id;price;title;description..." for the requested ids.
std::string ProductList(const StoreScript& script, const std::string& ids) {
    // Split turns an empty text into one empty field, which would list one nameless product. The
    // check makes it a list of none, sent as "0".
    const std::vector<std::string> list =
        ids.empty() ? std::vector<std::string>{} : Internal::NativeStoreMessages::Split(ids);
    std::string text = std::to_string(list.size());
    for (const std::string& id : list)
        text += ";" + id + ";" + script.price + ";Title of " + id + ";Description of " + id;
    // For "a;b" this is "2" followed by four fields for each id, nine in all, as ParseProductList
    // expects. A ";" in the scripted price would break that count.
    return text;
}

// The product list for the requested ids, or the failure, as the script says.
template <class Send>
void AnswerProductRequest(const StoreScript& script, const std::string& ids, const char* succeeded, const char* failed,
                          const Send& send) {
    if (script.productRequestSucceeds)
        send(succeeded, ProductList(script, ids));
    else
        send(failed, "");
}

// What a phone store sends for a started purchase as the script's step answers it.
// Both stores' failure codes are read by one table: 2 cancelled, 4 unavailable.
struct PurchaseMessages {
    const char* purchased;
    const char* failed;
    const char* restored;
    const char* refunded; // none: the store sends no refund
};

// The record holds the store's full purchase fields, and the malformed text replaces it for one
// answer. The sender is a template parameter because each store passes its own lambda.
template <class Send>
void AnswerPurchase(const StoreScript::Step& step, const std::string& record, const std::string& malformed,
                    const PurchaseMessages& messages, const Send& send) {
    switch (step.answer) {
    case Answer::Complete:
        send(messages.purchased, record);
        break;
    case Answer::Cancel:
        // The code is added as one extra field, which is how NativeStoreMessages::ReadFailure
        // tells a coded failure from a plain text.
        send(messages.failed, record + ";2");
        break;
    case Answer::Fail:
        // The scripted code goes out unchanged, so codes that FailureCode does not know can be
        // played too; they read as Failed.
        send(messages.failed, record + ";" + step.errorCode);
        break;
    case Answer::Unavailable:
        send(messages.failed, record + ";4");
        break;
    case Answer::Restore:
        send(messages.restored, record);
        break;
    case Answer::Refund:
        // For a store without a refund message this step sends nothing, just like Silent.
        if (messages.refunded) send(messages.refunded, record);
        break;
    case Answer::Malformed:
        // Sent under the name of a successful purchase, so it is the provider's reading of the
        // fields that gets exercised and not its failure path.
        send(messages.purchased, malformed);
        break;
    case Answer::Silent:
        // No message follows, although the native call itself still reports that the purchase was
        // started.
        break;
    }
}

} // namespace

// Installs the Android bridge class. The handlers share ownership of the script, so it lives as
// long as they do, and bridge objects built from the same registration see the same purchases and
// settings.
void RegisterAndroidStore(std::shared_ptr<StoreScript> script) {
    engine::NativeClassHandler handler;
    handler.SetConstructor([script](const NativeArgs&) {
        const std::string object = AndroidPurchaseProvider::CALLBACK_OBJECT;
        // Holds its own copy of the object name and is itself copied into the methods, because
        // they run long after this constructor call has ended.
        const auto send = [object](const char* message, std::string text) {
            NativeBridge::SendMessage(object, message, std::move(text));
        };
        engine::NativeObjectHandler bridge;
        bridge.Field("debugLogsEnabled", [script](const NativeValue& v) { script->debugLogsEnabled = v.AsBool(); })
            .Field("shouldAutorestoreOnProductRequest",
                   [script](const NativeValue& v) { script->shouldAutorestoreOnProductRequest = v.AsBool(); })
            .Method("init",
                    [script, send](const NativeArgs& args) {
                        Record(*script, "init", args);
                        // The init answer goes out before any open purchase is reported. A failed
                        // init ends here, with the ledger neither loaded nor reported.
                        send(script->initSucceeds ? AndroidPurchaseProvider::MSG_INIT_SUCCESSFUL
                                                  : AndroidPurchaseProvider::MSG_INIT_FAILED,
                             "");
                        if (!script->initSucceeds) return NativeValue();
                        // What was bought and never finished is reported again, signed anew.
                        script->LoadOpenTransactions();
                        for (const std::string& open : script->openTransactions) {
                            const std::vector<std::string> f = Internal::NativeStoreMessages::Split(open);
                            // An open purchase is stored as id, order, cookie and token. A line
                            // with another number of fields is passed over and stays in the
                            // ledger.
                            if (f.size() != 4) continue;
                            // Stored "a;GPA.3;c;token-3" goes out as
                            // "a;GPA.3;signature;c;token-3". The signature covers
                            // "a;GPA.3;token-3", the same text startPurchase signs, and leaves the
                            // cookie out.
                            send(AndroidPurchaseProvider::MSG_PURCHASE_PURCHASED,
                                 f[0] + ";" + f[1] + ";" + script->Sign(f[0] + ";" + f[1] + ";" + f[3]) + ";" + f[2] +
                                     ";" + f[3]);
                        }
                        return NativeValue();
                    })
            .Method("isIabPossible", [script](const NativeArgs&) { return NativeValue(script->canPurchase); })
            .Method("requestProductInfo",
                    [script, send](const NativeArgs& args) {
                        Record(*script, "requestProductInfo", args);
                        // Ids and flags are parallel lists: "coins;noads" with "True;False" makes
                        // coins a consumable and noads a non-consumable.
                        const std::vector<std::string> ids =
                            Internal::NativeStoreMessages::Split(args.at(0).AsString());
                        const std::vector<std::string> flags =
                            Internal::NativeStoreMessages::Split(args.at(1).AsString());
                        // Pairs are read up to the shorter list, and any flag other than "True"
                        // means non-consumable. The kinds are kept even when the request is
                        // scripted to fail; Owns and finishPurchase depend on them, so a product
                        // never requested may have no kind.
                        for (size_t i = 0; i < ids.size() && i < flags.size(); ++i)
                            (flags[i] == "True" ? script->consumables : script->nonConsumables).insert(ids[i]);
                        AnswerProductRequest(*script, args.at(0).AsString(),
                                             AndroidPurchaseProvider::MSG_PRODUCT_REQUEST_SUCCESSFUL,
                                             AndroidPurchaseProvider::MSG_PRODUCT_REQUEST_FAILED, send);
                        return NativeValue();
                    })
            .Method("startPurchase",
                    [script, send](const NativeArgs& args) {
                        Record(*script, "startPurchase", args);
                        // Refused before anything is used up: no message goes out, and the
                        // scripted step and the order number stay for the next purchase.
                        if (!script->canPurchase) return NativeValue(false);
                        const std::string id = args.at(0).AsString();
                        const std::string cookie = args.size() > 1 ? args[1].AsString() : "";
                        // Google Play sells a non-consumable once: bought again, it is refused
                        // as already owned, with no order and no charge.
                        if (script->Owns(id)) {
                            // Five purchase fields, with order, signature and token empty, then
                            // code 3, which FailureCode reads as AlreadyOwned. The scripted step
                            // is not consumed by this refusal.
                            send(AndroidPurchaseProvider::MSG_PURCHASE_FAILED, id + ";;;" + cookie + ";;3");
                            return NativeValue(true);
                        }
                        // The number is taken before the step is known, so a cancelled or failed
                        // purchase uses one up as well.
                        const std::string n = std::to_string(script->nextOrder++);
                        const std::string signature = script->Sign(id + ";GPA." + n + ";token-" + n);
                        const std::string record = id + ";GPA." + n + ";" + signature + ";" + cookie + ";token-" + n;
                        const StoreScript::Step step = script->NextPurchase();
                        if (step.answer == Answer::Complete) {
                            // Listed and saved before the message is sent, so if the game stops
                            // while handling it, the next init can report the order again. Other
                            // answers are not listed; a restored, refunded or malformed purchase
                            // is not repeated at init.
                            script->openTransactions.push_back(id + ";GPA." + n + ";" + cookie + ";token-" + n);
                            script->SaveOpenTransactions();
                        }
                        // The malformed text stops after the order, giving two of the five fields
                        // a purchase has.
                        AnswerPurchase(step, record, id + ";GPA." + n,
                                       {AndroidPurchaseProvider::MSG_PURCHASE_PURCHASED,
                                        AndroidPurchaseProvider::MSG_PURCHASE_FAILED,
                                        AndroidPurchaseProvider::MSG_PURCHASE_RESTORED,
                                        AndroidPurchaseProvider::MSG_PURCHASE_REFUNDED},
                                       send);
                        return NativeValue(true);
                    })
            .Method("finishPurchase",
                    [script, send](const NativeArgs& args) {
                        // A lost finish is not even recorded. The order stays open, and the next
                        // init reports it again.
                        if (script->finishIsLost) return NativeValue();
                        Record(*script, "finishPurchase", args);
                        const std::string product = args.at(0).AsString();
                        const std::string order = args.at(1).AsString();
                        // Raised before the ledger changes, so a listener still finds the order
                        // open. The event is static: listeners hear finishes from every script and
                        // must tell them apart by product and order.
                        StoreScript::finishAsked.Invoke(product, order);
                        // Orders are matched by order id alone; the product argument plays no part
                        // in which one is closed.
                        const size_t closed =
                            std::erase_if(script->openTransactions, [&order](const std::string& open) {
                                const std::vector<std::string> f = Internal::NativeStoreMessages::Split(open);
                                return f.size() > 1 && f[1] == order;
                            });
                        // Closed, a non-consumable stays the buyer's.
                        std::vector<std::string>& owned = script->owned;
                        // Ownership needs an order that was really closed, so finishing an unknown
                        // or already finished order grants nothing. The search keeps a product
                        // from being listed twice.
                        if (closed > 0 && script->nonConsumables.contains(product) &&
                            std::find(owned.begin(), owned.end(), product) == owned.end())
                            owned.push_back(product);
                        script->SaveOpenTransactions();
                        // The consume answer carries the order and the call's third argument. A
                        // non-consumable gets none, and neither does a product whose kind was
                        // never given by a product request.
                        if (script->consumeAnswers && script->consumables.contains(product))
                            send(AndroidPurchaseProvider::MSG_CONSUME_FINISHED,
                                 args.at(1).AsString() + ";" + args.at(2).AsString());
                        return NativeValue();
                    })
            .Method("restoreNonConsumablePurchases", [script, send](const NativeArgs& args) {
                Record(*script, "restoreNonConsumablePurchases", args);
                if (!script->canPurchase) return NativeValue(false);
                for (const std::string& id : script->owned) {
                    // Each restored product gets a fresh order number instead of the one it was
                    // bought under.
                    const std::string n = std::to_string(script->nextOrder++);
                    // Has the five fields of a purchase with an empty cookie, as no startPurchase
                    // call stands behind it.
                    send(AndroidPurchaseProvider::MSG_PURCHASE_RESTORED,
                         id + ";GPA." + n + ";" + script->Sign(id + ";GPA." + n + ";token-" + n) + ";;token-" + n);
                }
                // The closing message follows the restored purchases. RestoreCode reads "1" as
                // NothingToRestore and "2" as Completed.
                send(AndroidPurchaseProvider::MSG_RESTORE_FINISHED, script->owned.empty() ? "1" : "2");
                return NativeValue(true);
            });
        return bridge;
    });
    NativeBridge::RegisterClass(AndroidPurchaseProvider::BRIDGE_CLASS, std::move(handler));
}

// Installs the Kindle bridge class. Its purchases are just an id and an order, without signature
// or cookie, and the ledger on disk is neither read nor written.
void RegisterKindleStore(std::shared_ptr<StoreScript> script) {
    engine::NativeClassHandler handler;
    handler.SetConstructor([script](const NativeArgs&) {
        const auto send = [](const char* message, std::string text) {
            NativeBridge::SendMessage(KindlePurchaseProvider::CALLBACK_OBJECT, message, std::move(text));
        };
        // Request ids draw on the same counter as order numbers, so each request moves the next
        // order on by one.
        const auto requestId = [script] { return "request-" + std::to_string(script->nextOrder++); };
        engine::NativeObjectHandler bridge;
        bridge.Field("debugLogsEnabled", [script](const NativeValue& v) { script->debugLogsEnabled = v.AsBool(); })
            .Method("isIabPossible", [script](const NativeArgs&) { return NativeValue(script->canPurchase); })
            .Method("QueryProductData",
                    [script, send, requestId](const NativeArgs& args) {
                        Record(*script, "QueryProductData", args);
                        AnswerProductRequest(*script, args.at(0).AsString(),
                                             KindlePurchaseProvider::MSG_PRODUCT_REQUEST_SUCCESSFUL,
                                             KindlePurchaseProvider::MSG_PRODUCT_REQUEST_FAILED, send);
                        // The request id is returned after the answer was sent, so a provider
                        // cannot count on knowing the id when the message is sent.
                        return NativeValue(requestId());
                    })
            .Method("InitiatePurchase",
                    [script, send, requestId](const NativeArgs& args) {
                        Record(*script, "InitiatePurchase", args);
                        // This store's calls answer with a request id, so an empty text takes the
                        // place of the false that the other two return.
                        if (!script->canPurchase) return NativeValue("");
                        const std::string id = args.at(0).AsString();
                        // The counter is read but not advanced; the requestId call at the end does
                        // that. With 5 next, and nothing else drawing a number meanwhile, the
                        // record says amzn-5 and the call returns request-5.
                        const std::string record = id + ";amzn-" + std::to_string(script->nextOrder);
                        switch (script->NextPurchase().answer) {
                        case Answer::Complete:
                            send(KindlePurchaseProvider::MSG_PURCHASED, record);
                            break;
                        // Both send the same message without a code, so the step's error code has
                        // no effect here.
                        case Answer::Cancel:
                        case Answer::Fail:
                            send(KindlePurchaseProvider::MSG_PURCHASE_FAILED, record);
                            break;
                        case Answer::Unavailable:
                            // An unavailable product has a message name of its own instead of code
                            // 4.
                            send(KindlePurchaseProvider::MSG_PURCHASE_INVALID_ID, record);
                            break;
                        case Answer::Restore:
                            send(KindlePurchaseProvider::MSG_RESTORED, record);
                            break;
                        case Answer::Refund:
                            send(KindlePurchaseProvider::MSG_REFUNDED, record);
                            break;
                        case Answer::Malformed:
                            // One field too many, while the malformed Android and iOS purchases
                            // have too few.
                            send(KindlePurchaseProvider::MSG_PURCHASED, record + ";extra");
                            break;
                        case Answer::Silent:
                            break;
                        }
                        return NativeValue(requestId());
                    })
            .Method("NotifyPurchaseFulfillment",
                    [script](const NativeArgs& args) {
                        // The call is only noted for CallsOf; no order is closed and the owned
                        // products do not change.
                        Record(*script, "NotifyPurchaseFulfillment", args);
                        return NativeValue();
                    })
            .Method("InitiateRestore", [script, send, requestId](const NativeArgs& args) {
                Record(*script, "InitiateRestore", args);
                if (!script->canPurchase) return NativeValue("");
                for (const std::string& id : script->owned)
                    send(KindlePurchaseProvider::MSG_RESTORED, id + ";amzn-" + std::to_string(script->nextOrder++));
                // The outcome lies in the message name and the text stays empty, unlike the codes
                // "1" and "2" of the other stores.
                send(script->owned.empty() ? KindlePurchaseProvider::MSG_RESTORE_NOTHING
                                           : KindlePurchaseProvider::MSG_RESTORE_FINISHED,
                     "");
                return NativeValue(requestId());
            });
        return bridge;
    });
    NativeBridge::RegisterClass(KindlePurchaseProvider::BRIDGE_CLASS, std::move(handler));
}

// Installs the iOS store as free functions, since this bridge has no native object to construct.
// Like the Kindle store it leaves the ledger on disk alone.
void RegisterIOSStore(std::shared_ptr<StoreScript> script) {
    const auto send = [](const char* message, std::string text) {
        NativeBridge::SendMessage(IOSPurchaseProvider::CALLBACK_OBJECT, message, std::move(text));
    };
    NativeBridge::RegisterFunction(IOSPurchaseProvider::FN_INIT, [script](const NativeArgs& args) {
        Record(*script, IOSPurchaseProvider::FN_INIT, args);
        return NativeValue();
    });
    NativeBridge::RegisterFunction(IOSPurchaseProvider::FN_CAN_MAKE_PAYMENTS,
                                   [script](const NativeArgs&) { return NativeValue(script->canPurchase); });
    NativeBridge::RegisterFunction(
        IOSPurchaseProvider::FN_RUN_PRODUCTS_REQUEST, [script, send](const NativeArgs& args) {
            Record(*script, IOSPurchaseProvider::FN_RUN_PRODUCTS_REQUEST, args);
            AnswerProductRequest(*script, args.at(0).AsString(), IOSPurchaseProvider::MSG_PRODUCT_REQUEST_SUCCESSFUL,
                                 IOSPurchaseProvider::MSG_PRODUCT_REQUEST_FAILED, send);
            return NativeValue();
        });
    NativeBridge::RegisterFunction(IOSPurchaseProvider::FN_START_PURCHASE, [script, send](const NativeArgs& args) {
        Record(*script, IOSPurchaseProvider::FN_START_PURCHASE, args);
        if (!script->canPurchase) return NativeValue(false);
        const std::string id = args.at(0).AsString();
        const std::string n = std::to_string(script->nextOrder++);
        // Three fields: the product, the transaction "ios-" with the number, and a receipt text
        // that ends in the same number, so no two purchases of one script look alike.
        const std::string record = id + ";ios-" + n + ";cmVjZWlwdC0" + n;
        // The malformed text lacks the third field. With no refund message given, a Refund step
        // leaves the purchase unanswered.
        AnswerPurchase(script->NextPurchase(), record, id + ";ios-" + n,
                       {IOSPurchaseProvider::MSG_PURCHASE_PURCHASED, IOSPurchaseProvider::MSG_PURCHASE_FAILED,
                        IOSPurchaseProvider::MSG_PURCHASE_RESTORED, nullptr},
                       send);
        return NativeValue(true);
    });
    // Finishing is recorded and changes nothing else: completed purchases are not kept open here,
    // so none has to be closed.
    NativeBridge::RegisterFunction(IOSPurchaseProvider::FN_FINISH_TRANSACTION, [script](const NativeArgs& args) {
        Record(*script, IOSPurchaseProvider::FN_FINISH_TRANSACTION, args);
        return NativeValue();
    });
    NativeBridge::RegisterFunction(IOSPurchaseProvider::FN_RESTORE, [script, send](const NativeArgs& args) {
        Record(*script, IOSPurchaseProvider::FN_RESTORE, args);
        if (!script->canPurchase) return NativeValue(false);
        // Owned products come from the script's own setup here, as no iOS handler adds to the
        // list.
        for (const std::string& id : script->owned) {
            const std::string n = std::to_string(script->nextOrder++);
            send(IOSPurchaseProvider::MSG_PURCHASE_RESTORED, id + ";ios-" + n + ";cmVjZWlwdC0" + n);
        }
        send(IOSPurchaseProvider::MSG_RESTORE_FINISHED, script->owned.empty() ? "1" : "2");
        return NativeValue(true);
    });
    NativeBridge::RegisterFunction(IOSPurchaseProvider::FN_ENABLE_DEBUG_LOGS, [script](const NativeArgs& args) {
        Record(*script, IOSPurchaseProvider::FN_ENABLE_DEBUG_LOGS, args);
        // The flag arrives as text, and only the exact "true" turns logs on; the product flags of
        // the Android store are spelled "True" instead.
        script->debugLogsEnabled = args.at(0).AsString() == "true";
        return NativeValue(true);
    });
}

} // namespace InAppPurchase::Simulated
