#pragma once
// A tree control on a window of its own in the stand-in host, filled in one of a few shapes,
// and a count of the paints its window makes.
#include <windows.h>

#include <memory>
#include <vector>

#include "host.h"

namespace quill::bench {

inline constexpr RECT kPlace{40, 40, 340, 440};
inline constexpr int kRowHeight = 20;
inline constexpr int kWindowWidth = 400;
inline constexpr int kWindowHeight = 500;

// How a tree is filled, a level at a time: each level puts `fanout` children under each of
// the first `parents` nodes of the level above (all of them for 0), and each level is opened
// before the next is appended to it.
struct Level {
    int fanout;
    int parents = 0;
};
using Shape = std::vector<Level>;

// Every node a first-level one.
Shape Flat(int count);
// Ten children a node, as deep as the count needs.
Shape Bushy();
// A hundred rows as deep as a bushy tree (depth 3 or more), shown as its middle rows are: a
// parent of nine, each with ten children, below a chain of nodes that each have a next sibling.
Shape Narrow(int depth);

// Counts the WM_PAINT messages that a window receives; one counter per window.
class PaintCounter {
public:
    explicit PaintCounter(HWND window);
    ~PaintCounter();
    PaintCounter(const PaintCounter&) = delete;
    PaintCounter& operator=(const PaintCounter&) = delete;
    long Count() const noexcept { return m_count; }

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    HWND m_window;
    WNDPROC m_previous;
    long m_count = 0;
};

// A shown window, since the tree takes keys only while its window is shown and active; with
// a tree (and its scroll bar) or, to measure the host's own cost, with nothing on it.
class TreeWindow {
public:
    TreeWindow(host::Host& host, bool withTree);
    ~TreeWindow();
    TreeWindow(const TreeWindow&) = delete;
    TreeWindow& operator=(const TreeWindow&) = delete;

    // Appends count nodes with ten-character texts and answers the seconds the appends took;
    // nodes holds them in the order they were appended, reserved beforehand. Unless open is
    // false, each level is expanded before the next is appended.
    double Fill(const Shape& shape, int count, bool open = true);
    // The depth of the deepest node, 1 for a first-level one.
    int Depth() const;
    void Clear();
    // Scrolls the middle row of the shown rows to the top.
    void ScrollToMiddle();
    void Paint();
    host::HostWindow& Window() { return *m_window; }
    long Paints() const noexcept { return m_paints->Count(); }

    Microsoft::WRL::ComPtr<ITLXSimpleTree> tree;
    std::vector<hyper> nodes;

private:
    std::unique_ptr<host::HostWindow> m_window;
    host::Placed m_placed;
    std::unique_ptr<PaintCounter> m_paints;
};

}  // namespace quill::bench
