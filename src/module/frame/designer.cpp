#include "module/frame/designer.h"

#include <string>

#include "module/com/module.h"

namespace quill::frame {
namespace {

template <class T>
T* At(hyper address) noexcept {
    return reinterpret_cast<T*>(static_cast<INT_PTR>(address));
}

// The module's own constants: the host reads them and must not free them.
constexpr const wchar_t* kAuthorInfo[4] = {L"QuillAll developers", L"QuillAll", L"https://quillall.invalid/", L"1.0.0"};

}  // namespace

void AnswerDragCursor(const TLXNotify& notify, const DesignerInfo& info) noexcept {
    auto* cursor = At<HCURSOR>(notify.lParam1);
    if (info.dragCursor != 0 && cursor != nullptr) {
        *cursor = ::LoadCursorW(com::Module::Get().Instance(), MAKEINTRESOURCEW(info.dragCursor));
    }
}

void AnswerControlIcon(const TLXNotify& notify, const DesignerInfo& info) noexcept {
    auto* icon = At<HICON>(notify.lParam3);
    if (info.icon != 0 && icon != nullptr) {
        *icon = static_cast<HICON>(::LoadImageW(com::Module::Get().Instance(), MAKEINTRESOURCEW(info.icon), IMAGE_ICON,
                                                static_cast<int>(notify.lParam1), static_cast<int>(notify.lParam2),
                                                LR_CREATEDIBSECTION | LR_DEFAULTSIZE));
    }
}

void AnswerAuthorInfo(const TLXNotify& notify) noexcept {
    if (auto* strings = At<const wchar_t*>(notify.lParam1)) {
        for (int i = 0; i < 4; ++i) {
            strings[i] = kAuthorInfo[i];
        }
    }
}

void AnswerString(const TLXNotify& notify, const wchar_t* text) noexcept {
    if (auto* string = At<const wchar_t*>(notify.lParam1)) {
        *string = text;
    }
}

void AnswerFalse(hyper address) noexcept {
    if (auto* value = At<VARIANT_BOOL>(address)) {
        *value = VARIANT_FALSE;
    }
}

std::wstring HostExecutablePath() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

}  // namespace quill::frame
