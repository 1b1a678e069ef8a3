#include "module/frame/scroll_bar_link.h"

#include "module/com/boundary.h"
#include "module/com/com_ptr.h"

namespace quill::frame {
namespace {

// The add-in's control type name, compared ignoring case.
bool HasTypeName(ITLXControlBase* control, const wchar_t* name) {
    com::Bstr type;
    return control != nullptr && SUCCEEDED(control->GetControlTypeName(type.put())) && type.get() != nullptr &&
           ::lstrcmpiW(type.get(), name) == 0;
}

ComPtr<ITLXControlBase> AsControl(IUnknown* object) {
    ComPtr<ITLXControlBase> control;
    if (object != nullptr) {
        object->QueryInterface(IID_PPV_ARGS(&control));
    }
    return control;
}

bool IsHorizontal(ITLXControlBase* control) {
    VARIANT_BOOL horizontal = VARIANT_FALSE;
    static_cast<ITLXScrollBar*>(control)->IsHorizontal(&horizontal);
    return horizontal != VARIANT_FALSE;
}

ComPtr<ITLXControlBase> FindAmongChildren(ITLXControlBase* control, bool verticalOnly) {
    short count = 0;
    control->GetChildCount(&count);
    for (short i = 0; i < count; ++i) {
        ComPtr<ISkinObjResBase> child;
        control->GetSubObject(i, &child);
        ComPtr<ITLXControlBase> candidate = AsControl(child.Get());
        if (HasTypeName(candidate.Get(), L"ScrollBar") && !(verticalOnly && IsHorizontal(candidate.Get()))) {
            return candidate;
        }
    }
    return nullptr;
}

ComPtr<ITLXControlBase> FindByCaption(ITLXControlBase* control, const std::wstring& caption) {
    if (caption.empty()) {
        return nullptr;
    }
    IDispatch* window = nullptr;
    control->GetTesselux(&window);
    ComPtr<ITLXHostWindow> host = com::Adopt(static_cast<ITLXHostWindow*>(window));
    if (!host) {
        return nullptr;
    }
    const com::Bstr name(caption);
    ComPtr<ISkinObjResBase> found;
    host->GetObjectByCaption(TLXOBJTYPE_PLUGIN, name.get(), VARIANT_TRUE, &found);
    // A control of another kind with that name is not called as if it were a bar.
    ComPtr<ITLXControlBase> candidate = AsControl(found.Get());
    return HasTypeName(candidate.Get(), L"ScrollBar") ? candidate : nullptr;
}

void SetBarWidth(ITLXScrollBar* bar, long width) {
    ComPtr<ITLXPos> current;
    TLXPosition position{};
    if (FAILED(bar->GetPosition(&current)) || !current || FAILED(current->GetPosStruct(&position))) {
        return;
    }
    position.horzPos.nWidth_Height = width;
    position.vertPos.nLeft_Top = 0;
    position.vertPos.nWidth_Height = 0;
    ComPtr<IDispatch> dispatch;
    ComPtr<ITLXPos> fresh;
    if (FAILED(::CoCreateInstance(kPositionClass, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&dispatch))) ||
        FAILED(dispatch.As(&fresh))) {
        return;
    }
    fresh->SetPosStruct(position);
    bar->SetPosition(fresh.Get());
}

}  // namespace

ComPtr<ITLXScrollBar> AttachScrollBar(ITLXControlBase* control, const HostGlue&, const ScrollBarLink& link) {
    ComPtr<ITLXControlBase> found =
        link.find == ScrollBarLink::Find::ByCaption
            ? FindByCaption(control, link.caption)
            : FindAmongChildren(control, link.find == ScrollBarLink::Find::FirstVerticalChild);
    if (found && link.useRealControl) {
        ComPtr<ITLXControlBase> real;
        found->GetRealCtrlPtr(&real);
        found = real;
    }
    if (!found) {
        return nullptr;
    }
    ComPtr<ITLXScrollBar> bar = com::Adopt(static_cast<ITLXScrollBar*>(found.Detach()));
    bar->SetNotifyCtrl(control);
    bar->Dock(link.side, VARIANT_TRUE);
    SetBarWidth(bar.Get(), link.width);
    bar->SetHorizontal(VARIANT_FALSE);
    if (link.hide) {
        bar->SetVisible(VARIANT_FALSE, VARIANT_FALSE, VARIANT_FALSE);
    }
    if (link.resizeControl) {
        control->ResizeThis();
    }
    return bar;
}

int ScrollPos(ITLXScrollBar* bar) {
    int pos = 0;
    if (bar != nullptr) {
        bar->GetPos(&pos);
    }
    return pos;
}

int ScrollLimit(ITLXScrollBar* bar) {
    int limit = 0;
    if (bar != nullptr) {
        bar->GetScrollLimit(&limit);
    }
    return limit;
}

bool IsScrollBarShown(ITLXScrollBar* bar) {
    VARIANT_BOOL visible = VARIANT_FALSE;
    if (bar != nullptr) {
        bar->IsVisible(&visible);
    }
    return visible == VARIANT_TRUE;
}

void SetScrollRange(ITLXScrollBar* bar, int maximum, int page) {
    if (bar == nullptr) {
        return;
    }
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_RANGE | SIF_PAGE;
    info.nMin = 0;
    info.nMax = maximum;
    info.nPage = static_cast<UINT>(page);
    VARIANT_BOOL done = VARIANT_FALSE;
    bar->SetScrollInfo(&info, VARIANT_FALSE, &done);
}

void ShowScrollRange(ITLXScrollBar* bar, int total, int page) {
    if (bar == nullptr) {
        return;
    }
    int ignored = 0;
    if (page > total) {
        bar->SetVisible(VARIANT_FALSE, VARIANT_FALSE, VARIANT_FALSE);
        bar->SetPos(0, VARIANT_TRUE, &ignored);
        return;
    }
    SetScrollRange(bar, total, page);
    if (!IsScrollBarShown(bar)) {
        bar->SetPos(0, VARIANT_FALSE, &ignored);
    }
    bar->SetVisible(VARIANT_TRUE, VARIANT_FALSE, VARIANT_FALSE);
    bar->EnableBar(VARIANT_TRUE);
    bar->RefreshBar();
}

ComPtr<ITLXHeaderCtrl> AttachHeader(ITLXControlBase* control, const HostGlue& glue, const std::wstring& name) {
    if (!glue.m_pTLXRes || name.empty()) {
        return nullptr;
    }
    ComPtr<ISkinObjResBase> parent;
    control->GetParent(&parent);
    const com::Bstr text(name);
    ComPtr<ITLXObj> found;
    glue.m_pTLXRes->GetResObject(TLXOBJTYPE_PLUGIN, text.get(), parent.Get(), VARIANT_FALSE, &found);
    ComPtr<ITLXControlBase> candidate = AsControl(found.Get());
    if (!HasTypeName(candidate.Get(), L"HeaderCtrl")) {
        return nullptr;
    }
    ComPtr<ITLXHeaderCtrl> header = com::Adopt(static_cast<ITLXHeaderCtrl*>(candidate.Detach()));
    header->SetNotifyCtrl(control);
    return header;
}

}  // namespace quill::frame
