#pragma once
#include "store/records/InAppData.h"

// Names the running store for the catalogue's custom product ids from the device:
// a Kindle device buys through the Kindle store's ids. Called at process start,
// before anything reads the catalogue.
class InAppDevicePlatform {
public:
    static InAppData::IapPlatform Current();
    static void Apply() { InAppData::UseIapPlatform(Current()); }
};
