/*
 * Decides when placeholders are filled and emptied: on request, on a track event, on a selection
 * pass, or once at start. In each case the provider's Evaluate runs first, and the placeholder's
 * SpawnInstances then reads the templates it chose. Initialize finds the components and subscribes
 * to the events, and OnDestroy drops the subscriptions. The billboard variant changes only how the
 * spawn probability of the selection lifecycle is set.
 */
#include "engine/loop/Application.h"
#include "engine/math/Random.h"
#include "engine/scene/GameObject.h"
#include "foundation/logging/SDebug.h"
#include "foundation/utilities/text/WholeNumber.h"
#include "localization/hooks/OnlineSettingsLookup.h"
#include "track/CharacterPassTrigger.h"
#include "track/TrackObject.h"
#include "track/chunks/RouteChunk.h"
#include "track/movers/TrackEvents.h"
#include "track/placeholders/Placeholder.h"
#include "track/placeholders/PlaceholderLifecycle.h"
#include "track/placeholders/PlaceholderPrefabProviderBase.h"
#include "track/placeholders/RandomizerOnlineSettings.h"
#include "track/placeholders/SelectionPlaceholderLifecycle.h"
#include "track/placeholders/SpawnOnceOnStartPlaceholderLifecycle.h"
#include "track/placeholders/TrackEventPlaceholderLifecycle.h"
#include "track/selectors/Selector.h"

#include <string>

// ---- base

void PlaceholderLifecycle::Initialize() {
    // Set before the work below, so that a call which comes back through InitializeCheck does not
    // start over.
    _found._initialized = true;
    _found._prefabProvider = GetComponent<PlaceholderPrefabProviderBase>();
    _found._placeholder = GetComponent<Placeholder>();
    if (Placeholder* placeholder = _found._placeholder.get()) {
        placeholder->InitializeCheck();
        // Content already there, such as children left from authoring, would make the placeholder
        // count as filled and block the first spawn.
        if (placeholder->HasSpawnedInstances()) placeholder->DespawnInstances();
    }
}

Placeholder* PlaceholderLifecycle::GetPlaceholder() {
    InitializeCheck();
    return _found._placeholder.get();
}

PlaceholderPrefabProviderBase* PlaceholderLifecycle::PrefabProvider() {
    InitializeCheck();
    return _found._prefabProvider.get();
}

// Does not run InitializeCheck itself. Before Initialize the placeholder reference is empty and
// the call does nothing, which is why Despawn and the Stopped handler check first.
void PlaceholderLifecycle::DespawnInstances() {
    if (Placeholder* placeholder = _found._placeholder.get(); placeholder && placeholder->HasSpawnedInstances())
        placeholder->DespawnInstances();
}

void PlaceholderLifecycle::Spawn() {
    InitializeCheck();
    PlaceholderPrefabProviderBase* provider = _found._prefabProvider.get();
    Placeholder* placeholder = _found._placeholder.get();
    if (!provider || !placeholder) return;
    provider->Evaluate();
    placeholder->SpawnInstances(*provider);
}

void PlaceholderLifecycle::Despawn() {
    InitializeCheck();
    DespawnInstances();
}

void PlaceholderLifecycle::Activate() {
    if (Placeholder* placeholder = GetPlaceholder()) placeholder->Activate();
}

void PlaceholderLifecycle::Deactivate() {
    if (Placeholder* placeholder = GetPlaceholder()) placeholder->Deactivate();
}

// ---- track event

void TrackEventPlaceholderLifecycle::Initialize() {
    PlaceholderLifecycle::Initialize();
    TrackEvent* event = _trackEvent.get();
    if (!event) return;
    // The handlers capture this, so the subscriptions must not outlive the component; OnDestroy
    // resets them.
    m_launching = event->Launching.Subscribe([this] { Spawn(); });
    m_stopped = event->Stopped.Subscribe([this] {
        InitializeCheck();
        DespawnInstances();
    });
}

ENGINE_REMAP_REFERENCES(TrackEventPlaceholderLifecycle, PlaceholderLifecycle)

void TrackEventPlaceholderLifecycle::OnDestroy() {
    m_launching.reset();
    m_stopped.reset();
}

// ---- selection

void SelectionPlaceholderLifecycle::Initialize() {
    PlaceholderLifecycle::Initialize();
    _followed._selector = GetComponent<Selector>();
    if (Selector* selector = _followed._selector.get())
        m_selection = selector->PerformingSelection.Subscribe([this](std::vector<Selector*>& subSelectors) {
            // Content spawned at start stays as it is: the selection pass neither refills it nor
            // gets its selectors from here.
            if (_spawnOnceOnStart) return;
            // Spawning comes first so that the selectors of new content reach subSelectors in the
            // same pass. If the chance fails or the placeholder is already filled, whatever is
            // there is still reported.
            SpawnInstances(false, false, false);
            GetSpawnedObjects(subSelectors);
        });
    _followed._trackObject = GetComponent<TrackObject>();
    if (TrackObject* trackObject = _followed._trackObject.get()) {
        m_activate = trackObject->OnActivate.Subscribe([this] { TrackObject_OnActivate(); });
        m_deactivate = trackObject->OnDeactivate.Subscribe([this] { TrackObject_OnDeactivate(); });
    }
}

void SelectionPlaceholderLifecycle::OnDestroy() {
    m_selection.reset();
    m_activate.reset();
    m_deactivate.reset();
}

void SelectionPlaceholderLifecycle::Start() {
    if (engine::Application::isPlaying() && _spawnOnceOnStart) SpawnInstances(true, true, _locatedInIntro);
}

void SelectionPlaceholderLifecycle::SpawnInstances(bool spawnInChildrenLifecycles, bool spawningOnStart,
                                                   bool locatedInIntro) {
    InitializeCheck();
    if (locatedInIntro && _dontSpawnInIntro) return;
    // With a probability of 0.3, a draw of 0.2 goes on and one of 0.7 stops here, before the
    // provider evaluates and before any child lifecycle is reached.
    if (_spawnProbability < engine::Random::value()) return;
    PlaceholderPrefabProviderBase* provider = _found._prefabProvider.get();
    if (!provider) return;
    provider->Evaluate();
    SpawnInstances(*provider, spawnInChildrenLifecycles, spawningOnStart, locatedInIntro);
}

void SelectionPlaceholderLifecycle::SpawnInstances(PlaceholderPrefabProviderBase& provider,
                                                   bool spawnInChildrenLifecycles, bool spawningOnStart,
                                                   bool locatedInIntro) {
    if (Placeholder* placeholder = _found._placeholder.get()) placeholder->SpawnInstances(provider);
    if (!spawnInChildrenLifecycles) return;
    // The children are listed after this placeholder is filled, so lifecycles inside the fresh
    // content are included. Each goes through the overload without a provider and so makes its own
    // intro and probability tests.
    for (SelectionPlaceholderLifecycle* child :
         gameObject()->GetComponentsInChildren<SelectionPlaceholderLifecycle>(true))
        if (child != this) child->SpawnInstances(true, spawningOnStart, locatedInIntro);
}

void SelectionPlaceholderLifecycle::GetSpawnedObjects(std::vector<Selector*>& selectors) {
    if (Placeholder* placeholder = _found._placeholder.get()) placeholder->GetSpawnedObjects(selectors);
}

void SelectionPlaceholderLifecycle::TrackObject_OnActivate() {
    Activate();
}

void SelectionPlaceholderLifecycle::TrackObject_OnDeactivate() {
    // Must come before Despawn, which clears the list of track objects that Deactivate goes
    // through. Content spawned at start is kept, since the selection handler would not refill it.
    Deactivate();
    if (!_spawnOnceOnStart) Despawn();
}

// ---- billboards

int32_t RandomizerOnlineSettings::ReadSpawnRate() {
    const std::string text = OnlineSettingsLookup::GetValue(
        ONLINE_SETTINGS_BILLBOARD_SPAWN_RATE_KEY, std::to_string(ONLINE_SETTINGS_BILLBOARD_SPAWN_RATE_DEFAULT_VALUE));
    if (const std::optional<int32_t> value = ParseWholeNumber<int32_t>(text)) return *value;
    SDebug::LogError("[RandomizerOnlineSettings] " + std::string(ONLINE_SETTINGS_BILLBOARD_SPAWN_RATE_KEY) + " '" +
                     text + "' is not an integer");
    return ONLINE_SETTINGS_BILLBOARD_SPAWN_RATE_DEFAULT_VALUE;
}

void RandomizerOnlineSettings::Initialize() {
    SelectionPlaceholderLifecycle::Initialize();
    if (SpawnThreshold == -1) SpawnThreshold = ReadSpawnRate();
    // A spare made for the pool puts off its draw until OnSpareFirstSpawned, where the pending
    // flag makes that draw happen once.
    if (VARNOK::Components::Utilities::PrefabPool::MakingSpare())
        _drawing.m_drawPending = true;
    else
        DrawSpawnProbability();
}

void RandomizerOnlineSettings::OnSpareFirstSpawned() {
    if (!_drawing.m_drawPending) return;
    _drawing.m_drawPending = false;
    DrawSpawnProbability();
}

void RandomizerOnlineSettings::DrawSpawnProbability() {
    // Draws 0 to 99 and turns the threshold into all or nothing: with a threshold of 30, a draw of
    // 30 gives 1 and a draw of 31 gives 0. The result holds for later spawns until another draw.
    const int32_t r = engine::Random::Range(0, 100);
    _spawnProbability = SpawnThreshold >= r ? 1.0f : 0.0f;
}

// ---- spawn once on start

void SpawnOnceOnStartPlaceholderLifecycle::Start() {
    if (!engine::Application::isPlaying()) return;
    InitializeCheck();
    if (PlaceholderPrefabProviderBase* provider = _found._prefabProvider.get()) {
        provider->Evaluate();
        SpawnInstances(*provider, true);
    }
}

void SpawnOnceOnStartPlaceholderLifecycle::SpawnInstances(PlaceholderPrefabProviderBase& provider,
                                                          bool spawnInChildrenLifecycles) {
    InitializeCheck();
    Placeholder* placeholder = _found._placeholder.get();
    // This also ends the visit for a filled nested lifecycle that is reached again, through an
    // outer loop, its own parent's recursion or its own Start.
    if (!placeholder || placeholder->HasSpawnedInstances()) return;
    placeholder->SpawnInstances(provider);
    if (!spawnInChildrenLifecycles) return;
    for (SpawnOnceOnStartPlaceholderLifecycle* child :
         gameObject()->GetComponentsInChildren<SpawnOnceOnStartPlaceholderLifecycle>(true)) {
        if (child == this) continue;
        // The child may not have been initialized yet, and its provider reference is empty until
        // then.
        child->InitializeCheck();
        if (PlaceholderPrefabProviderBase* childProvider = child->_found._prefabProvider.get()) {
            childProvider->Evaluate();
            child->SpawnInstances(*childProvider, true);
        }
    }
}
