// The record file objects of the three save records.
#include "storage/save/files/SaveGame.h"

template class SaveData<Data::Save::Internal::LocalData>;
template class SaveData<Data::Save::Internal::CloudData>;
template class SaveData<Data::Save::Internal::LocalDebugData>;
