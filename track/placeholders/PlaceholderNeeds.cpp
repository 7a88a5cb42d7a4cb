/*
 * Adds up how many instances of each template a given template can call for, by walking its
 * hierarchy and then that of each candidate and activity found. The caller's map is added to and
 * not cleared, so the needs of several templates can be summed in one map. The depth starts at 0
 * and bounds the recursion.
 */
#include "track/placeholders/PlaceholderNeeds.h"

#include "engine/scene/GameObject.h"
#include "track/CharacterPassTrigger.h"
#include "track/chunks/RouteChunk.h"
#include "track/movers/TrackEvents.h"
#include "track/placeholders/Placeholder.h"
#include "track/placeholders/PlaceholderPrefabProviderBase.h"

#include <vector>

namespace {

// Templates nest a few levels (a chunk's prop, a pickup's model); a template that
// reaches itself again stops here instead of counting for ever.
constexpr int32_t kDeepestNesting = 8;

void AddNeeds(const engine::Transform& root, int32_t times, TemplateNeeds& needs, int32_t depth) {
    if (depth > kDeepestNesting || times <= 0) return;
    std::vector<Placeholder*> placeholders;
    root.gameObject()->GetComponentsInChildren(placeholders, true);
    for (const Placeholder* placeholder : placeholders) {
        const auto* provider = placeholder->gameObject()->GetComponent<PlaceholderPrefabProviderBase>();
        if (!provider) continue;
        for (int32_t i = 0; i < provider->PrefabCount(); ++i) {
            engine::Transform* candidate = PlaceholderPrefabProviderBase::GetThemedPrefab(provider->GetPrefab(i));
            if (!candidate) continue;
            // Every candidate counts in full, since any of them may be the one picked. With times
            // at 3, a placeholder with two candidates adds 3 to each, and a placeholder inside one
            // of them adds 3 to each of its own candidates.
            needs[candidate] += times;
            AddNeeds(*candidate, times, needs, depth + 1);
        }
    }
    std::vector<TrackEvent*> events;
    root.gameObject()->GetComponentsInChildren(events, true);
    for (const TrackEvent* event : events) {
        engine::GameObject* activity = event->ActivityPrefab();
        if (!activity) continue;
        needs[activity->transform()] += times;
        AddNeeds(*activity->transform(), times, needs, depth + 1);
    }
}

} // namespace

void AddPlaceholderNeeds(const engine::Transform& templateRoot, int32_t times, TemplateNeeds& needs) {
    AddNeeds(templateRoot, times, needs, 0);
}
