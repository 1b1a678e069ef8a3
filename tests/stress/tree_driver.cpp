/*
 * Changes a tree control by random actions and makes the same change in m_model, which Check then
 * compares with the tree. A typical action draws handles with AnyHandle or AnyParent, remembers
 * Generation(), makes the call, compares the answer with what the model predicts and updates the
 * model. Where an action finds the generation changed, it does not hold the answer against the
 * model, and the inserting and swapping ones set m_restructured so that the next Check reads the
 * tree anew. Deleted handles go to m_gone and old objects to m_stale, so that later actions can
 * use them again.
 */
#include "stress/tree_driver.h"

#include <algorithm>

#include "stress/drivers.h"
#include "stress/values.h"

namespace quill::stress {
namespace {

// hyper is signed and %llx takes an unsigned value; the root -65536 prints as ffffffffffff0000.
unsigned long long Hex(hyper value) { return static_cast<unsigned long long>(value); }
VARIANT_BOOL AnyBool(Rng& rng) { return rng.Chance(50) ? VARIANT_TRUE : VARIANT_FALSE; }

}  // namespace

std::unique_ptr<Driver> MakeTreeDriver(Env& env, const RECT& slot) { return std::make_unique<TreeDriver>(env, slot); }

TreeDriver::TreeDriver(Env& env, const RECT& slot) : Driver(env, "tree", CLSID_TLXSimpleTree, slot, true) {
    Add(40, "append", [this] { Append(); });
    Add(10, "insert first", [this] { InsertFirst(); });
    Add(15, "insert after", [this] { InsertAfter(); });
    Add(18, "delete", [this] { Delete(); });
    Add(4, "delete children", [this] { DeleteChildren(); });
    Add(12, "move", [this] { MoveItem(); });
    Add(6, "swap", [this] { SwapItems(); });
    Add(40, "drag a node", [this] { DragNode(); });
    Add(12, "text", [this] { SetText(); });
    Add(12, "expand", [this] { Expand(); });
    Add(12, "select", [this] { Select(); });
    Add(14, "check", [this] { CheckMark(); });
    Add(14, "styles", [this] { Styles(); });
    Add(6, "looks", [this] { Looks(); });
    Add(6, "tool bars", [this] { ToolBars(); });
    Add(6, "wrappers", [this] { Wrappers(); });
    Add(10, "hostile", [this] { Hostile(); });
    Add(6, "stale", [this] { Stale(); });
}

void TreeDriver::Adopt() {
    m_tree = m_placed.As<ITLXSimpleTree>();
    m_model.Clear();
    // Cleared before the appends below, since an append may set m_restructured again.
    m_restructured = m_lostTrack = false;
    m_disabled.clear();
    m_root = 0;
    // m_root is set to 0 first, so without an answer it is simply another way to write 0 in
    // AnyParent.
    m_tree->GetRootItem(0, &m_root);
    for (int i = R().Between(2, 8); i > 0; --i) {
        Append();
    }
}

// The old tree stays behind empty: under the checked allocator every block costs mappings,
// and a process has only so many.
void TreeDriver::Forget() {
    VARIANT_BOOL done = VARIANT_FALSE;
    // The handle 0 stands for the whole tree, as in Delete. The tree is emptied before it is kept,
    // and the answer is not looked at.
    m_tree->DeleteItem(0, VARIANT_FALSE, &done);
    Keep(m_tree);
    m_model.Clear();
    m_restructured = m_lostTrack = false;
}

// The list takes its own reference, and null is ignored. At the limit a random object gives way,
// so that some stay much longer than others.
void TreeDriver::Keep(ComPtr<IUnknown> object) {
    if (!object) {
        return;
    }
    if (m_stale.size() >= kMaxStale) {
        m_stale.erase(m_stale.begin() + R().Below(static_cast<int>(m_stale.size())));
    }
    m_stale.push_back(std::move(object));
}

// Of 100 rolls, 0 to 7 give a deleted handle, 8 to 13 a made-up one and the rest a node of the
// model. While nothing has been deleted, 0 to 13 are all made up; with an empty model no roll
// gives a node. Callers must therefore expect a handle that the tree does not know.
hyper TreeDriver::AnyHandle() {
    const int roll = R().Below(100);
    if (roll < 8 && !m_gone.empty()) {
        return R().Pick(m_gone);
    }
    if (roll < 14 || m_model.Size() == 0) {
        return MadeUpHandle(R());
    }
    return m_model.Random(R());
}

// Gives two readings of one choice: the result is what the control is passed, parent is what the
// model makes of it, namely 0 for the root, the handle of a known node, or -1 for an unknown one.
// A result of -65536, for example, comes with parent 0.
hyper TreeDriver::AnyParent(hyper& parent) {
    const int roll = R().Below(100);
    hyper handle = 0;
    if (roll < 20) {
        // The root in its three spellings: 0 half of the time, -65536 and m_root a quarter each.
        handle = R().Chance(50) ? 0 : (R().Chance(50) ? -65536 : m_root);
    } else {
        handle = AnyHandle();
    }
    if (handle == 0 || IsRoot(handle)) {
        parent = 0;
    } else {
        parent = m_model.Has(handle) ? handle : -1;
    }
    return handle;
}

// --- building ---

void TreeDriver::Append() {
    // At the limit the action deletes instead, which keeps the tree from growing without end.
    if (m_model.Size() >= kMaxNodes) {
        return Delete();
    }
    hyper parent = 0;
    const hyper argument = AnyParent(parent);
    // A null text is expected to read back as an empty one, so the model stores an empty string
    // for it.
    const bool nullText = R().Chance(8);
    const std::wstring text = nullText ? std::wstring() : RandomText(R());
    const Text bstr = nullText ? Text() : Text(text);
    hyper node = 0;
    // Taken right before the call, so that a difference afterwards belongs to this call.
    const long generation = Generation();
    const HRESULT hr = m_tree->AppendChild(argument, bstr, AnyBool(R()), &node);
    m_env.log.Note("append under %llx: %08lx %llx", Hex(argument), static_cast<unsigned long>(hr), Hex(node));
    // Whether the new node is still there, and where, cannot be told now. Nothing is entered in
    // the model; the next Check rebuilds it from the tree.
    if (generation != Generation()) {
        m_restructured = true;
        return;
    }
    // An unknown parent is to be refused with S_FALSE and no node. The model stays as it is.
    if (parent == -1) {
        if (hr != S_FALSE || node != 0) {
            Fault("AppendChild under the unknown handle %llx answered %08lx, %llx", Hex(argument),
                  static_cast<unsigned long>(hr), Hex(node));
        }
        return;
    }
    // A handle that the model already has is a fault too, since two nodes would share it.
    if (hr != S_OK || node == 0 || m_model.Has(node)) {
        Fault("AppendChild under %llx answered %08lx, %llx", Hex(argument), static_cast<unsigned long>(hr), Hex(node));
        return;
    }
    // The number of children so far is the index behind the last one, so the node is entered as
    // the last child.
    m_model.Insert(parent, m_model.Children(parent).size(), node, text);
}

void TreeDriver::InsertFirst() {
    hyper parent = 0;
    const hyper argument = AnyParent(parent);
    const std::wstring text = RandomText(R());
    hyper node = 0;
    const long generation = Generation();
    // With 0 as the node to insert after, the new one must come first, hence index 0 in the model
    // below.
    const HRESULT hr = m_tree->InsertChild(argument, 0, Text(text), AnyBool(R()), &node);
    m_env.log.Note("insert first under %llx: %llx", Hex(argument), Hex(node));
    if (generation != Generation()) {
        m_restructured = true;
        return;
    }
    // One test for both cases: an unknown parent wants S_FALSE and no node, a known one S_OK and a
    // node.
    if (parent == -1 ? (hr != S_FALSE || node != 0) : (hr != S_OK || node == 0)) {
        Fault("InsertChild under %llx answered %08lx, %llx", Hex(argument), static_cast<unsigned long>(hr), Hex(node));
        return;
    }
    if (parent != -1) {
        m_model.Insert(parent, 0, node, text);
    }
}

void TreeDriver::InsertAfter() {
    hyper after = AnyHandle();
    // 0 would ask for the first place, which is the case of InsertFirst, and the prediction below
    // holds only for a handle that names a node or nothing.
    if (after == 0 || IsRoot(after)) {
        after = MadeUpHandle(R()) | 0x10;  // neither 0 nor a root spelling
    }
    const bool known = m_model.Has(after);
    const std::wstring text = RandomText(R());
    hyper node = 0;
    const long generation = Generation();
    // Two calls that must have the same effect. InsertChild gets a parent drawn at random that
    // plays no part in the prediction: the node belongs next to after, whatever parent was named.
    const bool sibling = R().Chance(50);
    hyper ignored = 0;
    const HRESULT hr = sibling ? m_tree->InsertSibling(after, Text(text), AnyBool(R()), &node)
                               : m_tree->InsertChild(AnyParent(ignored), after, Text(text), AnyBool(R()), &node);
    m_env.log.Note("insert after %llx: %llx", Hex(after), Hex(node));
    if (generation != Generation()) {
        m_restructured = true;
        return;
    }
    if (known ? (hr != S_OK || node == 0) : (hr != S_FALSE || node != 0)) {
        Fault("%s after %llx answered %08lx, %llx", sibling ? "InsertSibling" : "InsertChild", Hex(after),
              static_cast<unsigned long>(hr), Hex(node));
        return;
    }
    if (known) {
        m_model.InsertAfter(after, node, text);
    }
}

void TreeDriver::Delete() {
    // Once in a while the whole tree goes, by way of the handle 0.
    const hyper node = R().Chance(3) ? 0 : AnyHandle();
    // 0 and the root count as known, so the call must succeed even when the tree is already empty.
    const bool all = node == 0 || IsRoot(node);
    const bool known = all || m_model.Has(node);
    VARIANT_BOOL done = VARIANT_FALSE;
    const long generation = Generation();
    const HRESULT hr = m_tree->DeleteItem(node, AnyBool(R()), &done);
    m_env.log.Note("delete %llx: %d", Hex(node), done);
    if (!Live()) {
        return;
    }
    // Unequal in both directions: a known node that was refused and an unknown one that was
    // accepted are both faults.
    if (known != (hr == S_OK && done == VARIANT_TRUE) && generation == Generation()) {
        Fault("DeleteItem(%llx) answered %08lx, %d", Hex(node), static_cast<unsigned long>(hr), done);
    }
    if (all) {
        m_model.Clear();
    } else {
        m_model.Remove(node);
        // Unknown handles are remembered here as well as real ones. The oldest leaves when there
        // are more than 32.
        m_gone.push_back(node);
        if (m_gone.size() > 32) {
            m_gone.erase(m_gone.begin());
        }
    }
}

void TreeDriver::DeleteChildren() {
    hyper parent = 0;
    const hyper argument = AnyParent(parent);
    VARIANT_BOOL done = VARIANT_FALSE;
    const HRESULT hr = m_tree->DeleteChildren(argument, AnyBool(R()), &done);
    m_env.log.Note("delete children of %llx: %d", Hex(argument), done);
    if (!Live()) {
        return;
    }
    // Here 0 does not stand for the root, unlike in AppendChild: it must be refused although
    // AnyParent reads it as parent 0. The root's other spellings empty the tree.
    const bool known = argument != 0 && parent != -1;
    if (known != (hr == S_OK && done == VARIANT_TRUE)) {
        Fault("DeleteChildren(%llx) answered %08lx, %d", Hex(argument), static_cast<unsigned long>(hr), done);
    }
    if (known) {
        m_model.RemoveChildren(parent);
    }
}

void TreeDriver::MoveItem() {
    const hyper node = AnyHandle();
    hyper parent = 0;
    const hyper argument = AnyParent(parent);
    const hyper before = R().Chance(40) ? 0 : AnyHandle();
    // The prediction is made before the call, from the model as it stood: the node is not the
    // root, the parent is known and the model allows the move.
    const bool possible = !IsRoot(node) && parent != -1 && m_model.CanMove(node, parent);
    const long generation = Generation();
    const HRESULT hr = m_tree->MoveItem(node, argument, before);
    m_env.log.Note("move %llx under %llx before %llx: %08lx", Hex(node), Hex(argument), Hex(before),
                   static_cast<unsigned long>(hr));
    if (!Live() || generation != Generation()) {
        return;
    }
    if (possible != (hr == S_OK)) {
        Fault("MoveItem(%llx, %llx, %llx) answered %08lx", Hex(node), Hex(argument), Hex(before),
              static_cast<unsigned long>(hr));
        return;
    }
    if (possible) {
        // A before that names no node does not make the call fail; the model is given 0 in its
        // place.
        m_model.Move(node, parent, m_model.Has(before) ? before : 0);
    }
}

void TreeDriver::SwapItems() {
    const hyper first = AnyHandle();
    hyper second = AnyHandle();
    // Mostly two siblings, which the swap exchanges.
    if (const TreeModel::Node* node = m_model.Find(first); node != nullptr && R().Chance(70)) {
        // The list contains first itself, so a swap of a node with itself can come up too.
        const std::vector<hyper>& siblings = m_model.Children(node->parent);
        second = siblings[static_cast<std::size_t>(R().Below(static_cast<int>(siblings.size())))];
    }
    const long generation = Generation();
    m_tree->SwapNode(first, second);
    m_env.log.Note("swap %llx and %llx", Hex(first), Hex(second));
    if (generation != Generation()) {
        m_restructured = true;
        return;
    }
    // The answer of SwapNode is not judged. The model applies its own rule to the two handles, and
    // the next Check shows whether the tree did the same.
    m_model.Swap(first, second);
}

// Finds the rows by probing one column every 3 pixels and keeps the first point of each run of
// hits on the same node, so the points lie near the upper edge of their rows. The result is in
// order from top to bottom and is good only until the tree scrolls or changes.
std::vector<std::pair<hyper, POINT>> TreeDriver::VisibleRows() {
    std::vector<std::pair<hyper, POINT>> rows;
    const RECT& rc = Place();
    // 60 pixels in from the left, or the middle of a narrow tree: a width of 100 gives 50.
    const int x = static_cast<int>(rc.left + std::min(60L, (rc.right - rc.left) / 2));
    for (long y = rc.top + 1; y < rc.bottom; y += 3) {
        hyper node = 0;
        m_tree->HitTest(x, static_cast<int>(y), &node);
        if (node != 0 && (rows.empty() || rows.back().first != node)) {
            rows.push_back({node, POINT{x, static_cast<LONG>(y)}});
        }
    }
    return rows;
}

// A node pressed on its row, dragged over other rows and released on one of them; a handler
// may delete the pressed node at the press or the moved one at the drop.
void TreeDriver::DragNode() {
    // Now and then every level open, so that drops between cousins have rows to land on.
    if (R().Chance(40)) {
        for (const auto& [node, text] : m_model.Texts()) {
            // Starts as open, so a node for which the call gives no answer is left alone.
            VARIANT_BOOL open = VARIANT_TRUE;
            m_tree->IsNodeExpand(node, &open);
            VARIANT_BOOL done = VARIANT_FALSE;
            if (Live() && m_model.Has(node) && open == VARIANT_FALSE && !m_model.Children(node).empty()) {
                m_tree->Expand(node, VARIANT_TRUE, &done);
            }
        }
        if (!Live()) {
            return;
        }
    }
    // The drag starts from what the window shows: a change without a redraw may have left the
    // scroll position past its limit, which the next paint (here, or the one that the first
    // mouse message lets through) brings back, moving every row.
    m_env.window.Paint();
    const auto rows = VisibleRows();
    // A drag needs a second row to go to. Without one, and now and then anyway, another action
    // takes its place.
    if (rows.size() < 2 || R().Chance(20)) {
        return R().Chance(50) ? Append() : Expand();
    }
    const auto& [from, start] = R().Pick(rows);
    // Mostly a row that the rules move the node onto, half of the time into another parent
    // (the rarer rules), else a row at random.
    std::vector<std::pair<hyper, POINT>> within;
    // Rows that would give the node a new parent, as against within, where it moves among its
    // siblings. Rows for which DropParent answers -1 are in neither list.
    std::vector<std::pair<hyper, POINT>> across;
    const TreeModel::Node* dragged = m_model.Find(from);
    for (const auto& row : rows) {
        const hyper parent = m_model.DropParent(from, row.first);
        if (parent != -1 && dragged != nullptr) {
            (parent == dragged->parent ? within : across).push_back(row);
        }
    }
    // With both kinds at hand each is taken half of the time; with one kind, that one is taken.
    const auto& targets = across.empty() || (!within.empty() && R().Chance(50)) ? within : across;
    // The random row may be one that the rules refuse, or the dragged node itself, so refused
    // drops are tried too.
    const auto& [onto, end] = targets.empty() || R().Chance(30) ? R().Pick(rows) : R().Pick(targets);
    m_env.log.Note("drag %llx onto %llx", Hex(from), Hex(onto));
    // Without drag support a drop that moves nothing is right, so the last test asks for it.
    const bool dragSupport = m_env.window.Property(m_placed, L"MiscDragSupport") == L"1";
    const long generation = Generation();
    const long reactions = Reactions();
    // State of this one drag, reset before the first mouse message and read again after the
    // release.
    m_dropped = m_left = false;
    // If it is still -1 at the end, it differs from the count taken above and the drop is not
    // judged.
    m_releaseReactions = -1;
    m_env.window.MouseMove(start.x, start.y);
    m_env.window.MouseDown(start.x, start.y);
    for (int i = R().Between(1, 3); i > 0; --i) {
        const auto& via = R().Pick(rows).second;
        // Detours over random rows, a little off their points, with the button held.
        m_env.window.MouseMove(via.x, via.y + R().Between(-2, 2), MK_LBUTTON);
    }
    // The last move goes to the very point of the release.
    m_env.window.MouseMove(end.x, end.y, MK_LBUTTON);
    LeftUp(end);
    // A drop that the rules move and that moved nothing: unless a handler acted before the
    // release, the mouse left a row, or a node involved ignores the mouse.
    const auto disabled = [&](hyper node) {
        return std::find(m_disabled.begin(), m_disabled.end(), node) != m_disabled.end();
    };
    // The drop is judged by m_dropTarget and not by onto, which was only the row aimed at. Every
    // condition excuses a drop that moved nothing; what is left is a move that the model allows
    // and the tree did not make.
    if (Live() && dragSupport && !m_dropped && !m_left && generation == Generation() &&
        reactions == m_releaseReactions && !m_restructured && !disabled(from) && !disabled(m_dropTarget) &&
        m_model.DropParent(from, m_dropTarget) != -1) {
        Fault("a drop of %llx onto %llx moved nothing, the model has a move into %llx", Hex(from), Hex(m_dropTarget),
              Hex(m_model.DropParent(from, m_dropTarget)));
    }
}

void TreeDriver::SetText() {
    const hyper node = AnyHandle();
    const std::wstring text = RandomText(R());
    VARIANT_BOOL done = VARIANT_FALSE;
    const HRESULT hr = m_tree->SetItemText(node, Text(text), AnyBool(R()), &done);
    m_env.log.Note("text of %llx: %d", Hex(node), done);
    if (!Live()) {
        return;
    }
    // An empty text is refused.
    if ((m_model.Has(node) && !text.empty()) != (hr == S_OK && done == VARIANT_TRUE)) {
        Fault("SetItemText(%llx) answered %08lx, %d", Hex(node), static_cast<unsigned long>(hr), done);
    }
    // The model follows the answer of the control and not the prediction, so a difference reported
    // above is not reported again by Check.
    if (done == VARIANT_TRUE) {
        m_model.SetText(node, text);
    }
}

// --- state ---

void TreeDriver::Expand() {
    const hyper node = AnyHandle();
    VARIANT_BOOL before = VARIANT_FALSE;
    m_tree->IsNodeExpand(node, &before);
    VARIANT_BOOL done = VARIANT_FALSE;
    const long generation = Generation();
    m_tree->Expand(node, AnyBool(R()), &done);
    m_env.log.Note("expand %llx", Hex(node));
    if (!Live() || generation != Generation() || !m_model.Has(node)) {
        return;
    }
    VARIANT_BOOL after = VARIANT_FALSE;
    m_tree->IsNodeExpand(node, &after);
    if (after == before) {
        // The call is expected to turn the state over whichever flag was passed, so the comparison
        // is with the state before and not with the flag.
        Fault("Expand(%llx) left the node %s", Hex(node), after ? "open" : "closed");
    }
}

void TreeDriver::Select() {
    const hyper node = AnyHandle();
    VARIANT_BOOL done = VARIANT_FALSE;
    const long generation = Generation();
    HRESULT hr = S_OK;
    // This branch leaves done at VARIANT_FALSE, so the test at the end concerns SelectItem alone.
    if (R().Chance(20)) {
        const int state = R().Between(-1, 4);
        if (state == ITEMSTATE_DISABLED) {
            // DragNode reads the list to excuse drops that involve such a node. The entry is made
            // whatever the call answers and stays until Adopt.
            m_disabled.push_back(node);
        }
        hr = m_tree->SetItemState(node, static_cast<ItemState>(state));
    } else {
        hr = m_tree->SelectItem(node, AnyBool(R()), &done);
    }
    m_env.log.Note("select %llx: %08lx", Hex(node), static_cast<unsigned long>(hr));
    // A refusal is accepted; only an answer of TRUE binds the tree to show this node as selected.
    if (!Live() || generation != Generation() || !m_model.Has(node) || done != VARIANT_TRUE) {
        return;
    }
    hyper selected = 0;
    m_tree->GetSelectedItem(&selected);
    if (selected != node) {
        Fault("SelectItem(%llx) answered TRUE and the selection is %llx", Hex(node), Hex(selected));
    }
}

void TreeDriver::CheckMark() {
    const hyper node = AnyHandle();
    const VARIANT_BOOL check = AnyBool(R());
    const long generation = Generation();
    const HRESULT hr = m_tree->CheckItem(node, check);
    // VARIANT_TRUE is -1, so a check appears in the log as -1 and an uncheck as 0.
    m_env.log.Note("check %llx %d: %08lx", Hex(node), check, static_cast<unsigned long>(hr));
    if (!Live() || generation != Generation()) {
        return;
    }
    // A handler may have deleted the node; only a node still in the model must have taken it.
    if (!m_model.Has(node)) {
        return;
    }
    if (hr != S_OK) {
        Fault("CheckItem(%llx) answered %08lx", Hex(node), static_cast<unsigned long>(hr));
        return;
    }
    // Starts as unchecked, so after checking a node a missing answer is reported as a mismatch.
    VARIANT_BOOL now = VARIANT_FALSE;
    m_tree->IsCheckItem(node, &now);
    if (now != check) {
        Fault("CheckItem(%llx, %d) and IsCheckItem answers %d", Hex(node), check, now);
    }
}

}  // namespace quill::stress
