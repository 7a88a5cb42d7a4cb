/*
 * Keeps needed bundles in the on-disk cache, opens them for callers, and closes them at the end of
 * a frame. A request for a bundle goes from GetAssetBundle through RequestAssetBundle to
 * OnRequestFinished, which answers the first caller and everybody who asked meanwhile. Requests
 * for a character are collected per character, started by a routine that runs each frame, and
 * answered once all their bundles have reported, failed ones included. Routines and callbacks can
 * outlast the manager, so those that wait on a bundle hold a weak pointer and test it before using
 * the manager.
 */
#include "startup/bundles/AssetBundleManager.h"

#include "analytics/facade/Flurry.h"
#include "engine/loop/Application.h"
#include "engine/loop/Debug.h"
#include "engine/resources/Resources.h"
#include "foundation/LazyInstance.h"
#include "foundation/scheduling/tasks/CoroutineUtil.h"
#include "game/run/Game.h"
#include "platform/DeviceInfo.h"
#include "startup/bundles/AssetBundleVersionControl.h"
#include "startup/bundles/Factories.h"
#include "startup/hooks/BundleScreens.h"
#include "startup/hooks/SpecialEventChanges.h"
#include "startup/records/Globals.h"
#include "storage/util/CompressionExtensions.h"

#include <algorithm>
#include <limits>

using Tessal::Common::Utility::CoroutineUtil;
using VARNOK::Orvane::Game;

namespace {

using Made = LazyInstance<AssetBundleManager>;

// Finished character requests are kept until the next frame: they finish inside
// their own bundle callbacks.
std::vector<std::unique_ptr<CharacterBundleRequest>>& Finished() {
    // Held outside the manager, so destroying the manager does not empty it; ResetForTests clears
    // it separately.
    static std::vector<std::unique_ptr<CharacterBundleRequest>> finished;
    return finished;
}

using CharacterBundleRequests = std::vector<std::unique_ptr<CharacterBundleRequest>>;

// The request in `requests` for the model's character, else their end.
CharacterBundleRequests::iterator RequestFor(CharacterBundleRequests& requests,
                                             const ICharacterModelRequest& modelRequest) {
    // Matches on the character alone, not the theme, so requests for different outfits of one
    // character share a single bundle request.
    return std::find_if(requests.begin(), requests.end(), [&](const std::unique_ptr<CharacterBundleRequest>& r) {
        return r->characterId == modelRequest.characterId();
    });
}

// 3 of 5 gives "3/5" and 5 of 5 gives "Complete(5)". Nothing attempted also counts as complete:
// "Complete(0)".
std::string Counter(int32_t succeeded, int32_t attempted) {
    if (succeeded == attempted) return "Complete(" + std::to_string(attempted) + ")";
    return std::to_string(succeeded) + "/" + std::to_string(attempted);
}

} // namespace

AssetBundleManager& AssetBundleManager::Instance() {
    return Made::Get([] { return new AssetBundleManager(); },
                     [](AssetBundleManager& made) { made.InitializeDownloadRequests(); });
}

bool AssetBundleManager::HasInstance() {
    return Made::Existing() != nullptr;
}

// The routines are stopped before the manager goes: the character routine loops without end and
// uses the manager on every turn with no test that it still exists.
void AssetBundleManager::ResetForTests() {
    if (AssetBundleManager* made = Made::Existing()) {
        CoroutineUtil::StopCoroutine(made->_characterRoutine);
        CoroutineUtil::StopCoroutine(made->_currentDownloaderCoroutine);
    }
    Made::Reset();
    Finished().clear();
}

// The cache is set up first, before the handlers and the character routine that use it can run.
// The handlers capture this manager, and their connections are kept in a member alongside it.
AssetBundleManager::AssetBundleManager() {
    AssetBundleCache::Initialize();
    _versionControl = &AssetBundleVersionControl::Instance();
    _connections.push_back(
        _versionControl->OnDownloadableAssetBundlesUpdated.Subscribe([this] { _downloadableBundlesUpdated = true; }));
    _connections.push_back(Game::OnGameStarted.Subscribe([this] { StopAssetbundlesDownload(); }));
    _connections.push_back(Game::OnMenuScreenShown.Subscribe([this] { ResumeAssetBundlesDownload(); }));
    _connections.push_back(SpecialEventChanges::OnOvEventChangedHandler.Subscribe([this] { OnEventChanged(); }));
    // Downloads resume before the owed check runs.
    _connections.push_back(Game::OnMenuScreenShown.Subscribe([this] { DelayedAvailabilityCheck(); }));
    _connections.push_back(BundleScreens::frontScreenShown.Subscribe([this] {
        ResumeAssetBundlesDownload();
        PerformAvailabilityCheck();
    }));
    _connections.push_back(BundleScreens::frontScreenResumed.Subscribe([this] { ResumeAssetBundlesDownload(); }));
    _connections.push_back(BundleScreens::characterScreenShown.Subscribe([this] { PerformAvailabilityCheck(); }));
    // Must come before the character routine starts, as that routine reads the limit to decide how
    // many requests may be in flight.
    if (DeviceInfo::Instance().performanceLevel() > PerformanceLevel::Low)
        _simultaneousCharacterBundleRequests = SIMULTANEOUS_CHARACTER_BUNDLE_REQUESTS_HIGH;
    _characterRoutine = CoroutineUtil::StartCoroutine(ProcessCharacterBundleRequestsRoutine());
}

// A name is listed from the moment GetAssetBundle decides to open it until OnRequestFinished, so
// this covers both the waiting and the loading.
bool AssetBundleManager::isOpening(const std::string& bundleName) const {
    return std::find(_assetBundlesLoading.begin(), _assetBundlesLoading.end(), bundleName) !=
           _assetBundlesLoading.end();
}

// ---- start-up caching

bool AssetBundleManager::CachingSteps::MoveNext() {
    // Each call handles one needed bundle, so the caller can show progress between them. After the
    // end it keeps returning false without closing the bulk caching a second time.
    if (_ended) return false;
    AssetBundleManager& m = *_manager;
    if (!_started) {
        _started = true;
        // The list is copied on the first call, so later changes in the version control do not
        // shift the steps or the progress. With nothing needed, that same call opens and closes
        // the bulk caching and returns false.
        for (const auto& [name, version] : m._versionControl->GetNeededBundles())
            _needed.emplace_back(name, version);
        m.attemptingToPrecacheAmount = 0;
        m.succesfullyPrecached = 0;
        AssetBundleCache::StartBulkCaching();
    }
    if (_next >= _needed.size()) {
        AssetBundleCache::EndBulkCaching();
        _ended = true;
        return false;
    }
    // The index moves on before the work, so a bundle that cannot be cached is passed over, not
    // tried again. Such a failure shows only in the counters, as a success count below the
    // attempts.
    const auto& [name, version] = _needed[_next++];
    if (!AssetBundleCache::IsAssetBundleCached(name, version)) {
        ++m.attemptingToPrecacheAmount;
        if (m.CacheAssetBundle(name, version, std::nullopt)) ++m.succesfullyPrecached;
    }
    // With four bundles the steps report 0.25, 0.5, 0.75 and 1. The size cannot be zero here,
    // because an empty list has already returned above.
    _current = static_cast<float>(_next) / static_cast<float>(_needed.size());
    return true;
}

// Takes bytes from two sources in two forms. Bytes passed in are handed to the cache as they are,
// so they must already be inflated; with none passed in, the shipped copy is loaded from the
// resources and inflated first.
bool AssetBundleManager::CacheAssetBundle(const std::string& bundleName, int32_t version,
                                          const std::optional<std::vector<uint8_t>>& bundleBytes) {
    if (bundleBytes) return AssetBundleCache::CacheAssetBundle(bundleName, version, *bundleBytes);
    std::string path = std::string(ASSET_BUNDLE_RESOURCES_PATH) + "/" + bundleName;
    std::optional<std::vector<uint8_t>> packed = engine::Resources::LoadBytes(path);
    if (!packed || packed->empty()) {
        LogError("Cannot load bundle from resources: " + path);
        return false;
    }
    // Damaged or oversized data makes the inflating throw. It is turned into a plain false here,
    // so callers have one kind of failure to handle.
    try {
        std::vector<uint8_t> archive =
            Tessal::CompressionExtensions::Decompress(*packed, COMPRESSION_SIGNATURE, kMaxInflatedBundleBytes);
        return AssetBundleCache::CacheAssetBundle(bundleName, version, archive);
    } catch (const std::exception& e) {
        LogError("Cannot inflate bundle " + path + ": " + e.what());
        return false;
    }
}

// Makes sure each needed bundle is cached at the needed version or a newer one, using shipped
// copies only. With version 3 needed, a cached 5 is kept, a cached 2 is replaced, and a recorded
// version whose file is gone is cached again.
bool AssetBundleManager::PerformAvailabilityCheck() {
    BundleVersions needed = _versionControl->GetNeededBundles();
    AssetBundleCache::StartBulkCaching();
    bool failed = false;
    for (const auto& [name, version] : needed) {
        // The first failure ends the work. It leaves the loop instead of returning, so that the
        // bulk caching started above is still closed.
        if (failed) break;
        int32_t cached = AssetBundleCache::GetVersionForCachedBundle(name);
        // The record is asked for the version first, and the file check is made for that version,
        // not the needed one. Otherwise a newer cached bundle would look absent.
        bool present = cached >= 0 && AssetBundleCache::IsAssetBundleCached(name, cached);
        if (!present || cached < version) failed = !CacheAssetBundle(name, version, std::nullopt);
    }
    AssetBundleCache::EndBulkCaching();
    if (failed) {
        // The editor's menu means nothing to a player, who has no editor.
        if (engine::Application::isEditor())
            LogError("We do not have all the necessary bundles cached. If in Editor, you need to run Tools > Asset "
                     "Bundles > Editor Bundles > Update Editor Bundles. If on device, possibly there is not enough "
                     "disk space.");
        else
            LogError("We do not have all the necessary bundles cached. Possibly there is not enough disk space.");
        Flurry::LogEvent("Asset Bundles Availability Check Failed");
    }
    return !failed;
}

// Also puts the check off when no game exists yet. Several changes during one run set the same
// flag and lead to a single check.
void AssetBundleManager::OnEventChanged() {
    // Caching during a run would stall it: the check waits for the menu.
    if (Game::IsInstantiated() && !Game::Instance()->IsInGame.Value())
        PerformAvailabilityCheck();
    else
        _delayedAvailabilityCheck = true;
}

void AssetBundleManager::DelayedAvailabilityCheck() {
    if (!_delayedAvailabilityCheck) return;
    // Cleared before the check, so a failed check is not repeated at every return to the menu.
    _delayedAvailabilityCheck = false;
    PerformAvailabilityCheck();
}

// ---- opening and unloading

void AssetBundleManager::GetAssetBundle(const std::string& bundleName, Callback requestResultHandler,
                                        bool asynchronous) {
    // A new request withdraws a pending unload: nobody may be handed a bundle
    // that is about to be closed under them.
    _pendingUnloads.erase(bundleName);
    // An entry whose bundle is no longer loaded does not count as open; the code goes on to open
    // it again and the entry is replaced. For an open bundle the handler runs before this call
    // returns.
    auto open = _loadedAssetBundles.find(bundleName);
    if (open != _loadedAssetBundles.end() && open->second->isLoaded()) {
        requestResultHandler(open->second);
        return;
    }
    // One opening serves everybody who asks in the meantime. A synchronous request also joins the
    // queue, so its handler may run after this function has returned.
    if (isOpening(bundleName)) {
        _pendingRequests.emplace_back(bundleName, std::move(requestResultHandler));
        return;
    }
    // Marked before the request is made, because a synchronous opening reaches OnRequestFinished,
    // which removes the mark, before the next line returns.
    _assetBundlesLoading.push_back(bundleName);
    try {
        RequestAssetBundle(bundleName, requestResultHandler, asynchronous);
    } catch (const std::exception& e) {
        LogError("Exception caught while trying to retrieve an AssetBundle: " + bundleName + "Error: " + e.what());
        // Clear the opening mark and answer everybody waiting, with nothing.
        OnRequestFinished(bundleName, nullptr, requestResultHandler);
    }
}

// Opens whatever version is cached and lets a newer one follow by download. With latest 7, cached
// 5 and shipped 4, version 5 is opened and 7 is queued; with nothing cached, 7 is queued and the
// shipped 4 is cached and opened.
void AssetBundleManager::RequestAssetBundle(const std::string& bundleName, Callback callback, bool asynchronous) {
    int32_t latest = _versionControl->GetLatestVersionForBundle(bundleName);
    int32_t cached = AssetBundleCache::GetVersionForCachedBundle(bundleName);
    if (latest < 0)
        LogError("No version information exists for bundle :" + bundleName);
    else if (cached < latest && !_versionControl->IsBundleVersionShipped(bundleName, latest))
        AddAssetBundleDownloadRequest(bundleName, latest);
    int32_t shipped = _versionControl->GetAvailableShippedVersionForBundle(bundleName);
    if (cached < 0 && shipped >= 0) {
        CacheAssetBundle(bundleName, shipped, std::nullopt);
        // The version is read back from the cache instead of assumed, so a failed caching leaves
        // it negative and ends in the answer below.
        cached = AssetBundleCache::GetVersionForCachedBundle(bundleName);
    }
    if (cached < 0) {
        LogError("No cached version available for bundle: " + bundleName);
        OnRequestFinished(bundleName, nullptr, callback);
        return;
    }
    if (asynchronous) {
        CoroutineUtil::StartCoroutine(LoadAssetBundleAsync(bundleName, cached, std::move(callback)));
        return;
    }
    OnRequestFinished(bundleName, AssetBundleCache::LoadAssetBundle(bundleName, cached), callback);
}

// Name and handler are taken by value, since the routine goes on after the caller's own copies are
// gone.
engine::Routine AssetBundleManager::LoadAssetBundleAsync(std::string bundleName, int32_t cachedVersion,
                                                         Callback callback) {
    std::weak_ptr<bool> alive = _alive;
    if (Globals::DEBUG_ENABLE_LOADING_DELAY) co_yield engine::WaitForSeconds{0.5f};
    std::shared_ptr<engine::AssetBundle::CreateRequest> load =
        alive.expired() ? nullptr : AssetBundleCache::LoadAssetBundleAsync(bundleName, cachedVersion);
    if (load) {
        // The wait is handed over through a pointer to the base type, while the original pointer
        // stays here to read the loaded bundle from afterwards.
        std::shared_ptr<engine::AsyncOperation> wait = load;
        co_yield std::move(wait);
    }
    if (alive.expired()) co_return;
    // A load that never began is answered with null, so the opening mark is removed and waiting
    // callers are not left without an answer.
    OnRequestFinished(bundleName, load ? load->assetBundle() : nullptr, callback);
}

// The one place where an opening ends, with a bundle or with null. Successes are stored before any
// handler runs, so a handler that asks for the same bundle finds it open.
void AssetBundleManager::OnRequestFinished(const std::string& bundleName,
                                           const std::shared_ptr<engine::AssetBundle>& assetBundle,
                                           const Callback& requestResultHandler) {
    if (assetBundle)
        _loadedAssetBundles[bundleName] = assetBundle;
    else
        LogError("AssetBundle request finished unsuccessfully for bundle: " + bundleName);
    // Removed before the handlers run. If it stayed, a handler asking again after a failure would
    // be queued behind an opening that has already ended.
    std::erase(_assetBundlesLoading, bundleName);
    if (requestResultHandler) requestResultHandler(assetBundle);
    std::vector<std::pair<std::string, Callback>> waiting;
    // The stable partition keeps both groups in the order they asked. The waiting ones are moved
    // out of the member before being called, because a handler may ask for another bundle and add
    // to that list.
    auto split = std::stable_partition(_pendingRequests.begin(), _pendingRequests.end(),
                                       [&](const auto& entry) { return entry.first != bundleName; });
    std::move(split, _pendingRequests.end(), std::back_inserter(waiting));
    _pendingRequests.erase(split, _pendingRequests.end());
    for (const auto& [name, callback] : waiting)
        if (callback) callback(assetBundle);
}

// Only notes the wish; the closing happens at the end of the frame, which leaves time for a new
// request to withdraw it. For repeated calls on one name the last flag counts.
void AssetBundleManager::UnloadAssetBundle(const std::string& bundleName, bool unloadAllLoadedObjects) {
    _pendingUnloads[bundleName] = unloadAllLoadedObjects;
    CoroutineUtil::StartCoroutine(UnloadBundlesCoroutine());
}

engine::Routine AssetBundleManager::UnloadBundlesCoroutine() {
    std::weak_ptr<bool> alive = _alive;
    co_yield engine::WaitForEndOfFrame{};
    // Each unload call starts its own routine. The first to run deals with all the names noted so
    // far, and the others usually find nothing left.
    if (alive.expired() || _pendingUnloads.empty()) co_return;
    std::vector<std::string> done;
    for (const auto& [name, unloadAll] : _pendingUnloads) {
        // A bundle still being opened is not closed under its loader; its name stays noted for a
        // later run of this routine.
        if (isOpening(name)) continue;
        auto open = _loadedAssetBundles.find(name);
        if (open != _loadedAssetBundles.end()) {
            open->second->Unload(unloadAll);
            _loadedAssetBundles.erase(open);
        }
        // Names are collected and erased after the loop, as erasing them here would disturb the
        // map being walked.
        done.push_back(name);
    }
    for (const std::string& name : done)
        _pendingUnloads.erase(name);
}

// ---- character bundle requests

void AssetBundleManager::EnqueueAsyncCharacterBundleRequest(ICharacterModelRequest* modelRequest) {
    // A character is looked for among the waiting requests, then among those in flight, and gets a
    // new request only when in neither. That keeps one open request per character, however many
    // models ask.
    auto pending = RequestFor(_pendingCharacterBundleRequests, *modelRequest);
    if (pending != _pendingCharacterBundleRequests.end()) {
        // Not opened yet: another outfit's bundles join the list, so that outfit
        // is not built without them.
        for (std::string& name : Factories::Instance().GetReferencedAssetBundleNames(modelRequest->characterId(),
                                                                                     modelRequest->theme(), false)) {
            std::vector<std::string>& names = (*pending)->AssetBundleNames;
            if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(std::move(name));
        }
        return (*pending)->RegisterModelRequest(modelRequest);
    }
    auto active = RequestFor(_activeCharacterBundleRequests, *modelRequest);
    // The models are read when the last bundle answers, so one that joins in flight is still told
    // with the others.
    if (active != _activeCharacterBundleRequests.end()) return (*active)->RegisterModelRequest(modelRequest);
    auto request = std::make_unique<CharacterBundleRequest>(
        modelRequest->characterId(),
        Factories::Instance().GetReferencedAssetBundleNames(modelRequest->characterId(), modelRequest->theme(), false));
    request->RegisterModelRequest(modelRequest);
    _pendingCharacterBundleRequests.push_back(std::move(request));
}

void AssetBundleManager::RemoveAsyncCharacterBundleRequest(ICharacterModelRequest* modelRequest) {
    auto pending = RequestFor(_pendingCharacterBundleRequests, *modelRequest);
    if (pending != _pendingCharacterBundleRequests.end()) {
        // A waiting request has opened nothing, so it can be destroyed as soon as its last model
        // leaves.
        if ((*pending)->RemoveModelRequest(modelRequest)) _pendingCharacterBundleRequests.erase(pending);
        return;
    }
    auto active = RequestFor(_activeCharacterBundleRequests, *modelRequest);
    // A request in flight stays even without models, because its bundle callbacks hold a plain
    // pointer to it. OnBundleLoaded sees the empty list at the end and gives up bundles nobody
    // uses.
    if (active != _activeCharacterBundleRequests.end()) (*active)->RemoveModelRequest(modelRequest);
}

// Called from inside the request's own OnBundleLoaded, so destroying it here would pull the object
// from under running code. Ownership moves to the finished list, which is emptied on the next turn
// of the character routine.
void AssetBundleManager::CharacterBundleRequestCompleted(CharacterBundleRequest* request) {
    auto it = std::find_if(_activeCharacterBundleRequests.begin(), _activeCharacterBundleRequests.end(),
                           [&](const auto& r) { return r.get() == request; });
    if (it == _activeCharacterBundleRequests.end()) return;
    Finished().push_back(std::move(*it));
    _activeCharacterBundleRequests.erase(it);
}

// Affects waiting requests only; one that is already in flight is left to finish.
void AssetBundleManager::CancelCharacterBundleRequest(CharacterBundleRequest* request) {
    std::erase_if(_pendingCharacterBundleRequests, [&](const auto& r) { return r.get() == request; });
}

// Runs once per frame and starts at most one request that needs bundles, which spreads the opening
// work over frames.
void AssetBundleManager::ProcessCharacterBundleRequests() {
    Finished().clear();
    // A character whose outfit needs no bundle has nothing to wait for: it neither
    // takes a place among the requests in flight nor waits for its turn.
    for (size_t i = 0; i < _pendingCharacterBundleRequests.size();) {
        if (!_pendingCharacterBundleRequests[i]->AssetBundleNames.empty()) {
            ++i;
            continue;
        }
        // Moved and erased before it is told, as the models it answers may add or remove requests.
        // The index stays put because the next request has slid into this place.
        _activeCharacterBundleRequests.push_back(std::move(_pendingCharacterBundleRequests[i]));
        _pendingCharacterBundleRequests.erase(_pendingCharacterBundleRequests.begin() + static_cast<ptrdiff_t>(i));
        _activeCharacterBundleRequests.back()->OnBundleLoaded(*this, nullptr);
    }
    if (_pendingCharacterBundleRequests.empty()) return;
    // Sorted anew each frame, since models may have joined or left. The lowest number goes first,
    // and equal ones keep the order in which they came.
    std::stable_sort(_pendingCharacterBundleRequests.begin(), _pendingCharacterBundleRequests.end(),
                     [](const auto& a, const auto& b) { return a->GetPriority() < b->GetPriority(); });
    if (static_cast<int32_t>(_activeCharacterBundleRequests.size()) >= _simultaneousCharacterBundleRequests) return;
    _activeCharacterBundleRequests.push_back(std::move(_pendingCharacterBundleRequests.front()));
    _pendingCharacterBundleRequests.erase(_pendingCharacterBundleRequests.begin());
    // This pointer stays valid when the list grows, because the list holds owning pointers and the
    // request itself does not move.
    CharacterBundleRequest* request = _activeCharacterBundleRequests.back().get();
    std::weak_ptr<bool> alive = _alive;
    // A copy, since an already open bundle is answered within GetAssetBundle, so the request can
    // finish while this loop is still running.
    std::vector<std::string> names = request->AssetBundleNames;
    if (names.empty()) return request->OnBundleLoaded(*this, nullptr);
    for (const std::string& name : names) {
        GetAssetBundle(
            name,
            [this, alive, request](const std::shared_ptr<engine::AssetBundle>& bundle) {
                if (!alive.expired()) request->OnBundleLoaded(*this, bundle);
            },
            true);
    }
}

engine::Routine AssetBundleManager::ProcessCharacterBundleRequestsRoutine() {
    while (true) {
        ProcessCharacterBundleRequests();
        co_yield engine::NextFrame{};
    }
}

// The most urgent model decides for the whole request: priorities 5 and 2 give 2. With no models
// the result is the largest integer, which sorts the request last.
int32_t CharacterBundleRequest::GetPriority() const {
    int32_t best = std::numeric_limits<int32_t>::max();
    for (const ICharacterModelRequest* model : _models)
        best = std::min(best, model->priority());
    return best;
}

// The pointers are not owned, so a model must be removed before it is destroyed. Registering one
// twice has no effect, which keeps it from being told twice.
void CharacterBundleRequest::RegisterModelRequest(ICharacterModelRequest* request) {
    if (std::find(_models.begin(), _models.end(), request) == _models.end()) _models.push_back(request);
}

// Returns whether no model is left, not whether this one was found.
bool CharacterBundleRequest::RemoveModelRequest(ICharacterModelRequest* request) {
    std::erase(_models, request);
    return _models.empty();
}

// Counts answers, not successes: with three names the first two calls return early and the third
// finishes, even if one brought null. A request without names finishes on its first call.
void CharacterBundleRequest::OnBundleLoaded(AssetBundleManager& manager,
                                            const std::shared_ptr<engine::AssetBundle>& bundle) {
    if (bundle) _bundles.push_back(bundle);
    if (++_answered < AssetBundleNames.size() && !AssetBundleNames.empty()) return;
    // Copied before anybody is told, as a model may remove itself from this request while handling
    // the bundles.
    std::vector<ICharacterModelRequest*> models = _models;
    std::vector<std::shared_ptr<engine::AssetBundle>> bundles = _bundles;
    std::vector<std::string> names = AssetBundleNames;
    manager.CharacterBundleRequestCompleted(this); // kept alive until the next frame
    // Every model left while the bundles were opening. Those that nothing else uses are closed,
    // together with the objects loaded from them.
    if (models.empty()) {
        for (const std::string& name : names)
            if (!Factories::Instance().IsAssetBundleInUse(name)) manager.UnloadAssetBundle(name, true);
        return;
    }
    // The list holds only bundles that opened, in the order they arrived, so it can be shorter
    // than the names and a model cannot rely on positions.
    for (ICharacterModelRequest* model : models)
        model->OnBundlesLoaded(bundles);
}

// Covers the start-up steps only; bundles cached later by the availability check do not change
// these counts.
std::string AssetBundleManager::GetPreCachedBundles() const {
    return Counter(succesfullyPrecached, attemptingToPrecacheAmount);
}

std::string AssetBundleManager::GetDownloadedBundles() const {
    return Counter(succesfullyDownloaded, attemptingToDownloadAmount);
}

void AssetBundleManager::LogError(std::string_view message) {
    engine::Debug::LogError(std::string(DEBUG_TAG) + std::string(message));
}
