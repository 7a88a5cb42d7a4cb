#pragma once
#include <memory>
#include <string>

#include "storage/io/FileStream.h"
#include "storage/json/files/IStringStorage.h"

// One text in a file: UTF-8 after a byte-order mark, ending in a line feed; read
// with or without the mark. Opening creates a missing file (so asking whether it
// can be read creates it empty). Errors of the file system (no folder, no
// permission, no space) raise IOException.
namespace VARNOK::Components::Json {

class FileStringStorage : public IStringStorage {
public:
    explicit FileStringStorage(std::string path) : _path(std::move(path)) {}

    std::unique_ptr<Tessal::Common::Utility::FileStream> CreateStream() const;
    bool CanRead() override;
    bool Overwrite(const std::string& content) override;
    std::string Read() override;

    const std::string& Path() const { return _path; }

private:
    std::string _path;
};

} // namespace VARNOK::Components::Json
