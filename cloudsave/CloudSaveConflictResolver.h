#pragma once
#include "cloudsave/UserData.h"
#include "cloudsave/sync/ICloudConflict.h"
#include "foundation/Event.h"
#include "foundation/utilities/time/DateTime.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Data::Save::Internal {
struct CloudData;
}

// The conflict of the cloud save file as the player meets it: both progress
// summaries, a weighted recommendation of a side, an automatic resolution to the
// cloud copy when it is plainly the one to keep, and the rows the conflict popups
// compare. Lives until the update that found the conflict ends or a new one starts.
namespace Cloud::Internal {

using Tessal::Common::Backend::Cloud::CloudConflictPtr;
using Tessal::Common::Backend::Cloud::CloudConflictResolution;

enum class CloudSaveComparisonElement : int32_t {
    Multiplier = 0,
    Highscore = 1,
    Keys = 2,
    Upgrades = 3,
    Awards = 4,
    Characters = 5,
    Boards = 6,
    Outfits = 7,
    BoardThemes = 8,
    LastModifiedTime = 9,
    DeviceSource = 10,
};

struct CloudSaveComparisonRow {
    CloudSaveComparisonElement id = CloudSaveComparisonElement::Multiplier;
    float localValue = 0;
    float onlineValue = 0;
    bool isLocalImprovement = false;
    bool isOnlineImprovement = false;

    CloudSaveComparisonRow(CloudSaveComparisonElement element, int32_t local, int32_t online)
        : CloudSaveComparisonRow(element, static_cast<float>(local), static_cast<float>(online)) {}
    CloudSaveComparisonRow(CloudSaveComparisonElement element, float local, float online)
        : id(element), localValue(local), onlineValue(online), isLocalImprovement(local > online),
          isOnlineImprovement(online > local) {}
};

// What a copy of the cloud record holds that was paid for: coins, the store's
// purchase counts and the orders paid out. None of it is in the progress summary.
struct PaidHoldings {
    int64_t coins = 0;
    // Legacy, consumable, restored and non-consumable purchases.
    std::array<int32_t, 4> purchases{};
    std::vector<std::string> orders;

    static PaidHoldings Of(const Data::Save::Internal::CloudData& record);
    // More coins or purchases than `other`, or an order `other` lacks.
    bool HoldsMoreThan(const PaidHoldings& other) const;
    // Every kind together, as the player counts what they bought.
    int64_t PurchaseCount() const;
};

class CloudSaveConflictResolver {
public:
    enum class Recommendation : int32_t { None = 0, Mine = 1, Theirs = 2 };

    static constexpr int32_t AWARDS_FIX_VERSION = 1103000;
    static constexpr int64_t ONE_MONTH_DAYS = 30;

    // (resolved automatically, "Mine" or "Theirs"); the progress-loss log listens.
    Event<bool, const std::string&> onConflictResolved;

    // Reads both summaries, subscribes the progress-loss log, evaluates and, when
    // allowed, resolves to the cloud copy by itself.
    CloudSaveConflictResolver(CloudConflictPtr conflict, bool shouldAttemptAutoResolution, bool isReturnUserFlow);
    CloudSaveConflictResolver(const CloudSaveConflictResolver&) = delete;
    CloudSaveConflictResolver& operator=(const CloudSaveConflictResolver&) = delete;

    CloudConflictResolution resolution() const;
    // The evaluation's side, unless that copy lacks coins or a purchase the other
    // holds: then the other side, or none when each lacks something of the other.
    Recommendation recommendation() const;
    float recommendationEvaluation() const { return m_recommendationEvaluation; }
    void SetRecommendationEvaluation(float value) { m_recommendationEvaluation = value; }
    bool canUseAwardsData() const;
    bool dataVersionsSame() const;
    DateTime lastModifiedMine() const;
    DateTime lastModifiedTheirs() const;
    bool cloudDataNewer() const { return lastModifiedTheirs() > lastModifiedMine(); }
    bool cloudDataOld() const;
    std::string sourceMine() const;
    std::string sourceTheirs() const;
    const UserData& localData() const { return _localData; }
    const UserData& cloudData() const { return _cloudData; }
    const PaidHoldings& localHoldings() const { return _localHoldings; }
    // Nothing when the cloud copy is no readable record: what it holds is unknown.
    const PaidHoldings* cloudHoldings() const { return _cloudDataFromCopy ? &_cloudHoldings : nullptr; }

    // The local side becomes the progress and the holdings as they are now.
    void RefreshLocalUserData();
    void ResolveToMine(bool wasAutoResolve);
    void ResolveToTheirs(bool wasAutoResolve);
    std::vector<CloudSaveComparisonRow> GetComparisonRows() const;

    static float Evaluate(float localValue, float cloudValue, float factor) {
        return localValue * factor - cloudValue * factor;
    }
    static const char* RecommendationName(Recommendation recommendation);

private:
    void DetermineRecommendation();
    void AttemptAutoResolution();
    void Resolve(bool wasAutoResolve, bool theirs);

    CloudConflictPtr _conflict;
    UserData _localData;
    UserData _cloudData;
    // The cloud side was counted from the copy's own data; otherwise it is the
    // summary the server sent, shown but never trusted to replace anything.
    bool _cloudDataFromCopy = false;
    PaidHoldings _localHoldings;
    PaidHoldings _cloudHoldings;
    bool _isReturnUserFlow = false;
    float m_recommendationEvaluation = 0;
};

} // namespace Cloud::Internal
