#include "taskpanel/com/task_panel.h"

#include <new>

#include "taskpanel/com/group_wrappers.h"
#include "taskpanel/com/item_wrapper.h"
#include "taskpanel/engine/icon_blend.h"

namespace quill::taskpanel {
namespace {

constexpr UINT kMouseMessages[] = {WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, WM_LBUTTONUP, WM_MOUSEMOVE};

bool IsState(int state) noexcept { return state >= 0 && state < static_cast<int>(kStateNames.size()); }

template <class Wrapper>
ComPtr<IDispatch> MakeWrapper(const std::shared_ptr<ItemAnchor>& anchor) {
    ComPtr<typename Wrapper::MainInterface> wrapper;
    const HRESULT hr = com::Creator<Wrapper>::New(&wrapper);
    if (hr == E_OUTOFMEMORY) {
        throw std::bad_alloc();  // the call that wanted it answers so, rather than S_OK and nothing
    }
    if (FAILED(hr) || !wrapper) {
        return nullptr;
    }
    static_cast<Wrapper*>(wrapper.Get())->SetWrappedObject(anchor);
    ComPtr<IDispatch> dispatch;
    wrapper.As(&dispatch);
    return dispatch;
}

}  // namespace

// On a device context the panel keeps inside its rectangle; the render surface offers no
// clipping, so there only what lies wholly outside is left out.
void CTLXTaskPanel::Paint(const frame::PaintContext& context) {
    if (context.canvas.Path() == PaintPath::DeviceContext) {
        HDC dc = static_cast<DcCanvas&>(context.canvas).Dc();
        const SavedDC saved(dc);
        const CRect clip = context.canvas.ToSurface(ControlRect());
        ::IntersectClipRect(dc, clip.left, clip.top, clip.right, clip.bottom);
        m_engine.Draw(context.canvas);
        return;
    }
    m_engine.Draw(context.canvas);
}

// --- host messages ---

void CTLXTaskPanel::OnFinalCreate(TLXNotify&, VARIANT_BOOL&) {
    FillDesignSample();
    for (UINT message : kMouseMessages) {
        Hooks().Subscribe(message);
    }
}

void CTLXTaskPanel::OnAccessConfiged(TLXNotify&, VARIANT_BOOL& handled) {
    FetchHostPointers();
    handled = VARIANT_FALSE;
}

void CTLXTaskPanel::OnInitObject(TLXNotify&, VARIANT_BOOL& handled) {
    AttachScrollBar();
    handled = VARIANT_TRUE;
}

// The scroll bar's message leaves the answer as the host passed it and ends the call; the
// mouse and the wheel go on to the record's host message. A hidden panel answers them as a
// shown one, with a result of 0, but does not act on them.
bool CTLXTaskPanel::OnWindowMessage(TLXNotify& notify, VARIANT_BOOL& handled, bool act) {
    const UINT message = static_cast<UINT>(notify.eWinMsgId);
    if (message == frame::kScrollBarNotify) {
        if (act) {
            OnScrollNotify(static_cast<int>(notify.lParam1), static_cast<int>(notify.lParam2));
        }
        return false;
    }
    if (message == WM_MOUSEWHEEL) {
        if (act) {
            OnMouseWheelScroll(static_cast<short>((notify.lParam1 >> 16) & 0xFFFF));
        }
        handled = VARIANT_TRUE;
        return true;
    }
    if (std::find(std::begin(kMouseMessages), std::end(kMouseMessages), message) != std::end(kMouseMessages)) {
        const LRESULT result = act ? m_engine.DispatchMouseMessage(message, static_cast<WPARAM>(notify.lParam1),
                                                                   static_cast<LPARAM>(notify.lParam2))
                                   : 0;
        if (auto* out = reinterpret_cast<LRESULT*>(static_cast<INT_PTR>(notify.lParam3))) {
            *out = result;
        }
        handled = VARIANT_TRUE;
        return true;
    }
    // Another add-in's message is not the panel's: not handled, then the host message.
    handled = VARIANT_FALSE;
    return true;
}

void CTLXTaskPanel::OnHostMessage(TLXNotify& notify, VARIANT_BOOL&) {
    switch (notify.eTlxMsgId) {
        case TLXSM_SIZE:
            OnSizeChanged();
            break;
        case TLXSM_PROPCHANGEDNOTIFY:
            FillDesignSample();
            ReadMargins();
            break;
        default:
            break;
    }
}

// The margins and spacing as the skin gives them; a value it does not give keeps its start.
void CTLXTaskPanel::ReadMargins() {
    const auto& back = m_props.background;
    m_engine.SetMargins(back.leftMargin.Value(0), back.topMargin.Value(0), back.rightMargin.Value(0),
                        back.bottomMargin.Value(0), m_props.group.groupSpace.Value(10));
}

// In the designer an empty panel shows a caption in each state.
void CTLXTaskPanel::FillDesignSample() {
    if (!IsDesignMode() || m_engine.GetGroupCount() > 0) {
        return;
    }
    CTaskPanelGroup* normal = m_engine.AddGroup(0, -1);
    normal->SetExpandable(true);
    normal->SetExpanded(true);
    normal->SetCaption(L"normal");
    normal->AddTextItem(L"Text Item 1");
    normal->AddTextItem(L"Text Item 2");
    normal->AddLinkItem(0, -1);
    const wchar_t* captions[] = {L"Disable", L"Hot", L"Press", L"Focus"};
    for (int state = 1; state <= 4; ++state) {
        CTaskPanelGroup* group = m_engine.AddGroup(state, -1);
        group->SetCaption(captions[state - 1]);
        group->SetItemState(state);
    }
}

// --- what the engine asks ---

CRect CTLXTaskPanel::GetPanelMargins() {
    const auto& back = m_props.background;
    return {ClampLength(back.leftMargin.Value()), ClampLength(back.topMargin.Value()),
            ClampLength(back.rightMargin.Value()), ClampLength(back.bottomMargin.Value())};
}

CPoint CTLXTaskPanel::GetCaptionIconOffset() {
    CPoint offset;
    if (m_props.group.icon.captionIconOffsetX) {
        offset.x = ClampLength(m_props.group.icon.captionIconOffsetX.Value());
    }
    if (m_props.group.icon.captionIconOffsetY) {
        offset.y = ClampLength(m_props.group.icon.captionIconOffsetY.Value());
    }
    return offset;
}

// The font of the normal item text style.
std::optional<LOGFONTW> CTLXTaskPanel::GetItemFont() { return m_props.item.itemTextStyles[kStateNormal].LogFont(); }

// The group messages go to the window only; item clicks also to the host's own events.
void CTLXTaskPanel::SendHostMessage(UINT message, WPARAM wParam, LPARAM lParam, bool alsoFire) {
    NotifyHost(message, wParam, lParam);
    if (alsoFire) {
        FireHostNotify(message, static_cast<hyper>(wParam), static_cast<hyper>(lParam));
    }
}

ComPtr<IDispatch> CTLXTaskPanel::CreateWrapper(WrapperKind kind, const std::shared_ptr<ItemAnchor>& anchor) {
    switch (kind) {
        case WrapperKind::Item:
            return MakeWrapper<CTLXTaskPanelItem>(anchor);
        case WrapperKind::Group:
            return MakeWrapper<CTLXTaskPanelGroup>(anchor);
        case WrapperKind::GroupItem:
            return MakeWrapper<CTLXTaskPanelGroupItem>(anchor);
    }
    return nullptr;
}

// --- skin drawing ---

// Only the normal and the disabled state draw.
void CTLXTaskPanel::DrawBackground(Canvas& canvas, const CRect& rect, int state) {
    const auto& back = m_props.background;
    if (state != 0 && state != 1) {
        return;
    }
    if (IsNonZero(back.drawBackColor)) {
        canvas.Fill(state == 0 ? back.normalColor : back.disableColor, rect);
    } else {
        canvas.Image(state == 0 ? back.normalImage : back.disableImage, rect);
    }
}

void CTLXTaskPanel::DrawGroupClient(Canvas& canvas, const CRect& rect) {
    if (IsNonZero(m_props.group.isDrawClientColor)) {
        canvas.Fill(m_props.group.clientAreaColor, rect);
    } else {
        canvas.Image(m_props.group.clientAreaImage, rect);
    }
}

void CTLXTaskPanel::DrawCaptionImage(Canvas& canvas, const CRect& rect, int state) {
    if (IsState(state)) {
        canvas.Image(m_props.group.captionImages[static_cast<size_t>(state)], rect);
    }
}

void CTLXTaskPanel::DrawCaptionText(Canvas& canvas, const CRect& rect, std::wstring_view text, int state) {
    if (IsState(state)) {
        canvas.Text(m_props.group.captionTextStyles[static_cast<size_t>(state)], rect, text);
    }
}

void CTLXTaskPanel::DrawItemImage(Canvas& canvas, const CRect& rect, int state) {
    if (IsState(state)) {
        canvas.Image(m_props.item.itemImages[static_cast<size_t>(state)], rect);
    }
}

void CTLXTaskPanel::DrawItemText(Canvas& canvas, const CRect& rect, std::wstring_view text, int state) {
    if (IsState(state)) {
        canvas.Text(m_props.item.itemTextStyles[static_cast<size_t>(state)], rect, text);
    }
}

// rect comes in as the caption and goes out as the icon's rectangle, centred on the
// caption's height, at the offset from the left or the right edge.
void CTLXTaskPanel::DrawExpandIcon(Canvas& canvas, CRect& rect, int index) {
    const auto& icon = m_props.group.icon;
    if (index != 0 && index != 1) {
        return;
    }
    const frame::ImageProperty& image = index == 0 ? icon.expandIconImage : icon.unexpandIconImage;
    const LONG w = image.Width();
    const LONG h = image.Height();
    const LONG offset = ClampLength(icon.iconOffsetX.Value());
    const LONG captionHeight = GetCaptionHeight();
    rect.left = icon.alignRight.Value() ? std::max(rect.left, rect.right - offset - w)
                                        : std::max(rect.left, rect.left + offset);
    rect.top = std::max(rect.top, rect.top + (captionHeight - h) / 2);
    rect.right = std::min(rect.right, rect.left + w);
    rect.bottom = std::min(rect.bottom, rect.top + h);
    canvas.Image(image, rect, 0);
}

// The bitmap at its own size, clipped to the item, blended by its alpha.
void CTLXTaskPanel::DrawItemIcon(Canvas& canvas, CRect& rect, HBITMAP icon) {
    BITMAP info{};
    if (icon == nullptr || ::GetObjectW(icon, sizeof(info), &info) == 0) {
        return;
    }
    const LONG offset = ClampLength(m_props.item.iconOffsetX.Value());
    const LONG itemHeight = GetItemHeight();
    rect.left = std::max(rect.left, rect.left + offset);
    rect.top = std::max(rect.top, rect.top + (itemHeight - info.bmHeight) / 2);
    rect.right = std::min(rect.right, rect.left + info.bmWidth);
    rect.bottom = std::min(rect.bottom, rect.top + info.bmHeight);
    BlendIcon(canvas, icon, rect);
}

}  // namespace quill::taskpanel
