/*
 * Carries a code and four counts from its constructor to its readers, without checking them, and
 * can render them as text.
 */
#pragma once
#include <cstdint>
#include <string>

// What a redeemed promo code granted; built once, read only.
class PromoCodeEventArgs {
public:
    PromoCodeEventArgs(std::string code, int32_t numCharacters, int32_t numBoards, int32_t numKeys, int32_t numCoins)
        : _code(std::move(code)), _numCharacters(numCharacters), _numBoards(numBoards), _numKeys(numKeys),
          _numCoins(numCoins) {}

    // Returns a reference into this object, so a caller that outlives it must take a copy.
    const std::string& code() const { return _code; }
    int32_t numCharacters() const { return _numCharacters; }
    int32_t numBoards() const { return _numBoards; }
    int32_t numKeys() const { return _numKeys; }
    int32_t numCoins() const { return _numCoins; }

    std::string ToString() const;

private:
    std::string _code;
    int32_t _numCharacters;
    int32_t _numBoards;
    int32_t _numKeys;
    int32_t _numCoins;
};
