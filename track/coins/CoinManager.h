#pragma once
#include "engine/math/Vector3.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/References.h"
#include "engine/scene/Subscription.h"
#include "engine/scene/Transform.h"
#include "foundation/Event.h"
#include "foundation/scheduling/singletons/SingletonBehaviour.h"

#include <memory_resource>
#include <unordered_set>
#include <vector>

class Coin;

// The run's coins: spawns pooled coins, keeps the set of active ones, steps them
// once per frame (pulls, leaving behind the runner, lazy rendering) and pays a
// collected coin into the run statistics. Main thread only.
class CoinManager : public VARNOK::Components::Utilities::SingletonBehaviour<CoinManager> {
public:
    static constexpr size_t kScratchCapacity = 400;

    CoinManager() = default;
    // A copy takes the prefab; its coins, counts and subscription are its own.
    CoinManager(const CoinManager& other) : SingletonBehaviour(other), _coinPrefab(other._coinPrefab) {}

    Event<> OnCoinCollected;

    // The pooled coin template: a root whose child carries the Coin.
    engine::Ref<engine::GameObject> _coinPrefab;

    // A new active coin at a world position, under the parent when one is given
    // (keeping its world position); none without a template.
    Coin* SpawnCoin(engine::Vector3 position, engine::Transform* parentTransform);
    bool IsSpawned(const Coin& coin) const { return _activeCoins.contains(&coin); }
    size_t ActiveCount() const { return _activeCoins.size(); }
    // Deactivates every active coin.
    void ResetCoins();
    void RewardCoin();
    void RaiseOnCoinCollected() { OnCoinCollected.Invoke(); }

    // A coin came into being (its first initialisation) or went: the set keeps room for
    // every coin there is, so activating one never grows it. Coins are made while
    // the pools fill, ahead of the frames that activate them.
    void NotifyCoinMade();
    void NotifyCoinGone();

    void NotifyCoinActivated(Coin& coin);
    // Leaves the set and returns a pooled coin's instance to the pool.
    void NotifyCoinDeactivated(Coin& coin);
    void NotifyCoinDestroyed(Coin& coin);

    void SubclassInitialize() override;
    void Update() override;

    // Subscribes the coins and spins of a fresh pooled clone to their track objects,
    // each object's in the order it holds them, as their waking would.
    static void PrepareClone(engine::Transform& clone);

private:
    void MakeRoom(size_t coins);

    engine::Subscription m_prepareClones;
    // Coins come and go every frame: the set's nodes are recycled from a pool of
    // their own, so a running frame does not go to the heap for them.
    std::pmr::unsynchronized_pool_resource _activeCoinNodes;
    std::pmr::unordered_set<const Coin*> _activeCoins{&_activeCoinNodes};
    // The coins there are, and how many the set and its pool have room for.
    size_t _coinsMade = 0;
    size_t _room = 0;
    std::vector<engine::Ref<Coin>> _coinsCopy;

protected:
    ENGINE_REFERENCES(CoinManager, _coinPrefab);
};
