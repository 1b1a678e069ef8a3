#include <windows.h>
#include <gdiplus.h>

#include <string>
#include <vector>

#include "panes.h"

namespace {

using Microsoft::WRL::ComPtr;

bool PngEncoder(CLSID& clsid) {
    UINT count = 0;
    UINT size = 0;
    Gdiplus::GetImageEncodersSize(&count, &size);
    std::vector<BYTE> buffer(size);
    auto* encoders = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.data());
    if (size == 0 || Gdiplus::GetImageEncoders(count, size, encoders) != Gdiplus::Ok) {
        return false;
    }
    for (UINT i = 0; i < count; ++i) {
        if (std::wstring(encoders[i].MimeType) == L"image/png") {
            clsid = encoders[i].Clsid;
            return true;
        }
    }
    return false;
}

// A round badge with a light mark, as an application's icon file would hold it.
std::wstring WriteIcon(const wchar_t* name, int size, Gdiplus::Color color) {
    wchar_t folder[MAX_PATH];
    ::GetTempPathW(MAX_PATH, folder);
    const std::wstring path = std::wstring(folder) + name;
    Gdiplus::Bitmap bitmap(size, size, PixelFormat32bppARGB);
    Gdiplus::Graphics graphics(&bitmap);
    graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    graphics.Clear(Gdiplus::Color(0, 0, 0, 0));
    Gdiplus::SolidBrush fill(color);
    graphics.FillEllipse(&fill, 1, 1, size - 2, size - 2);
    Gdiplus::Pen mark(Gdiplus::Color(255, 255, 255, 255), size / 8.0f);
    graphics.DrawLine(&mark, size * 0.3f, size * 0.52f, size * 0.45f, size * 0.68f);
    graphics.DrawLine(&mark, size * 0.45f, size * 0.68f, size * 0.72f, size * 0.34f);
    CLSID png;
    if (!PngEncoder(png) || bitmap.Save(path.c_str(), &png, nullptr) != Gdiplus::Ok) {
        return {};
    }
    return path;
}

struct GroupSample {
    const wchar_t* caption;
    std::vector<const wchar_t*> items;
};

}  // namespace

// A panel with more groups than fit, a caption icon on each group and an icon on each item;
// the third group starts collapsed.
void AddTaskPanelPane(quill::host::HostWindow& window, const RECT& area) {
    quill::host::PlaceOptions options;
    options.scrollBar = true;
    const quill::host::Placed placed = window.Place(CLSID_TLXTaskPanel, area, options);
    ComPtr<ITLXTaskPanel> panel = placed.As<ITLXTaskPanel>();
    if (!panel) {
        return;
    }
    const std::wstring captionIcon = WriteIcon(L"quill_gallery_group.png", 20, Gdiplus::Color(255, 52, 120, 196));
    const std::wstring itemIcon = WriteIcon(L"quill_gallery_item.png", 16, Gdiplus::Color(255, 46, 150, 84));
    const GroupSample samples[] = {
        {L"System tasks", {L"View system information", L"Add or remove programs", L"Change a setting"}},
        {L"Other places", {L"My Network Places", L"My Documents", L"Shared Documents", L"Control Panel"}},
        {L"Details", {L"Local Disk (C:)", L"Free space: 12 GB", L"Total size: 40 GB"}},
        {L"File and folder tasks", {L"Make a new folder", L"Publish this folder", L"Share this folder"}},
        {L"Pictures", {L"View as a slide show", L"Order prints online", L"Print pictures"}},
        {L"Music", {L"Play all", L"Shop for music online", L"Copy to audio CD"}},
    };
    panel->SetCtrlID(42);
    panel->SetLockRedraw(VARIANT_TRUE);
    long groupId = 1;
    long itemId = 100;
    for (const GroupSample& sample : samples) {
        ComPtr<ITLXTaskPanelGroup> group;
        if (FAILED(panel->AddGroup(groupId++, 0, &group)) || !group) {
            continue;
        }
        group->SetCaptionText(Text(sample.caption));
        group->SetIconPath(Text(captionIcon));
        for (const wchar_t* caption : sample.items) {
            ComPtr<ITLXTaskPanelGroupItem> item;
            group->AddTextItem(itemId++, Text(caption), &item);
            if (item) {
                item->SetType(TLXTASKITEM_TYPE_LINK);
                item->SetIconFile(Text(itemIcon));
            }
        }
    }
    ComPtr<ITLXTaskPanelGroup> details;
    panel->FindGroup(3, &details);
    panel->ExpandGroup(details.Get(), VARIANT_FALSE);
    panel->SetLockRedraw(VARIANT_FALSE);
}
