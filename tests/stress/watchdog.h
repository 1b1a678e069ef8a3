#pragma once
#include <windows.h>

#include "stress/step_log.h"

namespace quill::stress {

// Ends a run that hangs: a step that lasts longer than its limit, or a seed that lasts longer
// than its own, is a fault reported with the seed and the last steps, and the process ends
// there with its result line, so that a hang costs one seed and never the whole run.
class Watchdog {
public:
    Watchdog(StepLog& log, DWORD stepMilliseconds, DWORD seedMilliseconds);
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;
    ~Watchdog();

private:
    static DWORD WINAPI Watch(void* self);
    void Watch();

    StepLog& m_log;
    DWORD m_stepLimit;
    DWORD m_seedLimit;
    HANDLE m_stop = nullptr;
    HANDLE m_thread = nullptr;
};

}  // namespace quill::stress
