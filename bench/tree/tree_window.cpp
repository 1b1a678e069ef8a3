/*
 * Builds the level lists that shape a test tree, fills a tree control from them while timing the
 * appends, and counts the paints of its window. Fill walks a Shape level by level, keeping each
 * node's handle in nodes, which Depth and ScrollToMiddle then read. PaintCounter replaces the
 * window's procedure, and a small table shared by all counters leads the static Procedure back to
 * the right one.
 */
#include "tree/tree_window.h"

#include <algorithm>

#include "tree/timing.h"

namespace quill::bench {

Shape Flat(int count) { return {{count}}; }

// Parentheses give eight equal levels; braces would give a list of two. Fill stops at its count,
// so the lower levels are often not reached.
Shape Bushy() { return Shape(8, Level{10}); }

// Gives exactly depth levels: for 5, {2}, {2,1}, {2,1}, {9,1}, {10}, or 2+2+2+9+90 = 105 nodes.
Shape Narrow(int depth) {
    Shape shape{{2}};
    for (int level = 2; level < depth - 1; ++level) {
        shape.push_back({2, 1});
    }
    shape.push_back({9, 1});
    shape.push_back({10});
    return shape;
}

namespace {

struct Tapped {
    HWND window = nullptr;
    PaintCounter* counter = nullptr;
};
// One slot per live counter, four at most; a null window marks a free slot.
Tapped g_tapped[4];

}  // namespace

PaintCounter::PaintCounter(HWND window) : m_window(window) {
    // The slot is taken before the procedure is swapped, so Procedure finds the counter from its
    // first message on.
    for (Tapped& tapped : g_tapped) {
        if (tapped.window == nullptr) {
            tapped = {window, this};
            break;
        }
    }
    m_previous = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&PaintCounter::Procedure)));
}

PaintCounter::~PaintCounter() {
    ::SetWindowLongPtrW(m_window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_previous));
    // The slot is freed only after the old procedure is back; until then Procedure needs it to
    // forward messages.
    for (Tapped& tapped : g_tapped) {
        if (tapped.counter == this) {
            tapped = {};
        }
    }
}

LRESULT CALLBACK PaintCounter::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    for (const Tapped& tapped : g_tapped) {
        if (tapped.window == window) {
            if (message == WM_PAINT) {
                ++tapped.counter->m_count;
            }
            return ::CallWindowProcW(tapped.counter->m_previous, window, message, wParam, lParam);
        }
    }
    return ::DefWindowProcW(window, message, wParam, lParam);
}

TreeWindow::TreeWindow(host::Host& host, bool withTree)
    : m_window(host.NewWindow(kWindowWidth, kWindowHeight, L"Tree", true)) {
    if (withTree) {
        host::PlaceOptions options;
        options.scrollBar = true;
        m_placed = m_window->Place(CLSID_TLXSimpleTree, kPlace, options);
        tree = m_placed.As<ITLXSimpleTree>();
        VARIANT_BOOL done = VARIANT_FALSE;
        tree->SetHasLines(VARIANT_TRUE, VARIANT_FALSE, &done);
    }
    m_paints = std::make_unique<PaintCounter>(m_window->Hwnd());
}

// The counter goes first, while the window it restores still exists. As tree is declared before
// m_window, it would otherwise be released after the window was destroyed.
TreeWindow::~TreeWindow() {
    m_paints.reset();
    tree.Reset();
    if (m_placed) {
        m_window->Remove(m_placed);
    }
}

// Needs a window made with a tree. Only nodes is emptied here, so nodes already in the control
// stay unless Clear runs first.
double TreeWindow::Fill(const Shape& shape, int count, bool open) {
    nodes.clear();
    nodes.reserve(static_cast<std::size_t>(count));
    BSTR text = ::SysAllocString(L"0123456789");
    double seconds = 0;
    // The level above as a range of nodes; the first level's parent is the root (0).
    std::size_t above = 0;
    std::size_t aboveEnd = 0;
    for (const Level& level : shape) {
        const std::size_t begin = nodes.size();
        // An empty range above stands for the first level, whose single parent is the root.
        const std::size_t parents = above == aboveEnd ? 1 : aboveEnd - above;
        const std::size_t used = level.parents == 0 ? parents : std::min<std::size_t>(level.parents, parents);
        seconds += Seconds([&] {
            for (std::size_t p = 0; p < used; ++p) {
                const hyper parent = above == aboveEnd ? 0 : nodes[above + p];
                // The count can end a level midway: Bushy with 25 gives 10 first-level nodes, 10
                // under the first and 5 under the second.
                for (int c = 0; c < level.fanout && static_cast<int>(nodes.size()) < count; ++c) {
                    hyper node = 0;
                    tree->AppendChild(parent, text, VARIANT_FALSE, &node);
                    nodes.push_back(node);
                }
            }
        });
        if (static_cast<int>(nodes.size()) >= count) {
            break;
        }
        VARIANT_BOOL done = VARIANT_FALSE;
        // Expanding stays outside the timed body, so its cost is not in the result.
        for (std::size_t i = begin; open && i < nodes.size(); ++i) {
            tree->Expand(nodes[i], VARIANT_FALSE, &done);
        }
        above = begin;
        aboveEnd = nodes.size();
    }
    ::SysFreeString(text);
    return seconds;
}

int TreeWindow::Depth() const {
    int depth = 0;
    for (const hyper node : nodes) {
        int d = 1;
        for (hyper current = node, parent = 0; tree->GetParentItem(current, &parent) == S_OK && parent != current;
             current = parent) {
            ++d;
        }
        depth = std::max(depth, d);
    }
    return depth;
}

void TreeWindow::Clear() {
    VARIANT_BOOL done = VARIANT_FALSE;
    tree->DeleteItem(0, VARIANT_FALSE, &done);
    nodes.clear();
    m_window->ClearMessages();
}

void TreeWindow::ScrollToMiddle() {
    VARIANT_BOOL done = VARIANT_FALSE;
    // Needs at least one node; of 101, index 50 in order of appending is selected.
    tree->SelectItem(nodes[nodes.size() / 2], VARIANT_TRUE, &done);
    m_window->Paint();
}

void TreeWindow::Paint() { m_window->Paint(); }

}  // namespace quill::bench
