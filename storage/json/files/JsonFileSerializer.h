#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "storage/TypeDescriptor.h"
#include "storage/json/reflection/JsonContext.h"

// Puts a JSON-mapped record into several texts: its own, plus one per field marked
// `SerializeFile`, under the name the mark gives (and so on for their marked fields,
// breadth first). Where texts come from and go to is up to two functions, so the
// same code serves files, resources and tests. A text that is missing or no JSON
// object reads as a record of defaults.
namespace VARNOK::Components::Json {

class JsonFileSerializer {
public:
    // The text stored under a name; none when there is none.
    using GetFileTextDelegate = std::function<std::optional<std::string>(const std::string& filename)>;
    using WriteFileTextDelegate = std::function<void(const std::string& filename, const std::string& text)>;

    JsonFileSerializer(GetFileTextDelegate getFileText, WriteFileTextDelegate writeFileText);

    // One text: the record's fields except the ones stored apart.
    void SerializeToFile(const storage::TypeDescriptor& type, const void* obj, const std::string& filename,
                         JsonContext& context) const;
    // The record and every field stored apart; a fresh context when none is given.
    void SerializeToMultipleFiles(const storage::TypeDescriptor& type, const void* obj, const std::string& filename,
                                  JsonContext* context = nullptr) const;
    template <class T>
    void SerializeToMultipleFiles(const T& obj, const std::string& filename, JsonContext* context = nullptr) const {
        SerializeToMultipleFiles(storage::TypeOf<T>(), &obj, filename, context);
    }

    // A new record of `type` from one text; none for an abstract class.
    std::shared_ptr<void> DeserializeFromFile(const storage::TypeDescriptor& type, const std::string& filename,
                                              JsonContext& context) const;
    std::shared_ptr<void> DeserializeFromMultipleFiles(const storage::TypeDescriptor& type, const std::string& filename,
                                                       JsonContext* context = nullptr) const;
    template <class T>
    std::shared_ptr<T> DeserializeFromMultipleFiles(const std::string& filename, JsonContext* context = nullptr) const {
        return std::static_pointer_cast<T>(DeserializeFromMultipleFiles(storage::TypeOf<T>(), filename, context));
    }

private:
    GetFileTextDelegate getFileText;
    WriteFileTextDelegate writeFileText;
};

} // namespace VARNOK::Components::Json
