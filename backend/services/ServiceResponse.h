#pragma once
#include "backend/services/Error.h"

#include <boost/describe/class.hpp>

#include <optional>

namespace Tessal::Common::Backend {

// The envelope of every backend reply: {"result": ..., "error": {...}}.
template <class T>
struct ServiceResponse {
    std::optional<T> result;
    std::optional<Error> error;

    BOOST_DESCRIBE_CLASS(ServiceResponse, (), (result, error), (), ())
};

} // namespace Tessal::Common::Backend
