// The module loaded, used with a book layout still running on its thread (and the other three
// controls beside it), released and unloaded, twenty times in one process: through COM and
// through LoadLibrary of its own. The module must really go each time, and threads, handles
// and GDI objects must not pile up.
#include <windows.h>
#include <tlhelp32.h>
#include <wrl/client.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "QuillAll.h"
#include "host.h"
#include "testing/checked_heap.h"
#include "testing/wine.h"

namespace {

using Microsoft::WRL::ComPtr;

constexpr int kRounds = 20;
constexpr RECT kBookRect{60, 40, 660, 440};

// Enough text that the layout is still running when the book is released.
std::wstring LongText() {
    std::wstring text;
    for (int p = 0; p < 400; ++p) {
        text += L"<p>Paragraph " + std::to_wstring(p) + L":";
        for (int w = 0; w < 200; ++w) {
            text += w % 3 == 2 ? L" \u5b57\u4e32" : L" words";
        }
        text += L"</p>";
    }
    return text;
}

int ThreadCount() {
    HANDLE snapshot = ::CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    if (snapshot == INVALID_HANDLE_VALUE) {
        return -1;
    }
    int count = 0;
    THREADENTRY32 entry{};
    entry.dwSize = sizeof(entry);
    for (BOOL more = ::Thread32First(snapshot, &entry); more; more = ::Thread32Next(snapshot, &entry)) {
        count += entry.th32OwnerProcessID == ::GetCurrentProcessId() ? 1 : 0;
    }
    ::CloseHandle(snapshot);
    return count;
}

// Kernel handles open in this process, found by asking about each small handle value
// (GetProcessHandleCount answers 0 under Wine).
DWORD HandleCount() {
    DWORD count = 0;
    for (ULONG_PTR value = 4; value < 4 * 16384; value += 4) {
        DWORD flags = 0;
        count += ::GetHandleInformation(reinterpret_cast<HANDLE>(value), &flags) ? 1 : 0;
    }
    return count;
}

bool Loaded() { return ::GetModuleHandleW(L"QuillAll.dll") != nullptr; }

// Makes a control of a class, through COM or through the module's own class objects.
using Maker = std::function<ComPtr<ITLXControlBase>(const CLSID&)>;

// A book on a host window, given the long text, painted once and released at once.
void ReadAndRelease(quill::host::Host& host, const ComPtr<ITLXControlBase>& control, const Maker& make) {
    auto window = host.NewWindow(760, 520);
    ASSERT_TRUE(window);
    window->SetPaintPath(quill::host::PaintPath::RenderSurface);
    quill::host::Placed book = window->Adopt(control, kBookRect);
    ASSERT_TRUE(book);
    auto viewer = book.As<ITLXBookViewer>();
    ASSERT_TRUE(viewer);
    const std::wstring text = LongText();
    BSTR content = ::SysAllocString(text.c_str());
    VARIANT_BOOL started = VARIANT_FALSE;
    EXPECT_EQ(viewer->SetContent(content, &started), S_OK);
    ::SysFreeString(content);
    EXPECT_EQ(started, VARIANT_TRUE);
    window->Paint();
    // A second text is refused while the first is being laid out.
    content = ::SysAllocString(L"<p>later</p>");
    VARIANT_BOOL again = VARIANT_TRUE;
    viewer->SetContent(content, &again);
    ::SysFreeString(content);
    EXPECT_EQ(again, VARIANT_FALSE) << "the layout had ended already: the text is too short to test this";
    viewer.Reset();
    // The other three controls beside it, painted on both paths with their default skins.
    const RECT others[] = {{670, 40, 750, 200}, {670, 210, 750, 360}, {670, 370, 750, 510}};
    const CLSID* classes[] = {&CLSID_TLXOutLookBar, &CLSID_TLXSimpleTree, &CLSID_TLXTaskPanel};
    for (int i = 0; i < 3; ++i) {
        const ComPtr<ITLXControlBase> other = make(*classes[i]);
        ASSERT_TRUE(other);
        EXPECT_TRUE(window->Adopt(other, others[i])) << std::hex << window->Status();
    }
    for (auto path : {quill::host::PaintPath::DeviceContext, quill::host::PaintPath::RenderSurface}) {
        window->SetPaintPath(path);
        window->Paint();
    }
    window->Remove(book);
    window.reset();  // removes the others
}

class Unload : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(host.Status(), S_OK);
        ::CoFreeUnusedLibrariesEx(0, 0);
        ASSERT_FALSE(Loaded()) << "the module is loaded before the test";
    }

    // Threads and handles after the second round, when every lazy start-up of the system
    // libraries has happened, and after the last.
    void Measure(int round) {
        if (round == 1) {
            threads = ThreadCount();
            handles = HandleCount();
            gdiObjects = quill::testing::GdiObjectCount();
        }
    }
    void ExpectNoPileUp() {
        EXPECT_LE(ThreadCount(), threads) << "threads piled up";
        EXPECT_LE(HandleCount(), handles) << "handles piled up";
        EXPECT_LE(quill::testing::GdiObjectCount(), gdiObjects) << "GDI objects piled up";
    }

    quill::host::Host host;
    int threads = 0;
    DWORD handles = 0;
    int gdiObjects = 0;
};

// Every other round the book is never placed: the host never tells it that it goes.
TEST_F(Unload, ThroughComAgainAndAgain) {
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(round);
        ComPtr<ITLXControlBase> control;
        ASSERT_EQ(::CoCreateInstance(CLSID_TLXBookViewer, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&control)), S_OK);
        ASSERT_TRUE(Loaded());
        if (round % 2 == 0) {
            ReadAndRelease(host, control, [](const CLSID& clsid) {
                ComPtr<ITLXControlBase> made;
                ::CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&made));
                return made;
            });
        } else {
            ComPtr<ITLXBookViewer> viewer;
            ASSERT_EQ(control.As(&viewer), S_OK);
            const std::wstring text = LongText();
            BSTR content = ::SysAllocString(text.c_str());
            VARIANT_BOOL started = VARIANT_FALSE;
            EXPECT_EQ(viewer->SetContent(content, &started), S_OK);
            ::SysFreeString(content);
            EXPECT_EQ(started, VARIANT_TRUE) << "the layout starts before the book is placed";
        }
        control.Reset();
        ::CoFreeUnusedLibrariesEx(0, 0);
        ASSERT_FALSE(Loaded()) << "the module stayed loaded";
        Measure(round);
    }
    ExpectNoPileUp();
}

TEST_F(Unload, ThroughLoadLibraryAgainAndAgain) {
    using GetClassObjectFn = HRESULT(WINAPI*)(REFCLSID, REFIID, void**);
    using CanUnloadNowFn = HRESULT(WINAPI*)();
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(round);
        HMODULE module = ::LoadLibraryW(quill::testing::ModulePath().c_str());
        ASSERT_NE(module, nullptr);
        auto getClassObject =
            reinterpret_cast<GetClassObjectFn>(reinterpret_cast<void*>(::GetProcAddress(module, "DllGetClassObject")));
        auto canUnloadNow =
            reinterpret_cast<CanUnloadNowFn>(reinterpret_cast<void*>(::GetProcAddress(module, "DllCanUnloadNow")));
        ASSERT_TRUE(getClassObject && canUnloadNow);
        {
            ComPtr<IClassFactory> factory;
            ASSERT_EQ(getClassObject(CLSID_TLXBookViewer, IID_PPV_ARGS(&factory)), S_OK);
            ComPtr<ITLXControlBase> control;
            ASSERT_EQ(factory->CreateInstance(nullptr, IID_PPV_ARGS(&control)), S_OK);
            ReadAndRelease(host, control, [&](const CLSID& clsid) {
                ComPtr<IClassFactory> maker;
                ComPtr<ITLXControlBase> made;
                if (SUCCEEDED(getClassObject(clsid, IID_PPV_ARGS(&maker)))) {
                    maker->CreateInstance(nullptr, IID_PPV_ARGS(&made));
                }
                return made;
            });
            EXPECT_EQ(canUnloadNow(), S_FALSE) << "the caller still holds the control";
        }
        EXPECT_EQ(canUnloadNow(), S_OK);
        ASSERT_TRUE(::FreeLibrary(module));
        ASSERT_FALSE(Loaded()) << "the module stayed loaded";
        Measure(round);
    }
    ExpectNoPileUp();
}

}  // namespace
