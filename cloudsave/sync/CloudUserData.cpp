/*
 * Stores a cloud item's user data in one case-insensitive map and converts between that map, plain
 * string maps and the user-data interface. Hashing and equality share one case fold, on which
 * every lookup and duplicate check rests.
 */
#include "cloudsave/sync/CloudUserData.h"

#include "storage/Exceptions.h"

#include <stdexcept>

namespace Tessal::Common::Backend::Cloud {

namespace {

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

size_t IgnoreCaseHash::operator()(std::string_view key) const {
    size_t hash = 14695981039346656037ull;
    for (char c : key) {
        // Folding before mixing gives "Ab" and "aB" one hash, as IgnoreCaseEqual requires; the
        // unsigned cast stops bytes above 127 from sign-extending.
        hash ^= static_cast<unsigned char>(Lower(c));
        hash *= 1099511628211ull;
    }
    return hash;
}

bool IgnoreCaseEqual::operator()(std::string_view a, std::string_view b) const {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

CloudUserData::CloudUserData(const std::map<std::string, std::string>& dict) {
    // The source map is case-sensitive and sorted, so "B" is added before "a", and "A" followed by
    // "a" throws.
    for (const auto& [key, value] : dict)
        Add(key, value);
}

CloudUserData::CloudUserData(const IgnoreCaseStringMap& dict) : _dict(dict) {}

void CloudUserData::Add(const std::string& key, const std::string& value) {
    // On a duplicate, the stored value stays unchanged.
    if (!_dict.try_emplace(key, value).second)
        throw Utility::ArgumentException("An item with the same key has already been added. Key: " + key, "key");
}

const std::string& CloudUserData::operator[](std::string_view key) const {
    auto found = _dict.find(key);
    if (found == _dict.end())
        throw std::out_of_range("The given key '" + std::string(key) + "' was not present in the dictionary.");
    return found->second;
}

void CloudUserData::ForEach(const Visitor& visit) const {
    for (const auto& [key, value] : _dict)
        visit(key, value);
}

IgnoreCaseStringMap CloudUserDataExtensions::ToDictionary(const ICloudUserData& userData) {
    IgnoreCaseStringMap dict;
    // Another implementation may visit keys differing only in case; the later value then wins
    // instead of throwing.
    userData.ForEach([&](const std::string& key, const std::string& value) { dict.insert_or_assign(key, value); });
    return dict;
}

std::shared_ptr<CloudUserData> CloudUserDataExtensions::ToUserData(const IgnoreCaseStringMap& dict) {
    return std::make_shared<CloudUserData>(dict);
}

// Unlike the overload above, this can throw, since it adds pair by pair.
std::shared_ptr<CloudUserData> CloudUserDataExtensions::ToUserData(const std::map<std::string, std::string>& dict) {
    return std::make_shared<CloudUserData>(dict);
}

} // namespace Tessal::Common::Backend::Cloud
