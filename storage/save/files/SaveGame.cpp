/*
 * Keeps the three records of a save game together and turns the exceptions of their files into
 * handler calls, log lines and recovery. Saving only hands snapshots to the writer thread, so a
 * failed write surfaces later, when DeliverWriteOutcomes empties each record's queue on the next
 * Save, Load or WaitForWrites. Loading sorts failures by exception type: a missing file is left
 * alone, an unreadable one is held back, and a damaged one is moved aside before its backups are
 * tried, newest first. The debug record is saved and loaded only while Globals::DEBUG is set.
 */
#include "storage/save/files/SaveGame.h"

#include "startup/records/Globals.h"
#include "storage/Exceptions.h"
#include "storage/RecordCopy.h"

#include <utility>

using namespace Data::Save::Internal;
using Tessal::Common::Utility::FileNotFoundException;
using Tessal::Common::Utility::IFile;
using Tessal::Common::Utility::IOException;

// FileNamed reads _fileSystem, so that member has to be initialised before the three records.
SaveGame::SaveGame(std::shared_ptr<IDirectory> directory, const std::string& localFile, const std::string& cloudFile,
                   FailureHandler onLoadFailure, FailureHandler onSaveFailure)
    : _fileSystem(std::move(directory)), _local(FileNamed(localFile)), _cloud(FileNamed(cloudFile)),
      _localDebug(FileNamed(localFile + DEBUG_SUFFIX)), _onLoadFailure(std::move(onLoadFailure)),
      _onSaveFailure(std::move(onSaveFailure)) {
    // The snapshots handed to the writer are copies: what a first copy would work out
    // (a pending reward's member table, say) is done here, while the game loads.
    storage::PrepareCopies(storage::TypeOf<LocalData>());
    storage::PrepareCopies(storage::TypeOf<CloudData>());
    storage::PrepareCopies(storage::TypeOf<LocalDebugData>());
}

std::shared_ptr<IFile> SaveGame::FileNamed(const std::string& name) const {
    // Without a directory each record gets a null file, and its Save and Load then return without
    // doing anything.
    return _fileSystem ? _fileSystem->File(name) : nullptr;
}

void SaveGame::Save() {
    // Reports what earlier writes left behind. A write handed over below that fails is reported by
    // the next delivery, not by this call.
    DeliverWriteOutcomes();
    TrySave(_local, DataFileType::LocalData);
    TrySave(_cloud, DataFileType::CloudData);
    if (Globals::DEBUG) TrySave(_localDebug, DataFileType::LocalDebugData);
}

void SaveGame::WaitForWrites() {
    _local.WaitForWrites();
    _cloud.WaitForWrites();
    _localDebug.WaitForWrites();
    // Delivered only after all three waits, so the outcome of each write handed over so far is
    // included.
    DeliverWriteOutcomes();
}

void SaveGame::DeliverWriteOutcomes() {
    Deliver(_local, DataFileType::LocalData);
    Deliver(_cloud, DataFileType::CloudData);
    Deliver(_localDebug, DataFileType::LocalDebugData);
}

template <class T>
void SaveGame::Deliver(SaveData<T>& data, DataFileType type) {
    // Taking the failures empties the queue, so each one is reported once.
    for (const SaveWriteFailure& failure : data.TakeWriteFailures()) {
        SaveDataSupport::ReportSaveError(failure.text);
        // An encoding error is reported but does not reach the handler. A record too large to load
        // again does, because SaveFileTooLargeException is an IOException.
        if (failure.inputOutput && _onSaveFailure) _onSaveFailure(type);
    }
}

void SaveGame::Load() {
    WaitForWrites();
    TryLoad(_local, DataFileType::LocalData);
    TryLoad(_cloud, DataFileType::CloudData);
    if (Globals::DEBUG) TryLoad(_localDebug, DataFileType::LocalDebugData);
}

void SaveGame::MigrateToCloud(const std::string& newCloudFile) {
    // Changing the file forgets the bytes last written and that the record was handed over, and it
    // lifts a hold. The save below therefore writes the new file even when the record has not
    // changed since its last save.
    _cloud.ChangeSaveFile(FileNamed(newCloudFile));
    TrySave(_cloud, DataFileType::CloudData);
}

template <class T>
void SaveGame::TrySave(SaveData<T>& data, DataFileType type) {
    try {
        // Only failures before the handover are thrown here; those of the write itself come
        // through Deliver.
        data.Save();
    } catch (const IOException&) {
        // Held back: nothing was handed over.
        if (_onSaveFailure) _onSaveFailure(type);
    } catch (const std::exception&) {
        // Logged and reported by the record file; the other records are still saved.
    }
}

template <class T>
void SaveGame::TryLoad(SaveData<T>& data, DataFileType type) {
    try {
        data.Load();
    } catch (const std::exception& error) {
        if (_onLoadFailure) _onLoadFailure(type);
        // Nothing is there to keep or to hold back, so the backups are not tried either.
        if (dynamic_cast<const FileNotFoundException*>(&error)) return;
        if (dynamic_cast<const SaveFileReadException*>(&error)) {
            // The bytes may be intact behind a passing read error, so the file is neither moved
            // nor reverted.
            data.HoldBack(error.what());
            return;
        }
        const std::string name = data.saveFile()->name();
        std::optional<std::string> aside = data.KeepDamagedFileAside();
        if (!aside) {
            SaveDataSupport::ReportRecoverError("The damaged file could not be kept aside");
            // Reverting would discard the content still in the file's place, so without a copy
            // aside the backups are left alone and saves are blocked.
            data.HoldBack(name + " could not be loaded (" + SaveDataSupport::FullText(error) + ") nor moved aside");
            return;
        }
        SaveDataSupport::LogWarning(name + " could not be loaded (" + SaveDataSupport::FullText(error) +
                                    "); it is kept as " + *aside + ", and its backups are tried");
        TryRecover(data, *aside);
    }
}

// Every generation tried here that fails to load has already been reported by
// Load; the read-failure handler was called once, by TryLoad.
template <class T>
void SaveGame::TryRecover(SaveData<T>& data, const std::string& aside) {
    const std::string name = data.saveFile()->name();
    // Counts the backups that failed to load. If the first is damaged and the second loads, tried
    // is 1 and the log names generation 2.
    int32_t tried = 0;
    for (;; ++tried) {
        try {
            data.RecoverFromBackup();
            SaveDataSupport::LogWarning(name + " was recovered from backup generation " + std::to_string(tried + 1));
            return;
        } catch (const SaveRevertException& error) {
            SaveDataSupport::ReportRecoverError(error.what());
            if (!error.noBackupLeft()) {
                // Backups may still exist that could not be reached, so a save must not write the
                // file or shift them.
                data.HoldBack("going back to a backup of " + name + " failed: " + error.what());
                return;
            }
            // Leaves without counting: after two damaged backups the third revert finds none, and
            // tried stays 2.
            break;
        } catch (const SaveFileReadException& error) {
            // A generation that cannot be read may hold progress too: nothing more is reverted.
            data.HoldBack(error.what());
            return;
        } catch (const std::exception&) {
            // That generation is damaged too: go on with the next older one.
        }
    }
    // What is left in the file's place is the oldest generation, as damaged as the rest.
    if (data.saveFile()->exists() && !data.KeepDamagedFileAside()) {
        // A save now would write over that generation, so the record is held back.
        data.HoldBack("the last backup of " + name + " could not be loaded nor moved aside");
        return;
    }
    // Failed loads left the record in memory as it was, and it is not held back here, so the next
    // save can write the file again.
    SaveDataSupport::LogError("Nothing of " + name + " could be recovered: " +
                              (tried == 0 ? std::string("it has no backup")
                                          : "none of its " + std::to_string(tried) + " backups could be loaded") +
                              ". The record starts anew; the damaged file is kept as " + aside + ".");
}

std::vector<std::string> SaveGame::lastSaveErrors() {
    // Without the wait, a write still under way would be missing from the list.
    WaitForWrites();
    std::vector<std::string> errors;
    auto add = [&](const auto& data) {
        // An error is only ever set while a file is bound, and changing the file clears it, so
        // saveFile() is not null here.
        if (data.lastSaveError()) errors.push_back(data.saveFile()->name() + ": " + *data.lastSaveError());
    };
    add(_local);
    add(_cloud);
    if (Globals::DEBUG) add(_localDebug);
    return errors;
}

bool SaveGame::writeFailed() const {
    // Does not wait, so a write under way is not counted yet. A record held back counts once a
    // save of it was refused.
    return _local.lastSaveError() || _cloud.lastSaveError() || (Globals::DEBUG && _localDebug.lastSaveError());
}

SaveDataStrings SaveGame::debug_dataSerialized() {
    SaveDataStrings strings;
    strings.local = _local.debug_dataSerialized();
    std::shared_ptr<ManagerData> manager = cloud().managerData;
    // Takes the private key out of the live record while the cloud text is made, so the text does
    // not carry it. The writer thread is not affected, as it works on its own unshared snapshot.
    std::optional<std::string> key =
        manager ? std::exchange(manager->localPlayerPrivateKey, std::nullopt) : std::nullopt;
    try {
        strings.cloud = _cloud.debug_dataSerialized();
    } catch (...) {
        // Put back on this path too; otherwise a failed export would cost the live record its key,
        // and a later save would write it without one.
        if (manager) manager->localPlayerPrivateKey = std::move(key);
        throw;
    }
    if (manager) manager->localPlayerPrivateKey = std::move(key);
    strings.localDebug = _localDebug.debug_dataSerialized();
    return strings;
}

namespace {

template <class T, class Adjust>
void ReplaceFromText(SaveData<T>& data, const std::string& text, const char* what, Adjust adjust) {
    if (text.empty()) return;
    try {
        // Parsing and adjusting work on a separate record, so a text that fails at either step
        // leaves the current one untouched.
        T record = SaveData<T>::FromJson(text);
        adjust(record);
        // Reaching the record through diskData() marks it as changed, so the next save hands it
        // over.
        data.diskData() = std::move(record);
    } catch (const std::exception& error) {
        SaveData<T>::LogError(std::string("The imported ") + what +
                              " text could not be read: " + SaveDataSupport::FullText(error));
    }
}

} // namespace

void SaveGame::SetDebug_dataSerialized(const SaveDataStrings& strings) {
    ReplaceFromText(_local, strings.local, "local", [](LocalData&) {});
    ReplaceFromText(_cloud, strings.cloud, "cloud", [this](CloudData& incoming) {
        // The adjustment runs before the record is replaced, so cloud() still gives the old one
        // with its key.
        const std::shared_ptr<ManagerData>& current = cloud().managerData;
        // Only the export of this same tournament player gets its key back.
        if (!current || !current->localPlayerPrivateKey || !incoming.managerData) return;
        // A text that brings its own private key keeps it.
        if (incoming.managerData->localPlayerPrivateKey) return;
        // With another public key the text belongs to another player, and the imported record
        // stays without a private key.
        if (incoming.managerData->localPlayerPublicKey != current->localPlayerPublicKey) return;
        incoming.managerData->localPlayerPrivateKey = current->localPlayerPrivateKey;
    });
    ReplaceFromText(_localDebug, strings.localDebug, "local-debug", [](LocalDebugData&) {});
}
