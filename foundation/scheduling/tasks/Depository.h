#pragma once
#include <any>
#include <cstdint>
#include <map>
#include <mutex>
#include <unordered_map>

// The process-wide ticket table of the native bridges: an object (usually the
// callback to run when the native answer arrives) is checked in for a ticket number
// that travels through native code, and checked out again by that number. Tickets
// count up from 1; 0 never names a deposit. Any thread; every operation holds the
// table's one lock.
namespace Tessal::Common::Utility {

class Depository {
public:
    struct Deposit {
        const void* context = nullptr; // the owner that checked it in, or none
        std::any deposit;
    };

    // A new ticket, or 0 (nothing stored) for an empty deposit. After the largest
    // ticket the count starts again at 1, passing over tickets still checked in.
    static int32_t CheckIn(std::any deposit, const void* context = nullptr);
    // The stored object, which is forgotten; empty for 0 and unknown tickets.
    static std::any CheckOut(int32_t ticket);
    // Forgets and returns every deposit of the context; none matches deposits
    // checked in without a context.
    static std::map<int32_t, std::any> RemoveByContext(const void* context);
    // Forgets every deposit; the ticket count goes on.
    static void RemoveAll();

    // Tests: forget everything and start again at ticket 1; or move the count only.
    static void ResetForTests();
    static void SetNextTicketForTests(int32_t nextTicket);
    static size_t CountForTests();

private:
    static inline int32_t _nextTicket = 1;
    static inline std::unordered_map<int32_t, Deposit> _sharedStore;
    static inline std::mutex _lock; // guards _sharedStore and _nextTicket
};

} // namespace Tessal::Common::Utility
