#include "storage/Value.h"

#include "storage/Exceptions.h"
#include "storage/io/Utf8.h"

namespace storage {

namespace Utf8 = Tessal::Common::Utility::Utf8;

Value::Value(std::shared_ptr<ValueList> v) {
    if (v) m_value = std::move(v);
}
Value::Value(std::shared_ptr<ValueDict> v) {
    if (v) m_value = std::move(v);
}
Value::Value(ValueList v) : m_value(std::make_shared<ValueList>(std::move(v))) {}
Value::Value(ValueDict v) : m_value(std::make_shared<ValueDict>(std::move(v))) {}

Value Value::List(std::initializer_list<Value> items) {
    return Value(ValueList(items));
}

const std::shared_ptr<ValueList>& Value::AsList() const {
    static const std::shared_ptr<ValueList> none;
    auto* p = std::get_if<std::shared_ptr<ValueList>>(&m_value);
    return p ? *p : none;
}

const std::shared_ptr<ValueDict>& Value::AsDict() const {
    static const std::shared_ptr<ValueDict> none;
    auto* p = std::get_if<std::shared_ptr<ValueDict>>(&m_value);
    return p ? *p : none;
}

const TypeDescriptor* Value::HeldType() const {
    switch (Kind()) {
    case ValueKind::Null:
        return nullptr;
    case ValueKind::Bool:
        return &TypeOf<bool>();
    case ValueKind::Char:
        return &TypeOf<char16_t>();
    case ValueKind::SByte:
        return &TypeOf<int8_t>();
    case ValueKind::Byte:
        return &TypeOf<uint8_t>();
    case ValueKind::Int16:
        return &TypeOf<int16_t>();
    case ValueKind::UInt16:
        return &TypeOf<uint16_t>();
    case ValueKind::Int32:
        return &TypeOf<int32_t>();
    case ValueKind::UInt32:
        return &TypeOf<uint32_t>();
    case ValueKind::Int64:
        return &TypeOf<int64_t>();
    case ValueKind::UInt64:
        return &TypeOf<uint64_t>();
    case ValueKind::Single:
        return &TypeOf<float>();
    case ValueKind::Double:
        return &TypeOf<double>();
    case ValueKind::Decimal:
        return &TypeOf<Decimal>();
    case ValueKind::String:
        return &TypeOf<std::string>();
    case ValueKind::DateTime:
        return &TypeOf<::DateTime>();
    case ValueKind::DateTimeOffset:
        return &TypeOf<::DateTimeOffset>();
    case ValueKind::Guid:
        return &TypeOf<Guid>();
    case ValueKind::Bytes:
        return &TypeOf<std::vector<uint8_t>>();
    case ValueKind::List:
        return &TypeOf<ValueList>();
    case ValueKind::Dict:
        return &TypeOf<ValueDict>();
    case ValueKind::Boxed:
        return std::get<BoxedValue>(m_value).type;
    }
    return nullptr;
}

const void* Value::HeldObject() const {
    return std::visit(
        [](const auto& held) -> const void* {
            using H = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<H, std::monostate>)
                return nullptr;
            else if constexpr (std::is_same_v<H, std::shared_ptr<ValueList>> ||
                               std::is_same_v<H, std::shared_ptr<ValueDict>>)
                return held.get();
            else if constexpr (std::is_same_v<H, BoxedValue>)
                return held.object.get();
            else
                return &held;
        },
        m_value);
}

bool operator==(const Value& a, const Value& b) {
    if (a.Kind() != b.Kind()) return false;
    switch (a.Kind()) {
    case ValueKind::List:
        return *a.AsList() == *b.AsList();
    case ValueKind::Dict:
        return *a.AsDict() == *b.AsDict();
    case ValueKind::Boxed:
        return a.Get<BoxedValue>().object == b.Get<BoxedValue>().object;
    case ValueKind::DateTime:
        return a.Get<::DateTime>() == b.Get<::DateTime>() && a.Get<::DateTime>().Kind() == b.Get<::DateTime>().Kind();
    case ValueKind::DateTimeOffset:
        return a.Get<::DateTimeOffset>() == b.Get<::DateTimeOffset>() &&
               a.Get<::DateTimeOffset>().Offset() == b.Get<::DateTimeOffset>().Offset();
    default:
        return a.Raw() == b.Raw();
    }
}

namespace {

// Simple upper-case mapping of the letters that keys realistically hold.
char32_t FoldCase(char32_t c) {
    if (c < 0x80) return (c >= 'a' && c <= 'z') ? c - 32 : c;
    if ((c >= 0xE0 && c <= 0xFE && c != 0xF7)) return c - 0x20;
    if (c == 0xFF) return 0x178;
    if (c >= 0x100 && c <= 0x17F && c != 0x130 && c != 0x131 && c != 0x138 && c != 0x149 && c != 0x17F) {
        // Latin Extended-A alternates upper/lower in pairs, with a shifted run in the middle.
        bool oddLower = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
        if (oddLower) return (c % 2 == 0) ? c - 1 : c;
        return (c % 2 == 1) ? c - 1 : c;
    }
    if (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) return c - 0x20;
    if (c >= 0x430 && c <= 0x44F) return c - 0x20;
    if (c >= 0x450 && c <= 0x45F) return c - 0x50;
    return c;
}

bool IsAscii(std::string_view s) {
    for (char c : s)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

} // namespace

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (IsAscii(a) && IsAscii(b)) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i) {
            char x = a[i], y = b[i];
            if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 32);
            if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 32);
            if (x != y) return false;
        }
        return true;
    }
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size())
        if (FoldCase(Utf8::Decode(a, i)) != FoldCase(Utf8::Decode(b, j))) return false;
    return i == a.size() && j == b.size();
}

ValueDict::ValueDict(std::initializer_list<value_type> entries, bool ignoreCase) : m_ignoreCase(ignoreCase) {
    for (const auto& entry : entries)
        Add(entry.first, entry.second);
}

bool ValueDict::KeysEqual(std::string_view a, std::string_view b) const {
    return m_ignoreCase ? EqualsIgnoreCase(a, b) : a == b;
}

size_t ValueDict::Hash(std::string_view key) const {
    uint64_t h = 1469598103934665603ull;
    if (!m_ignoreCase) {
        for (char c : key)
            h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    } else {
        for (size_t i = 0; i < key.size();) {
            char32_t c =
                static_cast<unsigned char>(key[i]) < 0x80 ? static_cast<unsigned char>(key[i++]) : Utf8::Decode(key, i);
            h = (h ^ FoldCase(c)) * 1099511628211ull;
        }
    }
    return static_cast<size_t>(h);
}

void ValueDict::IndexInsert(size_t entry) {
    size_t mask = m_index.size() - 1;
    size_t slot = Hash(m_entries[entry].first) & mask;
    while (m_index[slot] != 0)
        slot = (slot + 1) & mask;
    m_index[slot] = static_cast<uint32_t>(entry + 1);
}

void ValueDict::Reindex() {
    m_index.clear();
    if (m_entries.size() < kIndexFrom) return;
    size_t capacity = 32;
    while (capacity < m_entries.size() * 2)
        capacity *= 2;
    m_index.assign(capacity, 0);
    for (size_t i = 0; i < m_entries.size(); ++i)
        IndexInsert(i);
}

long ValueDict::FindIndex(std::string_view key) const {
    if (m_index.empty()) {
        for (size_t i = 0; i < m_entries.size(); ++i)
            if (KeysEqual(m_entries[i].first, key)) return static_cast<long>(i);
        return -1;
    }
    size_t mask = m_index.size() - 1;
    for (size_t slot = Hash(key) & mask; m_index[slot] != 0; slot = (slot + 1) & mask) {
        size_t i = m_index[slot] - 1;
        if (KeysEqual(m_entries[i].first, key)) return static_cast<long>(i);
    }
    return -1;
}

const Value* ValueDict::Find(std::string_view key) const {
    long i = FindIndex(key);
    return i < 0 ? nullptr : &m_entries[static_cast<size_t>(i)].second;
}

Value* ValueDict::Find(std::string_view key) {
    long i = FindIndex(key);
    return i < 0 ? nullptr : &m_entries[static_cast<size_t>(i)].second;
}

std::pair<ValueDict::iterator, bool> ValueDict::emplace(std::string key, Value value) {
    long found = FindIndex(key);
    if (found >= 0) return {m_entries.begin() + found, false};
    m_entries.emplace_back(std::move(key), std::move(value));
    if (m_entries.size() == kIndexFrom || (!m_index.empty() && m_entries.size() * 2 > m_index.size()))
        Reindex();
    else if (!m_index.empty())
        IndexInsert(m_entries.size() - 1);
    return {m_entries.end() - 1, true};
}

void ValueDict::Add(std::string key, Value value) {
    std::string copy = key;
    if (!emplace(std::move(key), std::move(value)).second)
        throw Tessal::Common::Utility::ArgumentException("An item with the same key has already been added. Key: " +
                                                         copy);
}

void ValueDict::Set(std::string key, Value value) {
    if (Value* existing = Find(key))
        *existing = std::move(value);
    else
        emplace(std::move(key), std::move(value));
}

Value& ValueDict::operator[](std::string_view key) {
    if (Value* existing = Find(key)) return *existing;
    return emplace(std::string(key), Value()).first->second;
}

bool ValueDict::Remove(std::string_view key) {
    long i = FindIndex(key);
    if (i < 0) return false;
    m_entries.erase(m_entries.begin() + i);
    Reindex();
    return true;
}

void ValueDict::clear() {
    m_entries.clear();
    m_index.clear();
}

const TypeDescriptor& ExternalType<Value>::Get() {
    static const TypeDescriptor& descriptor = []() -> const TypeDescriptor& {
        static TypeDescriptor d;
        d.kind = TypeKind::Dynamic;
        d.fullName = "storage::Value";
        detail::FillLifetime<Value>(d);
        return d;
    }();
    return descriptor;
}

} // namespace storage
