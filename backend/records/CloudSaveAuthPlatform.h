#pragma once
#include <boost/describe/enum.hpp>

#include <cstdint>

// The sign-in platforms of cloud save; the local record keeps the last attempted
// and the last authenticated one.
enum class CloudSaveAuthPlatform : int32_t { None = 0, Editor = 1, Google = 2, GameCenter = 3, Apple = 4 };
BOOST_DESCRIBE_ENUM(CloudSaveAuthPlatform, None, Editor, Google, GameCenter, Apple)
