#pragma once
#include <memory>
#include <vector>

#include "stress/driver.h"
#include "stress/host_calls.h"

namespace quill::stress {

// The run: the four controls on one window, a step at a time, each followed by its driver's
// check; between them, changes of the whole window.
class Runner {
public:
    explicit Runner(Env& env);
    ~Runner();
    void Run(long steps);
    // Every action of every control a few times, then random steps.
    void WarmUp();
    // Every control released and everything kept of them let go, the queue empty.
    void ReleaseAll();
    void PrintProfile() const;

private:
    // The next step: its number in the log and its own generator.
    void BeginStep();
    void Step();
    void ResizeWindow();
    void OnMessage(const quill::host::WindowMessage& message);

    Env& m_env;
    std::vector<std::unique_ptr<Driver>> m_drivers;
    HostCalls m_host;
    long m_done = 0;
    long long m_peakBlocks = 0;
};

}  // namespace quill::stress
