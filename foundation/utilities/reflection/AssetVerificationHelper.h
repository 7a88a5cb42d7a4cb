#pragma once
#include "foundation/logging/Log.h"

#include <boost/describe/members.hpp>
#include <boost/describe/modifiers.hpp>
#include <boost/mp11/algorithm.hpp>

#include <memory>
#include <optional>
#include <type_traits>

// Reports the public static fields of a class (described with Boost.Describe) that
// are still empty: null pointers, empty shared pointers and empty optionals. Fields
// that cannot be empty are not checked.
namespace VARNOK::Components::Utilities::AssetValidation {

class AssetVerificationHelper {
public:
    template <class T>
    static void VerifyAssetFields() {
        using Fields = boost::describe::describe_members<T, boost::describe::mod_public | boost::describe::mod_static>;
        boost::mp11::mp_for_each<Fields>([](auto field) {
            if (IsEmpty(*field.pointer)) Log::Utilities().LogErrorFormat("Field {0} was found to be null", field.name);
        });
    }

private:
    template <class V>
    static bool IsEmpty(const V& value) {
        if constexpr (std::is_pointer_v<V> || std::is_null_pointer_v<V>)
            return value == nullptr;
        else if constexpr (requires {
                               value.get();
                               static_cast<bool>(value);
                           })
            return !static_cast<bool>(value);
        else if constexpr (requires { value.has_value(); })
            return !value.has_value();
        else
            return false;
    }
};

} // namespace VARNOK::Components::Utilities::AssetValidation
