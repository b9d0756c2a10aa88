/*
 * Builds the two cells and gives the boolean one a toggle that notifies without comparing old and
 * new.
 */
#include "plugin/ConcurrentValueCells.h"

namespace voskar::halvix {

ConcurrentIntValue::ConcurrentIntValue(int initialValue) : ConcurrentValue(initialValue) {}

ConcurrentBoolValue::ConcurrentBoolValue(bool initialValue) : ConcurrentValue(initialValue) {}

void ConcurrentBoolValue::toggle()
{
    auto current = value.load();
    // A failed exchange reloads current, so two racing toggles both count: false, true, false.
    while (!value.compare_exchange_weak(current, !current)) {
    }
    notify();
}

} // namespace voskar::halvix
