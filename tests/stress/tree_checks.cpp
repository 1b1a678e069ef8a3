// The tree's answers against the model: every level's children in order with their texts and
// parents, the counts, and the check-mark and selection walks.
#include <set>
#include <utility>

#include "stress/tree_driver.h"
#include "stress/values.h"

namespace quill::stress {
namespace {

// Reads the tree back through its navigation calls and compares it with m_model. Check is the
// entry: when the tree was rearranged in a way the model did not follow, Resync rebuilds the model
// from the tree; otherwise CheckLevel descends from the root, and the total count, the check marks
// and the selection come after it. A fault in the structure ends the check early, because the
// later walks are judged by the nodes of the model.
unsigned long long Hex(hyper value) { return static_cast<unsigned long long>(value); }
// The model calls the root 0; the tree is asked for the root's children with this value.
constexpr hyper kRoot = -65536;

}  // namespace

void TreeDriver::Check() {
    if (!Live()) {
        return;
    }
    // The model's order is out of date here, and comparing would report faults that are none. This
    // round only takes the order over; the next one compares again.
    if (m_restructured) {
        Resync();
        return;
    }
    if (!CheckLevel(0, 0)) {
        return;
    }
    short count = -1;
    m_tree->GetItemCount(&count);
    if (count != static_cast<short>(m_model.Size())) {
        Fault("GetItemCount answers %d, the model has %zu", count, m_model.Size());
        return;
    }
    CheckMarks();
    CheckSelection();
}

// Walks one level along the model's list while child follows the tree's siblings, and descends
// into each node before going on. With A and B expected, a tree that has only A fails in the loop,
// where child is not B; a tree with A, B and C passes the loop and fails behind it, where child is
// not 0.
bool TreeDriver::CheckLevel(hyper parent, int depth) {
    const hyper asked = parent == 0 ? kRoot : parent;
    hyper child = 0;
    m_tree->GetChildItem(asked, &child);
    const std::vector<hyper>& expected = m_model.Children(parent);
    for (const hyper node : expected) {
        if (child != node) {
            Fault("a child of %llx is %llx where the model has %llx", Hex(parent), Hex(child), Hex(node));
            return false;
        }
        Text text;
        m_tree->GetItemText(node, text.Out());
        if (text.Value() != m_model.Find(node)->text) {
            Fault("the text of %llx differs from the model's", Hex(node));
            return false;
        }
        hyper up = 0;
        m_tree->GetParentItem(node, &up);
        // A first-level node answers itself.
        if (up != (parent == 0 ? node : parent)) {
            Fault("GetParentItem(%llx) answers %llx, the model has %llx", Hex(node), Hex(up), Hex(parent));
            return false;
        }
        if (!CheckLevel(node, depth + 1)) {
            return false;
        }
        m_tree->GetNextSiblingItem(node, &child);
    }
    if (child != 0) {
        Fault("%llx has a child %llx that the model does not know", Hex(parent), Hex(child));
        return false;
    }
    // Asked apart from the walk, since the tree could link its children rightly and still count
    // them wrongly.
    short count = -1;
    m_tree->GetChildItemCount(asked, &count);
    if (count != static_cast<short>(expected.size())) {
        Fault("GetChildItemCount(%llx) answers %d, the model has %zu", Hex(parent), count, expected.size());
        return false;
    }
    return true;
}

// The walk of the checked items holds each checked node once, and nothing else.
void TreeDriver::CheckMarks() {
    short count = -1;
    m_tree->GetCheckItemCount(&count);
    std::set<hyper> walked;
    ComPtr<ITLXTreeItem> item;
    m_tree->GetFirstCheckItem(&item);
    while (item && walked.size() <= m_model.Size()) {
        hyper node = 0;
        item->GetTreeNode(&node);
        VARIANT_BOOL checked = VARIANT_FALSE;
        m_tree->IsCheckItem(node, &checked);
        // insert answers false for a node met before, so a walk that runs in a circle is reported
        // and not followed without end.
        if (!m_model.Has(node) || checked != VARIANT_TRUE || !walked.insert(node).second) {
            Fault("the check walk holds %llx (%s, checked %d)", Hex(node), m_model.Has(node) ? "a node" : "no node",
                  checked);
            return;
        }
        ComPtr<ITLXTreeItem> next;
        m_tree->GetNextCheckItem(item.Get(), &next);
        item = next;
    }
    // A third count, made by asking every node of the model. Each walked node has already proved
    // to be checked, so equal numbers mean equal sets: 3 marked nodes against a walk of 2 show
    // that the walk leaves one out.
    std::size_t marked = 0;
    for (const auto& [node, text] : m_model.Texts()) {
        VARIANT_BOOL checked = VARIANT_FALSE;
        m_tree->IsCheckItem(node, &checked);
        marked += checked == VARIANT_TRUE;
    }
    // A count still at -1 becomes a huge number in the cast and cannot match.
    if (static_cast<std::size_t>(count) != walked.size() || marked != walked.size()) {
        Fault("checked: count %d, walk %zu, nodes %zu", count, walked.size(), marked);
    }
}

void TreeDriver::CheckSelection() {
    hyper selected = 0;
    m_tree->GetSelectedItem(&selected);
    // 0 stands for no selection and is a valid answer.
    if (selected != 0 && !m_model.Has(selected)) {
        Fault("the selected item %llx is no node", Hex(selected));
        return;
    }
    short count = -1;
    m_tree->GetSelectedItemCount(&count);
    std::set<hyper> walked;
    ComPtr<ITLXTreeItem> item;
    m_tree->GetFirstSelectedItem(&item);
    while (item && walked.size() <= m_model.Size()) {
        hyper node = 0;
        item->GetTreeNode(&node);
        if (!m_model.Has(node) || !walked.insert(node).second) {
            Fault("the selection walk holds %llx", Hex(node));
            return;
        }
        ComPtr<ITLXTreeItem> next;
        m_tree->GetNextSelectedItem(item.Get(), &next);
        item = next;
    }
    // The single selected item has to be part of the walk as well, so the two ways to ask for the
    // selection must agree.
    if (static_cast<std::size_t>(count) != walked.size() || (selected != 0 && walked.count(selected) == 0)) {
        Fault("selected: count %d, walk %zu, the selected item %llx %s", count, walked.size(), Hex(selected),
              walked.count(selected) ? "in it" : "not in it");
    }
}

// After a drag or a swap the same nodes with the same texts are in the tree, in an order that
// the model takes over.
void TreeDriver::Resync() {
    m_restructured = false;
    TreeModel real;
    std::vector<hyper> pending{0};
    // pending holds the parents whose children are still to be read. It is taken from the back, so
    // parents come in no special order, but the children of one parent are inserted in the order
    // of the tree.
    while (!pending.empty()) {
        const hyper parent = pending.back();
        pending.pop_back();
        hyper child = 0;
        m_tree->GetChildItem(parent == 0 ? kRoot : parent, &child);
        // The bound stops a chain of siblings that never ends; the parents still pending then add
        // nothing more.
        while (child != 0 && real.Size() <= kMaxNodes * 2) {
            Text text;
            m_tree->GetItemText(child, text.Out());
            real.Insert(parent, real.Children(parent).size(), child, text.Value());
            pending.push_back(child);
            m_tree->GetNextSiblingItem(child, &child);
        }
    }
    // m_lostTrack excuses one comparison and is cleared in any case. Texts() is compared without
    // regard to parents or order, which a drag may change.
    if (!std::exchange(m_lostTrack, false) && real.Texts() != m_model.Texts()) {
        Fault("after a drag or a swap the tree holds %zu nodes, the model %zu, or their texts differ", real.Size(),
              m_model.Size());
    }
    // Taken over even after a fault, so that the same difference is not reported again by each
    // later check.
    m_model = std::move(real);
}

}  // namespace quill::stress
