#pragma once
#include "backend/http/protocol/Uri.h"

#include <string_view>

namespace Tessal::Common::Backend {

struct ServiceUri {
    // `relative` (a path, optionally with a query) resolved against the base address
    // as a relative reference: the base's last path segment is replaced unless the
    // base ends in "/"; the base's query goes.
    static HTTP::Uri Join(const HTTP::Uri& baseUri, std::string_view relative);
};

} // namespace Tessal::Common::Backend
