#pragma once
#include <windows.h>

#include <map>
#include <string>
#include <vector>

#include "QuillAll.h"
#include "stress/rng.h"

namespace quill::stress {

// What the tree should hold: its nodes by handle, with text, parent and children in order.
// Handle 0 is the invisible root. Every change is a no-op for a handle it does not know,
// so that a change that a notification handler already made is harmless.
class TreeModel {
public:
    struct Node {
        std::wstring text;
        hyper parent = 0;
        std::vector<hyper> children;
    };

    void Clear();
    bool Has(hyper handle) const { return handle != 0 && m_nodes.count(handle) != 0; }
    std::size_t Size() const { return m_nodes.size(); }
    const Node* Find(hyper handle) const;
    const std::vector<hyper>& Children(hyper parent) const;
    std::map<hyper, std::wstring> Texts() const;

    void Insert(hyper parent, std::size_t index, hyper handle, const std::wstring& text);
    // index past the end appends.
    void InsertAfter(hyper sibling, hyper handle, const std::wstring& text);
    void Remove(hyper handle);
    void RemoveChildren(hyper handle);
    void SetText(hyper handle, const std::wstring& text);
    // As the tree moves: in front of 'before' when that is a child of the new parent, else last.
    // False where the tree refuses: the node is the new parent or one of its ancestors.
    bool CanMove(hyper handle, hyper parent) const;
    void Move(hyper handle, hyper parent, hyper before);
    // Two siblings exchange their places; anything else changes nothing.
    void Swap(hyper first, hyper second);
    // Where a drop of the dragged node onto the target moves it: into the returned parent
    // (0 the root), in front of the target; -1 where the drop moves nothing.
    hyper DropParent(hyper dragged, hyper target) const;

    // A node at random, or 0 for an empty tree.
    hyper Random(Rng& rng) const;

private:
    std::vector<hyper>& ChildList(hyper parent);
    void Erase(hyper handle);

    std::map<hyper, Node> m_nodes;
    std::vector<hyper> m_top;
    std::vector<hyper> m_order;  // every handle, for picking at random
};

}  // namespace quill::stress
