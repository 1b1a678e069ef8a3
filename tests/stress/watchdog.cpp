#include "stress/watchdog.h"

namespace quill::stress {

Watchdog::Watchdog(StepLog& log, DWORD stepMilliseconds, DWORD seedMilliseconds)
    : m_log(log), m_stepLimit(stepMilliseconds), m_seedLimit(seedMilliseconds) {
    m_stop = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (m_stop != nullptr) {
        m_thread = ::CreateThread(nullptr, 0, &Watchdog::Watch, this, 0, nullptr);
    }
}

Watchdog::~Watchdog() {
    if (m_thread != nullptr) {
        ::SetEvent(m_stop);
        ::WaitForSingleObject(m_thread, INFINITE);
        ::CloseHandle(m_thread);
    }
    if (m_stop != nullptr) {
        ::CloseHandle(m_stop);
    }
}

DWORD WINAPI Watchdog::Watch(void* self) {
    static_cast<Watchdog*>(self)->Watch();
    return 0;
}

void Watchdog::Watch() {
    const ULONGLONG start = ::GetTickCount64();
    long step = m_log.Step();
    ULONGLONG since = start;
    while (::WaitForSingleObject(m_stop, 200) == WAIT_TIMEOUT) {
        const ULONGLONG now = ::GetTickCount64();
        if (const long current = m_log.Step(); current != step) {
            step = current;
            since = now;
        }
        if (now - since > m_stepLimit) {
            m_log.Abandon("step %ld has lasted more than %lu s: a hang", step, m_stepLimit / 1000);
        }
        if (m_seedLimit != 0 && now - start > m_seedLimit) {
            m_log.Abandon("the seed has lasted more than %lu s, at step %ld: a hang", m_seedLimit / 1000, step);
        }
    }
}

}  // namespace quill::stress
