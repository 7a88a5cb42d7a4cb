/*
 * Drives coroutines from one list of entries in a single Scheduler. Start runs a routine at once
 * up to its first unfinished wait; File records that wait on its entry, and Step resumes the
 * routines of its phase whose wait is over. Stopping marks an entry without erasing it, so
 * positions do not shift; Compact removes it at the end of Step. A resumed routine can start
 * others and so move the list in memory, which is why entries are looked up again by id
 * afterwards.
 */
#include "engine/Routine.h"

#include "engine/Debug.h"
#include "engine/Time.h"

#include <cstdint>
#include <vector>

namespace engine {

void AsyncOperation::Complete() {
    // Later calls return here, so completed fires once, even if a handler calls Complete again.
    if (m_done) return;
    m_progress = 1.0f;
    m_done = true;
    completed.Invoke(*this);
}

namespace {

enum class WaitKind : uint8_t { Frame, Seconds, Realtime, EndOfFrame, Fixed, Until, While, Operation, Routine };

struct Entry {
    uint64_t id = 0;
    std::coroutine_handle<RoutinePromise> handle;
    Behaviour* owner = nullptr;
    uint64_t parent = 0;  // the routine that yielded this one as nested, 0 for none
    uint64_t nested = 0;  // the nested routine this one waits for, 0 for none
    uint64_t waitFor = 0; // any routine this one waits for
    WaitKind kind = WaitKind::Frame;
    double until = 0;
    std::function<bool()> predicate;
    std::shared_ptr<AsyncOperation> operation;
    bool stopped = false;
    bool running = false;
};

struct Scheduler {
    std::vector<Entry> entries; // sorted by id: ids grow and compaction keeps order
    // Incremented before use, so the first id is 1 and 0 can mean none.
    uint64_t nextId = 0;
    bool dirty = false;

    // `hint` is where the entry was last seen; positions only change when the
    // list is compacted, so the hint almost always hits.
    Entry* FindAny(uint64_t id, size_t hint = SIZE_MAX) {
        if (id == 0) return nullptr;
        if (hint < entries.size() && entries[hint].id == id) return &entries[hint];
        size_t lo = 0, hi = entries.size();
        while (lo < hi) {
            size_t mid = (lo + hi) / 2;
            if (entries[mid].id < id)
                lo = mid + 1;
            else
                hi = mid;
        }
        return lo < entries.size() && entries[lo].id == id ? &entries[lo] : nullptr;
    }
    // Treats a stopped routine as gone, though its entry may still be listed; FindAny returns it
    // too.
    Entry* Find(uint64_t id, size_t hint = SIZE_MAX) {
        Entry* e = FindAny(id, hint);
        return e && !e->stopped ? e : nullptr;
    }
};

Scheduler& S() {
    static Scheduler scheduler;
    return scheduler;
}

// A coroutine must not be destroyed while it executes, so a running one keeps its frame until
// ResumeOnce regains control.
void FreeFrame(Entry& e) {
    if (!e.running && e.handle) {
        e.handle.destroy();
        e.handle = {};
    }
}

// Stops a routine and the routine nested in it.
void Retire(uint64_t id) {
    Scheduler& s = S();
    while (Entry* e = s.Find(id)) {
        e->stopped = true;
        s.dirty = true;
        e->predicate = nullptr;
        e->operation.reset();
        FreeFrame(*e);
        // Follows the chain downwards; nested is 0 at its end, which Find answers with null.
        id = e->nested;
    }
}

bool Ready(Entry& e) {
    switch (e.kind) {
    case WaitKind::Frame:
        return true;
    case WaitKind::Seconds:
        return Time::timeAsDouble() >= e.until;
    case WaitKind::Realtime:
        return Time::realtimeSinceStartupAsDouble() >= e.until;
    case WaitKind::Until:
        return e.predicate();
    case WaitKind::While:
        return !e.predicate();
    case WaitKind::Operation:
        return !e.operation || e.operation->isDone();
    case WaitKind::Routine:
        return S().Find(e.waitFor) == nullptr;
    case WaitKind::EndOfFrame:
    case WaitKind::Fixed:
        return true;
    }
    return true;
}

// ResumeAgain means the yielded wait was already over, so Run continues the routine at once
// instead of leaving it for a later Step.
enum class Outcome { Waiting, Finished, ResumeAgain };

uint64_t Begin(std::coroutine_handle<RoutinePromise> handle, Behaviour* owner, uint64_t parent);

// Files the wait a routine just yielded.
Outcome File(uint64_t id, size_t hint, YieldInstruction& instruction) {
    Scheduler& s = S();
    Entry* e = s.Find(id, hint);
    e->nested = 0;
    e->waitFor = 0;
    // The cases are positions in the YieldInstruction variant, so reordering its alternatives
    // means renumbering them.
    switch (instruction.index()) {
    case 0:
        e->kind = WaitKind::Frame;
        break;
    case 1:
        e->kind = WaitKind::Seconds;
        // Stored as an end time: 2 seconds yielded at time 10 gives 12, and the first Update step
        // at 12 or later resumes it.
        e->until = Time::timeAsDouble() + std::get<WaitForSeconds>(instruction).seconds;
        break;
    case 2:
        e->kind = WaitKind::Realtime;
        e->until = Time::realtimeSinceStartupAsDouble() + std::get<WaitForSecondsRealtime>(instruction).seconds;
        break;
    case 3:
        e->kind = WaitKind::EndOfFrame;
        break;
    case 4:
        e->kind = WaitKind::Fixed;
        break;
    case 5:
        e->predicate = std::move(std::get<WaitUntil>(instruction).predicate);
        // An empty predicate would throw when called, so it becomes a plain one-frame wait.
        e->kind = e->predicate ? WaitKind::Until : WaitKind::Frame;
        break;
    case 6:
        e->predicate = std::move(std::get<WaitWhile>(instruction).predicate);
        e->kind = e->predicate ? WaitKind::While : WaitKind::Frame;
        break;
    case 7:
        e->kind = WaitKind::Operation;
        e->operation = std::move(std::get<std::shared_ptr<AsyncOperation>>(instruction));
        break;
    case 8: {
        Routine nested = std::move(std::get<Routine>(instruction));
        instruction = NextFrame{};
        if (!nested.valid()) {
            e->kind = WaitKind::Frame;
            break;
        }
        e->kind = WaitKind::Routine;
        Behaviour* owner = e->owner;
        uint64_t child = Begin(nested.Release(), owner, id);
        // Begin added an entry and ran the child, so the old pointer may dangle.
        e = s.Find(id, hint);
        if (!e) return Outcome::Finished; // the child stopped its parent
        // A child that finished without waiting costs its parent no frame.
        if (!s.Find(child)) return Outcome::ResumeAgain;
        e->nested = child;
        e->waitFor = child;
        break;
    }
    case 9:
        e->kind = WaitKind::Routine;
        // Only waitFor is set, not nested: stopping this routine leaves the other one running.
        e->waitFor = std::get<RoutineHandle>(instruction).id;
        if (!s.Find(e->waitFor)) return Outcome::ResumeAgain;
        break;
    }
    return Outcome::Waiting;
}

// Resumes a routine once and files its next wait.
Outcome ResumeOnce(uint64_t id, size_t hint) {
    Scheduler& s = S();
    Entry* e = s.Find(id, hint);
    if (!e || !e->handle) return Outcome::Finished;
    auto handle = e->handle;
    e->running = true;
    e->predicate = nullptr;
    e->operation.reset();
    handle.resume();
    // FindAny, because the routine may have stopped itself and its frame still has to be freed
    // here.
    e = s.FindAny(id, hint); // entries may have moved in memory while it ran
    e->running = false;
    if (e->stopped) {
        FreeFrame(*e);
        return Outcome::Finished;
    }
    if (handle.done()) {
        // Copied out first, since Retire destroys the frame that holds the promise. A routine that
        // throws counts as finished, so its parent goes on.
        std::exception_ptr error = handle.promise().exception();
        Retire(id);
        if (error) Debug::LogException(error);
        return Outcome::Finished;
    }
    return File(id, hint, handle.promise().instruction());
}

Outcome Run(uint64_t id, size_t hint = SIZE_MAX) {
    Outcome outcome;
    do {
        outcome = ResumeOnce(id, hint);
    } while (outcome == Outcome::ResumeAgain);
    return outcome;
}

// Runs a routine and, when it ends, the parents that waited for it as nested.
void RunChain(uint64_t id, size_t hint) {
    Scheduler& s = S();
    while (Run(id, hint) == Outcome::Finished) {
        // The finished entry is still listed until Compact, so its parent can be read. If 4 waits
        // for nested 5, the end of 5 resumes 4 in the same pass, whichever phase that is.
        Entry* e = s.FindAny(id, hint);
        hint = SIZE_MAX;
        uint64_t parent = e ? e->parent : 0;
        Entry* p = s.Find(parent);
        if (!p || p->running || p->kind != WaitKind::Routine || p->waitFor != id) return;
        id = parent;
    }
}

// Runs the routine before returning, so the id may already belong to a finished one. Run is used
// rather than RunChain because File itself handles a child that ends here.
uint64_t Begin(std::coroutine_handle<RoutinePromise> handle, Behaviour* owner, uint64_t parent) {
    Scheduler& s = S();
    Entry e;
    e.id = ++s.nextId;
    e.handle = handle;
    e.owner = owner;
    e.parent = parent;
    s.entries.push_back(std::move(e));
    uint64_t id = s.nextId;
    Run(id, s.entries.size() - 1);
    return id;
}

void Compact() {
    Scheduler& s = S();
    if (!s.dirty) return;
    // Entries still running or holding a frame stay, as ResumeOnce needs them to free it.
    std::erase_if(s.entries, [](const Entry& e) { return e.stopped && !e.running && !e.handle; });
    s.dirty = false;
}

} // namespace

RoutineHandle Routines::Start(Routine routine) {
    return Start(std::move(routine), nullptr);
}

RoutineHandle Routines::Start(Routine routine, Behaviour* owner) {
    if (!routine.valid()) return {};
    uint64_t id = Begin(routine.Release(), owner, 0);
    return RoutineHandle{id};
}

void Routines::Stop(RoutineHandle handle) {
    Retire(handle.id);
}

void Routines::StopAll(Behaviour* owner) {
    // Null marks routines without an owner; those are not stopped as a group.
    if (!owner) return;
    Scheduler& s = S();
    for (size_t i = 0; i < s.entries.size(); ++i) {
        if (s.entries[i].owner == owner && !s.entries[i].stopped) Retire(s.entries[i].id);
    }
}

bool Routines::IsRunning(RoutineHandle handle) {
    return S().Find(handle.id) != nullptr;
}

size_t Routines::Count() {
    size_t n = 0;
    for (const Entry& e : S().entries)
        n += !e.stopped;
    return n;
}

void Routines::Step(Phase phase) {
    Scheduler& s = S();
    // Routines started during this pass ran up to their first wait already.
    const uint64_t lastId = s.nextId;
    // Uses an index because the list can grow during the loop. With lastId 7, a routine 8 started
    // meanwhile ends the loop when reached.
    for (size_t i = 0; i < s.entries.size() && s.entries[i].id <= lastId; ++i) {
        Entry& e = s.entries[i];
        if (e.stopped || e.running || !e.handle) continue;
        // Update handles every wait except EndOfFrame and Fixed, including timers, predicates and
        // operations.
        bool inPhase = phase == Phase::Update        ? e.kind != WaitKind::EndOfFrame && e.kind != WaitKind::Fixed
                       : phase == Phase::FixedUpdate ? e.kind == WaitKind::Fixed
                                                     : e.kind == WaitKind::EndOfFrame;
        // A live nested child wakes its parent itself when it ends.
        if (!inPhase || (e.nested != 0 && s.Find(e.nested))) continue;
        uint64_t id = e.id;
        if (!Ready(s.entries[i])) continue;
        RunChain(id, i);
    }
    Compact();
}

void Routines::Clear() {
    Scheduler& s = S();
    for (Entry& e : s.entries) {
        e.stopped = true;
        FreeFrame(e);
    }
    // nextId is not reset, so a handle from before Clear cannot match a routine started later.
    s.entries.clear();
    s.dirty = false;
}

} // namespace engine
