// The descriptions of the local and local-debug records, with all they hold.
#include "storage/save/data/LocalData.h"
#include "storage/save/data/LocalDebugData.h"

STORAGE_DESCRIPTION_HERE(Data::Save::Internal::LocalData)
STORAGE_DESCRIPTION_HERE(Data::Save::Internal::LocalDebugData)
