// The simple tree: nested items with lines, check boxes, icons, a tool bar on each first-level
// row and a scroll bar.
#include <iterator>
#include <string>

#include "panes.h"

namespace {

using Microsoft::WRL::ComPtr;

VARIANT_BOOL ToRedraw(bool redraw) { return redraw ? VARIANT_TRUE : VARIANT_FALSE; }

hyper Add(ITLXSimpleTree* tree, hyper parent, const std::wstring& text) {
    hyper node = 0;
    BSTR name = ::SysAllocString(text.c_str());
    tree->AppendChild(parent, name, VARIANT_FALSE, &node);
    ::SysFreeString(name);
    return node;
}

// A small square icon of one colour, with an opaque alpha channel.
HICON MakeIcon(COLORREF color) {
    const int size = 14;
    BITMAPV5HEADER header{};
    header.bV5Size = sizeof(header);
    header.bV5Width = size;
    header.bV5Height = -size;
    header.bV5Planes = 1;
    header.bV5BitCount = 32;
    header.bV5Compression = BI_RGB;
    void* bits = nullptr;
    const HDC screen = ::GetDC(nullptr);
    const HBITMAP colour =
        ::CreateDIBSection(screen, reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS, &bits, nullptr, 0);
    ::ReleaseDC(nullptr, screen);
    auto* pixels = static_cast<DWORD*>(bits);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const bool edge = x == 0 || y == 0 || x == size - 1 || y == size - 1;
            const COLORREF c = edge ? RGB(60, 60, 60) : color;
            pixels[y * size + x] = 0xFF000000u | (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
        }
    }
    const HBITMAP mask = ::CreateBitmap(size, size, 1, 1, nullptr);
    ICONINFO info{TRUE, 0, 0, mask, colour};
    const HICON icon = ::CreateIconIndirect(&info);
    ::DeleteObject(colour);
    ::DeleteObject(mask);
    return icon;
}

void AddTools(ITLXSimpleTree* tree, hyper node) {
    ComPtr<ITLXTreeToolBar> bar;
    if (FAILED(tree->GetItemToolBar(node, &bar)) || !bar) {
        return;
    }
    static const HICON icon = MakeIcon(RGB(230, 160, 40));
    ICONINFO info{};
    ::GetIconInfo(icon, &info);
    struct ToolSpec {
        long id;
        const wchar_t* name;
        TLX_TREETOOL_STYLE style;
    };
    for (const ToolSpec entry :
         {ToolSpec{1, L"open", TREETOOLSTYLE_BUTTON}, ToolSpec{2, L"pin", TREETOOLSTYLE_CHECK}}) {
        BSTR name = ::SysAllocString(entry.name);
        ComPtr<ITLXTreeToolItemBase> tool;
        bar->AppendItem(entry.id, name, 18, entry.style, &tool);
        ::SysFreeString(name);
        if (tool) {
            tool->SetImage(static_cast<hyper>(reinterpret_cast<INT_PTR>(info.hbmColor)));
            BSTR tip = ::SysAllocString(entry.name);
            tool->SetToolTip(tip);
            ::SysFreeString(tip);
        }
    }
    ::DeleteObject(info.hbmMask);  // the colour bitmap stays with the tools
}

}  // namespace

void AddTreePane(quill::host::HostWindow& window, const RECT& area) {
    quill::host::PlaceOptions options;
    options.scrollBar = true;
    const quill::host::Placed placed = window.Place(CLSID_TLXSimpleTree, area, options);
    const ComPtr<ITLXSimpleTree> tree = placed.As<ITLXSimpleTree>();
    if (!tree) {
        return;
    }
    // The default skin has no check boxes: the gallery's own skin adds them.
    window.ApplySkin(placed, GalleryFile(L"gallery-skins\\tree"));
    VARIANT_BOOL done = VARIANT_FALSE;
    tree->SetHasLines(VARIANT_TRUE, VARIANT_FALSE, &done);
    tree->SetLineColor(RGB(120, 120, 120), VARIANT_FALSE, &done);
    tree->SetCheckBoxStyle(VARIANT_TRUE, VARIANT_FALSE);
    tree->SetShowIcon(VARIANT_TRUE);
    tree->SetSupportToolBar(VARIANT_TRUE);
    tree->SetToolBarOffset(4);
    tree->SetAutoCheck(VARIANT_TRUE);

    const HICON folder = MakeIcon(RGB(250, 210, 90));
    const HICON leaf = MakeIcon(RGB(120, 180, 240));
    const wchar_t* groups[] = {L"Documents", L"Pictures", L"Music", L"Projects", L"Archive", L"Downloads"};
    hyper first = 0;
    for (const wchar_t* group : groups) {
        const hyper node = Add(tree.Get(), 0, group);
        first = first ? first : node;
        tree->SetItemIconByIcon(node, static_cast<hyper>(reinterpret_cast<INT_PTR>(folder)), 0, &done);
        AddTools(tree.Get(), node);
        for (int i = 1; i <= 5; ++i) {
            const hyper child = Add(tree.Get(), node, std::wstring(group) + L" item " + std::to_wstring(i));
            tree->SetItemIconByIcon(child, static_cast<hyper>(reinterpret_cast<INT_PTR>(leaf)), 0, &done);
        }
        // The last one with redraw: the tree then shows its scroll bar at once.
        tree->Expand(node, ToRedraw(group == groups[std::size(groups) - 1]), &done);
    }
    hyper child = 0;
    tree->GetChildItem(first, &child);
    tree->CheckItem(child, VARIANT_TRUE);
    tree->SelectItem(child, VARIANT_FALSE, &done);
    ::DestroyIcon(folder);
    ::DestroyIcon(leaf);
}
