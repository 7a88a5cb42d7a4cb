/*
 * Passes each question and command of the lower libraries on to the static CloudSave, keeping no
 * state of its own. The answers are therefore as current as CloudSave's, and any instance gives
 * the same ones.
 */
#include "cloudsave/CloudSaveSlots.h"

#include "cloudsave/CloudSave.h"

namespace Cloud {

bool CloudSaveSlots::operationInProgress() const {
    return CloudSave::operationInProgress();
}

void CloudSaveSlots::OnSaveGameReadFailed(DataFileType type) {
    CloudSave::OnSaveGameReadFailed(type);
}

ICloudSaveStatus::State CloudSaveSlots::state() const {
    return CloudSave::state();
}

ICloudSaveStatus::ErrorState CloudSaveSlots::errorState() const {
    return CloudSave::errorState();
}

bool CloudSaveSlots::isAvailable() const {
    return CloudSave::isAvailable();
}

bool CloudSaveSlots::initializedAtStartup() const {
    return CloudSave::initializedAtStartup();
}

engine::Routine CloudSaveSlots::StartUpRoutine() {
    return CloudSave::StartUpRoutine();
}

void CloudSaveSlots::Commit() {
    CloudSave::Commit();
}

void CloudSaveSlots::StartAppResume() {
    CloudSave::StartAppResume();
}

bool CloudSaveSlots::recommendsTheirs() const {
    // Read only while the conflict and its resolver are both there.
    const Internal::CloudSaveConflictResolver* resolver = CloudSave::conflictResolver();
    // The state and the pointer are tested before the resolver is used, so outside a conflict the
    // answer is false. A recommendation of None or Mine gives false as well.
    return CloudSave::state() == CloudSaveState::Conflict && resolver &&
           resolver->recommendation() == Internal::CloudSaveConflictResolver::Recommendation::Theirs;
}

} // namespace Cloud
