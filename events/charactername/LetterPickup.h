#pragma once
#include <memory>
#include <vector>

#include "engine/rendering/Mesh.h"
#include "engine/rendering/MeshFilter.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/References.h"
#include "engine/scene/Subscription.h"
#include "foundation/Event.h"

// A letter on the track: shows one letter by swapping the mesh of its letter model
// (Letters[k] shows 'A' + k) and follows the activation of the chunk that holds it
// through the object's track object. The base of the event letter pickups; its own
// activation steps do nothing.
class LetterPickup : public engine::Behaviour {
public:
    static constexpr char32_t NO_LETTER = 0;

    engine::Ref<engine::MeshFilter> LetterMesh;
    std::vector<std::shared_ptr<engine::Mesh>> Letters;

    void Awake() override;
    ENGINE_REFERENCES(LetterPickup, LetterMesh);

    char32_t letter() const { return m_placed.letter; }
    // A letter beyond the meshes (outside A to Z) keeps the mesh but is carried.
    void SetLetter(char32_t letter);

    virtual void OnActivate() {}
    virtual void OnDeactivate() {}

private:
    // The letter shown and the hooks on the chunk; a copy keeps the template's meshes
    // only, with no letter, and makes its hooks when it wakes.
    struct Placed {
        char32_t letter = NO_LETTER;
        Connection activate;
        Connection deactivate;
    };
    engine::FreshInCopies<Placed> m_placed;
};
