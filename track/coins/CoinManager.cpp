#include "track/coins/CoinManager.h"

#include "engine/loop/Time.h"
#include "foundation/random/pools/Stowage.h"
#include "foundation/utilities/containers/NestedScratch.h"
#include "game/character/Character.h"
#include "game/hooks/RunStats.h"
#include "game/run/Game.h"
#include "platform/DeviceInfo.h"
#include "track/coins/Coin.h"
#include "track/pickups/PickupModel.h"
#include "track/pickups/PickupRotate.h"
#include "track/themes/Glow.h"

#include <algorithm>

using VARNOK::Components::Utilities::Stowage;

ENGINE_REMAP_REFERENCES(CoinManager, SingletonBehaviour)

void CoinManager::SubclassInitialize() {
    _coinsCopy.reserve(kScratchCapacity);
    // Glows created from now on know a coin's glow, which Low devices drop.
    Glow::IsCoinOwner = [](const engine::GameObject& go) { return go.GetComponent<Coin>() != nullptr; };
    // A chunk's coin rows wake when its selection first picks them, mid-run; their
    // subscriptions are made while the pool fills instead.
    m_prepareClones = Stowage::OnObjectInstantiated.Subscribe([](engine::Transform* clone) {
        if (clone) PrepareClone(*clone);
    });
}

void CoinManager::PrepareClone(engine::Transform& clone) {
    NestedScratch<engine::Behaviour*> found;
    clone.gameObject()->GetComponentsInChildren(*found, true);
    for (engine::Behaviour* behaviour : *found) {
        if (auto* coin = dynamic_cast<Coin*>(behaviour))
            coin->Initialize();
        else if (auto* spin = dynamic_cast<PickupRotate*>(behaviour))
            spin->Prepare();
    }
}

Coin* CoinManager::SpawnCoin(engine::Vector3 position, engine::Transform* parentTransform) {
    engine::GameObject* prefab = _coinPrefab.get();
    if (!prefab) return nullptr;
    engine::Transform* instance = Stowage::Spawn(prefab->transform());
    if (!instance) return nullptr;
    FillPlaceholderModel(*instance->gameObject());
    if (IRunStats* stats = RunStats::instance()) stats->CoinsSpawnedIncrement();
    Coin* coin = instance->gameObject()->GetComponentInChildren<Coin>(true);
    instance->SetPosition(position);
    if (parentTransform) instance->SetParent(parentTransform, true);
    if (!coin) return nullptr;
    coin->Initialize();
    coin->Activate(false);
    return coin;
}

void CoinManager::ResetCoins() {
    // Deactivation edits the set, so walk a copy.
    std::vector<engine::Ref<Coin>> coins;
    coins.reserve(_activeCoins.size());
    for (const Coin* coin : _activeCoins)
        coins.emplace_back(const_cast<Coin*>(coin));
    for (const engine::Ref<Coin>& ref : coins)
        if (Coin* coin = ref.get()) coin->Deactivate(false);
    _activeCoins.clear();
}

void CoinManager::RewardCoin() {
    if (VARNOK::Orvane::Game* game = VARNOK::Orvane::Game::Instance()) game->RewardCoin();
}

void CoinManager::NotifyCoinMade() {
    MakeRoom(++_coinsMade);
}

void CoinManager::NotifyCoinGone() {
    if (_coinsMade > 0) --_coinsMade;
}

void CoinManager::MakeRoom(size_t coins) {
    if (coins <= _room) return;
    // Doubling: a pool filling coin by coin grows the room a few times, not at each coin.
    _room = std::max({coins, _room * 2, size_t{64}});
    _activeCoins.reserve(_room);
    // The pool hands out a node per active coin: fill it to the room once with stand-in
    // keys (addresses no coin can have) and give them back, so later nodes are recycled.
    const size_t spare = _room - _activeCoins.size();
    std::vector<char> standIns(spare);
    for (char& standIn : standIns)
        _activeCoins.insert(reinterpret_cast<const Coin*>(&standIn));
    for (char& standIn : standIns)
        _activeCoins.erase(reinterpret_cast<const Coin*>(&standIn));
}

void CoinManager::NotifyCoinActivated(Coin& coin) {
    _activeCoins.insert(&coin);
}

void CoinManager::NotifyCoinDeactivated(Coin& coin) {
    _activeCoins.erase(&coin);
    engine::Transform* parent = coin.transform()->parent();
    if (parent && Stowage::GetInstanceData(parent)) Stowage::Despawn(parent);
}

void CoinManager::NotifyCoinDestroyed(Coin& coin) {
    _activeCoins.erase(&coin);
}

void CoinManager::Update() {
    const Character* runner = Character::Instance();
    if (!runner || _activeCoins.empty()) return;
    const float time = engine::Time::time();
    const bool low = DeviceInfo::Instance().performanceLevel() == DeviceInfo::PerformanceLevel::Low;
    const float characterZ = runner->TransformPosition().z;
    const float characterGameZ = runner->GamePosition().z;
    _coinsCopy.clear();
    for (const Coin* coin : _activeCoins)
        _coinsCopy.emplace_back(const_cast<Coin*>(coin));
    for (const engine::Ref<Coin>& ref : _coinsCopy)
        if (Coin* coin = ref.get()) coin->UpdateCoin(time, characterZ, characterGameZ, low);
    _coinsCopy.clear();
}
