#pragma once
#include "ads/setup/constants/ConfiguredAdConstants.h"

// Any platform but Android and iOS: no network runs there, every value is empty.
namespace AdHandling::AdConstants::Internal {

class AdConstantsEditor final : public ConfiguredAdConstants {
public:
    AdConstantsEditor() : ConfiguredAdConstants("editor") {}
};

class AdConstantsEditorRestricted final : public ConfiguredAdConstants {
public:
    AdConstantsEditorRestricted() : ConfiguredAdConstants("editor_restricted") {}
};

} // namespace AdHandling::AdConstants::Internal
