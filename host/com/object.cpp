/*
 * Counts references for the host's objects through plain functions that know nothing of the
 * object's type.
 */
#include "com/object.h"

namespace quill::host {

ULONG CountUp(std::atomic<ULONG>& count) noexcept { return ++count; }

ULONG CountDown(std::atomic<ULONG>& count, void* object, void (*destroy)(void*)) noexcept {
    // The new count is kept in a local because destroy ends the object that holds count.
    const ULONG left = --count;
    if (left == 0) {
        destroy(object);
    }
    return left;
}

}  // namespace quill::host
