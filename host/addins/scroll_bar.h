#pragma once
#include "addins/addin.h"

namespace quill::host {

// The number of the window message by which an add-in reports to its notify control.
constexpr LONG kScrollBarNotify = 2945;
constexpr LONG kHeaderColumnSize = 2992;
constexpr LONG kHeaderClick = 2995;

// A scroll bar that draws itself (arrows, track, thumb) and reports line, page and thumb
// requests to its notify control. It moves its thumb only while dragging it; line and page
// requests leave the position to the notify control (SetPos), as a Windows bar does. While the
// host makes it fail, each method of its own answers E_FAIL and changes nothing.
class ScrollBar final
    : public Object<Addin<NotImpl_ITLXScrollBar<>>, ITLXObj, ISkinObjResBase, ITLXControlBase, ITLXScrollBar> {
public:
    using Object::Object;

    STDMETHODIMP GetPos(int* out) override { return Failing() ? E_FAIL : SetOut(out, m_info.nPos); }
    STDMETHODIMP SetPos(int pos, VARIANT_BOOL redraw, int* previous) override;
    STDMETHODIMP GetRange(int* min, int* max) override;
    STDMETHODIMP EnableBar(VARIANT_BOOL enable) override {
        return Failing() ? E_FAIL : (m_enabled = IsTrue(enable), S_OK);
    }
    STDMETHODIMP SetScrollInfo(SCROLLINFO* info, VARIANT_BOOL redraw, VARIANT_BOOL* result) override;
    STDMETHODIMP GetScrollInfo(SCROLLINFO* info, UINT mask, VARIANT_BOOL* result) override;
    STDMETHODIMP GetScrollLimit(int* out) override { return Failing() ? E_FAIL : SetOut(out, Limit()); }
    STDMETHODIMP SetHorizontal(VARIANT_BOOL value) override {
        return Failing() ? E_FAIL : (m_horizontal = IsTrue(value), S_OK);
    }
    STDMETHODIMP IsHorizontal(VARIANT_BOOL* out) override {
        return Failing() ? E_FAIL : SetOut(out, ToVariantBool(m_horizontal));
    }
    STDMETHODIMP SetNotifyCtrl(ITLXControlBase* control) override {
        return Failing() ? E_FAIL : (m_notify = control, S_OK);
    }
    STDMETHODIMP RefreshBar() override { return Failing() ? E_FAIL : (Redraw(), S_OK); }

    // The parts of the bar in client coordinates (vertical bars only are laid out along y).
    struct Layout {
        RECT up, down, track, thumb;
    };
    Layout Parts() const;

protected:
    const wchar_t* TypeName() const override { return L"ScrollBar"; }
    void Paint(HDC dc, const RECT& rect) override;
    bool OnNotify(const TLXNotify& notify) override;

private:
    int Limit() const;
    int PosAt(int offset) const;
    void Send(int code, int pos);
    void OnDown(POINT point);
    void OnMove(POINT point);
    void OnUp();
    bool OnWheel(const TLXNotify& notify);

    SCROLLINFO m_info{sizeof(SCROLLINFO), 0, 0, 100, 10, 0, 0};
    bool m_enabled = true;
    bool m_horizontal = false;
    bool m_dragging = false;
    int m_grab = 0;                       // the distance from the thumb's start to the point that holds it
    ITLXControlBase* m_notify = nullptr;  // not owned: the control that owns the bar as a child
};

}  // namespace quill::host
