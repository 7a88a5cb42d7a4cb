// The descriptions of the records of the live services, ads, analytics and menus the cloud record holds.
#include "storage/save/data/CloudDataHeld.h"

#define CLOUD_DATA_HELD_HERE(T) STORAGE_DESCRIPTION_HERE(T)
CLOUD_DATA_HELD_SERVICES(CLOUD_DATA_HELD_HERE)
