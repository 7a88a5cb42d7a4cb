#pragma once
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "storage/Exceptions.h"
#include "storage/files/FileSystemExtensions.h"
#include "storage/files/SafeFileSystem.h"
#include "storage/files/TamperProofData.h"
#include "storage/json/TessalJson.h"
#include "storage/serialization/BsonSerializerExtensions.h"
#include "storage/serialization/JsonSerializerExtensions.h"
#include "storage/serialization/TessalSerializer.h"

// One save record bound to its file of the save folder. Saving serialises the
// record to BSON and writes it only when the bytes differ from the ones this
// object last wrote; the file system adds the integrity frame, the temporary file
// and the backup generations. Loading reads the file's own frame (it does not let
// the file system fall back to a backup on its own), so that the save game sees
// every damaged generation, reports it and recovers from the backups itself.
//
// Record files carry no salt. Every failure is logged and reported to analytics
// here, then passed on to the save game, which never lets it reach its callers.
namespace SaveDataSupport {

// The kind of an error and its message.
std::string FullText(const std::exception& error);
void LogError(std::string_view message);
void ReportLoadError(const std::exception& error);
void ReportSaveError(const std::exception& error);
void ReportRecoverError(std::string_view message);
// True the first time a record type's file is found missing on this installation.
bool FirstMissingFileOf(std::string_view recordFullName);
std::vector<uint8_t> ReadFramedPayload(Tessal::Common::Utility::IFile& file);
bool CopyAside(Tessal::Common::Utility::IFile& file, std::string_view suffix);

} // namespace SaveDataSupport

// Going back to a backup generation failed: none left ("Revert failed"), or the
// file system refused.
class SaveRevertException : public Tessal::Common::Utility::IOException {
public:
    explicit SaveRevertException(const std::string& message) : IOException(message) {}
};

template <class T>
class SaveData {
public:
    using IFile = Tessal::Common::Utility::IFile;

    // Name suffix of the copy of a file that failed to load; backups never touch it.
    static constexpr const char* DAMAGED_SUFFIX = ".damaged";

    explicit SaveData(std::shared_ptr<IFile> file) : _saveFile(std::move(file)) {}
    SaveData(std::shared_ptr<IFile> file, T record) : _diskData(std::move(record)), _saveFile(std::move(file)) {}

    T& diskData() { return _diskData; }
    const T& diskData() const { return _diskData; }
    const std::shared_ptr<IFile>& saveFile() const { return _saveFile; }

    void Save() {
        if (_saveFile) SaveIfDirty();
    }

    void SaveIfDirty() {
        if (!_saveFile) return;
        try {
            std::vector<uint8_t> bytes =
                Tessal::Common::Utility::BsonSerializerExtensions::ToBson(_serializer, _diskData);
            if (_lastSaved && *_lastSaved == bytes) return;
            Tessal::Common::Utility::FileSystemExtensions::SaveRawData(*_saveFile, bytes);
            _lastSaved = std::move(bytes);
        } catch (const std::exception& error) {
            SaveDataSupport::ReportSaveError(error);
            throw;
        }
    }

    // Replaces the record with the file's content; the record stays as it was when
    // anything fails. A file that was never there is quiet once per record type and
    // installation, and stays quiet for this object until the file appears.
    void Load() {
        if (!_saveFile) return;
        try {
            std::vector<uint8_t> payload = SaveDataSupport::ReadFramedPayload(*_saveFile);
            _diskData = Tessal::Common::Utility::BsonSerializerExtensions::FromBson<T>(_serializer, payload);
            m_missingQuietly = false;
        } catch (const Tessal::Common::Utility::FileNotFoundException& error) {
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

    void ChangeSaveFile(std::shared_ptr<IFile> newSaveFile) {
        _lastSaved.reset();
        m_missingQuietly = false;
        _saveFile = std::move(newSaveFile);
    }

    void Delete() {
        if (!_saveFile) return;
        try {
            if (_saveFile->exists()) _saveFile->Delete();
        } catch (const std::exception& error) {
            LogError("Exception while trying to delete SaveFile at | " + _saveFile->name() + "| Exception - " +
                     error.what());
        }
    }

    // The newest backup becomes the file (the failed content is discarded), then Load.
    void RecoverFromBackup() {
        if (!_saveFile) return;
        bool reverted = false;
        try {
            reverted = _saveFile->Revert();
        } catch (const std::exception& error) {
            throw SaveRevertException(error.what());
        }
        if (!reverted) throw SaveRevertException("Revert failed");
        Load();
    }

    // Copies the file, as it is, next to itself under DAMAGED_SUFFIX, replacing an
    // earlier copy. False (and logged) when the copy could not be made.
    bool KeepDamagedFileAside() { return _saveFile && SaveDataSupport::CopyAside(*_saveFile, DAMAGED_SUFFIX); }

    std::string debug_dataSerialized() const { return ToJson(_diskData); }
    void SetDebug_dataSerialized(std::string_view json) { _diskData = FromJson(json); }

    static std::string ToJson(const T& record) {
        Tessal::Common::Serialization::TessalSerializer serializer;
        return Tessal::Common::Utility::JsonSerializerExtensions::ToJson(serializer, record);
    }
    // A text that is no JSON object is refused rather than read as a default record.
    static T FromJson(std::string_view json) {
        storage::Value document = Tessal::Common::Serialization::Parsing::TessalJson::Deserialize(json);
        if (!document.IsDict()) throw Tessal::Common::Utility::FormatException("The text is no JSON object.");
        Tessal::Common::Serialization::TessalSerializer serializer;
        return serializer.ConvertValue<T>(document);
    }

    static void LogError(std::string_view message) { SaveDataSupport::LogError(message); }
    static void Log(std::string_view) {}

private:
    T _diskData;
    Tessal::Common::Serialization::TessalSerializer _serializer;
    std::optional<std::vector<uint8_t>> _lastSaved;
    std::shared_ptr<IFile> _saveFile;
    bool m_missingQuietly = false;
};
