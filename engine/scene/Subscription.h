#pragma once
#include "engine/loop/Event.h"

#include <utility>
#include <vector>

// Subscriptions a component keeps; a copy starts unsubscribed, so a component that
// holds them stays copyable and its template values survive Instantiate.
namespace engine {

// One subscription, dropped when replaced, reset or destroyed.
class Subscription {
public:
    Subscription() = default;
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

private:
    std::vector<Connection> m_connections;
};

} // namespace engine
