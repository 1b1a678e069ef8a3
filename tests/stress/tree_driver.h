#pragma once
#include "stress/driver.h"
#include "stress/tree_model.h"

namespace quill::stress {

// The tree: items by handle against a TreeModel, check marks and the selection against what
// the interface last set, tool bars and item wrappers kept past their items.
class TreeDriver final : public Driver {
public:
    TreeDriver(Env& env, const RECT& slot);
    void Check() override;
    void DropStale() override {
        m_stale.clear();
        m_tree.Reset();
    }
    bool Claims(UINT message) const override { return message >= TLXTREE_MOUSEMOVE && message <= TLXTREE_UPDATEITEM; }

private:
    static constexpr std::size_t kMaxNodes = 40;
    static constexpr std::size_t kMaxStale = 8;

    void Forget() override;
    void Adopt() override;
    void Observe(const quill::host::WindowMessage& message) override;
    void BeforeRelease(POINT p) override;
    void DeleteReported(const quill::host::WindowMessage& message) override;
    void ClearAll() override;

    // Building and changing items.
    void Append();
    void InsertFirst();
    void InsertAfter();
    void Delete();
    void DeleteChildren();
    void MoveItem();
    void SwapItems();
    void DragNode();
    // The rows on screen from the top, each node with a point on its row.
    std::vector<std::pair<hyper, POINT>> VisibleRows();
    void SetText();
    void Expand();
    void Select();
    void CheckMark();
    void Styles();
    void Looks();
    void ToolBars();
    void Wrappers();
    void Hostile();
    void Stale();

    // A node of the model, now and then a made-up or stale handle.
    hyper AnyHandle();
    // A parent argument: a node, the root in one of its spellings, or a handle nobody gave out;
    // parent receives the model's parent, or -1 where the tree must refuse.
    hyper AnyParent(hyper& parent);
    bool IsRoot(hyper handle) const noexcept { return handle == -65536 || handle == m_root; }
    void Keep(ComPtr<IUnknown> object);

    // Checks (tree_checks.cpp).
    bool CheckLevel(hyper parent, int depth);
    void CheckMarks();
    void CheckSelection();
    void Resync();

    ComPtr<ITLXSimpleTree> m_tree;
    TreeModel m_model;
    hyper m_root = 0;
    bool m_restructured = false;            // a handler changed the tree inside a call where the model cannot follow
    bool m_lostTrack = false;               // and then a handler deleted a subtree that the model did not know
    hyper m_dropTarget = 0;                 // the node under the point of the release being sent
    bool m_dropped = false;                 // a drop reported a move since the last press
    bool m_left = false;                    // the mouse left a hot row since the last press
    long m_releaseReactions = -1;           // the handlers' reactions when the release was sent
    std::vector<hyper> m_disabled;          // nodes that were ever made disabled, which ignore the mouse
    std::vector<hyper> m_gone;              // handles of deleted nodes
    std::vector<ComPtr<IUnknown>> m_stale;  // wrappers, tool bars and tools, and old trees
};

}  // namespace quill::stress
