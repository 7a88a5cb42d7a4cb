#pragma once
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "foundation/extensions/StringExtensions.h"
#include "foundation/utilities/time/DateTime.h"
#include "foundation/utilities/time/TimeSpan.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Assorted helpers: hierarchy path names, dates with a default, the country part of a
// locale, the screen's aspect ratio, value brackets for analytics, component lookups
// up the parent chain and the comparison modes of text keys. Text helpers run on any
// thread; the scene lookups only on the main thread.
class Utils {
public:
    // Compares text keys like the invariant culture: byte-wise, ASCII case folding.
    struct StringComparer {
        bool ignoreCase = false;
        int32_t Compare(std::string_view a, std::string_view b) const;
        bool Equals(std::string_view a, std::string_view b) const { return Compare(a, b) == 0; }
        size_t GetHashCode(std::string_view text) const;
    };
    static constexpr StringComparison stringComparison = StringComparison::InvariantCulture;
    static constexpr StringComparison stringComparisonIgnoreCase = StringComparison::InvariantCultureIgnoreCase;
    static constexpr StringComparer stringComparer{false};
    static constexpr StringComparer stringComparerIgnoreCase{true};

    // "/Root/Child": every path begins with "/"; empty for none.
    static std::string GetLongName(const engine::Transform* transform);
    template <class Range>
    static std::string GetLongNameList(const Range& components) {
        std::string text;
        bool first = true;
        for (const auto* component : components) {
            if (!first) text += ", ";
            first = false;
            text += GetLongName(component ? component->transform() : nullptr);
        }
        return text;
    }

    // The default for an empty text or one that does not parse.
    static DateTime StringToDateTime(std::string_view value, DateTime defaultValue);
    // 32 characters, the most significant bit first.
    static std::string GetIntBinaryString(int32_t n);
    // "en_US" and "en-US" give "us"; anything but two parts gives empty text.
    static std::string GetContryCodeFromLocale(std::string_view deviceLocale);
    // The longer screen side over the shorter one.
    static float GetAspectRatio();
    // "0-10", "11-20", "50+" for ascending limits (at least one).
    static std::string GetBracketForValue(float value, std::span<const int32_t> bracket, bool withDetailedFirstBracket);

    // Walking up from the transform, the first T on an object whose T the predicate accepts.
    template <class T>
    static T* FindInThisOrParent(const engine::Transform* transform,
                                 const std::function<bool(T*)>& predicate = nullptr) {
        for (const engine::Transform* t = transform; t; t = t->parent()) {
            T* component = t->gameObject()->template GetComponent<T>();
            if (component && (!predicate || predicate(component))) return component;
        }
        return nullptr;
    }
    // The same walk from the behaviour's parent; its own object is not searched.
    template <class T>
    static T* FindInParents(const engine::Behaviour* behaviour, const std::function<bool(T*)>& predicate = nullptr) {
        if (!behaviour) return nullptr;
        return FindInThisOrParent<T>(behaviour->transform()->parent(), predicate);
    }
    template <class T>
    static T* FindComponentInThisOrParents(const engine::Transform* transform) {
        return FindInThisOrParent<T>(transform);
    }
    template <class T>
    static T* FindComponentInThisOrParents(const engine::Behaviour* behaviour) {
        return FindInParents<T>(behaviour);
    }
    // The first loaded object of type T, or none; nothing is logged either way.
    template <class T>
    static T* FindObject(bool /*warnIfNotFound*/ = false) {
        return engine::FindObjectOfType<T>();
    }
    template <class T>
    static T* FindObject(const engine::Behaviour* /*behaviour*/) {
        return engine::FindObjectOfType<T>();
    }

    template <class T, class Converter>
    static auto ConvertAll(std::span<const T> array, Converter&& converter) {
        std::vector<std::invoke_result_t<Converter&, const T&>> converted;
        converted.reserve(array.size());
        for (const T& element : array)
            converted.push_back(converter(element));
        return converted;
    }

    static void ThreadSleep(TimeSpan timeSpan);
    // The current call stack, one frame per line.
    static std::string stackTrace();
};
