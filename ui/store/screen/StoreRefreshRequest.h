#pragma once

// The store's wish to rebuild its column on its next showing or focus: raised by
// whatever changes what the column lists, kept while no store is loaded. Main
// thread only.
class StoreRefreshRequest {
public:
    static void Raise() { s_raised = true; }
    static void Clear() { s_raised = false; }
    static bool raised() { return s_raised; }

private:
    static inline bool s_raised = false;
};
