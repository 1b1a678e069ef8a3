#pragma once
#include "com/bstr.h"
#include "com/object.h"

namespace quill::host {

// The identity that every shared skin object has: its caption, its "Guid..." identifier and
// its kind. Impl is the object's NotImpl_ chain.
template <class Impl, class... Ifaces>
class SharedObject : public Object<Impl, ISkinShareBase, ITLXObj, Ifaces...> {
public:
    void SetIdentity(std::wstring caption, std::wstring id) {
        m_caption = std::move(caption);
        m_id = std::move(id);
    }
    const std::wstring& Caption() const { return m_caption; }
    const std::wstring& Id() const { return m_id; }

    STDMETHODIMP GetName(BSTR* out) override { return BstrOut(m_caption, out); }
    STDMETHODIMP SetName(BSTR name) override {
        m_caption = FromBstr(name);
        return S_OK;
    }
    STDMETHODIMP GetObjectID(BSTR* out) override { return BstrOut(m_id, out); }
    STDMETHODIMP GetType(TLXObjType* type) override { return SetOut(type, Kind()); }

protected:
    virtual TLXObjType Kind() const = 0;

private:
    std::wstring m_caption;
    std::wstring m_id;
};

}  // namespace quill::host
