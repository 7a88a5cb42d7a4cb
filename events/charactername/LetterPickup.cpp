/*
 * Hooks a letter to its object's TrackObject when it wakes, adding one if needed, and picks the
 * mesh by the letter's distance from 'A'.
 */
#include "events/charactername/LetterPickup.h"

#include "engine/scene/GameObject.h"
#include "track/TrackObject.h"

void LetterPickup::Awake() {
    TrackObject* track = GetComponent<TrackObject>();
    if (!track) track = gameObject()->AddComponent<TrackObject>();
    m_placed.activate = track->OnActivate.Subscribe([this] { OnActivate(); });
    m_placed.deactivate = track->OnDeactivate.Subscribe([this] { OnDeactivate(); });
}

ENGINE_REMAP_REFERENCES(LetterPickup, engine::Behaviour)

void LetterPickup::SetLetter(char32_t letter) {
    // Stored before the checks, so a letter without a mesh is still carried: 'C' picks index 2.
    m_placed.letter = letter;
    if (letter == NO_LETTER || letter < U'A') return;
    size_t index = static_cast<size_t>(letter - U'A');
    if (index >= Letters.size()) return;
    if (engine::MeshFilter* filter = LetterMesh.get()) filter->SetSharedMesh(Letters[index]);
}
