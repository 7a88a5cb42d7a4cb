#pragma once

// The loading scene in the headless game: the asset-bundle factories read their
// character table from the resources, the character presentation's bundle items
// come from them, and the loading controller caches the shipped bundles and hands
// over to the (empty) game scene, printing one line when start-up has finished.
class HeadlessLoading {
public:
    // Once the save, the remote configuration and the collection are up.
    static void Start();
    static bool Finished();
    // Before the engine shuts down.
    static void Stop();
};
