#pragma once
#include <windows.h>

#include <string>

#include "QuillAll.h"

namespace quill::frame {

// What a control tells the designer about itself; resource numbers of 0 mean none, and the
// query is answered as handled without writing anything.
struct DesignerInfo {
    const wchar_t* typeName;
    UINT dragCursor;
    UINT icon;
};

inline constexpr const wchar_t* kCategoryName = L"QuillControls";

// The answers to the designer's queries that all controls share. Each writes through an
// address that the host put into the record, and writes nothing through a null one.
void AnswerDragCursor(const TLXNotify& notify, const DesignerInfo& info) noexcept;
void AnswerControlIcon(const TLXNotify& notify, const DesignerInfo& info) noexcept;
void AnswerAuthorInfo(const TLXNotify& notify) noexcept;
void AnswerString(const TLXNotify& notify, const wchar_t* text) noexcept;
void AnswerFalse(hyper address) noexcept;

// The full path of the host process's own executable.
std::wstring HostExecutablePath();

}  // namespace quill::frame
