#include "storage/save/SaveGame.h"

#include "startup/records/Globals.h"
#include "storage/Exceptions.h"

#include <utility>

using namespace Data::Save::Internal;
using Tessal::Common::Utility::FileNotFoundException;
using Tessal::Common::Utility::IFile;
using Tessal::Common::Utility::IOException;

SaveGame::SaveGame(std::shared_ptr<IDirectory> directory, const std::string& localFile, const std::string& cloudFile,
                   FailureHandler onLoadFailure, FailureHandler onSaveFailure)
    : _fileSystem(std::move(directory)), _local(FileNamed(localFile)), _cloud(FileNamed(cloudFile)),
      _localDebug(FileNamed(localFile + DEBUG_SUFFIX)), _onLoadFailure(std::move(onLoadFailure)),
      _onSaveFailure(std::move(onSaveFailure)) {}

std::shared_ptr<IFile> SaveGame::FileNamed(const std::string& name) const {
    return _fileSystem ? _fileSystem->File(name) : nullptr;
}

void SaveGame::Save() {
    TrySave(_local, DataFileType::LocalData);
    TrySave(_cloud, DataFileType::CloudData);
    if (Globals::DEBUG) TrySave(_localDebug, DataFileType::LocalDebugData);
}

void SaveGame::Load() {
    TryLoad(_local, DataFileType::LocalData);
    TryLoad(_cloud, DataFileType::CloudData);
    if (Globals::DEBUG) TryLoad(_localDebug, DataFileType::LocalDebugData);
}

void SaveGame::MigrateToCloud(const std::string& newCloudFile) {
    _cloud.ChangeSaveFile(FileNamed(newCloudFile));
    TrySave(_cloud, DataFileType::CloudData);
}

template <class T>
void SaveGame::TrySave(SaveData<T>& data, DataFileType type) {
    try {
        data.Save();
    } catch (const IOException&) {
        if (_onSaveFailure) _onSaveFailure(type);
    } catch (const std::exception&) {
        // Logged and reported by the record file; the other records are still written.
    }
}

template <class T>
void SaveGame::TryLoad(SaveData<T>& data, DataFileType type) {
    try {
        data.Load();
    } catch (const std::exception& error) {
        if (_onLoadFailure) _onLoadFailure(type);
        if (dynamic_cast<const FileNotFoundException*>(&error)) return;
        if (!data.KeepDamagedFileAside()) {
            SaveDataSupport::ReportRecoverError("The damaged file could not be kept aside");
            return;
        }
        TryRecover(data);
    }
}

// Every generation tried here that fails to load has already been reported by
// Load; the read-failure handler was called once, by TryLoad.
template <class T>
void SaveGame::TryRecover(SaveData<T>& data) {
    for (;;) {
        try {
            data.RecoverFromBackup();
            return;
        } catch (const SaveRevertException& error) {
            SaveDataSupport::ReportRecoverError(error.what());
            return;
        } catch (const std::exception&) {
            // That generation is damaged too: go on with the next older one.
        }
    }
}

SaveDataStrings SaveGame::debug_dataSerialized() {
    SaveDataStrings strings;
    strings.local = _local.debug_dataSerialized();
    std::shared_ptr<ManagerData> manager = cloud().managerData;
    std::optional<std::string> key =
        manager ? std::exchange(manager->localPlayerPrivateKey, std::nullopt) : std::nullopt;
    try {
        strings.cloud = _cloud.debug_dataSerialized();
    } catch (...) {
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
        T record = SaveData<T>::FromJson(text);
        adjust(record);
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
        const std::shared_ptr<ManagerData>& current = cloud().managerData;
        // Only the export of this same tournament player gets its key back.
        if (!current || !current->localPlayerPrivateKey || !incoming.managerData) return;
        if (incoming.managerData->localPlayerPrivateKey) return;
        if (incoming.managerData->localPlayerPublicKey != current->localPlayerPublicKey) return;
        incoming.managerData->localPlayerPrivateKey = current->localPlayerPrivateKey;
    });
    ReplaceFromText(_localDebug, strings.localDebug, "local-debug", [](LocalDebugData&) {});
}
