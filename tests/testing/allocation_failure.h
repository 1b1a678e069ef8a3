#pragma once
// Runs one short scenario of a control, through the DLL in the stand-in host, once with each
// of the DLL's allocations failing in turn. Every call must then answer success or
// E_OUTOFMEMORY, a success must have happened, the same control must work again once memory
// is back, and after the release the DLL's live blocks and the process's GDI objects are
// where they were. The checked DLL makes allocations fail; with the release DLL the test skips.
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "host.h"

namespace quill::testing {

// The answers of one run of a scenario's calls, and what was wrong with them.
class Answers {
public:
    explicit Answers(bool mayRunOut) noexcept : m_mayRunOut(mayRunOut) {}

    // Records a call's answer: S_OK and S_FALSE are fine, E_OUTOFMEMORY only while an
    // allocation may fail. True when the call succeeded, so that its results may be read.
    bool Call(HRESULT hr, const char* call);
    // A result of a call that succeeded: it must be right.
    void Check(bool right, const char* what);

    // True while an allocation may fail: a scenario waits less for what may not come.
    bool MayRunOut() const noexcept { return m_mayRunOut; }
    bool RanOut() const noexcept { return m_ranOut; }
    const std::vector<std::string>& Faults() const noexcept { return m_faults; }

private:
    bool m_mayRunOut;
    bool m_ranOut = false;
    std::vector<std::string> m_faults;
};

struct AllocationScenario {
    CLSID control{};
    RECT place{};
    quill::host::PlaceOptions options;
    // One run of calls, paints and input on a placed control. It may run several times on
    // the same control, so it checks what it made itself, not what was there before.
    std::function<void(quill::host::HostWindow&, const quill::host::Placed&, Answers&)> run;
};

// The scenario with the nth allocation failing, for every n that its creation and run make,
// and then with each allocation of its release failing. Skips without the checked DLL.
void ExpectEveryAllocationFailureHandled(quill::host::Host& host, const AllocationScenario& scenario);

}  // namespace quill::testing
