/*
 * Parses sprite atlases from JSON and finds them by name or by a sprite they hold. A single
 * process-wide registry keeps the atlases registered by code, those loaded from resources, the
 * names that failed and the list of shipped names. Lookups try the registered atlases first, then
 * the loaded ones, and only then read a resource. Atlases are handed out as shared pointers to
 * const, so a holder keeps its atlas even after the registry has replaced or dropped it. The
 * registry takes no lock.
 */
#include "engine/ui/widgets/Atlas.h"

#include "engine/loop/Debug.h"
#include "engine/resources/Json.h"
#include "engine/resources/Resources.h"

#include <algorithm>
#include <optional>

namespace engine::ui {

namespace {

struct AtlasRegistry {
    std::vector<std::shared_ptr<const Atlas>> registered;
    std::vector<std::shared_ptr<const Atlas>> loaded;
    std::vector<std::string> missing; // names looked for and not found, logged once
    // Empty until the index has been looked for; an engaged but empty list means it was looked for
    // and gave no names.
    std::optional<std::vector<std::string>> shipped;
};

AtlasRegistry& Registry() {
    static AtlasRegistry registry;
    return registry;
}

const std::vector<std::string>& ShippedNames() {
    AtlasRegistry& r = Registry();
    if (r.shipped) return *r.shipped;
    // Set before reading, so a missing or damaged index is remembered as an empty list and is
    // neither read nor logged again on the next call.
    r.shipped.emplace();
    std::optional<std::string> text = Resources::LoadText(std::string(Atlas::kFolder) + "Index");
    if (!text) return *r.shipped;
    std::optional<JsonValue> index = Json::Parse(*text);
    const JsonValue* list = index ? index->Find("atlases") : nullptr;
    if (!list || !list->GetArray()) {
        Debug::LogError("[UI] the atlas index is damaged");
        return *r.shipped;
    }
    // Entries that are not strings are passed over without failing the rest of the index.
    for (const JsonValue& name : *list->GetArray())
        if (const std::string* s = name.GetString()) r.shipped->push_back(*s);
    return *r.shipped;
}

// A missing key succeeds and leaves the caller's defaults in place, while a present one must hold
// exactly `count` whole numbers. On failure `out` may be partly filled, so the caller has to
// discard it.
bool ReadInts(const JsonObject& object, std::string_view name, int32_t* out, size_t count, std::string* error) {
    const JsonValue* value = object.Find(name);
    if (!value) return true;
    const JsonValue::Array* list = value->GetArray();
    if (!list || list->size() != count) {
        if (error) *error = "'" + std::string(name) + "' needs " + std::to_string(count) + " numbers";
        return false;
    }
    for (size_t i = 0; i < count; ++i) {
        auto number = (*list)[i].GetInt64();
        if (!number || *number < INT32_MIN || *number > INT32_MAX) {
            if (error) *error = "'" + std::string(name) + "' holds a value that is no whole number";
            return false;
        }
        out[i] = static_cast<int32_t>(*number);
    }
    return true;
}

bool ReadInt(const JsonObject& object, std::string_view name, int32_t& out, std::string* error) {
    const JsonValue* value = object.Find(name);
    if (!value) return true;
    auto number = value->GetInt64();
    // Checked while still 64 bits wide, as narrowing first would hide the overflow: 2147483648 is
    // refused instead of turning negative.
    if (!number || *number < INT32_MIN || *number > INT32_MAX) {
        if (error) *error = "'" + std::string(name) + "' is no whole number";
        return false;
    }
    out = static_cast<int32_t>(*number);
    return true;
}

// Registered atlases come first, so one registered by code hides a loaded atlas of the same name.
std::shared_ptr<const Atlas> Loaded(std::string_view name) {
    for (const auto& atlas : Registry().registered)
        if (atlas->name() == name) return atlas;
    for (const auto& atlas : Registry().loaded)
        if (atlas->name() == name) return atlas;
    return nullptr;
}

} // namespace

// A pixel size of 0, a negative one or NaN fails the comparison and becomes 1.
Atlas::Atlas(std::string name, float pixelSize)
    : m_name(std::move(name)), m_pixelSize(pixelSize > 0.0f ? pixelSize : 1.0f) {}

void Atlas::AddSprite(AtlasSprite sprite) {
    if (auto it = m_index.find(sprite.name); it != m_index.end()) {
        // The replacement keeps the old position, so the index stays right: replacing the first of
        // three sprites leaves the other two at 1 and 2.
        m_sprites[it->second] = std::move(sprite);
        return;
    }
    // The index is filled first, since size() is still the new sprite's position and its name is
    // emptied by the move on the next line.
    m_index.emplace(sprite.name, m_sprites.size());
    m_sprites.push_back(std::move(sprite));
}

// The pointer leads into the sprite vector, so it holds only while the atlas lives and no sprite
// is added. The index has a transparent hash, which allows the lookup without building a
// std::string.
const AtlasSprite* Atlas::GetSprite(std::string_view name) const {
    auto it = m_index.find(name);
    return it == m_index.end() ? nullptr : &m_sprites[it->second];
}

// All or nothing: the first bad entry gives null with its reason in `error`, which may itself be
// null. The result is not put in the registry; Find does that for what it loads.
std::shared_ptr<const Atlas> Atlas::FromJson(std::string_view json, std::string* error) {
    JsonError parseError;
    std::optional<JsonValue> root = Json::Parse(json, &parseError);
    if (!root) {
        if (error) *error = parseError.ToString();
        return nullptr;
    }
    const JsonObject* object = root->GetObject();
    const JsonValue* nameValue = object ? object->Find("name") : nullptr;
    if (!nameValue || !nameValue->GetString()) {
        if (error) *error = "an atlas needs a name";
        return nullptr;
    }
    float pixelSize = 1.0f;
    if (const JsonValue* value = object->Find("pixelSize")) {
        auto number = value->GetFloat();
        if (!number || *number <= 0.0f) {
            if (error) *error = "'pixelSize' must be a number above 0";
            return nullptr;
        }
        pixelSize = *number;
    }
    auto atlas = std::make_shared<Atlas>(*nameValue->GetString(), pixelSize);
    const JsonValue* sprites = object->Find("sprites");
    if (sprites && !sprites->GetArray()) {
        if (error) *error = "'sprites' is not an array";
        return nullptr;
    }
    if (sprites) {
        for (const JsonValue& entry : *sprites->GetArray()) {
            const JsonObject* s = entry.GetObject();
            const JsonValue* spriteName = s ? s->Find("name") : nullptr;
            if (!spriteName || !spriteName->GetString()) {
                if (error) *error = "a sprite needs a name";
                return nullptr;
            }
            AtlasSprite sprite;
            sprite.name = *spriteName->GetString();
            int32_t border[4] = {0, 0, 0, 0}, padding[4] = {0, 0, 0, 0};
            // The chain stops at the first failure, so `error` describes that field. Absent fields
            // keep their zeros.
            if (!ReadInt(*s, "x", sprite.x, error) || !ReadInt(*s, "y", sprite.y, error) ||
                !ReadInt(*s, "width", sprite.width, error) || !ReadInt(*s, "height", sprite.height, error) ||
                !ReadInts(*s, "border", border, 4, error) || !ReadInts(*s, "padding", padding, 4, error))
                return nullptr;
            if (sprite.width < 0 || sprite.height < 0) {
                if (error) *error = "sprite '" + sprite.name + "' has a negative size";
                return nullptr;
            }
            // The order in the file is left, bottom, right, top: [10, 4, 12, 6] gives left 10,
            // bottom 4, right 12 and top 6. Padding follows the same order.
            sprite.borderLeft = border[0];
            sprite.borderBottom = border[1];
            sprite.borderRight = border[2];
            sprite.borderTop = border[3];
            sprite.paddingLeft = padding[0];
            sprite.paddingBottom = padding[1];
            sprite.paddingRight = padding[2];
            sprite.paddingTop = padding[3];
            atlas->AddSprite(std::move(sprite));
        }
    }
    return atlas;
}

std::shared_ptr<const Atlas> Atlas::Find(std::string_view name) {
    if (auto atlas = Loaded(name)) return atlas;
    AtlasRegistry& r = Registry();
    // A failed name is not tried again, which spares a resource read and a log line at each
    // lookup. An atlas registered under it later is still found, because Loaded is asked before
    // this.
    if (std::find(r.missing.begin(), r.missing.end(), name) != r.missing.end()) return nullptr;
    const std::string path = std::string(kFolder) + std::string(name);
    std::optional<std::string> text = Resources::LoadText(path);
    // This text stands when there is no resource; a failed parse replaces it with its own reason.
    std::string error = "it is missing";
    std::shared_ptr<const Atlas> atlas = text ? FromJson(*text, &error) : nullptr;
    if (!atlas) {
        Debug::LogError("[UI] atlas '" + std::string(name) + "' cannot be loaded: " + error);
        r.missing.emplace_back(name);
        return nullptr;
    }
    r.loaded.push_back(atlas);
    return atlas;
}

std::shared_ptr<const Atlas> Atlas::FindAtlasWithSprite(std::string_view spriteName) {
    for (const auto& atlas : Registry().registered)
        if (atlas->HasSprite(spriteName)) return atlas;
    // Atlases are loaded one by one until a match, so a sprite that none of them holds causes the
    // whole shipped list to be tried. Find changes only `loaded` and `missing`, not the list being
    // walked.
    for (const std::string& name : ShippedNames())
        if (auto atlas = Find(name); atlas && atlas->HasSprite(spriteName)) return atlas;
    return nullptr;
}

void Atlas::LoadShipped() {
    // The result is dropped on purpose: the call is made for the registry entry it leaves behind,
    // and a failure is logged in Find.
    for (const std::string& name : ShippedNames())
        Find(name);
}

void Atlas::Register(std::shared_ptr<const Atlas> atlas) {
    if (!atlas) return;
    auto& registered = Registry().registered;
    for (auto& existing : registered) {
        if (existing->name() == atlas->name()) {
            // Replaced in place, so the atlas keeps its rank in the search by sprite.
            existing = std::move(atlas);
            return;
        }
    }
    registered.push_back(std::move(atlas));
}

void Atlas::ResetForTests() {
    // A fresh registry also drops the failed names and the shipped list, so both are looked up
    // again.
    Registry() = AtlasRegistry{};
}

} // namespace engine::ui
