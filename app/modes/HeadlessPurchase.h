#pragma once
#include <string>

// A purchase the headless game makes once it is up, as the store screen would make
// it: through InAppManager, from the simulated store. The console tells when the
// payout's save is written, the outcome and the balance afterwards.
class HeadlessPurchase {
public:
    // True for an id the store's catalogue holds.
    static bool KnownProduct(const std::string& productId);
    // Nothing to do for an empty id. With stopAfterSave the process stops itself
    // (SIGSTOP) once the payout's save is on disk, before the store hears the finish:
    // a crash test kills it there.
    static void Begin(const std::string& productId, bool stopAfterSave);
    // The process stops itself (SIGSTOP) the moment the game asks the simulated store to
    // close an order, however it was bought (the store screen's packs included), after a line
    // with the order and the balance in memory: a crash test kills it there.
    static void StopWhenTheStoreClosesAnOrder();
    // The process stops itself (SIGSTOP) the first time the simulated store is between the
    // two writes of its ledger (a started purchase's order number and the list of open
    // orders), after a line with the balance in memory: a crash test kills it there.
    static void StopBetweenTheStoresLedgerWrites();
    static void Stop();
};
