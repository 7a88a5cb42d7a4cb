#include "foundation/scheduling/tasks/Depository.h"

#include <limits>
#include <stdexcept>
#include <vector>

namespace Tessal::Common::Utility {

int32_t Depository::CheckIn(std::any deposit, const void* context) {
    if (!deposit.has_value()) return 0;
    std::lock_guard lock(_lock);
    constexpr int32_t kLast = std::numeric_limits<int32_t>::max();
    if (_sharedStore.size() >= static_cast<size_t>(kLast))
        throw std::length_error("Depository: every ticket is checked in");
    // Past the largest ticket numbering starts again at 1; a live ticket is never
    // handed out twice and 0 never at all.
    while (_sharedStore.contains(_nextTicket))
        _nextTicket = _nextTicket == kLast ? 1 : _nextTicket + 1;
    const int32_t ticket = _nextTicket;
    _nextTicket = ticket == kLast ? 1 : ticket + 1;
    _sharedStore.emplace(ticket, Deposit{context, std::move(deposit)});
    return ticket;
}

std::any Depository::CheckOut(int32_t ticket) {
    if (ticket == 0) return {};
    std::lock_guard lock(_lock);
    auto it = _sharedStore.find(ticket);
    if (it == _sharedStore.end()) return {};
    std::any deposit = std::move(it->second.deposit);
    _sharedStore.erase(it);
    return deposit;
}

std::map<int32_t, std::any> Depository::RemoveByContext(const void* context) {
    std::map<int32_t, std::any> removed;
    std::lock_guard lock(_lock);
    for (auto it = _sharedStore.begin(); it != _sharedStore.end();) {
        if (it->second.context == context) {
            removed.emplace(it->first, std::move(it->second.deposit));
            it = _sharedStore.erase(it);
        } else {
            ++it;
        }
    }
    return removed;
}

void Depository::RemoveAll() {
    std::unordered_map<int32_t, Deposit> forgotten;
    {
        std::lock_guard lock(_lock);
        forgotten.swap(_sharedStore);
    }
    // Destroyed outside the lock: a deposit's destructor may use the table.
}

void Depository::ResetForTests() {
    RemoveAll();
    SetNextTicketForTests(1);
}

void Depository::SetNextTicketForTests(int32_t nextTicket) {
    std::lock_guard lock(_lock);
    _nextTicket = nextTicket > 0 ? nextTicket : 1;
}

size_t Depository::CountForTests() {
    std::lock_guard lock(_lock);
    return _sharedStore.size();
}

} // namespace Tessal::Common::Utility
