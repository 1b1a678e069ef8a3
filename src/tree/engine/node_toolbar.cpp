#include "tree/engine/node_toolbar.h"

#include <windows.h>
#include <gdiplus.h>

#include <algorithm>

#include "tree/engine/live_registry.h"
#include "tree/engine/simple_tree.h"

namespace quill::tree {
namespace {

ITreeOwner* OwnerOf(const CTreeNode* node) noexcept {
    return (node != nullptr && node->Tree() != nullptr) ? node->Tree()->GetOwner() : nullptr;
}

}  // namespace

// --- tools ---

CTreeToolBase::CTreeToolBase(ToolStyle style) : m_eStyle(style) { LiveSet<CTreeToolBase>::Add(this); }

CTreeToolBase::~CTreeToolBase() { LiveSet<CTreeToolBase>::Remove(this); }

CTreeNode* CTreeToolBase::OwnerNode() const noexcept { return m_pBar ? m_pBar->GetOwnerNode() : nullptr; }

IDispatch* CTreeToolBase::GetComObject() {
    if (!m_wrapper) {
        if (ITreeOwner* owner = OwnerOf(OwnerNode())) {
            m_wrapper = owner->CreateToolWrapper(*this);
        }
    }
    return m_wrapper.Get();
}

void CTreeToolBase::Draw(Canvas& canvas) const {
    const HBITMAP image = CurrentImage();
    BITMAP info{};
    if (image == nullptr || m_rcTool.IsRectEmpty() || ::GetObjectW(image, sizeof(info), &info) == 0) {
        return;
    }
    const int height = std::abs(info.bmHeight);
    const int left = m_rcTool.left + (m_rcTool.Width() - info.bmWidth) / 2;
    const int top = m_rcTool.top + (m_rcTool.Height() - height) / 2;
    canvas.Bitmap(image, CRect(left, top, left + info.bmWidth, top + height), {0, 0}, true);
}

bool CTreeToolBase::OnMouseMove(UINT flags, POINT point) {
    if (!HitTest(flags, point)) {
        return false;
    }
    if (CTreeNode* node = OwnerNode(); node != nullptr && node->Tree() != nullptr) {
        node->Tree()->ShowToolTip(m_strToolTip);
    }
    return true;
}

bool CTreeToolBase::SendCommand(POINT point) {
    if (!m_rcTool.PtInRect(point)) {
        return false;
    }
    if (CTreeNode* node = OwnerNode(); node != nullptr && node->Tree() != nullptr) {
        node->Tree()->PostToolCommand(TLXTREE_TOOL_COMMAND, m_nID, node);
    }
    return true;
}

void CTreeToolBase::LoadImageFile(std::wstring_view path) {
    m_strImageFile = path;
    m_hFileBitmap.reset(OpaqueBitmapFromFile(path));
    m_hBitmap = m_hFileBitmap.get();
}

void CTreeToolRadioOrCheck::LoadCheckImageFile(std::wstring_view path) {
    m_strCheckImageFile = path;
    m_hCheckFileBitmap.reset(OpaqueBitmapFromFile(path));
    m_hCheckBitmap = m_hCheckFileBitmap.get();
}

// The host sees the state from before the click while it handles the command.
bool CTreeToolCheck::OnLButtonUp(UINT, POINT point) {
    if (!SendCommand(point)) {
        return false;
    }
    m_bChecked = !m_bChecked;
    return true;
}

bool CTreeToolRadio::OnLButtonUp(UINT, POINT point) {
    if (!SendCommand(point)) {
        return false;
    }
    Select();
    return true;
}

void CTreeToolRadio::Select() {
    if (!m_bChecked && m_pBar != nullptr) {
        m_pBar->SelectRadio(this);
    }
}

// --- the bar ---

CNodeToolBar::~CNodeToolBar() { RemoveAllItems(); }

std::unique_ptr<CTreeToolBase> CNodeToolBar::Create(unsigned style) const {
    switch (style) {
        case kToolButton:
            return std::make_unique<CTreeToolButton>();
        case kToolCheck:
            return std::make_unique<CTreeToolCheck>();
        case kToolRadio:
            return std::make_unique<CTreeToolRadio>();
        case kToolStatic:
            return std::make_unique<CTreeToolStatic>();
        default:
            return nullptr;
    }
}

CTreeToolBase* CNodeToolBar::AppendItem(long id, std::wstring_view name, int width, unsigned style) {
    return InsertItem(-1, id, name, width, style);
}

CTreeToolBase* CNodeToolBar::InsertItem(int index, long id, std::wstring_view name, int width, unsigned style) {
    if (CTreeToolBase* existing = GetItem(id)) {
        return existing;
    }
    std::unique_ptr<CTreeToolBase> tool = Create(style);
    if (!tool) {
        return nullptr;
    }
    tool->m_strName = name;
    tool->m_pBar = this;
    tool->m_nWidth = width;
    tool->m_nID = id;
    // The wrapper that hands the tool out is made before the tool joins the bar: a tool that
    // cannot be handed out for want of memory is not added.
    tool->GetComObject();
    CTreeToolBase* raw = tool.get();
    if (index >= 0 && index < GetCount()) {
        m_tools.insert(m_tools.begin() + index, std::move(tool));
        for (std::size_t i = static_cast<std::size_t>(index); i < m_tools.size(); ++i) {
            m_tools[i]->m_nIndex = static_cast<unsigned>(i);
        }
    } else {
        raw->m_nIndex = static_cast<unsigned>(m_tools.size());
        m_tools.push_back(std::move(tool));
    }
    return raw;
}

// A removed tool's handler may still be running: it is detached now and freed when the
// engine's outermost call returns.
void CNodeToolBar::Discard(std::vector<std::unique_ptr<CTreeToolBase>>::iterator it) {
    CSimpleTreeCtrl* tree = m_pOwnerNode != nullptr ? m_pOwnerNode->Tree() : nullptr;
    if (tree != nullptr) {
        tree->RoomToBuryTool();
    }
    std::unique_ptr<CTreeToolBase> tool = std::move(*it);
    m_tools.erase(it);
    tool->m_wrapper.Reset();
    LiveSet<CTreeToolBase>::Remove(tool.get());
    if (tree != nullptr) {
        tree->Bury(std::move(tool));
    }
}

void CNodeToolBar::RemoveItem(long id) {
    const auto it = std::find_if(m_tools.begin(), m_tools.end(), [id](const auto& tool) { return tool->m_nID == id; });
    if (it != m_tools.end()) {
        Discard(it);
    }
}

void CNodeToolBar::RemoveAllItems() {
    while (!m_tools.empty()) {
        Discard(m_tools.end() - 1);
    }
}

CTreeToolBase* CNodeToolBar::GetItem(long id) const {
    for (const auto& tool : m_tools) {
        if (tool->m_nID == id) {
            return tool.get();
        }
    }
    return nullptr;
}

CTreeToolBase* CNodeToolBar::GetItemByName(std::wstring_view name) const {
    for (const auto& tool : m_tools) {
        if (tool->m_strName == name) {
            return tool.get();
        }
    }
    return nullptr;
}

CTreeToolBase* CNodeToolBar::GetAt(int index) const {
    return (index >= 0 && index < GetCount()) ? m_tools[static_cast<std::size_t>(index)].get() : nullptr;
}

int CNodeToolBar::GetWidth() const noexcept {
    LONG width = 0;
    for (const auto& tool : m_tools) {
        width = AddLong(width, tool->m_nWidth);
    }
    return width;
}

// From the right: the last tool at the right edge. A tool that overflows the left edge is
// clipped there; the tools in front of it do not fit and get an empty slot.
void CNodeToolBar::LayoutTools(const CRect& rect) {
    m_rcBar = rect;
    int x = rect.right;
    bool full = false;
    for (auto it = m_tools.rbegin(); it != m_tools.rend(); ++it) {
        CTreeToolBase& tool = **it;
        if (full) {
            tool.m_rcTool.SetRectEmpty();
            continue;
        }
        // A bar far outside the row (an offset at the end of the range) saturates there.
        CRect slot(SubLong(x, tool.m_nWidth), rect.top, x, rect.bottom);
        x = slot.left;
        if (slot.left < rect.left) {
            slot.left = rect.left;
            full = true;
        }
        tool.m_rcTool = slot;
    }
}

template <class Handler>
bool CNodeToolBar::Offer(Handler handler) {
    // A handler may change the bar: walk a copy of the tools and skip those removed.
    std::vector<CTreeToolBase*> tools;
    tools.reserve(m_tools.size());
    for (const auto& tool : m_tools) {
        tools.push_back(tool.get());
    }
    for (CTreeToolBase* tool : tools) {
        if (LiveSet<CTreeToolBase>::Contains(tool) && handler(*tool)) {
            return true;
        }
    }
    return false;
}

bool CNodeToolBar::OnMouseMove(UINT flags, POINT point) {
    return Offer([&](CTreeToolBase& tool) { return tool.OnMouseMove(flags, point); });
}

bool CNodeToolBar::OnLButtonDown(UINT flags, POINT point) {
    return Offer([&](CTreeToolBase& tool) { return tool.OnLButtonDown(flags, point); });
}

bool CNodeToolBar::OnLButtonUp(UINT flags, POINT point) {
    return Offer([&](CTreeToolBase& tool) { return tool.OnLButtonUp(flags, point); });
}

bool CNodeToolBar::OnLButtonDblClk(UINT flags, POINT point) {
    return Offer([&](CTreeToolBase& tool) { return tool.OnLButtonDblClk(flags, point); });
}

void CNodeToolBar::Draw(Canvas& canvas) const {
    for (const auto& tool : m_tools) {
        tool->Draw(canvas);
    }
}

void CNodeToolBar::SelectRadio(const CTreeToolBase* selected) {
    for (const auto& tool : m_tools) {
        if (tool->m_eStyle == kToolRadio) {
            static_cast<CTreeToolRadio&>(*tool).m_bChecked = tool.get() == selected;
        }
    }
}

IDispatch* CNodeToolBar::GetComObject() {
    if (!m_wrapper) {
        if (ITreeOwner* owner = OwnerOf(m_pOwnerNode)) {
            m_wrapper = owner->CreateToolBarWrapper(*this);
        }
    }
    return m_wrapper.Get();
}

void CNodeToolBar::DetachAll() noexcept {
    m_wrapper.Reset();
    for (const auto& tool : m_tools) {
        tool->m_wrapper.Reset();
        LiveSet<CTreeToolBase>::Remove(tool.get());
    }
}

}  // namespace quill::tree
