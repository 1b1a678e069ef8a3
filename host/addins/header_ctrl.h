#pragma once
#include <string>
#include <vector>

#include "addins/scroll_bar.h"

namespace quill::host {

// A column header: columns of text side by side. Dragging a divider resizes its column and
// reports TLXHEADER_COLSIZE when the drag ends; a press and release on a column without a drag
// reports TLXHEADER_CLICK with the column's index.
class HeaderCtrl final
    : public Object<Addin<NotImpl_ITLXHeaderCtrl<>>, ITLXObj, ISkinObjResBase, ITLXControlBase, ITLXHeaderCtrl> {
public:
    using Object::Object;
    STDMETHODIMP InsertColumn(short index, BSTR text, short width, short* result) override;
    STDMETHODIMP SetNotifyCtrl(ITLXControlBase* control) override {
        return Failing() ? E_FAIL : (m_notify = control, S_OK);
    }
    int ColumnWidth(size_t index) const { return index < m_columns.size() ? m_columns[index].width : 0; }

protected:
    const wchar_t* TypeName() const override { return L"HeaderCtrl"; }
    void Paint(HDC dc, const RECT& rect) override;
    bool OnNotify(const TLXNotify& notify) override;

private:
    struct Column {
        std::wstring text;
        int width;
    };
    int DividerAt(int x) const;  // the column whose right edge is under x, -1 for none
    int ColumnAt(int x) const;
    void Send(LONG message, hyper first, hyper second);

    std::vector<Column> m_columns;
    ITLXControlBase* m_notify = nullptr;  // not owned
    int m_sizing = -1;
    int m_pressed = -1;
    int m_grabX = 0;
};

// A form: a plain container control with a background, whose children the host draws over it.
// The tree's item models are forms; they are cloned with their children.
class FormCtrl final : public Object<Addin<NotImpl_ITLXControlBase<>>, ITLXObj, ISkinObjResBase, ITLXControlBase> {
public:
    using Object::Object;
    void SetBackground(COLORREF color) { m_background = color; }

protected:
    const wchar_t* TypeName() const override { return L"UIForm"; }
    void Paint(HDC dc, const RECT& rect) override;
    bool OnNotify(const TLXNotify&) override { return false; }

private:
    COLORREF m_background = RGB(0xF4, 0xF4, 0xF4);
};

}  // namespace quill::host
