#pragma once
#include "foundation/logging/LogCategory.h"

class LogDefault final : public LogCategory {
public:
    explicit LogDefault(int32_t categoryId);
};
