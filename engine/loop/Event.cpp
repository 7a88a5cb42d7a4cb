/*
 * Stores an event's handlers in place in their slots and keeps the slot list stable while handlers
 * run. Additions made during an invocation wait in m_pending and removals only zero an id; Settle
 * applies both once the outermost invocation has ended. Outside an invocation both take effect at
 * once.
 */
#include "engine/loop/Event.h"

namespace engine::detail {

EventHandler::EventHandler(EventHandler&& other) noexcept : m_manage(std::exchange(other.m_manage, nullptr)) {
    // The manage call also destroys the source object, so other's m_manage must already be null or
    // its destructor would destroy it twice.
    if (m_manage) m_manage(other.m_bytes, m_bytes);
}

EventHandler& EventHandler::operator=(EventHandler&& other) noexcept {
    if (this == &other) return *this;
    if (m_manage) m_manage(m_bytes, nullptr);
    m_manage = std::exchange(other.m_manage, nullptr);
    if (m_manage) m_manage(other.m_bytes, m_bytes);
    return *this;
}

EventHandler::~EventHandler() {
    if (m_manage) m_manage(m_bytes, nullptr);
}

uint64_t EventSlots::Add(EventHandler handler) {
    // Incremented before use, so the first id is 1 and 0 stays free to mark a removed slot.
    const uint64_t id = ++m_nextId;
    (m_invoking > 0 ? m_pending : m_slots).push_back(Slot{id, std::move(handler)});
    return id;
}

void EventSlots::ReserveAddWhileInvoking() {
    m_pending.reserve(++m_addsWhileInvoking);
}

void EventSlots::Disconnect(uint64_t id) {
    for (auto* list : {&m_slots, &m_pending}) {
        for (Slot& slot : *list) {
            if (slot.id == id) {
                // The handler itself is kept until Settle, since it may be the one now running.
                slot.id = 0;
                m_dirty = true;
                if (m_invoking == 0) Settle();
                return;
            }
        }
    }
}

void EventSlots::Clear() {
    for (Slot& slot : m_slots)
        slot.id = 0;
    for (Slot& slot : m_pending)
        slot.id = 0;
    m_dirty = true;
    if (m_invoking == 0) Settle();
}

bool EventSlots::HasSubscribers() const {
    for (const Slot& slot : m_slots)
        if (slot.id != 0) return true;
    for (const Slot& slot : m_pending)
        if (slot.id != 0) return true;
    return false;
}

size_t EventSlots::SubscriberCount() const {
    size_t n = 0;
    for (const Slot& slot : m_slots)
        n += slot.id != 0;
    for (const Slot& slot : m_pending)
        n += slot.id != 0;
    return n;
}

void EventSlots::Settle() {
    if (m_dirty) {
        std::erase_if(m_slots, [](const Slot& s) { return s.id == 0; });
        std::erase_if(m_pending, [](const Slot& s) { return s.id == 0; });
        m_dirty = false;
    }
    for (Slot& slot : m_pending)
        m_slots.push_back(std::move(slot));
    // Clearing keeps the capacity, so room from ReserveAddWhileInvoking lasts across invocations.
    m_pending.clear();
}

std::shared_ptr<EventSlots> MakeEventSlots() {
    return std::make_shared<EventSlots>();
}

} // namespace engine::detail
