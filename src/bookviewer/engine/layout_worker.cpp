#include "bookviewer/engine/layout_worker.h"

#include "module/com/boundary.h"

namespace quill::bookviewer {
namespace {

constexpr wchar_t kWindowClass[] = L"QuillBookLayoutDone";
constexpr UINT kDoneMessage = WM_APP + 1;

HINSTANCE ThisModule() noexcept {
    HMODULE module = nullptr;
    ::GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                         reinterpret_cast<LPCWSTR>(&ThisModule), &module);
    return module;
}

}  // namespace

LayoutWorker::~LayoutWorker() {
    if (m_thread) {
        m_stop = true;
        ::WaitForSingleObject(m_thread.get(), INFINITE);
        m_thread.reset();
    }
    if (m_window != nullptr) {
        ::DestroyWindow(m_window);
        // The class goes with the last window of the module (the call fails while others
        // remain), so nothing of it stays when the module unloads.
        ::UnregisterClassW(kWindowClass, ThisModule());
    }
}

bool LayoutWorker::EnsureWindow() noexcept {
    if (m_window != nullptr) {
        return true;
    }
    WNDCLASSEXW cls{};
    cls.cbSize = sizeof(cls);
    cls.lpfnWndProc = &LayoutWorker::WindowProc;
    cls.hInstance = ThisModule();
    cls.lpszClassName = kWindowClass;
    if (::RegisterClassExW(&cls) == 0 && ::GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
        return false;
    }
    m_window = ::CreateWindowExW(0, kWindowClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, ThisModule(), nullptr);
    if (m_window == nullptr) {
        return false;
    }
    ::SetWindowLongPtrW(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    return true;
}

bool LayoutWorker::Start(Job job) {
    if (m_thread || !EnsureWindow() || std::exchange(m_failNext, false)) {
        return false;
    }
    m_job = std::move(job);
    m_stop = false;
    m_thread.reset(::CreateThread(nullptr, 0, &LayoutWorker::ThreadProc, this, 0, nullptr));
    if (!m_thread) {
        m_job = nullptr;
        return false;
    }
    return true;
}

DWORD WINAPI LayoutWorker::ThreadProc(void* self) noexcept {
    auto* worker = static_cast<LayoutWorker*>(self);
    com::NoThrow([&] { worker->m_job(worker->m_stop); });
    // The completion carries no data; the window finds its worker.
    ::PostMessageW(worker->m_window, kDoneMessage, 0, 0);
    return 0;
}

void LayoutWorker::Finish() noexcept {
    if (!m_thread) {
        return;
    }
    ::WaitForSingleObject(m_thread.get(), INFINITE);
    m_thread.reset();
    m_job = nullptr;
    com::NoThrow([&] { m_onDone(); });
}

LRESULT CALLBACK LayoutWorker::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept {
    if (message == kDoneMessage) {
        if (auto* worker = reinterpret_cast<LayoutWorker*>(::GetWindowLongPtrW(window, GWLP_USERDATA))) {
            worker->Finish();
        }
        return 0;
    }
    return ::DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace quill::bookviewer
