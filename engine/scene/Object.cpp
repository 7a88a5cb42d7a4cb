/*
 * Gives each object a fresh instance id and a shared token pointing at it, and clears the token on
 * destruction so that outstanding Refs read empty.
 */
#include "engine/scene/Object.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<int32_t> g_nextInstanceId{1};
}

Object::Object(std::string name)
    : m_name(std::move(name)), m_instanceId(g_nextInstanceId.fetch_add(1, std::memory_order_relaxed)),
      m_token(std::make_shared<detail::ObjectToken>(detail::ObjectToken{this})) {}

Object::Object(const Object& other) : Object(other.m_name) {
    m_hideFlags = other.m_hideFlags;
}

Object::~Object() {
    m_token->object = nullptr;
}

} // namespace engine
