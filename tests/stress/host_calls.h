#pragma once
#include <windows.h>
#include <oleauto.h>

#include <string>
#include <vector>

#include "stress/driver.h"

namespace quill::stress {

// What a host does besides driving the placed controls: it calls objects of every class
// through IDispatch::Invoke as a script engine would, with the wrong count and types of
// arguments, taken from the type library; it uses the classes that declare the "Both"
// threading model from a thread of its own while its user-interface thread goes on; and it
// hands over strings of ten million characters with a NUL inside.
class HostCalls {
public:
    explicit HostCalls(Env& env);
    HostCalls(const HostCalls&) = delete;
    HostCalls& operator=(const HostCalls&) = delete;
    void Step();
    // Each kind of call once on every class: what the module makes on first use (its type
    // information) is made before the run is measured.
    void WarmUp();

private:
    struct Class {
        CLSID clsid;
        bool both;  // the "Both" threading model
    };
    void LoadClasses();
    void Invokes();
    void Invokes(const CLSID& clsid, int calls);
    void SecondThread();
    void LongStrings();

    Env& m_env;
    std::vector<Class> m_classes;
};

// Calls methods of the object's type information through Invoke with arguments of wrong
// counts and types, and with the wrong kind of call.
void InvokeBadly(IDispatch& object, Rng& rng, int calls);

}  // namespace quill::stress
