#pragma once
#include "foundation/logging/LogCategory.h"

class CryptLogCategory final : public LogCategory {
public:
    explicit CryptLogCategory(int32_t categoryId);
    std::span<const std::string_view> GetCallstackPrefixes() const override;
};
