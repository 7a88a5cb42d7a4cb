#pragma once

// The event types by name, for headers that only hand events out by reference:
// their includers that subscribe include engine/loop/Event.h.
namespace engine {

class Connection;
template <class... Args>
class Event;

} // namespace engine
