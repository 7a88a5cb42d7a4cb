#pragma once
#include <boost/describe/class.hpp>

namespace Data::Save::Internal {

// The common base of the three save records; it holds no data.
struct DiskData {};
BOOST_DESCRIBE_STRUCT(DiskData, (), ())

} // namespace Data::Save::Internal
