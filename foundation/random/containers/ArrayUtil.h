#pragma once
#include <cstddef>
#include <iterator>
#include <optional>

namespace Tessal::Common::Utility {

class ArrayUtil {
public:
    // Same length and equal elements at every index.
    template <class A, class B>
    static bool ArraysAreEqual(const A& a, const B& b) requires requires {
        std::size(a);
        std::size(b);
    }
    {
        if (std::size(a) != std::size(b)) return false;
        auto ib = std::begin(b);
        for (auto ia = std::begin(a); ia != std::end(a); ++ia, ++ib)
            if (!(*ia == *ib)) return false;
        return true;
    }

    // Absent arrays: both absent are equal, one absent is not.
    template <class A, class B>
    static bool ArraysAreEqual(const A* a, const B* b) {
        if (a == nullptr || b == nullptr) return a == nullptr && b == nullptr;
        return ArraysAreEqual(*a, *b);
    }
    template <class A, class B>
    static bool ArraysAreEqual(const std::optional<A>& a, const std::optional<B>& b) {
        if (!a || !b) return !a && !b;
        return ArraysAreEqual(*a, *b);
    }
};

} // namespace Tessal::Common::Utility
