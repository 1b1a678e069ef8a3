#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "com/bstr.h"
#include "com/object.h"
#include "core/faults.h"

namespace quill::host {

// The shared skin objects that object-valued properties name, by identifier.
using SkinObjects = std::map<std::wstring, ComPtr<IUnknown>>;

// What the host itself needs of every property object: its saved key and its value as text.
class PropertyData {
public:
    virtual ~PropertyData() = default;
    const std::wstring& Key() const { return m_key; }
    void SetKey(std::wstring key) { m_key = std::move(key); }
    virtual std::wstring SaveText() const = 0;
    // False when the text names no known object or is no value of the kind.
    virtual bool LoadText(const std::wstring& text, const SkinObjects& objects) = 0;
    // The faults of the control that made the property.
    void SetFaults(std::shared_ptr<const HostFaults> faults) { m_faults = std::move(faults); }

protected:
    bool Failing() const { return m_faults && m_faults->failingProperties; }
    bool SkinFailing() const { return m_faults && m_faults->failingSkin; }

private:
    std::wstring m_key;
    std::shared_ptr<const HostFaults> m_faults;
};

// A group of properties: a name and an expanded flag. Its saved prefix is its parents' names and
// its own, with no separator.
class PropertyGroup final : public Object<NotImpl_ICtrlPluginProp<>, ICtrlPluginProp> {
public:
    PropertyGroup(std::wstring name, std::wstring prefix, bool expanded)
        : m_name(std::move(name)), m_prefix(std::move(prefix)), m_expanded(expanded) {}
    const std::wstring& Prefix() const { return m_prefix; }
    STDMETHODIMP get_bGroup(VARIANT_BOOL* out) override { return SetOut(out, VARIANT_TRUE); }
    STDMETHODIMP get_strName(BSTR* out) override { return BstrOut(m_name, out); }

private:
    std::wstring m_name;
    std::wstring m_prefix;
    bool m_expanded;
};

// A new property object of a kind, its key already set; null for a kind the host does not keep.
struct NewProperty {
    ComPtr<ITLXPropBase> object;
    PropertyData* data = nullptr;  // the same object's host side
};
NewProperty CreateProperty(enumPropType kind, const std::wstring& name, const std::wstring& prefix,
                           const std::shared_ptr<const HostFaults>& faults = nullptr);

}  // namespace quill::host
