#pragma once
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>

#include "storage/json/JsonApi.h"
#include "storage/json/files/FileStringStorage.h"
#include "storage/json/files/IStringStorage.h"
#include "storage/json/tree/JsonDict.h"

// One record of type T kept as JSON text in a string storage (a file by default),
// with read, read onto an existing record, write and clear. Every read and write
// uses a fresh copy of the given context, so the stored context never gathers state.
namespace VARNOK::Components::Json {

template <class T>
class LocalStorage {
public:
    // Backslashes in the path become forward slashes.
    LocalStorage(std::shared_ptr<T> obj, const std::string& localUrl, JsonContext jsonContext = JsonContext(),
                 std::shared_ptr<IStringStorage> stringStorage = nullptr)
        : _jsonContext(std::move(jsonContext)), _localUrl(ForwardSlashes(localUrl)),
          _stringStorage(stringStorage ? std::move(stringStorage) : std::make_shared<FileStringStorage>(_localUrl)),
          _object(std::move(obj)) {}

    const std::shared_ptr<T>& Object() const { return _object; }
    const std::string& LocalUrl() const { return _localUrl; }
    bool CanLoad() { return _stringStorage->CanRead(); }

    void DeleteLocalFile() {
        std::error_code ignored;
        std::filesystem::remove(_localUrl, ignored);
    }

    // False for an empty text; an error when the text maps to no record.
    bool Read() {
        std::string text = _stringStorage->Read();
        if (text.empty()) return false;
        JsonContext context = _jsonContext.Duplicate();
        auto read = JsonApi::Deserialize<std::shared_ptr<T>>(text, &context);
        if (!read) {
            throw std::runtime_error("obj.IsValid() = false. Stored file may be broken for obj= at url=" + _localUrl +
                                     ".");
        }
        _object = std::move(read);
        return true;
    }

    void ReadAndSerializeOnto(T& targetObject) {
        std::string text = _stringStorage->Read();
        if (text.empty()) return;
        JsonContext context = _jsonContext.Duplicate();
        Internal::JsonReflectionParser::DeserializeOnto(targetObject, *JsonDict::Deserialize(text), context);
    }

    bool Write() {
        if (!_object) throw std::logic_error("_object is null. Do nullcheck before calling LocalStorage.Write().");
        JsonContext context = _jsonContext.Duplicate();
        return _stringStorage->Overwrite(JsonApi::Serialize(*_object, &context).value_or(std::string()));
    }

    bool Clear() {
        if (!CanLoad()) return false;
        DeleteLocalFile();
        return true;
    }

private:
    static std::string ForwardSlashes(std::string path) {
        for (char& c : path)
            if (c == '\\') c = '/';
        return path;
    }

    JsonContext _jsonContext;
    std::string _localUrl;
    std::shared_ptr<IStringStorage> _stringStorage;
    std::shared_ptr<T> _object;
};

} // namespace VARNOK::Components::Json
