/*
 * Gathers, while switched on, which component classes appear on live objects, which of their
 * listed references were seen set and which lookups succeeded. The Note functions feed one shared
 * record, and Take turns it into sorted lists after a last look at the scene. What was seen set or
 * found stays so until a reset, so one success outweighs later misses. Enable has to come first,
 * since notes made before it are dropped.
 */
#include "engine/scene/Census.h"

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <map>
#include <utility>

namespace engine::census {

namespace {

struct Seen {
    bool enabled = false;
    int32_t frames = 0;
    std::vector<bool> created;                                         // by class id
    std::vector<std::vector<std::pair<std::string, bool>>> references; // by class id: name, ever set
    std::map<std::string, bool, std::less<>> lookups;                  // "where: path", ever found
};

Seen& S() {
    static Seen seen;
    return seen;
}

// Collects one class's references: a class lists few, so a short list beats a map.
class Recorder final : public ReferenceVisitor {
public:
    explicit Recorder(std::vector<std::pair<std::string, bool>>& entries) : m_entries(entries) {}
    void Reference(std::string_view name, bool set) override {
        // Entries with the same name merge, so many rows reporting "_rows[].label" make one entry,
        // set if one of them was.
        auto it = std::find_if(m_entries.begin(), m_entries.end(), [&](const auto& e) { return e.first == name; });
        if (it == m_entries.end())
            m_entries.emplace_back(std::string(name), set);
        else
            it->second = it->second || set;
    }

private:
    std::vector<std::pair<std::string, bool>>& m_entries;
};

void LookAt(const Component& component) {
    const uint32_t type = detail::ComponentTypeOf(component);
    if (type == 0) return;
    Seen& s = S();
    // Ids index the list directly: id 5 needs six entries. Grow before the recorder below takes
    // its reference, as a resize may move the entries.
    if (s.references.size() <= type) s.references.resize(type + 1);
    Recorder recorder(s.references[type]);
    component.VisitReferences(recorder);
}

void LookAtAll() {
    for (const auto& owned : detail::AllObjects()) {
        const GameObject* go = owned.get();
        // Slots in the object list can be null, and assets are templates rather than part of the
        // running scene.
        if (!go || go->isAsset()) continue;
        for (const auto& component : go->components())
            LookAt(*component);
    }
}

// The object's place from its root, without the copies' "(Clone)".
std::string PlaceOf(const Transform& from) {
    std::vector<const Transform*> chain;
    for (const Transform* t = &from; t; t = t->parent())
        chain.push_back(t);
    std::string place;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        std::string_view name = (*it)->gameObject()->name();
        constexpr std::string_view kClone = "(Clone)";
        // A copy of a copy carries the suffix twice: "Row(Clone)(Clone)" becomes "Row". Lookups
        // from different copies therefore share one key.
        while (name.ends_with(kClone))
            name.remove_suffix(kClone.size());
        if (!place.empty()) place += '/';
        place += name;
    }
    return place;
}

} // namespace

void Enable() {
    S().enabled = true;
}

bool Enabled() {
    return S().enabled;
}

void ResetForTests() {
    S() = Seen{};
}

void NoteCreated(uint32_t typeId) {
    Seen& s = S();
    if (!s.enabled || typeId == 0) return;
    if (s.created.size() <= typeId) s.created.resize(typeId + 1);
    s.created[typeId] = true;
}

void NoteGoing(const Component& component) {
    if (!S().enabled) return;
    const GameObject* owner = component.gameObject();
    if (owner && !owner->isAsset()) LookAt(component);
}

void NoteLookup(const Transform& from, std::string_view path, bool found) {
    Seen& s = S();
    if (!s.enabled || from.gameObject()->isAsset()) return;
    std::string key = PlaceOf(from) + ": " + std::string(path);
    auto it = s.lookups.find(key);
    if (it == s.lookups.end())
        s.lookups.emplace(std::move(key), found);
    else
        it->second = it->second || found;
}

void NoteFrame() {
    Seen& s = S();
    // The flag is tested first, so frames count only while enabled; the 30th call looks and starts
    // the count again.
    if (!s.enabled || ++s.frames < kFramesBetweenLooks) return;
    s.frames = 0;
    LookAtAll();
}

Result Take() {
    Result result;
    Seen& s = S();
    if (!s.enabled) return result;
    LookAtAll();
    for (uint32_t type = 1; type < s.created.size(); ++type) {
        // References may have been recorded for a class whose creation was not noted, for instance
        // one made before Enable; such a class is left out.
        if (!s.created[type]) continue;
        const std::string name(detail::ComponentTypeName(type));
        result.created.push_back(name);
        // The two tables grow separately, so a created class may have no row of references yet.
        if (type >= s.references.size()) continue;
        for (const auto& [member, set] : s.references[type])
            (set ? result.setReferences : result.emptyReferences).push_back(name + "::" + member);
    }
    for (const auto& [lookup, found] : s.lookups)
        if (!found) result.failedLookups.push_back(lookup);
    for (std::vector<std::string>* list :
         {&result.created, &result.emptyReferences, &result.setReferences, &result.failedLookups}) {
        std::sort(list->begin(), list->end());
        // unique drops only neighbouring duplicates, so the sort must come first.
        list->erase(std::unique(list->begin(), list->end()), list->end());
    }
    return result;
}

} // namespace engine::census
