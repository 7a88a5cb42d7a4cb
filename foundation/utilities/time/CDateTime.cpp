/*
 * Forwards each clock reading to DateTime, so both report the same time.
 */
#include "foundation/utilities/time/CDateTime.h"

namespace Tessal {

DateTime CDateTime::UtcNow() {
    return DateTime::UtcNow();
}
DateTime CDateTime::Now() {
    return DateTime::Now();
}
DateTime CDateTime::Today() {
    return DateTime::Today();
}

} // namespace Tessal
