#pragma once

// What the loading scene waits for of the cloud save: its start-up routine is over.
// The cloud save sits above start-up and installs itself here; until then there is
// no cloud start-up to wait for.
class IStartupCloudSave {
public:
    virtual ~IStartupCloudSave() = default;
    virtual bool initializedAtStartup() const = 0;
};

class StartupCloudSave {
public:
    static IStartupCloudSave* instance() { return Slot(); }
    // Not owned; whoever installs it removes it before it goes.
    static void SetInstance(IStartupCloudSave* cloudSave) { Slot() = cloudSave; }
    static bool initializedAtStartup() { return instance() == nullptr || instance()->initializedAtStartup(); }

private:
    static IStartupCloudSave*& Slot() {
        static IStartupCloudSave* installed = nullptr;
        return installed;
    }
};
