/*
 * Ties the look of a pickup to the activation events of its track object. Awake makes the
 * connections once and leaves the pickup hidden; later the track events or direct calls to
 * Activate and Deactivate show and hide it, through SetVisible. Activation also enables the parent
 * collider, which hiding leaves as it is.
 */
#include "track/pickups/PickupDefault.h"

#include "engine/scene/GameObject.h"
#include "foundation/logging/SDebug.h"
#include "track/TrackObject.h"
#include "track/themes/Glow.h"

#include <string>
#include <string_view>

ENGINE_REMAP_REFERENCES(PickupDefault, engine::Behaviour)

void PickupDefault::Awake() {
    if (_shown._created) return;
    _shown._created = true;
    TrackObject* track = GetComponent<TrackObject>();
    // The show and hide events come from a TrackObject, so one is added where the object has none.
    if (!track) track = gameObject()->AddComponent<TrackObject>();
    m_activate = track->OnActivate.Subscribe([this] { OnTrackActivate(); });
    m_deactivate = track->OnDeactivate.Subscribe([this] { SetVisible(false); });
    _shown.parentCollider = engine::Ref<engine::Collider>(FindParentCollider(transform()));
    SetVisible(false);
}

void PickupDefault::OnTrackActivate() {
    if (engine::Collider* collider = _shown.parentCollider.get()) collider->SetEnabled(true);
    if (ActivatePickup) ActivatePickup();
    SetVisible(true);
}

void PickupDefault::Activate() {
    // Comes first because Awake, which finds the collider and hides the pickup, may run only on
    // activation; SetVisible(true) below must have the last word.
    gameObject()->SetActive(true);
    if (ActivatePickup) ActivatePickup();
    if (engine::Collider* collider = _shown.parentCollider.get()) collider->SetEnabled(true);
    SetVisible(true);
}

void PickupDefault::Deactivate() {
    gameObject()->SetActive(false);
    SetVisible(false);
}

void PickupDefault::SetVisible(bool isVisible) {
    if (engine::MeshRenderer* mesh = meshRenderer.get()) mesh->SetEnabled(isVisible);
    if (Glow* g = glow.get()) g->SetVisible(isVisible);
    for (const engine::Ref<engine::MeshRenderer>& ring : rings)
        if (engine::MeshRenderer* renderer = ring.get()) renderer->SetEnabled(isVisible);
    // Set even when there is no mesh, glow or ring, so IsActive can be true while IsVisible, which
    // reads the mesh, is false.
    _shown._isActive = isVisible;
}

bool PickupDefault::IsVisible() const {
    const engine::MeshRenderer* mesh = meshRenderer.get();
    return mesh && mesh->enabled();
}

engine::Collider* PickupDefault::FindParentCollider(engine::Transform* transform) {
    for (engine::Transform* t = transform; t; t = t->parent())
        if (engine::Collider* collider = t->gameObject()->GetComponent<engine::Collider>()) return collider;
    return nullptr;
}

PickupType PickupDefault::ConvertSubclassInstanceToPickupType(const PickupDefault& pickupDefault) {
    struct Rule {
        std::string_view part;
        PickupType type;
    };
    // Tested in this order: a name with two of the parts takes the first.
    static constexpr Rule kRules[] = {{"jetpackPickup", PickupType::JetPack},
                                      {"jumpBooster", PickupType::SuperSneakers},
                                      {"doubleScoreMultiplier", PickupType::MultiplierScore2x},
                                      {"magnetBooster", PickupType::CoinMagnet}};
    // The match is a case-sensitive substring: "magnetBooster(Clone)" gives CoinMagnet, while
    // "MagnetBooster" matches no rule and ends in the error below.
    const std::string& name = pickupDefault.gameObject()->name();
    for (const Rule& rule : kRules)
        if (name.find(rule.part) != std::string::npos) return rule.type;
    SDebug::LogError(std::string(kUnexpectedName) + name + ". Fix immediately");
    return PickupType::JetPack;
}
