#pragma once
#include <boost/describe/enum.hpp>

#include <cstdint>

// Which impression counter a limit refers to.
namespace Tessal::Common::Ads {

enum class ImpressionLimitType : int32_t { Any = 0, Day = 1, Hour = 2 };
BOOST_DESCRIBE_ENUM(ImpressionLimitType, Any, Day, Hour)

} // namespace Tessal::Common::Ads
