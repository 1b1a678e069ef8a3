#include "module/com/registrar.h"

#include <cwctype>
#include <optional>

#include "module/handle.h"

namespace quill::com {
namespace {

class Parser {
public:
    explicit Parser(std::wstring_view text) noexcept : m_text(text) {}

    std::optional<std::vector<RegistryScript::Root>> Script() {
        std::vector<RegistryScript::Root> roots;
        while (SkipSpace()) {
            const std::optional<std::wstring> name = Word();
            const HKEY key = name ? RootKey(*name) : nullptr;
            if (key == nullptr || !Expect(L'{')) {
                return std::nullopt;
            }
            std::optional<std::vector<RegistryScript::Node>> children = Block();
            if (!children) {
                return std::nullopt;
            }
            roots.push_back({key, std::move(*children)});
        }
        return roots;
    }

private:
    static HKEY RootKey(std::wstring_view name) noexcept {
        if (name == L"HKCR" || name == L"HKEY_CLASSES_ROOT") {
            return HKEY_CLASSES_ROOT;
        }
        if (name == L"HKCU" || name == L"HKEY_CURRENT_USER") {
            return HKEY_CURRENT_USER;
        }
        if (name == L"HKLM" || name == L"HKEY_LOCAL_MACHINE") {
            return HKEY_LOCAL_MACHINE;
        }
        return nullptr;
    }

    // The entries up to the closing brace of a block whose opening brace was read.
    std::optional<std::vector<RegistryScript::Node>> Block() {
        std::vector<RegistryScript::Node> nodes;
        while (SkipSpace()) {
            if (Peek() == L'}') {
                ++m_pos;
                return nodes;
            }
            std::optional<RegistryScript::Node> node = Entry();
            if (!node) {
                return std::nullopt;
            }
            nodes.push_back(std::move(*node));
        }
        return std::nullopt;
    }

    std::optional<RegistryScript::Node> Entry() {
        RegistryScript::Node node;
        std::optional<std::wstring> name = Name();
        if (!name) {
            return std::nullopt;
        }
        if (*name == L"NoRemove" || *name == L"ForceRemove" || *name == L"Delete") {
            node.flag = *name == L"NoRemove"      ? RegistryScript::Flag::NoRemove
                        : *name == L"ForceRemove" ? RegistryScript::Flag::ForceRemove
                                                  : RegistryScript::Flag::Delete;
            name = Name();
        } else if (*name == L"val") {
            node.isValue = true;
            name = Name();
        }
        if (!name) {
            return std::nullopt;
        }
        node.name = std::move(*name);
        SkipSpace();
        if (Peek() == L'=') {
            ++m_pos;
            const std::optional<std::wstring> type = Word();
            std::optional<std::wstring> data = Quoted();
            if (!type || *type != L"s" || !data) {
                return std::nullopt;
            }
            node.hasDefault = true;
            node.data = std::move(*data);
        } else if (node.isValue) {
            return std::nullopt;
        }
        SkipSpace();
        if (!node.isValue && Peek() == L'{') {
            ++m_pos;
            std::optional<std::vector<RegistryScript::Node>> children = Block();
            if (!children) {
                return std::nullopt;
            }
            node.children = std::move(*children);
        }
        return node;
    }

    std::optional<std::wstring> Name() {
        SkipSpace();
        return Peek() == L'\'' ? Quoted() : Word();
    }

    std::optional<std::wstring> Word() {
        SkipSpace();
        const size_t start = m_pos;
        while (m_pos < m_text.size() && (std::iswalnum(m_text[m_pos]) || m_text[m_pos] == L'_' ||
                                         m_text[m_pos] == L'.' || m_text[m_pos] == L'-')) {
            ++m_pos;
        }
        if (m_pos == start) {
            return std::nullopt;
        }
        return std::wstring(m_text.substr(start, m_pos - start));
    }

    std::optional<std::wstring> Quoted() {
        SkipSpace();
        if (Peek() != L'\'') {
            return std::nullopt;
        }
        ++m_pos;
        std::wstring text;
        while (m_pos < m_text.size()) {
            const wchar_t c = m_text[m_pos++];
            if (c != L'\'') {
                text += c;
            } else if (Peek() == L'\'') {
                text += L'\'';
                ++m_pos;
            } else {
                return text;
            }
        }
        return std::nullopt;
    }

    bool Expect(wchar_t c) {
        SkipSpace();
        if (Peek() != c) {
            return false;
        }
        ++m_pos;
        return true;
    }

    // Skips white space; false at the end of the text.
    bool SkipSpace() noexcept {
        while (m_pos < m_text.size() && std::iswspace(m_text[m_pos])) {
            ++m_pos;
        }
        return m_pos < m_text.size();
    }
    wchar_t Peek() const noexcept { return m_pos < m_text.size() ? m_text[m_pos] : L'\0'; }

    std::wstring_view m_text;
    size_t m_pos = 0;
};

// Replaces %NAME% by its value and %% by %; an unknown name stays as it stands.
std::wstring Expand(const std::wstring& text, const RegistryScript::Replacements& replacements) {
    std::wstring out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != L'%') {
            out += text[i];
            continue;
        }
        const size_t end = text.find(L'%', i + 1);
        if (end == std::wstring::npos) {
            out += text.substr(i);
            break;
        }
        const std::wstring_view name(text.data() + i + 1, end - i - 1);
        if (name.empty()) {
            out += L'%';
            i = end;
            continue;
        }
        bool replaced = false;
        for (const auto& [key, value] : replacements) {
            if (key == name) {
                out += value;
                replaced = true;
                break;
            }
        }
        if (!replaced) {
            out.append(text, i, end - i + 1);
        }
        i = end;
    }
    return out;
}

HRESULT FromStatus(LSTATUS status) noexcept { return status == ERROR_SUCCESS ? S_OK : HRESULT_FROM_WIN32(status); }

HRESULT SetString(HKEY key, const wchar_t* name, const std::wstring& data) noexcept {
    return FromStatus(::RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(data.c_str()),
                                       static_cast<DWORD>((data.size() + 1) * sizeof(wchar_t))));
}

HRESULT DeleteTree(HKEY parent, const std::wstring& name) noexcept {
    const LSTATUS status = ::RegDeleteTreeW(parent, name.c_str());
    if (status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND) {
        // RegDeleteTree empties the key; the key itself goes with RegDeleteKey.
        const LSTATUS removed = ::RegDeleteKeyW(parent, name.c_str());
        return removed == ERROR_SUCCESS || removed == ERROR_FILE_NOT_FOUND ? S_OK : FromStatus(removed);
    }
    return FromStatus(status);
}

HRESULT RegisterNodes(HKEY parent, const std::vector<RegistryScript::Node>& nodes,
                      const RegistryScript::Replacements& replacements) {
    for (const RegistryScript::Node& node : nodes) {
        const std::wstring name = Expand(node.name, replacements);
        if (node.isValue) {
            if (HRESULT hr = SetString(parent, name.c_str(), Expand(node.data, replacements)); FAILED(hr)) {
                return hr;
            }
            continue;
        }
        if (node.flag == RegistryScript::Flag::Delete) {
            if (HRESULT hr = DeleteTree(parent, name); FAILED(hr)) {
                return hr;
            }
            continue;
        }
        if (node.flag == RegistryScript::Flag::ForceRemove) {
            if (HRESULT hr = DeleteTree(parent, name); FAILED(hr)) {
                return hr;
            }
        }
        UniqueHKey key;
        if (HRESULT hr = FromStatus(::RegCreateKeyExW(parent, name.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                                      KEY_READ | KEY_WRITE, nullptr, key.put(), nullptr));
            FAILED(hr)) {
            return hr;
        }
        if (node.hasDefault) {
            if (HRESULT hr = SetString(key.get(), nullptr, Expand(node.data, replacements)); FAILED(hr)) {
                return hr;
            }
        }
        if (HRESULT hr = RegisterNodes(key.get(), node.children, replacements); FAILED(hr)) {
            return hr;
        }
    }
    return S_OK;
}

HRESULT UnregisterNodes(HKEY parent, const std::vector<RegistryScript::Node>& nodes,
                        const RegistryScript::Replacements& replacements) {
    for (const RegistryScript::Node& node : nodes) {
        const std::wstring name = Expand(node.name, replacements);
        if (node.isValue) {
            const LSTATUS status = ::RegDeleteValueW(parent, name.c_str());
            if (status != ERROR_SUCCESS && status != ERROR_FILE_NOT_FOUND) {
                return FromStatus(status);
            }
            continue;
        }
        if (node.flag != RegistryScript::Flag::NoRemove) {
            if (HRESULT hr = DeleteTree(parent, name); FAILED(hr)) {
                return hr;
            }
            continue;
        }
        UniqueHKey key;
        const LSTATUS status = ::RegOpenKeyExW(parent, name.c_str(), 0, KEY_READ | KEY_WRITE, key.put());
        if (status == ERROR_FILE_NOT_FOUND) {
            continue;
        }
        if (HRESULT hr = FromStatus(status); FAILED(hr)) {
            return hr;
        }
        if (HRESULT hr = UnregisterNodes(key.get(), node.children, replacements); FAILED(hr)) {
            return hr;
        }
    }
    return S_OK;
}

}  // namespace

RegistryScript::RegistryScript(std::wstring_view text) {
    if (std::optional<std::vector<Root>> roots = Parser(text).Script()) {
        m_roots = std::move(*roots);
        m_parsed = true;
    }
}

HRESULT RegistryScript::Register(const Replacements& replacements) const {
    if (!m_parsed) {
        return E_FAIL;
    }
    for (const Root& root : m_roots) {
        if (HRESULT hr = RegisterNodes(root.key, root.children, replacements); FAILED(hr)) {
            return hr;
        }
    }
    return S_OK;
}

HRESULT RegistryScript::Unregister(const Replacements& replacements) const {
    if (!m_parsed) {
        return E_FAIL;
    }
    for (const Root& root : m_roots) {
        if (HRESULT hr = UnregisterNodes(root.key, root.children, replacements); FAILED(hr)) {
            return hr;
        }
    }
    return S_OK;
}

HRESULT RunRegistryResource(HINSTANCE module, UINT scriptId, bool registering,
                            const RegistryScript::Replacements& replacements) {
    HRSRC found = ::FindResourceW(module, MAKEINTRESOURCEW(scriptId), L"REGISTRY");
    HGLOBAL loaded = found ? ::LoadResource(module, found) : nullptr;
    const char* bytes = loaded ? static_cast<const char*>(::LockResource(loaded)) : nullptr;
    if (bytes == nullptr) {
        return HRESULT_FROM_WIN32(ERROR_RESOURCE_NAME_NOT_FOUND);
    }
    const int size = static_cast<int>(::SizeofResource(module, found));
    std::wstring text(static_cast<size_t>(::MultiByteToWideChar(CP_UTF8, 0, bytes, size, nullptr, 0)), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, bytes, size, text.data(), static_cast<int>(text.size()));
    const RegistryScript script(text);
    if (!script.Parsed()) {
        return E_UNEXPECTED;
    }
    return registering ? script.Register(replacements) : script.Unregister(replacements);
}

}  // namespace quill::com
