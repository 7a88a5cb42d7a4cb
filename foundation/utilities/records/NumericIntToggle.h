#pragma once
#include "foundation/utilities/records/NumericToggle.h"

#include <cstdint>

namespace VARNOK::Components::Utilities::Data {

// An integer tuning value with a switch; see NumericToggle.
class NumericIntToggle : public NumericValueToggle<int32_t> {
public:
    using NumericValueToggle<int32_t>::NumericValueToggle;
    BOOST_DESCRIBE_CLASS(NumericIntToggle, (NumericValueToggle<int32_t>), (), (), ())
};

} // namespace VARNOK::Components::Utilities::Data
