#include "engine/loop/Routine.h"
#include "engine/loop/AsyncOperation.h"

#include "engine/loop/Debug.h"
#include "engine/loop/Time.h"

#include <cstdint>
#include <vector>

namespace engine {

namespace {

// Frames by size in steps of kFrameStep bytes up to kPooledFrameBytes; larger ones go
// straight to the heap. Under AddressSanitizer every frame does, so that a routine
// used after it ended is still caught.
constexpr size_t kFrameStep = 64;
constexpr size_t kPooledFrameBytes = 4096;
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPoolFrames = false;
#else
constexpr bool kPoolFrames = true;
#endif

// Set once this thread's pool is gone (thread exit): frames freed later go back to the heap.
thread_local bool t_framePoolGone = false;

class FramePool {
public:
    ~FramePool() {
        t_framePoolGone = true;
        for (Free*& head : m_lists)
            while (head) {
                Free* next = head->next;
                ::operator delete(head);
                head = next;
            }
    }
    static size_t ClassOf(size_t size) { return (size + kFrameStep - 1) / kFrameStep; }
    void* Take(size_t size) {
        const size_t c = ClassOf(size);
        if (Free* head = m_lists[c]) {
            m_lists[c] = head->next;
            return head;
        }
        return ::operator new(c* kFrameStep);
    }
    void Give(void* frame, size_t size) noexcept {
        const size_t c = ClassOf(size);
        auto* free = static_cast<Free*>(frame);
        free->next = m_lists[c];
        m_lists[c] = free;
    }

private:
    struct Free {
        Free* next;
    };
    Free* m_lists[kPooledFrameBytes / kFrameStep + 1] = {};
};

// Per thread, so that no lock is needed; a frame freed on another thread than the
// one that made it joins that thread's lists.
FramePool& Frames() {
    static thread_local FramePool pool;
    return pool;
}

} // namespace

void* RoutinePromise::operator new(std::size_t size) {
    if (!kPoolFrames || size > kPooledFrameBytes) return ::operator new(size);
    return Frames().Take(size);
}

void RoutinePromise::operator delete(void* frame, std::size_t size) noexcept {
    if (!kPoolFrames || size > kPooledFrameBytes || t_framePoolGone) return ::operator delete(frame);
    Frames().Give(frame, size);
}

void AsyncOperation::Complete() {
    if (m_done) return;
    m_progress = 1.0f;
    m_done = true;
    completed.Invoke(*this);
}

namespace {

using Phase = Routines::Phase;

enum class WaitKind : uint8_t { Frame, Seconds, Realtime, EndOfFrame, Fixed, Until, While, Operation, Routine };

// A started routine is a slot and a record at the same index. The slots are what
// every pass walks, kept small so that a pass over thousands of routines stays
// in cache; what a wait needs beyond them (a predicate, an operation) stays in
// the routine's promise.
struct Slot {
    std::coroutine_handle<RoutinePromise> handle; // null once stopped and freed
    Phase phase = Phase::Update;                  // the pass that looks at this wait
    WaitKind kind = WaitKind::Frame;
    bool nested = false; // waits for a nested child, which stops with it and wakes it when it ends
    bool stopped = false;
    bool running = false;
};

struct Record {
    uint64_t id = 0;
    uint64_t waitFor = 0; // kind Routine: the routine waited for
    size_t waitHint = 0;  // where that routine was last seen
    double until = 0;     // kinds Seconds and Realtime
    uint64_t parent = 0;  // the routine that yielded this one as nested, 0 for none
    Behaviour* owner = nullptr;
};

constexpr size_t kNone = SIZE_MAX;
// How many slots ahead a pass starts loading a routine's frame: resuming is
// mostly waiting for the frame to come from memory.
constexpr size_t kPrefetchAhead = 16;

// Routines are addressed by index while a pass runs: new ones are only appended
// and stopped ones only removed by Compact, after the pass.
struct Scheduler {
    std::vector<Slot> slots;
    std::vector<Record> records; // sorted by id: ids grow and compaction keeps order
    uint64_t nextId = 0;
    bool dirty = false; // some routines are stopped
    // Whether a routine may wait for the FixedUpdate or EndOfFrame pass; a pass
    // that nobody waits for is skipped.
    bool waiting[3] = {false, false, false};

    // The index of `id`, stopped or not, or kNone. `hint` is where it was last
    // seen; positions only change when the lists are compacted.
    size_t Locate(uint64_t id, size_t hint = kNone) const {
        if (id == 0) return kNone;
        if (hint < records.size() && records[hint].id == id) return hint;
        size_t lo = 0, hi = records.size();
        while (lo < hi) {
            size_t mid = (lo + hi) / 2;
            if (records[mid].id < id)
                lo = mid + 1;
            else
                hi = mid;
        }
        return lo < records.size() && records[lo].id == id ? lo : kNone;
    }
    // A routine that has not stopped, or kNone.
    size_t Live(uint64_t id, size_t hint = kNone) const {
        size_t i = Locate(id, hint);
        return i != kNone && !slots[i].stopped ? i : kNone;
    }
};

constinit Scheduler g_scheduler;

void SetWait(Slot& slot, WaitKind kind) {
    slot.kind = kind;
    slot.phase = kind == WaitKind::Fixed        ? Phase::FixedUpdate
                 : kind == WaitKind::EndOfFrame ? Phase::EndOfFrame
                                                : Phase::Update;
    g_scheduler.waiting[static_cast<size_t>(slot.phase)] = true;
}

void FreeFrame(Slot& slot) {
    if (slot.running || !slot.handle) return;
    // Cleared first: the frame's destructors may start routines and move the slots.
    auto handle = std::exchange(slot.handle, {});
    handle.destroy();
}

// Stops a routine and the routine nested in it.
void Retire(size_t i) {
    Scheduler& s = g_scheduler;
    while (i != kNone && !s.slots[i].stopped) {
        Slot& slot = s.slots[i];
        slot.stopped = true;
        s.dirty = true;
        const bool nested = slot.nested;
        const uint64_t child = s.records[i].waitFor;
        const size_t hint = s.records[i].waitHint;
        FreeFrame(slot);
        i = nested ? s.Locate(child, hint) : kNone;
    }
}

// A predicate may stop its own routine: the frame that holds the predicate is
// then freed after the call, not during it.
bool Test(size_t i, bool want) {
    Scheduler& s = g_scheduler;
    s.slots[i].running = true;
    auto& instruction = s.slots[i].handle.promise().instruction();
    const bool value =
        want ? std::get<WaitUntil>(instruction).predicate() : std::get<WaitWhile>(instruction).predicate();
    Slot& slot = s.slots[i];
    slot.running = false;
    if (slot.stopped) FreeFrame(slot);
    return value == want;
}

bool Ready(size_t i) {
    Scheduler& s = g_scheduler;
    const Slot& slot = s.slots[i];
    switch (slot.kind) {
    case WaitKind::Frame:
    case WaitKind::EndOfFrame:
    case WaitKind::Fixed:
        return true;
    case WaitKind::Seconds:
        return Time::timeAsDouble() >= s.records[i].until;
    case WaitKind::Realtime:
        return Time::realtimeSinceStartupAsDouble() >= s.records[i].until;
    case WaitKind::Until:
        return Test(i, true);
    case WaitKind::While:
        return Test(i, false);
    case WaitKind::Operation: {
        const auto& operation = std::get<std::shared_ptr<AsyncOperation>>(slot.handle.promise().instruction());
        return !operation || operation->isDone();
    }
    case WaitKind::Routine: {
        // A live nested child wakes its parent itself when it ends.
        Record& record = s.records[i];
        size_t w = s.Locate(record.waitFor, record.waitHint);
        if (w == kNone) return true;
        record.waitHint = w;
        return s.slots[w].stopped;
    }
    }
    return true;
}

enum class Outcome { Waiting, Finished, ResumeAgain };

size_t Begin(std::coroutine_handle<RoutinePromise> handle, Behaviour* owner, uint64_t parent);

// Files the wait a routine just yielded.
Outcome File(size_t i, YieldInstruction& instruction) {
    Scheduler& s = g_scheduler;
    Slot& slot = s.slots[i];
    Record& record = s.records[i];
    slot.nested = false;
    record.waitFor = 0;
    switch (instruction.index()) {
    case 0:
        SetWait(slot, WaitKind::Frame);
        break;
    case 1:
        SetWait(slot, WaitKind::Seconds);
        record.until = Time::timeAsDouble() + std::get<WaitForSeconds>(instruction).seconds;
        break;
    case 2:
        SetWait(slot, WaitKind::Realtime);
        record.until = Time::realtimeSinceStartupAsDouble() + std::get<WaitForSecondsRealtime>(instruction).seconds;
        break;
    case 3:
        SetWait(slot, WaitKind::EndOfFrame);
        break;
    case 4:
        SetWait(slot, WaitKind::Fixed);
        break;
    case 5:
        SetWait(slot, std::get<WaitUntil>(instruction).predicate ? WaitKind::Until : WaitKind::Frame);
        break;
    case 6:
        SetWait(slot, std::get<WaitWhile>(instruction).predicate ? WaitKind::While : WaitKind::Frame);
        break;
    case 7:
        SetWait(slot, WaitKind::Operation);
        break;
    case 8: {
        Routine nested = std::move(std::get<Routine>(instruction));
        instruction.emplace<NextFrame>();
        if (!nested.valid()) {
            SetWait(slot, WaitKind::Frame);
            break;
        }
        SetWait(slot, WaitKind::Routine);
        size_t child = Begin(nested.Release(), record.owner, record.id);
        if (s.slots[i].stopped) return Outcome::Finished; // the child stopped its parent
        if (s.slots[child].stopped) return Outcome::ResumeAgain;
        s.slots[i].nested = true;
        s.records[i].waitFor = s.records[child].id;
        s.records[i].waitHint = child;
        break;
    }
    case 9: {
        SetWait(slot, WaitKind::Routine);
        record.waitFor = std::get<RoutineHandle>(instruction).id;
        size_t w = s.Live(record.waitFor);
        if (w == kNone) return Outcome::ResumeAgain;
        record.waitHint = w;
        break;
    }
    }
    return Outcome::Waiting;
}

// Resumes a routine once and files its next wait. Inlined into the pass, where
// nearly every routine goes through it once and waits again.
[[gnu::always_inline]] inline Outcome ResumeOnce(size_t i) {
    Scheduler& s = g_scheduler;
    Slot& slot = s.slots[i];
    if (slot.stopped) return Outcome::Finished;
    const auto handle = slot.handle;
    // What the last wait held is let go before the routine goes on.
    if (slot.kind == WaitKind::Until || slot.kind == WaitKind::While || slot.kind == WaitKind::Operation)
        handle.promise().instruction().emplace<NextFrame>();
    slot.running = true;
    handle.resume();
    Slot& after = s.slots[i]; // the slots may have moved in memory while it ran
    after.running = false;
    if (after.stopped) {
        FreeFrame(after);
        return Outcome::Finished;
    }
    if (handle.done()) {
        std::exception_ptr error = handle.promise().exception();
        Retire(i);
        if (error) Debug::LogException(error);
        return Outcome::Finished;
    }
    YieldInstruction& instruction = handle.promise().instruction();
    if (instruction.index() == 0) {
        // Another frame wait, the common case: nothing else to file.
        after.nested = false;
        SetWait(after, WaitKind::Frame);
        return Outcome::Waiting;
    }
    return File(i, instruction);
}

// Goes on after a resume: resumes again while the routine asks for that and, when
// it ends, resumes the parents that waited for it as nested.
[[gnu::noinline]] void Continue(size_t i, Outcome outcome) {
    Scheduler& s = g_scheduler;
    for (;;) {
        while (outcome == Outcome::ResumeAgain)
            outcome = ResumeOnce(i);
        if (outcome == Outcome::Waiting) return;
        const uint64_t id = s.records[i].id;
        size_t p = s.Live(s.records[i].parent);
        if (p == kNone) return;
        const Slot& parent = s.slots[p];
        if (parent.running || parent.kind != WaitKind::Routine || s.records[p].waitFor != id) return;
        i = p;
        outcome = ResumeOnce(i);
    }
}

// Runs a routine up to its next wait or its end.
void Run(size_t i) {
    Outcome outcome = ResumeOnce(i);
    while (outcome == Outcome::ResumeAgain)
        outcome = ResumeOnce(i);
}

// Adds a routine and runs it up to its first wait; returns its index.
size_t Begin(std::coroutine_handle<RoutinePromise> handle, Behaviour* owner, uint64_t parent) {
    Scheduler& s = g_scheduler;
    s.slots.push_back(Slot{handle});
    s.records.push_back(Record{++s.nextId, 0, 0, 0, parent, owner});
    const size_t i = s.slots.size() - 1;
    Run(i);
    return i;
}

void Compact() {
    Scheduler& s = g_scheduler;
    if (!s.dirty) return;
    size_t out = 0;
    for (size_t i = 0; i < s.slots.size(); ++i) {
        const Slot& slot = s.slots[i];
        if (slot.stopped && !slot.running && !slot.handle) continue;
        if (out != i) {
            s.slots[out] = slot;
            s.records[out] = s.records[i];
        }
        ++out;
    }
    s.slots.resize(out);
    s.records.resize(out);
    s.dirty = false;
}

} // namespace

RoutineHandle Routines::Start(Routine routine) {
    return Start(std::move(routine), nullptr);
}

RoutineHandle Routines::Start(Routine routine, Behaviour* owner) {
    if (!routine.valid()) return {};
    size_t i = Begin(routine.Release(), owner, 0);
    return RoutineHandle{g_scheduler.records[i].id};
}

void Routines::Stop(RoutineHandle handle) {
    Retire(g_scheduler.Live(handle.id));
}

void Routines::StopAll(Behaviour* owner) {
    if (!owner) return;
    Scheduler& s = g_scheduler;
    for (size_t i = 0; i < s.slots.size(); ++i) {
        if (s.records[i].owner == owner && !s.slots[i].stopped) Retire(i);
    }
}

bool Routines::IsRunning(RoutineHandle handle) {
    return g_scheduler.Live(handle.id) != kNone;
}

size_t Routines::Count() {
    size_t n = 0;
    for (const Slot& slot : g_scheduler.slots)
        n += !slot.stopped;
    return n;
}

void Routines::Step(Phase phase) {
    Scheduler& s = g_scheduler;
    bool& waiting = s.waiting[static_cast<size_t>(phase)];
    if (phase == Phase::Update || waiting) {
        waiting = false;
        // Routines started during this pass ran up to their first wait already.
        const size_t count = s.slots.size();
        for (size_t i = 0; i < count; ++i) {
            if (i + kPrefetchAhead < count) {
                const Slot& ahead = s.slots[i + kPrefetchAhead];
                // A stopped slot's handle is null: no address to read ahead from.
                if (ahead.phase == phase && ahead.handle) {
                    // The resume reads the frame's head and its promise; a frame spans two lines.
                    __builtin_prefetch(ahead.handle.address());
                    __builtin_prefetch(static_cast<char*>(ahead.handle.address()) + 64);
                }
            }
            const Slot& slot = s.slots[i];
            if (slot.phase != phase || slot.stopped) continue;
            if (slot.running || (slot.kind != WaitKind::Frame && !Ready(i))) {
                waiting = true;
                continue;
            }
            Outcome outcome = ResumeOnce(i);
            if (outcome != Outcome::Waiting) Continue(i, outcome);
        }
    }
    Compact();
}

void Routines::Clear() {
    Scheduler& s = g_scheduler;
    // Index loop: destroying a frame runs its destructors, which may start routines.
    for (size_t i = 0; i < s.slots.size(); ++i) {
        s.slots[i].stopped = true;
        FreeFrame(s.slots[i]);
    }
    s.slots.clear();
    s.records.clear();
    s.dirty = false;
    for (bool& w : s.waiting)
        w = false;
}

} // namespace engine
