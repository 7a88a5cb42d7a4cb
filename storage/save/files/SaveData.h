#pragma once
#include <cstdint>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "storage/Exceptions.h"
#include "storage/RecordCopy.h"
#include "storage/files/FileSystemExtensions.h"
#include "storage/files/SafeFileSystem.h"
#include "storage/files/TamperProofData.h"
#include "storage/json/text/TessalJson.h"
#include "storage/save/files/SaveWriter.h"
#include "storage/serialization/BsonSerializerExtensions.h"
#include "storage/serialization/JsonSerializerExtensions.h"
#include "storage/serialization/TessalSerializer.h"

// One save record bound to its file of the save folder. Saving hands a snapshot
// of a changed record to the save writer thread (storage/save/files/SaveWriter.h),
// which serialises it to BSON and writes it only when the bytes differ from the
// ones this object last wrote; the file system adds the integrity frame, the
// temporary file and the backup generations. A record counts as changed once it
// was reached for writing (diskData()), loaded or replaced. Loading reads the file's own frame, so that the save
// game sees every damaged generation, reports it and recovers from the backups.
//
// A file that exists but whose bytes cannot be read may still hold the player's
// progress: the record is then held back (HoldBack), and no save writes over the
// file or shifts its backups until a load succeeds or the file is replaced on
// purpose. Record files carry no salt. Every failure is logged or reported to
// analytics here, then passed on to the save game, which never lets it reach its
// callers.
namespace SaveDataSupport {

// A record file is a few kilobytes; a far larger one is junk and refused unread.
inline constexpr int64_t kMaxFileBytes = 16 * 1024 * 1024;
// The integrity frame's bytes around a payload.
inline constexpr int64_t kFrameBytes = 28;

// The kind of an error and its message.
std::string FullText(const std::exception& error);
void LogError(std::string_view message);
void LogWarning(std::string_view message);
void ReportLoadError(const std::exception& error);
// Logs and reports a failed save; `failure` is the error's full text.
void ReportSaveError(std::string_view failure);
void ReportRecoverError(std::string_view message);
// True the first time a record type's file is found missing on this installation.
bool FirstMissingFileOf(std::string_view recordFullName);
// The verified payload of a record file. FileNotFoundException without a file,
// SaveFileReadException when its bytes cannot be read, SaveFileTooLargeException
// or InvalidTamperProofDataException when they are no record file.
std::vector<uint8_t> ReadFramedPayload(Tessal::Common::Utility::IFile& file);
// SaveFileTooLargeException when a payload of `payloadBytes` would make a record
// file that ReadFramedPayload refuses.
void RefuseUnloadable(Tessal::Common::Utility::IFile& file, size_t payloadBytes);
// Renames the file to its name + suffix, or + suffix + ".2", ".3"... when that
// name is taken, so an earlier damaged file is never replaced; a rename, so a
// file of any size costs nothing. The new name, or nothing (logged) on failure.
std::optional<std::string> MoveAside(Tessal::Common::Utility::IFile& file, std::string_view suffix);

} // namespace SaveDataSupport

// Going back to a backup generation failed: none left ("Revert failed"), or the
// file system refused.
class SaveRevertException : public Tessal::Common::Utility::IOException {
public:
    static constexpr const char* kNoBackupLeft = "Revert failed";
    explicit SaveRevertException(const std::string& message) : IOException(message) {}
    bool noBackupLeft() const { return std::string_view(what()) == kNoBackupLeft; }
};

// The record file exists, but its bytes could not be read (permissions, an I/O
// error); what it holds is unknown.
class SaveFileReadException : public Tessal::Common::Utility::IOException {
public:
    explicit SaveFileReadException(const std::string& message) : IOException(message) {}
};

// The record file is larger than any record file can be.
class SaveFileTooLargeException : public Tessal::Common::Utility::IOException {
public:
    explicit SaveFileTooLargeException(const std::string& message) : IOException(message) {}
};

// Nothing was written: the record is held back, its file could not be read.
class SaveHeldBackException : public Tessal::Common::Utility::IOException {
public:
    explicit SaveHeldBackException(const std::string& message) : IOException(message) {}
};

// A write of the writer thread that failed, for the main thread to report: the
// error's text and whether it was an input/output error.
struct SaveWriteFailure {
    std::string text;
    bool inputOutput = false;
};

template <class T>
class SaveData {
public:
    using IFile = Tessal::Common::Utility::IFile;

    // Name suffix of a file that failed to load, moved aside; backups never touch it.
    static constexpr const char* DAMAGED_SUFFIX = ".damaged";

    explicit SaveData(std::shared_ptr<IFile> file);
    SaveData(std::shared_ptr<IFile> file, T record);
    SaveData(const SaveData&) = delete;
    SaveData& operator=(const SaveData&) = delete;
    // A write under way reads this object's state to the end.
    ~SaveData();

    // The record to change: it counts as changed from here until the next save
    // takes it (so a reference is for one change, not kept across saves).
    T& diskData() {
        m_changed = true;
        return _diskData;
    }
    // The record to read; reading does not make a save write it.
    const T& diskData() const { return _diskData; }
    const T& record() const { return _diskData; }
    bool changed() const { return m_changed; }
    const std::shared_ptr<IFile>& saveFile() const { return _saveFile; }

    void Save() {
        if (_saveFile) SaveIfDirty();
    }

    // Hands a snapshot of the record to the save writer, which encodes it and writes
    // it when its bytes differ from the ones this object last wrote. A record that did
    // not change since it was last handed over (and whose last write did not fail)
    // costs nothing. A record held back fails at once.
    void SaveIfDirty();

    // Returns once the record's writes handed over so far are done.
    void WaitForWrites() { SaveWriter::Instance().Wait(this); }
    // The writes that failed since the last call, oldest first.
    std::vector<SaveWriteFailure> TakeWriteFailures() {
        std::lock_guard lock(m_mutex);
        return std::exchange(m_failures, {});
    }

    // Why the last Save did not write the record; nothing when it was written (or
    // had not changed). Wait for the writes first to know the last one's.
    std::optional<std::string> lastSaveError() const {
        std::lock_guard lock(m_mutex);
        return m_lastSaveError;
    }

    // From now on no save writes the file or shifts its backups, until a load
    // succeeds or the file is replaced on purpose. `why` names the file and the error.
    void HoldBack(const std::string& why) {
        if (m_heldBack == why) return; // the second read at start-up says nothing new
        m_heldBack = why;
        LogError(why + ". The progress it may hold is kept: " + _saveFile->name() +
                 " is not written until it can be read.");
    }
    bool heldBack() const { return m_heldBack.has_value(); }

    // Replaces the record with the file's content; the record stays as it was when
    // anything fails. A file that was never there is quiet once per record type and
    // installation, and stays quiet for this object until the file appears.
    void Load();

    void ChangeSaveFile(std::shared_ptr<IFile> newSaveFile);

    void Delete();

    // The newest backup becomes the file (the failed content is discarded), then Load.
    void RecoverFromBackup();

    // Moves the file, as it is, aside under DAMAGED_SUFFIX (a free name: an earlier
    // damaged file stays). Its name there, or nothing (logged) when it could not be
    // moved. The file's absence is then expected, and a later load is quiet about it.
    std::optional<std::string> KeepDamagedFileAside();

    std::string debug_dataSerialized() const;
    void SetDebug_dataSerialized(std::string_view json);

    static std::string ToJson(const T& record);
    // A text that is no JSON object is refused rather than read as a default record.
    static T FromJson(std::string_view json);

    static void LogError(std::string_view message) { SaveDataSupport::LogError(message); }
    static void LogWarning(std::string_view message) { SaveDataSupport::LogWarning(message); }
    static void Log(std::string_view) {}

private:
    // On the writer thread: the snapshot's bytes, written when they differ from the
    // last ones written. The serializer is the writer's while a write is under way
    // (the main thread waits before it loads).
    void Write(const T& snapshot, IFile& file);

    // Values the record's own rules put out of range are set right and logged; the
    // next save writes them so.
    void RepairLoaded();

    bool LastWriteFailed() const {
        std::lock_guard lock(m_mutex);
        return m_writeFailed;
    }
    void SetLastSaveError(std::string error) {
        std::lock_guard lock(m_mutex);
        m_lastSaveError = std::move(error);
    }

    // The frame thread's alone.
    T _diskData;
    std::shared_ptr<IFile> _saveFile;
    bool m_changed = true; // a new record has never been written
    bool m_handedOver = false;
    bool m_missingQuietly = false;
    std::optional<std::string> m_heldBack;
    // Used by the writer thread while a write is under way, by the frame thread
    // (loads) only after waiting for it.
    Tessal::Common::Serialization::TessalSerializer _serializer;
    // Guarded by m_mutex: shared by the frame thread and the writer thread.
    mutable std::mutex m_mutex;
    std::optional<std::vector<uint8_t>> _lastSaved;
    std::optional<std::string> m_lastSaveError;
    std::vector<SaveWriteFailure> m_failures;
    bool m_writeFailed = false;
};

// The members that serialise, copy or destroy the record are defined outside the
// class: they are not inline, so the save records' explicit instantiations
// (storage/save/files/SaveGame.h) keep them out of every file that only uses them.

template <class T>
SaveData<T>::SaveData(std::shared_ptr<IFile> file) : _saveFile(std::move(file)) {}

template <class T>
SaveData<T>::SaveData(std::shared_ptr<IFile> file, T record)
    : _diskData(std::move(record)), _saveFile(std::move(file)) {}

template <class T>
SaveData<T>::~SaveData() {
    SaveWriter::Instance().Wait(this);
}

template <class T>
void SaveData<T>::SaveIfDirty() {
    if (!_saveFile) return;
    if (m_heldBack) {
        SetLastSaveError("held back: " + *m_heldBack);
        throw SaveHeldBackException("held back: " + *m_heldBack);
    }
    if (!m_changed && m_handedOver && !LastWriteFailed()) return;
    std::shared_ptr<const T> snapshot;
    try {
        // A copy of its own: the frame goes on changing the record, shared parts too.
        // Made in place: moving a finished copy in would remake its lists of flags.
        auto copy = std::make_shared<T>(_diskData);
        storage::Unshare(storage::TypeOf<T>(), copy.get());
        snapshot = std::move(copy);
    } catch (const std::exception& error) {
        SetLastSaveError(SaveDataSupport::FullText(error));
        SaveDataSupport::ReportSaveError(SaveDataSupport::FullText(error));
        throw;
    }
    m_changed = false;
    m_handedOver = true;
    {
        std::lock_guard lock(m_mutex);
        m_writeFailed = false; // tried again now
    }
    SaveWriter::Instance().Submit(this, [this, snapshot, file = _saveFile] { Write(*snapshot, *file); });
}

template <class T>
void SaveData<T>::Load() {
    if (!_saveFile) return;
    SaveWriter::Instance().WaitAll(); // whoever wrote the file last
    try {
        std::vector<uint8_t> payload = SaveDataSupport::ReadFramedPayload(*_saveFile);
        _diskData = Tessal::Common::Utility::BsonSerializerExtensions::FromBson<T>(_serializer, payload);
        RepairLoaded();
        m_changed = true;
        m_missingQuietly = false;
        m_heldBack.reset();
    } catch (const Tessal::Common::Utility::FileNotFoundException& error) {
        m_heldBack.reset(); // nothing left to keep
        if (m_missingQuietly || SaveDataSupport::FirstMissingFileOf(T::kFullName)) {
            m_missingQuietly = true;
            return;
        }
        SaveDataSupport::ReportLoadError(error);
        throw;
    } catch (const std::exception& error) {
        SaveDataSupport::ReportLoadError(error);
        throw;
    }
}

template <class T>
void SaveData<T>::RepairLoaded() {
    if constexpr (requires(T & record) { record.RepairNegativeCounts(); }) {
        const std::vector<std::string> repaired = _diskData.RepairNegativeCounts();
        if (repaired.empty()) return;
        std::string list;
        for (const std::string& count : repaired)
            list += (list.empty() ? "" : ", ") + count;
        LogWarning(_saveFile->name() + " held counts below 0, loaded as 0: " + list);
    }
}

template <class T>
void SaveData<T>::ChangeSaveFile(std::shared_ptr<IFile> newSaveFile) {
    WaitForWrites();
    {
        std::lock_guard lock(m_mutex);
        _lastSaved.reset();
        m_lastSaveError.reset();
        m_writeFailed = false;
    }
    m_missingQuietly = false;
    m_heldBack.reset();
    m_handedOver = false;
    _saveFile = std::move(newSaveFile);
}

template <class T>
void SaveData<T>::Delete() {
    if (!_saveFile) return;
    SaveWriter::Instance().WaitAll(); // whoever wrote the file last
    try {
        if (_saveFile->exists()) _saveFile->Delete();
        m_heldBack.reset(); // deleted on purpose
    } catch (const std::exception& error) {
        LogError("Exception while trying to delete SaveFile at | " + _saveFile->name() + "| Exception - " +
                 error.what());
    }
}

template <class T>
void SaveData<T>::RecoverFromBackup() {
    if (!_saveFile) return;
    SaveWriter::Instance().WaitAll(); // whoever wrote the file last
    bool reverted = false;
    try {
        reverted = _saveFile->Revert();
    } catch (const std::exception& error) {
        throw SaveRevertException(error.what());
    }
    if (!reverted) throw SaveRevertException(SaveRevertException::kNoBackupLeft);
    Load();
}

template <class T>
std::optional<std::string> SaveData<T>::KeepDamagedFileAside() {
    if (!_saveFile) return std::nullopt;
    SaveWriter::Instance().WaitAll(); // whoever wrote the file last
    std::optional<std::string> aside = SaveDataSupport::MoveAside(*_saveFile, DAMAGED_SUFFIX);
    if (aside) m_missingQuietly = true;
    return aside;
}

template <class T>
std::string SaveData<T>::debug_dataSerialized() const {
    return ToJson(_diskData);
}

template <class T>
void SaveData<T>::SetDebug_dataSerialized(std::string_view json) {
    diskData() = FromJson(json);
}

template <class T>
std::string SaveData<T>::ToJson(const T& record) {
    Tessal::Common::Serialization::TessalSerializer serializer;
    return Tessal::Common::Utility::JsonSerializerExtensions::ToJson(serializer, record);
}

template <class T>
T SaveData<T>::FromJson(std::string_view json) {
    storage::Value document = Tessal::Common::Serialization::Parsing::TessalJson::Deserialize(json);
    if (!document.IsDict()) throw Tessal::Common::Utility::FormatException("The text is no JSON object.");
    Tessal::Common::Serialization::TessalSerializer serializer;
    return serializer.ConvertValue<T>(document);
}

template <class T>
void SaveData<T>::Write(const T& snapshot, IFile& file) {
    try {
        std::vector<uint8_t> bytes = Tessal::Common::Utility::BsonSerializerExtensions::ToBson(_serializer, snapshot);
        bool same = false;
        {
            std::lock_guard lock(m_mutex);
            same = _lastSaved && *_lastSaved == bytes;
        }
        if (!same) {
            // What the load would refuse is never written: the generations on disk
            // stay readable, and the last one written is what the next start loads.
            SaveDataSupport::RefuseUnloadable(file, bytes.size());
            Tessal::Common::Utility::FileSystemExtensions::SaveRawData(file, bytes);
        }
        std::lock_guard lock(m_mutex);
        if (!same) _lastSaved = std::move(bytes);
        m_lastSaveError.reset();
        m_writeFailed = false;
    } catch (const std::exception& error) {
        SaveWriteFailure failure{SaveDataSupport::FullText(error),
                                 dynamic_cast<const Tessal::Common::Utility::IOException*>(&error) != nullptr};
        std::lock_guard lock(m_mutex);
        m_lastSaveError = failure.text;
        m_writeFailed = true;
        m_failures.push_back(std::move(failure));
    }
}
