#pragma once

// The install slot of an interface through which the game calls a subsystem that
// sits above it or is not built yet (pattern: storage/save/hooks/SaveCloudSync.h).
// The subsystem installs itself at start-up and removes itself before it goes; the
// object is not owned. Until then callers find none and go on without it.
template <class Interface>
class HookSlot {
public:
    static Interface* instance() { return Slot(); }
    static void SetInstance(Interface* value) { Slot() = value; }

private:
    static Interface*& Slot() {
        static Interface* installed = nullptr;
        return installed;
    }
};
