#pragma once
#include <windows.h>

#include <string_view>

namespace quill {

// GDI+ for as long as the object lives. Every engine that draws images holds one, so GDI+
// runs while any control needs it; GDI+ counts the sessions itself. Never made or ended
// from DllMain.
class GdiplusSession {
public:
    GdiplusSession() noexcept;
    ~GdiplusSession();
    GdiplusSession(const GdiplusSession&) = delete;
    GdiplusSession& operator=(const GdiplusSession&) = delete;

    bool Started() const noexcept { return m_token != 0; }

private:
    ULONG_PTR m_token = 0;
};

// An image file read through GDI+ as a bitmap of the caller's, its transparent parts laid over
// black; null when the path is empty or the file cannot be read. Needs a running session.
HBITMAP OpaqueBitmapFromFile(std::wstring_view path);

}  // namespace quill
