#pragma once
#include "foundation/utilities/records/NumericToggle.h"

namespace VARNOK::Components::Utilities::Data {

// A float tuning value with a switch; see NumericToggle.
class NumericFloatToggle : public NumericValueToggle<float> {
public:
    using NumericValueToggle<float>::NumericValueToggle;
    BOOST_DESCRIBE_CLASS(NumericFloatToggle, (NumericValueToggle<float>), (), (), ())
};

} // namespace VARNOK::Components::Utilities::Data
