#pragma once
#include <windows.h>

#include <string>

#include "module/gfx/gdi.h"

namespace quill::taskpanel {

// An image file as a 32-bit top-down bitmap with premultiplied alpha, ready to be blended;
// empty when the file cannot be read. The file's embedded colour management is not used.
UniqueBitmap LoadPremultipliedBitmap(const std::wstring& path);

}  // namespace quill::taskpanel
