/*
 * Finds the TessalAuthError member whose value equals an error's code, by a walk over the
 * enumerators Boost.Describe lists.
 */
#include "backend/auth/TessalAuthError.h"

#include <boost/describe/enumerators.hpp>
#include <boost/mp11/algorithm.hpp>

namespace Tessal::Common::Backend::Authentication {

TessalAuthError TessalAuthErrorExtensions::GetTessalAuthError(const Error& error) {
    if (error.GetErrorCategory() != ErrorCategory::TessalAuth) return TessalAuthError::Unknown;
    TessalAuthError found = TessalAuthError::Unknown;
    // A plain cast would let a gap such as 1002 through; the search leaves it Unknown.
    boost::mp11::mp_for_each<boost::describe::describe_enumerators<TessalAuthError>>([&](auto member) {
        if (static_cast<int32_t>(member.value) == error.code) found = member.value;
    });
    return found;
}

} // namespace Tessal::Common::Backend::Authentication
