/*
 * Keeps completion handlers in one table keyed by ticket: a handler is checked in for a number,
 * and whoever brings that number back takes it out, once. Counter and table share one mutex.
 * Handlers dropped in bulk are destroyed after it is released, since a destructor that called back
 * in here would otherwise lock it twice on one thread.
 */
#include "platform/plugins/PluginUtil.h"

#include <algorithm>
#include <limits>

namespace Tessal::Common::Plugins {

// The caller must hold _lock. The full-table check guarantees a free number, so the loop ends.
// After 2147483647 the count restarts at 1, and with 1 and 2 still checked in the next ticket is
// 3.
int32_t PluginUtil::NextTicketLocked() {
    constexpr int32_t kLast = std::numeric_limits<int32_t>::max();
    if (_sharedHandlerStore.size() >= static_cast<size_t>(kLast))
        throw PluginException("PluginUtil: every ticket is checked in");
    // Until the count first wraps no live ticket can be ahead of it.
    while (_wrapped && _sharedHandlerStore.contains(_nextTicket))
        _nextTicket = _nextTicket == kLast ? 1 : _nextTicket + 1;
    const int32_t ticket = _nextTicket;
    if (ticket == kLast) _wrapped = true;
    _nextTicket = ticket == kLast ? 1 : ticket + 1;
    return ticket;
}

int32_t PluginUtil::GetNextTicket() {
    std::lock_guard lock(_lock);
    return NextTicketLocked();
}

int32_t PluginUtil::CheckInHandler(std::any handler, const void* context) {
    if (!handler.has_value()) return 0;
    std::lock_guard lock(_lock);
    const int32_t ticket = NextTicketLocked();
    _sharedHandlerStore.emplace(ticket, Handler{context, std::move(handler)});
    return ticket;
}

std::any PluginUtil::CheckOutHandler(int32_t ticket) {
    if (ticket == 0) return {};
    std::lock_guard lock(_lock);
    auto it = _sharedHandlerStore.find(ticket);
    if (it == _sharedHandlerStore.end()) return {};
    std::any handler = std::move(it->second.handler);
    _sharedHandlerStore.erase(it);
    return handler;
}

std::vector<int32_t> PluginUtil::RemoveHandlers(const void* context) {
    std::vector<int32_t> tickets;
    std::vector<std::any> dropped; // destroyed outside the lock: a handler may hold a bridge
    {
        std::lock_guard lock(_lock);
        for (auto it = _sharedHandlerStore.begin(); it != _sharedHandlerStore.end();) {
            if (it->second.context == context) {
                tickets.push_back(it->first);
                dropped.push_back(std::move(it->second.handler));
                it = _sharedHandlerStore.erase(it);
            } else {
                ++it;
            }
        }
    }
    // The hash table has no order of its own, so the increasing order is made here.
    std::sort(tickets.begin(), tickets.end());
    return tickets;
}

void PluginUtil::RemoveAllHandlers() {
    // Declared before the lock, so it is destroyed after the unlock, and the handlers with it.
    std::unordered_map<int32_t, Handler> dropped;
    std::lock_guard lock(_lock);
    dropped.swap(_sharedHandlerStore);
}

size_t PluginUtil::CountForTests() {
    std::lock_guard lock(_lock);
    return _sharedHandlerStore.size();
}

void PluginUtil::SetNextTicketForTests(int32_t nextTicket) {
    std::lock_guard lock(_lock);
    _nextTicket = nextTicket;
}

void PluginUtil::ResetForTests() {
    std::unordered_map<int32_t, Handler> dropped;
    std::lock_guard lock(_lock);
    dropped.swap(_sharedHandlerStore);
    _nextTicket = 1;
    _wrapped = false;
}

} // namespace Tessal::Common::Plugins
