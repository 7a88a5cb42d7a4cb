/*
 * Carries the result of one redemption as a read-only value: PromoCodeManager fills it through the
 * constructor and hands it to promoCodeUsed subscribers, who read the getters or ToString.
 */
#pragma once
#include <cstdint>
#include <string>

// What a redeemed promotional code granted, for the analytics integration.
class PromoCodeEventArgs {
public:
    PromoCodeEventArgs(std::string code, int32_t numCharacters, int32_t numBoards, int32_t numKeys, int32_t numCoins)
        : m_code(std::move(code)), m_numCharacters(numCharacters), m_numBoards(numBoards), m_numKeys(numKeys),
          m_numCoins(numCoins) {}

    // PromoCodeManager passes the payload's codeId here, not the text the player typed, so it can
    // be empty.
    const std::string& code() const { return m_code; }
    int32_t numCharacters() const { return m_numCharacters; }
    int32_t numBoards() const { return m_numBoards; }
    int32_t numKeys() const { return m_numKeys; }
    int32_t numCoins() const { return m_numCoins; }

    // The analytics integration's log line; it has no closing bracket.
    std::string ToString() const {
        // The first label begins with the letter l, the others with digits.
        return "[PromoCodeEventArgs: l-code=" + m_code + " 2-numCharacters=" + std::to_string(m_numCharacters) +
               " 3-numBoards=" + std::to_string(m_numBoards) + " 4-numKeys=" + std::to_string(m_numKeys) +
               " 5-numCoins=" + std::to_string(m_numCoins);
    }

private:
    std::string m_code;
    int32_t m_numCharacters;
    int32_t m_numBoards;
    int32_t m_numKeys;
    int32_t m_numCoins;
};
