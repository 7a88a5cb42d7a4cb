/*
 * Wraps one int32_t, converting to and from it implicitly, and does its bit work in uint32_t so
 * that bit 31 needs no signed shift. Indexing a const mask gives a plain bool; a mutable one gives
 * a proxy that refers back to the mask and must not outlive it.
 */
#pragma once
#include <boost/describe/class.hpp>

#include <cstdint>

// A 32-bit set of flags addressed by bit number; numbers wrap modulo 32.
struct IntMask {
    int32_t mask = 0;

    // Writes one bit through the indexer.
    class BitReference {
    public:
        BitReference(IntMask& owner, int32_t bit) : m_owner(owner), m_bit(bit) {}
        BitReference& operator=(bool value) {
            m_owner.Set(m_bit, value);
            return *this;
        }
        operator bool() const { return m_owner.Get(m_bit); }

    private:
        IntMask& m_owner;
        int32_t m_bit;
    };

    constexpr IntMask() = default;
    constexpr IntMask(int32_t value) : mask(value) {}
    constexpr operator int32_t() const { return mask; }

    constexpr bool Get(int32_t bit) const { return (static_cast<uint32_t>(mask) & Bit(bit)) != 0; }
    constexpr void Set(int32_t bit, bool value) {
        const uint32_t bits = static_cast<uint32_t>(mask);
        mask = static_cast<int32_t>(value ? bits | Bit(bit) : bits & ~Bit(bit));
    }
    constexpr bool operator[](int32_t bit) const { return Get(bit); }
    BitReference operator[](int32_t bit) { return BitReference(*this, bit); }

private:
    // Keeping the low five bits holds the shift below 32: bit 33 becomes 1, and bit -1 becomes 31.
    static constexpr uint32_t Bit(int32_t bit) { return 1u << (static_cast<uint32_t>(bit) & 31u); }
};
BOOST_DESCRIBE_STRUCT(IntMask, (), (mask))
