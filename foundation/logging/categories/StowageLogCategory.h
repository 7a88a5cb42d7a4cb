#pragma once
#include "foundation/logging/LogCategory.h"

class StowageLogCategory final : public LogCategory {
public:
    explicit StowageLogCategory(int32_t categoryId);
};
