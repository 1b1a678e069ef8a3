#pragma once
#include <windows.h>

#include <atomic>
#include <functional>

#include "module/handle.h"

namespace quill::bookviewer {

// Runs one job at a time on a thread of its own and hands its end back to the thread that
// started it, through a message-only window of its own: a layout can start before the host
// window is known. The job must not throw. Destroying the worker asks a running job to stop,
// waits for it and discards a completion that has not arrived yet.
class LayoutWorker {
public:
    using Job = std::function<void(const std::atomic<bool>& stop)>;

    explicit LayoutWorker(std::function<void()> onDone) noexcept : m_onDone(std::move(onDone)) {}
    ~LayoutWorker();
    LayoutWorker(const LayoutWorker&) = delete;
    LayoutWorker& operator=(const LayoutWorker&) = delete;

    // False when no thread could be started; the job then never runs.
    bool Start(Job job);
    bool Running() const noexcept { return static_cast<bool>(m_thread); }

    // For tests: the next Start fails as if no thread could be made.
    void FailNextStart() noexcept { m_failNext = true; }

private:
    static DWORD WINAPI ThreadProc(void* self) noexcept;
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept;
    bool EnsureWindow() noexcept;
    void Finish() noexcept;

    std::function<void()> m_onDone;
    Job m_job;
    std::atomic<bool> m_stop{false};
    UniqueWinHandle m_thread;
    HWND m_window = nullptr;
    bool m_failNext = false;
};

}  // namespace quill::bookviewer
