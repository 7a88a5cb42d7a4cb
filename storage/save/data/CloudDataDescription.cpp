// The cloud record's own description, with the types it holds described beside it.
#include "storage/save/data/CloudDataHeld.h"

STORAGE_DESCRIPTION_HERE(Data::Save::Internal::CloudData)
