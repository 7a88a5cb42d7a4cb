/*
 * Renders the grant as one line of text by filling numbered placeholders, so the argument order
 * must match their indices.
 */
#include "foundation/utilities/records/PromoCodeEventArgs.h"

#include "engine/loop/Debug.h"

std::string PromoCodeEventArgs::ToString() const {
    return engine::FormatIndexed(
        "[PromoCodeEventArgs: l-code={0} 2-numCharacters={1} 3-numBoards={2} 4-numKeys={3} 5-numCoins={4}",
        {_code, std::to_string(_numCharacters), std::to_string(_numBoards), std::to_string(_numKeys),
         std::to_string(_numCoins)});
}
