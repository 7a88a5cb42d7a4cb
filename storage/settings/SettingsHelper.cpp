/*
 * Picks the settings fields of a type by walking its static fields and testing one at a time,
 * reading the build flag from StaticSettings.
 */
#include "storage/settings/SettingsHelper.h"

#include "storage/settings/StaticSettings.h"

namespace VARNOK::Components::Settings {

std::vector<const storage::FieldInfo*>
SettingsHelper::GetAllSerializedFieldsStatic(const storage::TypeDescriptor& settingsType) {
    std::vector<const storage::FieldInfo*> fields;
    if (!settingsType.IsRecord()) return fields;
    // The declaringType test drops inherited fields; the returned pointers refer into the
    // descriptor and own nothing.
    for (const storage::FieldInfo& field : settingsType.Record().staticFieldsRootFirst)
        if (field.declaringType == &settingsType && ShouldSerializeField(field)) fields.push_back(&field);
    return fields;
}

bool SettingsHelper::ShouldSerializeField(const storage::FieldInfo& field) {
    // Read as it stands at this moment: the first load still sees the defaults.
    if (field.attributes.debugSetting && StaticSettings::s_runtime && StaticSettings::s_runtime->IsFinalBuild)
        return false;
    bool isSetting = field.isPublic;
    if (field.attributes.serializeField) isSetting = true;
    // Tested last, so `NonSerialized` wins even over a field that is also marked `SerializeField`.
    if (field.attributes.nonSerialized) isSetting = false;
    return isSetting;
}

} // namespace VARNOK::Components::Settings
