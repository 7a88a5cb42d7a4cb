#pragma once
#include "foundation/logging/LogCategory.h"

class SingletonsLogCategory final : public LogCategory {
public:
    explicit SingletonsLogCategory(int32_t categoryId);
};
