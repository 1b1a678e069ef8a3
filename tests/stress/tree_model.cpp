/*
 * Keeps a plain copy of the tree's shape and texts. A node's data sits in m_nodes, its place in
 * m_top or its parent's children, and its handle once more in m_order for random picks; Insert and
 * Remove keep the three in step, while Move and Swap leave m_order alone. The public changes test
 * their handles first, because ChildList and Erase use at(), which throws for an unknown one.
 * DropParent changes nothing: its answer goes to Move, with the drop target as the node to insert
 * before.
 */
#include "stress/tree_model.h"

#include <algorithm>

namespace quill::stress {

void TreeModel::Clear() {
    m_nodes.clear();
    m_top.clear();
    m_order.clear();
}

const TreeModel::Node* TreeModel::Find(hyper handle) const {
    const auto it = m_nodes.find(handle);
    return it == m_nodes.end() ? nullptr : &it->second;
}

// The parent must be 0 or a known node; at() throws for anything else.
const std::vector<hyper>& TreeModel::Children(hyper parent) const {
    if (parent == 0) {
        return m_top;
    }
    return m_nodes.at(parent).children;
}

std::vector<hyper>& TreeModel::ChildList(hyper parent) { return parent == 0 ? m_top : m_nodes.at(parent).children; }

std::map<hyper, std::wstring> TreeModel::Texts() const {
    std::map<hyper, std::wstring> texts;
    for (const auto& [handle, node] : m_nodes) {
        texts[handle] = node.text;
    }
    return texts;
}

void TreeModel::Insert(hyper parent, std::size_t index, hyper handle, const std::wstring& text) {
    if ((parent != 0 && !Has(parent)) || handle == 0 || Has(handle)) {
        return;
    }
    std::vector<hyper>& list = ChildList(parent);
    // With three children, index 9 becomes 3, which appends.
    index = std::min(index, list.size());
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(index), handle);
    m_nodes[handle] = Node{text, parent, {}};
    m_order.push_back(handle);
}

void TreeModel::InsertAfter(hyper sibling, hyper handle, const std::wstring& text) {
    const Node* node = Find(sibling);
    if (node == nullptr) {
        return;
    }
    const hyper parent = node->parent;
    const std::vector<hyper>& list = ChildList(parent);
    const auto at = std::find(list.begin(), list.end(), sibling) - list.begin();
    Insert(parent, static_cast<std::size_t>(at) + 1, handle, text);
}

// Expects a known handle that is already out of its parent's list. Children go first, while their
// parent's entry still exists.
void TreeModel::Erase(hyper handle) {
    const std::vector<hyper> children = m_nodes.at(handle).children;
    for (const hyper child : children) {
        Erase(child);
    }
    m_nodes.erase(handle);
    m_order.erase(std::find(m_order.begin(), m_order.end(), handle));
}

void TreeModel::Remove(hyper handle) {
    const Node* node = Find(handle);
    if (node == nullptr) {
        return;
    }
    // Unlinked before Erase, which destroys the entry that node points to.
    std::vector<hyper>& list = ChildList(node->parent);
    list.erase(std::find(list.begin(), list.end(), handle));
    Erase(handle);
}

void TreeModel::RemoveChildren(hyper handle) {
    if (handle != 0 && !Has(handle)) {
        return;
    }
    // A copy, because each Remove shortens the very list being walked.
    const std::vector<hyper> children = Children(handle);
    for (const hyper child : children) {
        Remove(child);
    }
}

void TreeModel::SetText(hyper handle, const std::wstring& text) {
    if (Has(handle)) {
        m_nodes.at(handle).text = text;
    }
}

bool TreeModel::CanMove(hyper handle, hyper parent) const {
    if (!Has(handle) || (parent != 0 && !Has(parent))) {
        return false;
    }
    // Walks up from the new parent. With A over B over C, moving A into C meets C, B, then A and
    // is refused, as it would close a cycle. For parent 0 the loop does not run.
    for (hyper up = parent; up != 0; up = m_nodes.at(up).parent) {
        if (up == handle) {
            return false;
        }
    }
    return true;
}

void TreeModel::Move(hyper handle, hyper parent, hyper before) {
    if (!CanMove(handle, parent)) {
        return;
    }
    Node& node = m_nodes.at(handle);
    std::vector<hyper>& from = ChildList(node.parent);
    from.erase(std::find(from.begin(), from.end(), handle));
    std::vector<hyper>& to = ChildList(parent);
    // Searched after the erase, which matters when both lists are the same: moving 3 before 1 in
    // [1, 2, 3] leaves [1, 2], then gives [3, 1, 2].
    auto at = std::find(to.begin(), to.end(), before);
    to.insert(before == 0 ? to.end() : at, handle);
    node.parent = parent;
}

void TreeModel::Swap(hyper first, hyper second) {
    if (first == second || !Has(first) || !Has(second) || m_nodes.at(first).parent != m_nodes.at(second).parent) {
        return;
    }
    std::vector<hyper>& list = ChildList(m_nodes.at(first).parent);
    std::iter_swap(std::find(list.begin(), list.end(), first), std::find(list.begin(), list.end(), second));
}

// The first rule that fits decides: the same parent, the target a sibling of the dragged
// node's parent (never onto the first level), a child of one of its siblings, or a child of
// a sibling of its parent.
hyper TreeModel::DropParent(hyper dragged, hyper target) const {
    if (!Has(dragged) || !Has(target) || dragged == target) {
        return -1;
    }
    const hyper from = m_nodes.at(dragged).parent;
    const hyper to = m_nodes.at(target).parent;
    if (to == from) {
        return to;
    }
    if (from != 0 && to == m_nodes.at(from).parent) {
        return to == 0 ? -1 : to;
    }
    // The test against dragged refuses a drop onto the node's own child, which would move the node
    // into itself.
    if (to != 0 && m_nodes.at(to).parent == from && to != dragged) {
        return to;
    }
    // With A1 under A and B1 under B, both on the first level, dropping A1 onto B1 gives B.
    if (to != 0 && from != 0 && m_nodes.at(to).parent == m_nodes.at(from).parent) {
        return to;
    }
    return -1;
}

hyper TreeModel::Random(Rng& rng) const {
    return m_order.empty() ? 0 : m_order[static_cast<std::size_t>(rng.Below(static_cast<int>(m_order.size())))];
}

}  // namespace quill::stress
