#pragma once
#include "engine/loop/Event.h"

#include <type_traits>
#include <utility>
#include <vector>

// Subscriptions a component keeps; a copy starts unsubscribed, so a component that
// holds them stays copyable and its template values survive Instantiate.
namespace engine {

// One subscription, dropped when replaced, reset or destroyed.
class Subscription {
public:
    Subscription() = default;
    Subscription(Connection&& connection) : m_connection(std::move(connection)) {}
    Subscription(const Subscription&) {}
    Subscription(Subscription&&) noexcept = default;
    Subscription& operator=(const Subscription& other) {
        if (this != &other) reset();
        return *this;
    }
    Subscription& operator=(Subscription&&) noexcept = default;
    Subscription& operator=(Connection&& connection) {
        m_connection = std::move(connection);
        return *this;
    }

    void reset() { m_connection.Disconnect(); }
    bool Connected() const { return m_connection.Connected(); }

private:
    Connection m_connection;
};

// A list of subscriptions, all dropped together.
class Subscriptions {
public:
    Subscriptions() = default;
    Subscriptions(const Subscriptions&) {}
    Subscriptions(Subscriptions&&) noexcept = default;
    Subscriptions& operator=(const Subscriptions& other) {
        if (this != &other) Clear();
        return *this;
    }
    Subscriptions& operator=(Subscriptions&&) noexcept = default;

    void Add(Connection&& connection) { m_connections.push_back(std::move(connection)); }
    Subscriptions& operator+=(Connection&& connection) {
        Add(std::move(connection));
        return *this;
    }
    void Clear() { m_connections.clear(); }
    bool empty() const { return m_connections.empty(); }

private:
    std::vector<Connection> m_connections;
};

// State a component builds at run time (what it found, made or follows): a copy
// starts from a fresh T, so the component's copy can be the default one and still
// take only its template values. Reads as the T it wraps.
template <class T>
class FreshInCopies : public T {
public:
    FreshInCopies() = default;
    FreshInCopies(const FreshInCopies&) : T() {}
    FreshInCopies(FreshInCopies&&) noexcept(std::is_nothrow_move_constructible_v<T>) = default;
    FreshInCopies& operator=(const FreshInCopies& other) {
        if (this != &other) static_cast<T&>(*this) = T();
        return *this;
    }
    FreshInCopies& operator=(FreshInCopies&&) noexcept(std::is_nothrow_move_assignable_v<T>) = default;
};

} // namespace engine
