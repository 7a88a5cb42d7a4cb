#pragma once
#include "foundation/logging/LogCategory.h"

class NativeLogCategory final : public LogCategory {
public:
    explicit NativeLogCategory(int32_t categoryId);
};
