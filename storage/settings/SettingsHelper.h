#pragma once
#include <vector>

#include "storage/TypeDescriptor.h"

// Which static fields of a settings type are settings: those the type itself
// declares, in declaration order, that are public or marked `SerializeField`, not
// marked `NonSerialized`, and not debug settings while the running build is final.
namespace VARNOK::Components::Settings {

class SettingsHelper {
public:
    static std::vector<const storage::FieldInfo*>
    GetAllSerializedFieldsStatic(const storage::TypeDescriptor& settingsType);
    static bool ShouldSerializeField(const storage::FieldInfo& field);
};

} // namespace VARNOK::Components::Settings
