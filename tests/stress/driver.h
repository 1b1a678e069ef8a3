#pragma once
#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "host.h"
#include "stress/rng.h"
#include "stress/step_log.h"

namespace quill::stress {

using Microsoft::WRL::ComPtr;

// What every driver shares: the host, its window, the run's numbers and its log.
struct Env {
    quill::host::Host& host;
    quill::host::HostWindow& window;
    Rng& rng;
    StepLog& log;
    std::wstring skins;  // the default skin folders to spoil; empty: no skin files
    // While a driver reads a control's answers through its notifications (a probe), handlers
    // only observe: they neither act nor draw numbers.
    bool quiet = false;
    // Called before every left-button release that a driver sends, with its point: a control
    // that moves what lies under the release (a drop) is modelled from what is there before.
    std::function<void(POINT)> beforeRelease;
};

// One control on the host window, driven by random steps through its public interfaces and
// the window's real messages, with a plain model of what it should answer. A driver answers
// the control's notifications as a hostile application would: it deletes the reported
// item, clears the control or releases it from inside the call.
class Driver {
public:
    Driver(Env& env, const char* name, const CLSID& clsid, const RECT& slot, bool scrollBar);
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;
    virtual ~Driver();

    const char* Name() const noexcept { return m_name; }
    bool Live() const noexcept { return static_cast<bool>(m_placed); }
    // One random action; a released control is created anew first.
    void Step();
    // Compares the control's answers with the model; each difference is a fault.
    virtual void Check() {}
    // Whether a window message is one of this control's notifications.
    virtual bool Claims(UINT message) const = 0;
    void OnMessage(const quill::host::WindowMessage& message);
    // A left-button release at this point is about to be sent, by this driver or another.
    virtual void BeforeRelease(POINT) {}
    void Release();
    void Create();
    void RunEveryAction();
    // How often each action ran and how long it took, to standard error.
    void PrintProfile() const;
    // Lets go of everything kept past its item or control, the main interface too.
    virtual void DropStale() = 0;

protected:
    void Add(int weight, const char* name, std::function<void()> run);
    // The control is gone: forget the model and keep the interfaces for stale calls. The main
    // interface stays until the next Adopt or DropStale, so that the rest of an action whose
    // call let a handler release the control calls a released control, not a null pointer.
    virtual void Forget() = 0;
    // The control is new: its main interface and first content.
    virtual void Adopt() = 0;
    // Every notification, before the handler decides what to do.
    virtual void Observe(const quill::host::WindowMessage&) {}
    // From inside a notification.
    virtual void DeleteReported(const quill::host::WindowMessage& message) = 0;
    virtual void ClearAll() = 0;

    // A fault: logged, and the control is made anew so that the model holds again.
    void Fault(const char* format, ...);
    // Whether the control was released or cleared behind the caller's back since a count.
    long Generation() const noexcept { return m_generation; }
    void Disturbed() noexcept { ++m_generation; }
    // How often a handler acted on the control so far.
    long Reactions() const noexcept { return m_reactions; }
    POINT RandomPoint();
    // A press and release at one point, each release told to every driver first.
    void LeftClick(POINT p);
    void LeftUp(POINT p);
    const RECT& Place() const noexcept { return m_rect; }
    // The run's generator, or inside a notification the handler's own (see OnMessage).
    Rng& R() noexcept { return *m_rng; }
    Env& m_env;
    quill::host::Placed m_placed;

private:
    struct Action {
        int weight;
        const char* name;
        std::function<void()> run;
        long runs;
        ULONGLONG milliseconds;
    };
    void AddCommonActions();
    void React(const quill::host::WindowMessage& message);
    void ReadPropertyKeys();
    void Click();
    void Drag();
    void Keys();
    void Paint();
    void Move();
    void Timers();
    void ChangeProperty();
    void LoadBrokenProperties();
    void ApplyBrokenSkin();
    void Recreate();

    Rng* m_rng;
    long m_handlerStep = -1;
    std::uint64_t m_handlerCalls = 0;
    const char* m_name;
    CLSID m_clsid;
    RECT m_slot;
    RECT m_rect;
    bool m_scrollBar;
    long m_generation = 0;
    long m_reactions = 0;
    int m_depth = 0;
    bool m_faulted = false;
    std::vector<Action> m_actions;
    int m_totalWeight = 0;
    std::vector<std::wstring> m_keys;
    std::vector<std::wstring> m_values;
    std::wstring m_saved;
};

}  // namespace quill::stress
