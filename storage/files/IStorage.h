#pragma once
#include <string>

#include "storage/TypeDescriptor.h"
#include "storage/serialization/ConversionHelper.h"

// Objects kept under names. Load writes into `result`, an object of `type`.
namespace Tessal::Common::Utility {

class IStorage {
public:
    virtual ~IStorage() = default;
    virtual void Save(const std::string& name, Serialization::Parsing::ValueRef obj) = 0;
    virtual void Load(const storage::TypeDescriptor& type, const std::string& name, void* result) = 0;
    virtual bool ItemExists(const std::string& name) = 0;
    virtual void Delete(const std::string& name) = 0;
    virtual bool Revert(const std::string& name) = 0;
};

} // namespace Tessal::Common::Utility
