#pragma once
#include <windows.h>

namespace quill::taskpanel {

constexpr COLORREF kColorNotSet = 0xFFFFFFFF;

// A colour with an optional override; the override wins when it is set.
class CTaskPanelColor {
public:
    CTaskPanelColor() noexcept = default;
    explicit CTaskPanelColor(COLORREF standard) noexcept : m_standard(standard) {}
    COLORREF Value() const noexcept { return m_override != kColorNotSet ? m_override : m_standard; }
    void SetStandard(COLORREF color) noexcept { m_standard = color; }
    void SetOverride(COLORREF color) noexcept { m_override = color; }
    void Reset() noexcept { m_standard = m_override = kColorNotSet; }

private:
    COLORREF m_standard = kColorNotSet;
    COLORREF m_override = kColorNotSet;
};

struct CTaskPanelGradient {
    CTaskPanelColor from;
    CTaskPanelColor to;
    float factor = 0.5f;
    void Set(COLORREF color) noexcept { Set(color, color); }
    void Set(COLORREF a, COLORREF b) noexcept {
        from = CTaskPanelColor(a);
        to = CTaskPanelColor(b);
        factor = 0.5f;
    }
};

// The colours of one kind of group.
struct TaskPanelGroupColors {
    CTaskPanelGradient caption;
    CTaskPanelGradient client;
    CTaskPanelColor colors[7];
};

// The process's table of standard colours (the system's, 1 to 29), colours derived from
// them (30 to 62) and the application's custom and alternative entries.
class CTaskPanelColorTable {
public:
    static constexpr int kCount = 63;

    CTaskPanelColorTable();
    COLORREF GetTableColor(int index) const noexcept;
    COLORREF GetTableColorAlt(int index) const noexcept;
    void SetCustomColors(int count, const int* indices, const COLORREF* colors) noexcept;
    void RebuildDerivedColors() noexcept;
    int GetCurrentTheme() const noexcept;
    int DetectDesktopTheme() const noexcept;

private:
    CTaskPanelGradient m_gradients[10];
    int m_flags[2] = {0, 0};
    COLORREF m_standard[kCount] = {};
    COLORREF m_custom[kCount];
    COLORREF m_alternative[kCount];
    COLORREF (*m_callback)(int) = nullptr;
    int m_themeSetting = 4;
    int m_detectedTheme = 0;
};

CTaskPanelColorTable& GetColorTable();
COLORREF GetTableColor(int index) noexcept;
void RefreshColorTable() noexcept;
// Each of red, green and blue: c1 * p + c2 * (D - p) over D, rounded; D is 100 for p below
// 100, else 1000.
COLORREF BlendColors(COLORREF c1, COLORREF c2, int p) noexcept;
bool IsLowColorDesktop(HDC dc) noexcept;

}  // namespace quill::taskpanel
