// The tree's settings, looks, tool bars and wrappers, with the arguments of a careless or
// hostile caller, and the calls that reach objects kept past their items and their tree.
#include <functional>

#include "stress/tree_driver.h"
#include "stress/values.h"

namespace quill::stress {
namespace {

// A hyper is signed, so the cast makes the argument fit %llx; the root spelling -65536 then reads
// ffffffffffff0000 in the log.
unsigned long long Hex(hyper value) { return static_cast<unsigned long long>(value); }
VARIANT_BOOL AnyBool(Rng& rng) { return rng.Chance(50) ? VARIANT_TRUE : VARIANT_FALSE; }
TLXSIMPLETREE_STATE AnyState(Rng& rng) { return static_cast<TLXSIMPLETREE_STATE>(rng.Between(-2, 5)); }

}  // namespace

// Runs one setter picked at random. Its arguments are drawn inside the lambda, so the entries that
// are not picked take nothing from the generator.
void TreeDriver::Styles() {
    ITLXSimpleTree* t = m_tree.Get();
    VARIANT_BOOL done = VARIANT_FALSE;
    // Capturing by reference holds because the chosen lambda runs before t and done go out of
    // scope. The logged number is the position in this table from 0, so an entry put in the middle
    // renumbers those after it.
    const std::function<void()> setters[] = {
        [&] { t->SetItemHeight(ExtremeShort(R()), AnyBool(R()), &done); },
        [&] { t->SetItemHeight(static_cast<short>(R().Between(12, 30)), VARIANT_TRUE, &done); },
        [&] { t->SetIndent(ExtremeShort(R()), AnyBool(R()), &done); },
        [&] { t->SetLineSize(ExtremeShort(R()), AnyBool(R()), &done); },
        [&] { t->SetHasLines(AnyBool(R()), AnyBool(R()), &done); },
        [&] { t->SetHasButtons(AnyBool(R()), AnyBool(R()), &done); },
        [&] { t->SetLineOnRoot(AnyBool(R()), AnyBool(R()), &done); },
        [&] { t->SetShowIcon(AnyBool(R())); },
        [&] { t->SetShowState(AnyBool(R())); },
        [&] { t->SetSupportMultiSel(AnyBool(R())); },
        [&] { t->SetSupportToolBar(AnyBool(R())); },
        [&] { t->SetToolBarOffset(ExtremeShort(R())); },
        [&] { t->SetToolMinSpaceWithText(ExtremeShort(R())); },
        [&] { t->SetIconOffset(ExtremeShort(R()), ExtremeShort(R())); },
        [&] { t->SetStateOffset(ExtremeShort(R()), ExtremeShort(R())); },
        [&] { t->SetScrollSize(ExtremeLong(R())); },
        [&] { t->SetLeftScroll(AnyBool(R())); },
        [&] { t->SetChildNeedIndent(AnyBool(R())); },
        [&] { t->SetScrollTop(); },
        [&] { t->SetScrollBottom(); },
        [&] { t->SetCheckBoxStyle(AnyBool(R()), AnyBool(R())); },
        [&] { t->SetAutoCheck(AnyBool(R())); },
        [&] { t->SetItemHasCheckBox(AnyHandle(), AnyBool(R())); },
        [&] { t->SetDrawBackColor(AnyBool(R()), AnyBool(R()), &done); },
        [&] { t->SetDrawItemColor(AnyBool(R()), AnyBool(R()), &done); },
        [&] { t->SetLineColor(static_cast<OLE_COLOR>(R().Next()), AnyBool(R()), &done); },
        [&] {
            short index = 0;
            t->InsertCols(ExtremeShort(R()), Text(RandomText(R())), ExtremeShort(R()), &index);
        },
        [&] { t->SetColsWidth(ExtremeLong(R()), ExtremeLong(R())); },
        [&] { t->SetNodeItemText(AnyHandle(), ExtremeLong(R()), Text(RandomText(R())), AnyBool(R())); },
        [&] {
            Text text;
            t->GetNodeItemText(AnyHandle(), ExtremeLong(R()), text.Out());
        },
        [&] { t->SetChildList(AnyHandle(), AnyBool(R())); },
        [&] { t->SetStateItem(AnyHandle(), &done); },
        [&] { t->RefreshItem(AnyHandle()); },
    };
    // The bound comes from the table itself, so a new entry takes part in the draw without another
    // change.
    const std::size_t index = static_cast<std::size_t>(R().Below(static_cast<int>(std::size(setters))));
    // Logged before the call, so that the log already names the setter if the call does not come
    // back.
    m_env.log.Note("tree style %zu", index);
    setters[index]();
}

// Images that cannot be read, styles that are missing, states out of range.
void TreeDriver::Looks() {
    ITLXSimpleTree* t = m_tree.Get();
    VARIANT_BOOL done = VARIANT_FALSE;
    // Drawn before the table, unlike the handles in Styles, so that the log line can name the node
    // the chosen call works on.
    const hyper node = AnyHandle();
    const std::function<void()> calls[] = {
        [&] {
            t->SetItemIconByPath(node, Text(UnreadableImage(R())), Text(UnreadableImage(R())),
                                 static_cast<OLE_COLOR>(R().Next()), &done);
        },
        [&] { t->SetItemIconByPath(node, nullptr, nullptr, 0, &done); },
        [&] { t->SetItemIconByImgBase(node, nullptr, nullptr, &done); },
        [&] { t->SetItemImageIndex(node, ExtremeLong(R()), ExtremeLong(R()), &done); },
        [&] { t->SetItemTextStyle(node, AnyState(R()), nullptr, AnyBool(R()), &done); },
        [&] {
            ComPtr<ITLXTextStyle> style;
            t->GetItemTextStyle(node, AnyState(R()), &style);
        },
        [&] {
            ComPtr<ITLXTextStyle> style;
            t->GetTextStyle(AnyState(R()), &style);
        },
        [&] { t->SetItemImage(AnyState(R()), nullptr, AnyBool(R()), &done); },
        [&] { t->SetButtonImage(AnyState(R()), AnyBool(R()), nullptr, AnyBool(R()), &done); },
        [&] {
            ComPtr<ITLXImageBase> image;
            t->GetItemIconImgBase(node, &image);
        },
        [&] {
            t->SetItemData(node, static_cast<hyper>(R().Next()), &done);
            hyper data = 0;
            t->GetItemData(node, &data);
        },
        [&] {
            // The model object goes to Keep, so it can outlive the item it came from.
            ComPtr<ITLXControlBase> model;
            t->GetItemModel(node, &model);
            Keep(model);
        },
    };
    const std::size_t index = static_cast<std::size_t>(R().Below(static_cast<int>(std::size(calls))));
    m_env.log.Note("tree looks %zu on %llx", index, Hex(node));
    calls[index]();
}

// Gets the tool bar of a random handle, adds one tool with extreme values, may remove tools again,
// and keeps both objects for Stale.
void TreeDriver::ToolBars() {
    const hyper node = AnyHandle();
    ComPtr<ITLXTreeToolBar> bar;
    const HRESULT hr = m_tree->GetItemToolBar(node, &bar);
    m_env.log.Note("tool bar of %llx: %08lx", Hex(node), static_cast<unsigned long>(hr));
    if (!bar) {
        // A made-up or deleted handle may well have no tool bar; a missing one is a fault just for
        // a node the model holds, and while Live() is true.
        if (m_model.Has(node) && Live()) {
            Fault("GetItemToolBar(%llx) gave no tool bar (%08lx)", Hex(node), static_cast<unsigned long>(hr));
        }
        return;
    }
    ComPtr<ITLXTreeToolItemBase> tool;
    const int style = R().Between(-1, 5);
    if (R().Chance(70)) {
        bar->AppendItem(ExtremeLong(R()), Text(RandomText(R())), ExtremeShort(R()),
                        static_cast<TLX_TREETOOL_STYLE>(style), &tool);
    } else {
        bar->InsertItem(ExtremeShort(R()), ExtremeLong(R()), Text(RandomText(R())), ExtremeShort(R()),
                        static_cast<TLX_TREETOOL_STYLE>(style), &tool);
    }
    // The tool stays null when the bar refuses the position, the style or another argument, so it
    // is tested before use.
    if (tool) {
        tool->SetImageFile(Text(UnreadableImage(R())));
        tool->SetWidth(ExtremeShort(R()));
        Keep(tool);
    }
    short count = 0;
    bar->GetItemCount(&count);
    ComPtr<ITLXTreeToolItemBase> at;
    bar->GetAt(ExtremeShort(R()), &at);
    if (R().Chance(20)) {
        bar->RemoveItem(ExtremeLong(R()));
    }
    // The tool kept above still holds a reference, so after this it lives on without a place in
    // its bar, which is one of the states Stale works on.
    if (R().Chance(10)) {
        bar->RemoveAllItems();
    }
    Keep(bar);
}

// Takes the wrapper of the first checked or first selected item, changes it and keeps it, so that
// Stale can call it after the item is gone.
void TreeDriver::Wrappers() {
    ComPtr<ITLXTreeItem> item;
    if (R().Chance(50)) {
        m_tree->GetFirstCheckItem(&item);
    } else {
        m_tree->GetFirstSelectedItem(&item);
    }
    m_env.log.Note("wrapper %p", static_cast<void*>(item.Get()));
    // No checked or selected item is a normal state of the tree, so a null wrapper is no fault.
    if (!item) {
        return;
    }
    item->SetHasCheckBox(AnyBool(R()));
    ComPtr<ITLXControlBase> model;
    item->GetModel(&model);
    // One time in five the wrapper is pointed at a made-up handle; when Stale picks it later, its
    // calls start from that handle instead of the item's.
    if (R().Chance(20)) {
        item->SetTreeNode(MadeUpHandle(R()));
    }
    Keep(item);
}

// Null out-pointers, null and foreign arguments, coordinates and indexes at the ends.
void TreeDriver::Hostile() {
    ITLXSimpleTree* t = m_tree.Get();
    const hyper node = AnyHandle();
    m_env.log.Note("tree hostile on %llx", Hex(node));
    // The node may itself be unknown to the tree, so E_POINTER is expected whatever the handle is.
    // The chain stops at the first other answer, and the message does not tell which call gave it.
    if (t->GetItemText(node, nullptr) != E_POINTER || t->GetChildItem(node, nullptr) != E_POINTER ||
        t->GetItemRect(node, nullptr) != E_POINTER || t->GetFirstCheckItem(nullptr) != E_POINTER) {
        Fault("a null out-pointer was not refused with E_POINTER");
    }
    hyper hit = 0;
    t->HitTest(ExtremeLong(R()), ExtremeLong(R()), &hit);
    // Zero means that no row was hit. It needs its own test because Has(0) is false as well.
    if (hit != 0 && !m_model.Has(hit)) {
        Fault("HitTest answered %llx, no node", Hex(hit));
    }
    SkinRect rect{};
    // Has is false for the root too, so IsRoot keeps a rectangle for the root from counting as a
    // fault: with node -65536, S_OK passes here.
    if (!m_model.Has(node) && t->GetItemRect(node, &rect) == S_OK && !IsRoot(node)) {
        Fault("GetItemRect(%llx) accepted a handle that is no node", Hex(node));
    }
    t->GetItemNodeRect(node, &rect);
    hyper parent = 0;
    hyper byIndex = 0;
    // AnyParent also fills in the model's parent, which is not needed here: the answer has to be 0
    // or a node of the model, whichever parent was asked.
    t->GetItemByIndex(ExtremeShort(R()), AnyParent(parent), &byIndex);
    if (byIndex != 0 && !m_model.Has(byIndex)) {
        Fault("GetItemByIndex answered %llx, no node", Hex(byIndex));
    }
    ComPtr<ITLXTreeItem> next;
    t->GetNextCheckItem(nullptr, &next);
    t->GetNextSelectedItem(nullptr, &next);
    // Pick needs at least one element. An object that is no item leaves foreign null, and the two
    // calls then repeat the null case above.
    if (!m_stale.empty()) {
        ComPtr<ITLXTreeItem> foreign;
        R().Pick(m_stale).As(&foreign);
        t->GetNextCheckItem(foreign.Get(), &next);
        t->GetNextSelectedItem(foreign.Get(), &next);
    }
    short offsetX = 0;
    // Each of the two calls leaves out a different pointer, so both a missing first and a missing
    // second value are tried.
    t->GetIconOffset(&offsetX, nullptr);
    t->GetStateOffset(nullptr, &offsetX);
    Text text;
    // S_OK with a null text is accepted as an answer for an unknown handle; an actual text is the
    // fault.
    if (!m_model.Has(node) && t->GetItemText(node, text.Out()) == S_OK && !text.IsNull()) {
        Fault("GetItemText(%llx) answered a text for a handle that is no node", Hex(node));
    }
}

// Objects kept past their item or their tree still answer, and change nothing.
void TreeDriver::Stale() {
    if (m_stale.empty()) {
        return;
    }
    // A copy, not a reference into m_stale: it holds the object until the method ends, even if the
    // list changes during one of the calls.
    const ComPtr<IUnknown> object = R().Pick(m_stale);
    m_env.log.Note("stale %p", static_cast<void*>(object.Get()));
    ComPtr<ITLXTreeItem> item;
    ComPtr<ITLXTreeToolBar> bar;
    ComPtr<ITLXTreeToolItemBase> tool;
    ComPtr<ITLXSimpleTree> tree;
    // The first interface the object answers to decides the branch, so at most one group of calls
    // runs.
    if (SUCCEEDED(object.As(&item))) {
        hyper node = 0;
        item->GetTreeNode(&node);
        item->SetHasCheckBox(AnyBool(R()));
        ComPtr<ITLXControlBase> model;
        item->GetModel(&model);
    } else if (SUCCEEDED(object.As(&bar))) {
        short count = 0;
        bar->GetItemCount(&count);
        ComPtr<ITLXTreeToolItemBase> added;
        bar->AppendItem(1, Text(L"late"), 20, TREETOOLSTYLE_CHECK, &added);
        bar->RemoveAllItems();
    } else if (SUCCEEDED(object.As(&tool))) {
        Text name;
        tool->GetName(name.Out());
        tool->SetName(Text(RandomText(R())));
        // A null text takes the place of the string argument here.
        tool->SetToolTip(nullptr);
    } else if (SUCCEEDED(object.As(&tree)) && tree.Get() != m_tree.Get()) {
        hyper node = 0;
        tree->AppendChild(0, Text(L"after release"), VARIANT_TRUE, &node);
        short count = 0;
        tree->GetItemCount(&count);
        VARIANT_BOOL done = VARIANT_FALSE;
        // If AppendChild gives no handle, node is still 0 and this delete is aimed at the root,
        // like the next one.
        tree->DeleteItem(node, VARIANT_TRUE, &done);
        tree->DeleteItem(0, VARIANT_TRUE, &done);
    }
    if (!m_gone.empty()) {
        const hyper gone = R().Pick(m_gone);
        Text text;
        // Has comes first because the tree may have given an old handle to a new node, which then
        // rightly has a text.
        if (!m_model.Has(gone) && m_tree->GetItemText(gone, text.Out()) == S_OK && !text.IsNull()) {
            Fault("GetItemText(%llx) answered for a deleted node", Hex(gone));
        }
    }
}

// --- the hostile handler ---

void TreeDriver::BeforeRelease(POINT p) {
    // Must run before the release is sent, since the drop reorders the rows and the same point
    // could then hit another node. Cleared first, so a HitTest that sets nothing leaves 0, for
    // which DropParent answers -1.
    m_dropTarget = 0;
    m_tree->HitTest(p.x, p.y, &m_dropTarget);
    m_releaseReactions = Reactions();
}

// A drop moved the dragged node: the model moves it by the rules, in front of the node under
// the release, and the next check compares the whole shape. This runs before a handler may
// delete the node, so that the model also knows what such a delete takes with it.
void TreeDriver::Observe(const quill::host::WindowMessage& message) {
    // The mouse leaving a hot row lets go of the dragged node: that drop moves nothing.
    m_left = m_left || message.message == TLXTREE_MOUSELEAVE;
    // The m_left line above has to stay ahead of this return, because the leave message is not a
    // drag message and would never reach it below.
    if (message.message != TLXTREE_ITEMDRAG || m_restructured) {
        return;
    }
    const auto dragged = static_cast<hyper>(message.wParam);
    const auto reported = static_cast<hyper>(message.lParam);
    const hyper parent = m_model.DropParent(dragged, m_dropTarget);
    m_env.log.Note("drop of %llx onto %llx into %llx", Hex(dragged), Hex(m_dropTarget), Hex(reported));
    // The model knows the root as 0, but the tree may report it in another spelling: 0 in the
    // model matches a reported -65536. Other parents must be equal. After a fault the model is
    // left unmoved.
    if (parent == -1 || (parent == 0 ? !IsRoot(reported) : reported != parent)) {
        return Fault("a drop of %llx onto %llx moved it into %llx, the model has %s %llx", Hex(dragged),
                     Hex(m_dropTarget), Hex(reported), parent == -1 ? "no move, not" : "a move into", Hex(parent));
    }
    // The target doubles as the node to insert before, which is the place DropParent's answer is
    // meant for.
    m_model.Move(dragged, parent, m_dropTarget);
    m_dropped = true;
}

// The node may be on its way out already (a check notification of a deleted subtree); then
// the tree refuses and the model follows the outer call.
void TreeDriver::DeleteReported(const quill::host::WindowMessage& message) {
    // The handler deletes the very node that the notification reports, while the call that raised
    // it is still running.
    const auto node = static_cast<hyper>(message.wParam);
    if (!m_model.Has(node)) {
        return;
    }
    VARIANT_BOOL done = VARIANT_FALSE;
    m_tree->DeleteItem(node, VARIANT_TRUE, &done);
    // After a move the model's subtree of the node is not the tree's: it cannot say what went.
    m_lostTrack = m_lostTrack || (done == VARIANT_TRUE && m_restructured);
    // The model follows only a delete the tree confirmed. Remove does nothing if a nested
    // notification already took the node out.
    if (done == VARIANT_TRUE) {
        if (Text text; m_tree->GetItemText(node, text.Out()) == S_OK && !text.IsNull()) {
            Fault("DeleteItem(%llx) answered TRUE from a handler, and the node still answers", Hex(node));
        }
        m_model.Remove(node);
        // Just the reported handle is recorded, not those of its subtree.
        m_gone.push_back(node);
    }
}

void TreeDriver::ClearAll() {
    VARIANT_BOOL done = VARIANT_FALSE;
    // Handle 0 stands for the root, so this empties the tree. The model is cleared afterwards:
    // cleared first, it would make DeleteReported ignore every notification sent during the
    // delete.
    m_tree->DeleteItem(0, VARIANT_TRUE, &done);
    m_model.Clear();
}

}  // namespace quill::stress
