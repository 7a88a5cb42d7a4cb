#pragma once
#include "storage/save/hooks/SaveDeviceCulture.h"

// Dates as the device's culture writes them, for the save's reading of what older
// versions stored: the process's current culture stands for the device's
// (CultureInfo::TryParseDateTime). Install with SaveDeviceCulture::Install(&dates).
class DeviceCultureDates : public ISaveDeviceCulture {
public:
    bool TryParseDateTime(std::string_view text, DateTime& result) const override;
};
