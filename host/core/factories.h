#pragma once
#include <functional>
#include <vector>

#include "com/object.h"

namespace quill::host {

// The host's classes that controls create by identifier, registered with COM for this process
// while the object lives.
class ClassRegistrations {
public:
    using Creator = std::function<ComPtr<IUnknown>()>;
    ClassRegistrations() = default;
    ClassRegistrations(const ClassRegistrations&) = delete;
    ClassRegistrations& operator=(const ClassRegistrations&) = delete;
    ~ClassRegistrations();
    HRESULT Add(const CLSID& id, Creator creator);

private:
    std::vector<DWORD> m_cookies;
};

}  // namespace quill::host
