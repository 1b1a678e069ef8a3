#pragma once
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "module/gfx/canvas.h"
#include "module/gfx/gdi.h"
#include "tree/engine/tree_owner.h"

namespace quill::tree {

class CNodeToolBar;

enum ToolStyle : unsigned { kToolButton = 0, kToolCheck = 1, kToolRadio = 2, kToolStatic = 3, kToolStyleCount = 4 };

// One widget of a row's tool bar. Its slot is in the engine's layout coordinates.
class CTreeToolBase {
public:
    explicit CTreeToolBase(ToolStyle style);
    virtual ~CTreeToolBase();
    CTreeToolBase(const CTreeToolBase&) = delete;
    CTreeToolBase& operator=(const CTreeToolBase&) = delete;

    // The wrapper, created on the first call; the tool keeps the reference.
    IDispatch* GetComObject();
    virtual void Draw(Canvas& canvas) const;
    virtual bool OnMouseMove(UINT flags, POINT point);
    bool OnLButtonDown(UINT flags, POINT point) const { return HitTest(flags, point); }
    virtual bool OnLButtonUp(UINT flags, POINT point) { return HitTest(flags, point); }
    bool OnLButtonDblClk(UINT flags, POINT point) const { return HitTest(flags, point); }
    bool HitTest(UINT, POINT point) const { return m_rcTool.PtInRect(point); }
    void LoadImageFile(std::wstring_view path);
    // The image drawn now; check and radio tools show their checked image while checked.
    virtual HBITMAP CurrentImage() const { return m_hBitmap; }
    CTreeNode* OwnerNode() const noexcept;

    int m_nWidth = 0;
    CRect m_rcTool;
    unsigned m_nIndex = 0;
    long m_nID = 0;
    std::wstring m_strName;
    std::wstring m_strToolTip;
    HBITMAP m_hBitmap = nullptr;  // the caller's, unless it is m_hFileBitmap
    UniqueBitmap m_hFileBitmap;
    CNodeToolBar* m_pBar = nullptr;
    ToolStyle m_eStyle;
    WrapperRef m_wrapper;
    std::wstring m_strImageFile;

protected:
    // Sends the tool command for a release inside the slot; true when it was inside.
    bool SendCommand(POINT point);
};

class CTreeToolButton final : public CTreeToolBase {
public:
    CTreeToolButton() : CTreeToolBase(kToolButton) {}
    bool OnLButtonUp(UINT flags, POINT point) override { return (void)flags, SendCommand(point); }
};

class CTreeToolStatic final : public CTreeToolBase {
public:
    CTreeToolStatic() : CTreeToolBase(kToolStatic) {}
};

class CTreeToolRadioOrCheck : public CTreeToolBase {
public:
    using CTreeToolBase::CTreeToolBase;
    HBITMAP CurrentImage() const override { return m_bChecked ? m_hCheckBitmap : m_hBitmap; }
    void LoadCheckImageFile(std::wstring_view path);

    HBITMAP m_hCheckBitmap = nullptr;
    UniqueBitmap m_hCheckFileBitmap;
    bool m_bChecked = false;
    std::wstring m_strCheckImageFile;
};

class CTreeToolCheck final : public CTreeToolRadioOrCheck {
public:
    CTreeToolCheck() : CTreeToolRadioOrCheck(kToolCheck) {}
    bool OnLButtonUp(UINT flags, POINT point) override;
};

class CTreeToolRadio final : public CTreeToolRadioOrCheck {
public:
    CTreeToolRadio() : CTreeToolRadioOrCheck(kToolRadio) {}
    bool OnLButtonUp(UINT flags, POINT point) override;
    // Makes this the checked radio of its bar.
    void Select();
};

// The tool bar at the right end of a row. Tools are owned; a removed tool is unlinked at
// once and freed when the engine's outermost call returns (a tool's own command handler
// may remove it).
class CNodeToolBar {
public:
    explicit CNodeToolBar(CTreeNode* owner) noexcept : m_pOwnerNode(owner) {}
    ~CNodeToolBar();
    CNodeToolBar(const CNodeToolBar&) = delete;
    CNodeToolBar& operator=(const CNodeToolBar&) = delete;

    CTreeToolBase* AppendItem(long id, std::wstring_view name, int width, unsigned style);
    CTreeToolBase* InsertItem(int index, long id, std::wstring_view name, int width, unsigned style);
    void RemoveItem(long id);
    void RemoveAllItems();
    CTreeToolBase* GetItem(long id) const;
    CTreeToolBase* GetItemByName(std::wstring_view name) const;
    CTreeToolBase* GetAt(int index) const;
    int GetCount() const noexcept { return static_cast<int>(m_tools.size()); }
    int GetWidth() const noexcept;

    void LayoutTools(const CRect& rect);
    bool OnMouseMove(UINT flags, POINT point);
    bool OnLButtonDown(UINT flags, POINT point);
    bool OnLButtonUp(UINT flags, POINT point);
    bool OnLButtonDblClk(UINT flags, POINT point);
    void OnMouseLeave() noexcept {}
    void Draw(Canvas& canvas) const;
    void SelectRadio(const CTreeToolBase* tool);

    IDispatch* GetComObject();
    CTreeNode* GetOwnerNode() const noexcept { return m_pOwnerNode; }
    // Detaches the bar's and the tools' wrappers (the node is going).
    void DetachAll() noexcept;

    CRect m_rcBar;

private:
    std::unique_ptr<CTreeToolBase> Create(unsigned style) const;
    void Discard(std::vector<std::unique_ptr<CTreeToolBase>>::iterator it);
    template <class Handler>
    bool Offer(Handler handler);

    std::vector<std::unique_ptr<CTreeToolBase>> m_tools;
    CTreeNode* m_pOwnerNode;
    WrapperRef m_wrapper;
};

}  // namespace quill::tree
