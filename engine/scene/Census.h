#pragma once
// What the running game really creates and wires, for a developer tool that asks: the
// component classes made on live objects, each listed reference (ENGINE_REFERENCES) of
// those components and whether any of them was ever seen set, and the lookups by name
// under a live object that found nothing. Off until turned on: the frame loop and the
// scene pay one test of a flag. Main thread only, as the scene is.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Component;
class Transform;

// Told each listed reference of a component, in the order the class lists them: its
// name ("_icon", "_rows[].label") and whether it holds something now.
class ReferenceVisitor {
public:
    virtual void Reference(std::string_view name, bool set) = 0;

protected:
    ~ReferenceVisitor() = default;
};

namespace census {

struct Result {
    std::vector<std::string> created; // class names, sorted
    // "Class::member" of the created classes, sorted: those never seen set, and those seen set.
    std::vector<std::string> emptyReferences;
    std::vector<std::string> setReferences;
    // "root/below/object: path" of lookups that never found their object, sorted.
    std::vector<std::string> failedLookups;
};

void Enable();
bool Enabled();
// Off again, with nothing seen.
void ResetForTests();
// Every live component is looked at once in this many frames, and once more as it goes.
inline constexpr int32_t kFramesBetweenLooks = 30;

// From the scene: a component now on a live object, one going, a lookup's answer.
void NoteCreated(uint32_t typeId);
void NoteGoing(const Component& component);
void NoteLookup(const Transform& from, std::string_view path, bool found);
// From the frame loop, after each frame.
void NoteFrame();

// Looks at every live component once more, then what was seen.
Result Take();

} // namespace census
} // namespace engine
