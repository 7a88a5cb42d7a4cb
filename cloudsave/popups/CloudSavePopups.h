#pragma once

// The templates of every cloud-save popup, registered and removed together.
namespace Cloud::UI::CloudSavePopups {

void RegisterTemplates();
void UnregisterTemplates();

} // namespace Cloud::UI::CloudSavePopups
