// The descriptions of the progression records and enumerations the cloud record holds.
#include "storage/save/data/CloudDataHeld.h"

#define CLOUD_DATA_HELD_HERE(T) STORAGE_DESCRIPTION_HERE(T)
CLOUD_DATA_HELD_PROGRESSION(CLOUD_DATA_HELD_HERE)
