#pragma once
#include <boost/describe/class.hpp>
#include <boost/describe/detail/members.hpp>
#include <boost/describe/detail/pp_for_each.hpp>

#include <type_traits>

// Boost.Describe's struct macro takes at most 52 members, and the save records
// have more. Their members are described in runs of at most 52 instead:
//
//     SAVE_DESCRIBE_RECORD(CloudData, DiskData,
//                          SAVE_FIELDS(CloudData, coins, keys, ...)
//                          SAVE_FIELDS(CloudData, ...))
//
// The result is the same description BOOST_DESCRIBE_STRUCT gives: one base, the
// public members in the order listed.
#define SAVE_FIELDS(C, ...) BOOST_DESCRIBE_PP_FOR_EACH(BOOST_DESCRIBE_MEMBER_IMPL, C, __VA_ARGS__)

#define SAVE_DESCRIBE_RECORD(C, Base, ...)                                                                             \
    static_assert(std::is_class<C>::value, "SAVE_DESCRIBE_RECORD describes records");                                  \
    BOOST_DESCRIBE_MAYBE_UNUSED BOOST_DESCRIBE_BASES(C, Base)                                                          \
    BOOST_DESCRIBE_MAYBE_UNUSED inline auto boost_public_member_descriptor_fn(C**) {                                   \
        return boost::describe::detail::member_descriptor_fn_impl<boost::describe::mod_public>(0 __VA_ARGS__);         \
    }                                                                                                                  \
    BOOST_DESCRIBE_MAYBE_UNUSED BOOST_DESCRIBE_PROTECTED_MEMBERS(C)                                                    \
    BOOST_DESCRIBE_MAYBE_UNUSED BOOST_DESCRIBE_PRIVATE_MEMBERS(C)
