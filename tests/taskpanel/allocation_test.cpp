// The task panel through the DLL in the stand-in host while its allocations fail one by one.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QuillAll.h"
#include "host.h"
#include "testing/allocation_failure.h"
#include "testing/text.h"

namespace {

using Microsoft::WRL::ComPtr;
using quill::host::PaintPath;
using quill::testing::Answers;
using quill::testing::Take;
using quill::testing::Text;

constexpr RECT kPlace{100, 80, 340, 380};

// A group with three text items; IDs are new on every run, so that a run finds its own.
struct Built {
    long groupId = 0;
    ComPtr<ITLXTaskPanelGroup> group;
    std::vector<ComPtr<ITLXTaskPanelGroupItem>> items;
};

Built Build(ITLXTaskPanel* panel, Answers& a) {
    static long next = 1;
    Built built;
    built.groupId = next++;
    short before = -1;
    short after = -1;
    const bool counted = a.Call(panel->GetGroupCount(&before), "GetGroupCount");
    const bool added = a.Call(panel->AddGroup(built.groupId, 0, &built.group), "AddGroup");
    if (counted && a.Call(panel->GetGroupCount(&after), "GetGroupCount after AddGroup")) {
        a.Check(after == before + (added ? 1 : 0), "a group is added exactly when AddGroup succeeds");
    }
    if (!added) {
        return built;
    }
    a.Check(built.group != nullptr, "a new group is handed out");
    if (!built.group) {
        return built;
    }
    a.Call(built.group->SetCaptionText(Text(L"A group of the panel")), "SetCaptionText");
    for (int i = 0; i < 3; ++i) {
        ComPtr<ITLXTaskPanelGroupItem> item;
        const long id = built.groupId * 100 + i;
        if (a.Call(built.group->AddTextItem(id, Text(L"Item number " + std::to_wstring(i) + L" of the group"), &item),
                   "AddTextItem")) {
            a.Check(item != nullptr, "a new item is handed out");
            if (item) {
                built.items.push_back(item);
            }
        } else {
            ComPtr<ITLXTaskPanelGroupItem> found;
            if (a.Call(panel->FindItem(id, &found), "FindItem after a failed AddTextItem")) {
                a.Check(found == nullptr, "an item whose AddTextItem failed is not added");
            }
        }
    }
    for (const auto& item : built.items) {
        LONG id = 0;
        ComPtr<ITLXTaskPanelGroupItem> found;
        if (a.Call(item->GetID(&id), "GetID") && a.Call(panel->FindItem(id, &found), "FindItem")) {
            a.Check(found != nullptr, "an item made is found");
        }
    }
    return built;
}

// A new caption either takes or leaves the old one.
void Recaption(ITLXTaskPanelItem* item, Answers& a) {
    BSTR before = nullptr;
    if (!a.Call(item->GetCaption(&before), "GetCaption")) {
        return;
    }
    const std::wstring old = Take(before);
    const bool changed = a.Call(item->SetCaption(Text(L"a renamed item of the panel")), "SetCaption");
    BSTR after = nullptr;
    if (a.Call(item->GetCaption(&after), "GetCaption after a change")) {
        a.Check(Take(after) == (changed ? L"a renamed item of the panel" : old),
                "the caption is the new one or the old one");
    }
}

void Scenario(quill::host::HostWindow& window, const quill::host::Placed& placed, Answers& a) {
    ComPtr<ITLXTaskPanel> panel = placed.As<ITLXTaskPanel>();
    const Built built = Build(panel.Get(), a);
    for (const PaintPath path : {PaintPath::DeviceContext, PaintPath::RenderSurface}) {
        window.SetPaintPath(path);
        window.Paint();
    }
    window.Click(kPlace.left + 50, kPlace.top + 50);
    window.MouseMove(kPlace.left + 50, kPlace.top + 70);
    window.Key(VK_DOWN);
    ComPtr<ITLXTaskPanelItem> hit;
    a.Call(panel->HitTestItem(SkinPoint{kPlace.left + 50, kPlace.top + 50}, VARIANT_FALSE, &hit), "HitTestItem");
    ComPtr<ITLXTaskPanelItem> focused;
    a.Call(panel->GetFocusedItem(&focused), "GetFocusedItem");
    if (built.group) {
        ComPtr<ITLXTaskPanelGroup> found;
        if (a.Call(panel->FindGroup(built.groupId, &found), "FindGroup")) {
            a.Check(found != nullptr, "a group made is found");
        }
        a.Call(panel->ExpandGroup(built.group.Get(), VARIANT_FALSE), "ExpandGroup");
        window.Paint();
        a.Call(panel->ExpandGroup(built.group.Get(), VARIANT_TRUE), "ExpandGroup");
    }
    if (built.items.size() > 1) {
        Recaption(built.items[0].Get(), a);
        LONG id = 0;
        ComPtr<ITLXTaskPanelGroupItem> found;
        if (a.Call(built.items[1]->GetID(&id), "GetID")) {
            const bool removed = a.Call(built.group->RemoveItem(id), "RemoveItem");
            if (a.Call(panel->FindItem(id, &found), "FindItem after RemoveItem")) {
                a.Check((found == nullptr) == removed, "an item is removed exactly when RemoveItem succeeds");
            }
        }
    }
    short groups = 0;
    a.Call(panel->GetGroupCount(&groups), "GetGroupCount");
    window.Paint();
}

TEST(TaskPanelAllocationFailure, EveryCallAnswersOrRunsOutAndThePanelStaysUsable) {
    quill::host::Host host;
    quill::testing::AllocationScenario scenario;
    scenario.control = CLSID_TLXTaskPanel;
    scenario.place = kPlace;
    scenario.options.scrollBar = true;
    scenario.run = Scenario;
    quill::testing::ExpectEveryAllocationFailureHandled(host, scenario);
}

}  // namespace
