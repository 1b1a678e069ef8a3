#include "core/resources.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "com/bstr.h"
#include "core/real_control.h"
#include "skin/render_image.h"

namespace quill::host {

namespace {
std::optional<Bytes> ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return std::nullopt;
    }
    return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::optional<std::map<std::string, Bytes>> ReadFolder(const std::wstring& folder) {
    std::map<std::string, Bytes> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (auto bytes = ReadFile(entry.path()); bytes && entry.is_regular_file()) {
            files.emplace(entry.path().filename().string(), std::move(*bytes));
        }
    }
    if (error) {
        return std::nullopt;
    }
    return files;
}
}  // namespace

void Resources::Unregister(RealControl* node) {
    std::erase(m_nodes, node);
    if (m_importing == node) {
        m_importing = nullptr;
    }
}

// The real control of an object: the real control itself, or the control it acts for.
RealControl* Resources::Find(IUnknown* object) const {
    if (object == nullptr) {
        return nullptr;
    }
    for (RealControl* node : m_nodes) {
        if (static_cast<IUnknown*>(static_cast<ITLXControlBase*>(node)) == object ||
            (node->Main() != nullptr && static_cast<IUnknown*>(node->Main()) == object)) {
            return node;
        }
    }
    return nullptr;
}

HRESULT Resources::ImportInto(RealControl& node, const SkinContent& content) {
    for (const auto& [id, object] : content.objects) {
        m_objects[id] = object;
    }
    node.LoadProperties(content.control, m_objects);
    // A control dropped without a name takes the skin's.
    if (const std::wstring* name = content.control.Find(L"Name"); name != nullptr && node.Name().empty()) {
        node.SetNameText(*name);
    }
    ++m_imports;
    return S_OK;
}

HRESULT Resources::ImportFolder(RealControl& node, const std::wstring& folder) {
    auto files = ReadFolder(folder);
    if (!files) {
        return HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND);
    }
    SkinContent content;
    const HRESULT hr = ReadSkin(*files, content);
    return FAILED(hr) ? hr : ImportInto(node, content);
}

HRESULT Resources::ReadSkinSource(hyper instance, LONG resourceId, BSTR type, SkinContent& content) const {
    const auto module = reinterpret_cast<HMODULE>(instance);
    HRSRC resource = module ? ::FindResourceW(module, MAKEINTRESOURCEW(resourceId), type) : nullptr;
    if (resource != nullptr) {
        HGLOBAL loaded = ::LoadResource(module, resource);
        const auto* data = static_cast<const std::uint8_t*>(::LockResource(loaded));
        const DWORD size = ::SizeofResource(module, resource);
        if (data == nullptr || size == 0) {
            return HRESULT_FROM_WIN32(ERROR_RESOURCE_DATA_NOT_FOUND);
        }
        return ReadSkinArchive(Bytes(data, data + size), content);
    }
    auto folder = m_folders.find(resourceId);
    if (folder == m_folders.end()) {
        return HRESULT_FROM_WIN32(ERROR_RESOURCE_NAME_NOT_FOUND);
    }
    auto files = ReadFolder(folder->second);
    return files ? ReadSkin(*files, content) : HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND);
}

// The archive's values go to the control whose TLXSM_IMPORTCONFIG is in progress; the result
// is that control.
HRESULT Resources::ImportSkin(hyper instance, LONG resourceId, BSTR type, hyper, ITLXControlBase** out) {
    if (out != nullptr) {
        *out = nullptr;
    }
    if (m_importing == nullptr) {
        return E_UNEXPECTED;
    }
    if (m_importing->Faults().failingSkin) {
        return E_FAIL;
    }
    SkinContent content;
    HRESULT hr = ReadSkinSource(instance, resourceId, type, content);
    if (FAILED(hr)) {
        return hr;
    }
    hr = ImportInto(*m_importing, content);
    if (SUCCEEDED(hr) && out != nullptr) {
        ITLXControlBase* result = m_importing->Main() ? m_importing->Main() : m_importing;
        HandOut(result, out);
    }
    return hr;
}

HRESULT Resources::GetResObject(TLXObjType type, BSTR name, ISkinObjResBase* parent, VARIANT_BOOL deep, ITLXObj** out) {
    if (out == nullptr) {
        return E_POINTER;
    }
    *out = nullptr;
    RealControl* scope = Find(parent);
    if (scope != nullptr) {
        ComPtr<ISkinObjResBase> found;
        scope->GetObjectByCaption(type, name, deep, &found);
        return found ? found.CopyTo(out) : S_FALSE;
    }
    const std::wstring wanted = FromBstr(name);
    for (RealControl* node : m_nodes) {
        TLXObjType kind{};
        node->GetType(&kind);
        if (node->Main() != nullptr && node->Name() == wanted && kind == type) {
            return HandOut<ITLXObj>(node->Main(), out);
        }
    }
    return S_FALSE;
}

HRESULT Resources::GetResObjectByGuid(TLXObjType type, BSTR id, ITLXObj** out) {
    if (out == nullptr) {
        return E_POINTER;
    }
    *out = nullptr;
    const std::wstring wanted = FromBstr(id);
    for (RealControl* node : m_nodes) {
        TLXObjType kind{};
        node->GetType(&kind);
        if (node->Main() != nullptr && node->Id() == wanted && kind == type) {
            return HandOut<ITLXObj>(node->Main(), out);
        }
    }
    return S_FALSE;
}

// The keyboard hook is registered with a real control of this host, which then passes the
// keys to the control it acts for; anything else is refused.
HRESULT Resources::RegisterKbHookObj(ITLXControlBase* control, VARIANT_BOOL* result) {
    Record(HookCall::RegisterKeyboard, 0, control);
    const bool real = std::any_of(m_nodes.begin(), m_nodes.end(),
                                  [&](RealControl* node) { return static_cast<ITLXControlBase*>(node) == control; });
    const bool added = real && std::find(m_keyboard.begin(), m_keyboard.end(), control) == m_keyboard.end();
    if (added) {
        m_keyboard.push_back(control);
        if (m_keepsReferences) {
            control->AddRef();
        }
    }
    return result ? SetOut(result, ToVariantBool(added)) : S_OK;
}

HRESULT Resources::UnRegisterKbHookObj(ITLXControlBase* control, VARIANT_BOOL* result) {
    Record(HookCall::UnregisterKeyboard, 0, control);
    const bool removed = std::find(m_keyboard.begin(), m_keyboard.end(), control) != m_keyboard.end();
    DropKeyboardHook(control);
    return result ? SetOut(result, ToVariantBool(removed)) : S_OK;
}

void Resources::DropKeyboardHook(ITLXControlBase* control) {
    if (std::erase(m_keyboard, control) != 0 && m_keepsReferences) {
        control->Release();
    }
}

std::vector<ITLXControlBase*> Resources::KeyboardHooks() const { return m_keyboard; }

bool Resources::HasKeyboardHook(const RealControl* node) const {
    return std::find(m_keyboard.begin(), m_keyboard.end(), static_cast<const ITLXControlBase*>(node)) !=
           m_keyboard.end();
}

// The image keeps a copy of the bitmap; the resource manager holds it until DestroyImage.
HRESULT Resources::CreateImageByHandle(hyper, BSTR, hyper bitmap, TLX_PICTURE_TYPE, ITLXRenderImage** out) {
    ComPtr<RenderImage> image = RenderImage::FromBitmap(reinterpret_cast<HBITMAP>(bitmap));
    if (!image) {
        HandOut<ITLXRenderImage>(nullptr, out);
        return E_INVALIDARG;
    }
    m_images.push_back(image);
    return HandOut<ITLXRenderImage>(image.Get(), out);
}

HRESULT Resources::DestroyImage(ITLXRenderImage* image) {
    const auto removed = std::erase_if(m_images, [&](const auto& held) { return held.Get() == image; });
    return removed ? S_OK : S_FALSE;
}

}  // namespace quill::host
