#include "taskpanel/engine/color_table.h"

#include <new>
#include <type_traits>

namespace quill::taskpanel {
namespace {

// A weighted distance of two colours, by how the eye weighs red, green and blue.
int ColorDistance(COLORREF a, COLORREF b) noexcept {
    const int dr = GetRValue(a) - GetRValue(b);
    const int dg = GetGValue(a) - GetGValue(b);
    const int db = GetBValue(a) - GetBValue(b);
    return (dr * dr * 3 + dg * dg * 6 + db * db) / 10;
}

int Luminance(COLORREF c) noexcept { return (GetRValue(c) * 3 + GetGValue(c) * 6 + GetBValue(c)) / 10; }

}  // namespace

COLORREF BlendColors(COLORREF c1, COLORREF c2, int p) noexcept {
    const int d = p < 100 ? 100 : 1000;
    auto mix = [&](int a, int b) { return (a * p + b * (d - p) + d / 2) / d; };
    return RGB(mix(GetRValue(c1), GetRValue(c2)), mix(GetGValue(c1), GetGValue(c2)), mix(GetBValue(c1), GetBValue(c2)));
}

bool IsLowColorDesktop(HDC dc) noexcept {
    HDC screen = dc != nullptr ? dc : ::GetDC(nullptr);
    const int bits = screen ? ::GetDeviceCaps(screen, BITSPIXEL) : 0;
    if (dc == nullptr && screen != nullptr) {
        ::ReleaseDC(nullptr, screen);
    }
    return bits >= 1 && bits <= 8;
}

CTaskPanelColorTable::CTaskPanelColorTable() {
    for (int i = 0; i < kCount; ++i) {
        m_custom[i] = kColorNotSet;
        m_alternative[i] = kColorNotSet;
    }
    m_gradients[7].Set(0x8CD5FF, 0x55ADFF);
    m_gradients[8].Set(0x4B8EFE, 0x8BCFFF);
    m_gradients[9].Set(0xC8F2FF, 0x97D4FF);
    RebuildDerivedColors();
}

COLORREF CTaskPanelColorTable::GetTableColor(int index) const noexcept {
    if (index >= kCount || index < 0) {
        return static_cast<COLORREF>(index);
    }
    return m_custom[index] != kColorNotSet ? m_custom[index] : m_standard[index];
}

COLORREF CTaskPanelColorTable::GetTableColorAlt(int index) const noexcept {
    if (index >= 30 && index < kCount && m_alternative[index] != kColorNotSet) {
        return m_alternative[index];
    }
    return GetTableColor(index);
}

void CTaskPanelColorTable::SetCustomColors(int count, const int* indices, const COLORREF* colors) noexcept {
    for (int i = 0; i < count; ++i) {
        if (indices[i] >= 0 && indices[i] < kCount) {
            m_custom[indices[i]] = colors[i];
        }
    }
}

int CTaskPanelColorTable::GetCurrentTheme() const noexcept {
    return m_themeSetting == 4 || m_themeSetting == 5 ? m_detectedTheme : m_themeSetting;
}

// The names of the desktop's visual style are never obtained, so no theme is found.
int CTaskPanelColorTable::DetectDesktopTheme() const noexcept { return 0; }

void CTaskPanelColorTable::RebuildDerivedColors() noexcept {
    m_detectedTheme = DetectDesktopTheme();
    const bool lowColor = IsLowColorDesktop(nullptr);
    m_standard[0] = 0;
    for (int i = 1; i < 30; ++i) {
        m_standard[i] = m_callback ? m_callback(i) : ::GetSysColor(i);
    }
    for (int i = 30; i < kCount; ++i) {
        m_standard[i] = m_standard[i % 30];
    }
    if (lowColor) {
        return;
    }
    struct Blend {
        int target, a, b, p;
    };
    static constexpr Blend kBlends[] = {{30, 5, 15, 165}, {31, 13, 5, 30},  {33, 13, 5, 50},  {41, 15, 5, 143},
                                        {35, 17, 5, 70},  {38, 16, 5, 75},  {39, 16, 5, 70},  {43, 46, 16, 20},
                                        {61, 46, 16, 15}, {40, 16, 5, 90},  {42, 15, 16, 90}, {32, 13, 5, 70},
                                        {34, 13, 5, 20},  {36, 15, 13, 60}, {37, 16, 13, 40}};
    for (const Blend& b : kBlends) {
        m_standard[b.target] = BlendColors(m_standard[b.a], m_standard[b.b], b.p);
    }
    // A derived colour too close to the window background is moved away from it.
    for (int i = 30; i < kCount; ++i) {
        if (ColorDistance(m_standard[i], m_standard[5]) < 64) {
            m_standard[i] = Luminance(m_standard[5]) > 128 ? BlendColors(m_standard[i], 0, 90)
                                                           : BlendColors(m_standard[i], 0xFFFFFF, 90);
        }
    }
}

// Built once, on first use (on the user-interface thread), and gone with the module. The
// storage is constant-initialized and needs no destructor, so no guard of the C++ runtime is
// taken: in this toolchain that guard leaves a thread handle and an event behind at every
// unload of the module.
CTaskPanelColorTable& GetColorTable() {
    static_assert(std::is_trivially_destructible_v<CTaskPanelColorTable>, "the table's storage is never destroyed");
    alignas(CTaskPanelColorTable) static constinit unsigned char storage[sizeof(CTaskPanelColorTable)] = {};
    static constinit bool built = false;
    if (!built) {
        new (storage) CTaskPanelColorTable();
        built = true;
    }
    return *std::launder(reinterpret_cast<CTaskPanelColorTable*>(storage));
}

COLORREF GetTableColor(int index) noexcept { return GetColorTable().GetTableColor(index); }

void RefreshColorTable() noexcept { GetColorTable().RebuildDerivedColors(); }

}  // namespace quill::taskpanel
