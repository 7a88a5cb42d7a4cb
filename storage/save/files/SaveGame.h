#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "storage/files/SafeFileSystem.h"
#include "storage/save/data/CloudData.h"
#include "storage/save/data/LocalData.h"
#include "storage/save/data/LocalDebugData.h"
#include "storage/save/files/DataFileType.h"
#include "storage/save/files/SaveData.h"
#include "storage/save/files/SaveDataStrings.h"

// Compiled once, in storage/save/files/SaveRecordFiles.cpp.
extern template class SaveData<Data::Save::Internal::LocalData>;
extern template class SaveData<Data::Save::Internal::CloudData>;
extern template class SaveData<Data::Save::Internal::LocalDebugData>;

// The three save records of one account on one device, each bound to its file in
// the save folder: the local record, the cloud record and the local-debug record
// (read and written only in debug builds). Save hands the records that changed to
// the save writer thread, which writes those whose bytes changed; a save with
// nothing changed costs nothing. Load reads them again (after the writes under
// way) and restores a damaged file from its backups. Neither lets an error reach
// the caller: failures go to the handlers given at construction (and to
// analytics, through the record files), on the calling thread: a write's failure
// when its outcome is delivered (DeliverWriteOutcomes, the next Save, or
// WaitForWrites).
//
// Recovery: when a file that exists fails to load because it is damaged (a broken
// frame, no record inside, far too large), it is first moved aside under a free
// DAMAGED_SUFFIX name, then the backups are tried newest first. If none loads, the
// record keeps what it held before the load, the log says that nothing could be
// recovered, and the damaged file survives aside instead of being rotated out by
// the saves that follow. A file whose bytes cannot be read at all (permissions, an
// I/O error), or a damaged one that cannot be moved aside, is left where it is
// and its record held back: no save writes over it or shifts its backups until a
// load succeeds or the save game is replaced on purpose.
class SaveGame {
public:
    using IDirectory = Tessal::Common::Utility::IDirectory;
    using FailureHandler = std::function<void(DataFileType)>;

    static constexpr const char* DEBUG_SUFFIX = "_debug";

    // Nothing is read. Without a directory the records live in memory only.
    SaveGame(std::shared_ptr<IDirectory> directory, const std::string& localFile, const std::string& cloudFile,
             FailureHandler onLoadFailure, FailureHandler onSaveFailure);

    // The records to change: each counts as changed until the next Save takes it.
    Data::Save::Internal::LocalData& local() { return _local.diskData(); }
    Data::Save::Internal::CloudData& cloud() { return _cloud.diskData(); }
    Data::Save::Internal::LocalDebugData& localDebug() { return _localDebug.diskData(); }
    // The records to read.
    const Data::Save::Internal::LocalData& readLocal() const { return _local.record(); }
    const Data::Save::Internal::CloudData& readCloud() const { return _cloud.record(); }
    const Data::Save::Internal::LocalDebugData& readLocalDebug() const { return _localDebug.record(); }

    void Save();
    void Load();
    // Returns once the writes handed over so far are done, their failures reported.
    void WaitForWrites();
    // Reports the failures of the writes done so far, without waiting.
    void DeliverWriteOutcomes();
    // The records the last Save did not write, each as "name: why"; empty when
    // every record was written or unchanged. Waits for the writes first.
    std::vector<std::string> lastSaveErrors();
    // Whether a record's last Save or finished write failed; never waits.
    bool writeFailed() const;
    // The cloud record moves to the file `newCloudFile` and is written there at
    // once; the old file stays as it is.
    void MigrateToCloud(const std::string& newCloudFile);

    // The three records as JSON. The tournament private key is a credential and is
    // left out of the cloud text; importing such a text back (the same public key,
    // no private key) keeps the current private key.
    SaveDataStrings debug_dataSerialized();
    // Each non-empty text replaces its record; a text that does not read is logged
    // and leaves its record alone.
    void SetDebug_dataSerialized(const SaveDataStrings& strings);

    // The record file objects, for the developer tools and tests.
    SaveData<Data::Save::Internal::LocalData>& localFile() { return _local; }
    SaveData<Data::Save::Internal::CloudData>& cloudFile() { return _cloud; }
    SaveData<Data::Save::Internal::LocalDebugData>& localDebugFile() { return _localDebug; }

private:
    template <class T>
    void TrySave(SaveData<T>& data, DataFileType type);
    template <class T>
    void TryLoad(SaveData<T>& data, DataFileType type);
    template <class T>
    void TryRecover(SaveData<T>& data, const std::string& aside);
    template <class T>
    void Deliver(SaveData<T>& data, DataFileType type);
    std::shared_ptr<Tessal::Common::Utility::IFile> FileNamed(const std::string& name) const;

    std::shared_ptr<IDirectory> _fileSystem;
    SaveData<Data::Save::Internal::LocalData> _local;
    SaveData<Data::Save::Internal::CloudData> _cloud;
    SaveData<Data::Save::Internal::LocalDebugData> _localDebug;
    FailureHandler _onLoadFailure;
    FailureHandler _onSaveFailure;
};
