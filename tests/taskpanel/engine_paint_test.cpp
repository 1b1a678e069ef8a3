// Painting: what the engine asks its owner to draw, where and in which state.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "fake_owner.h"
#include "module/gfx/gdi.h"
#include "taskpanel/engine/panel.h"

namespace quill::taskpanel {
namespace {

using testing::DrawCall;
using testing::FakeOwner;

// A canvas that draws nothing: the fake owner records the skin calls.
class NullCanvas final : public Canvas {
public:
    PaintPath Path() const noexcept override { return PaintPath::DeviceContext; }

private:
    bool DoFill(const frame::FillProperty&, const CRect&) override { return false; }
    bool DoImage(const frame::ImageProperty&, const CRect&, short) override { return false; }
    bool DoText(const frame::TextProperty&, const CRect&, BSTR) override { return false; }
    void DoSolidRect(const CRect&, COLORREF) override {}
    void DoBitmap(HBITMAP, const CRect&, CPoint, bool) override {}
    // There is no context to lend, so a borrower gets null.
    HDC BeginBorrow(const CRect&) override { return nullptr; }
    void EndBorrow(HDC, const CRect&) override {}
};

// Keeps the painting order, so index n of the result is the nth call of that kind.
std::vector<DrawCall> CallsOf(const std::vector<DrawCall>& calls, const std::string& what) {
    std::vector<DrawCall> found;
    for (const DrawCall& call : calls) {
        if (call.what == what) {
            found.push_back(call);
        }
    }
    return found;
}

class EnginePaint : public ::testing::Test {
protected:
    EnginePaint() { panel.SetOwner(&owner); }
    // Clears the earlier recording first, so draws holds the calls of one Draw and positions in it
    // can be compared.
    void Paint() {
        owner.draws.clear();
        NullCanvas canvas;
        panel.Draw(canvas);
    }
    FakeOwner owner;
    CTaskPanel panel;
};

TEST_F(EnginePaint, EmptyPanelPaintsItsBackgroundOnly) {
    Paint();
    // An assertion that stops the test, because the lines below index the first call.
    ASSERT_EQ(owner.draws.size(), 1u);
    EXPECT_EQ(owner.draws[0].what, "background");
    EXPECT_EQ(owner.draws[0].rect, owner.hostRect);
    EXPECT_EQ(owner.draws[0].value, 0);
}

TEST_F(EnginePaint, GroupsCaptionsAndItemsInOrderAndPlace) {
    CTaskPanelGroup* first = panel.AddGroup(1, -1);
    first->SetCaption(L"First");
    first->AddTextItem(L"a");
    CTaskPanelGroup* collapsed = panel.AddGroup(2, -1);
    collapsed->AddTextItem(L"never");
    // The group already has an item when it collapses, so the checks on the client areas and texts
    // show that collapsing hides content that exists.
    panel.ExpandGroup(collapsed, false);
    CTaskPanelGroup* third = panel.AddGroup(3, -1);
    CTaskPanelGroupItem* b = third->AddTextItem(L"b");
    CTaskPanelGroupItem* c = third->AddLinkItem(4, 0);
    panel.AddGroup(4, -1)->SetVisible(false);
    panel.SetHotItem(b);
    panel.SetFocusedItem(c, 0);
    Paint();

    const std::vector<std::string> order = {"background", "captionImage", "captionText", "expandIcon",
                                            "client",     "itemImage",    "itemText",    "itemIcon"};
    // These eight calls cover the background and the whole first group. What lies underneath comes
    // first: the client area before its items, and an item's image before its text and icon. The
    // icon callback is made even for a text item.
    for (size_t i = 0; i < order.size(); ++i) {
        EXPECT_EQ(owner.draws[i].what, order[i]) << i;
    }
    const auto expand = CallsOf(owner.draws, "expandIcon");
    // Four groups but three icons, because the invisible one paints nothing. Index 0 stands for an
    // expanded group and 1 for a collapsed one.
    ASSERT_EQ(expand.size(), 3u);
    EXPECT_EQ(expand[0].value, 0);
    EXPECT_EQ(expand[1].value, 1);
    EXPECT_EQ(CallsOf(owner.draws, "client").size(), 2u);
    EXPECT_EQ(CallsOf(owner.draws, "captionText")[0].text, L"First");

    // Caption 100-125 and item 125-145; the collapsed caption 145-170; then the third.
    const auto texts = CallsOf(owner.draws, "itemText");
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].rect, CRect(10, 125, 210, 145));
    // The third caption takes 170 to 195, directly below the collapsed one, so its items start at
    // 195 and 215.
    EXPECT_EQ(texts[1].rect, CRect(10, 195, 210, 215));
    EXPECT_EQ(texts[1].text, L"b");
    EXPECT_EQ(texts[1].value, kStateHot);
    EXPECT_EQ(texts[2].rect, CRect(10, 215, 210, 235));
    EXPECT_EQ(texts[2].value, kStateFocus);
}

// The caption icon sits at the offset from the caption's corner, whatever the expand icon
// callback did with its rectangle.
TEST_F(EnginePaint, CaptionIconAtTheCaptionsCorner) {
    wchar_t folder[MAX_PATH];
    ::GetTempPathW(MAX_PATH, folder);
    const std::wstring path = std::wstring(folder) + L"taskpanel_icon_test.bmp";
    {
        // A 4 x 4 red bitmap file.
        BITMAPFILEHEADER file{};
        BITMAPINFOHEADER info{};
        info.biSize = sizeof(info);
        info.biWidth = 4;
        info.biHeight = 4;
        info.biPlanes = 1;
        // At 32 bits a pixel the rows need no padding: 4 * 4 * 4 = 64 bytes, the amount added to
        // bfSize below.
        info.biBitCount = 32;
        file.bfType = 0x4D42;
        file.bfOffBits = sizeof(file) + sizeof(info);
        file.bfSize = file.bfOffBits + 64;
        std::string bytes(reinterpret_cast<const char*>(&file), sizeof(file));
        bytes.append(reinterpret_cast<const char*>(&info), sizeof(info));
        // In memory the bytes are blue, green, red, alpha, so this is opaque red. A COLORREF has
        // red and blue the other way round, hence RGB in the checks.
        const DWORD red = 0xFFFF0000;
        for (int i = 0; i < 16; ++i) {
            bytes.append(reinterpret_cast<const char*>(&red), sizeof(red));
        }
        // Opened with no sharing, so the handle must be closed before the group loads the file.
        // The end of this block does that.
        UniqueWinHandle out(::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
        DWORD written = 0;
        ::WriteFile(out.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    }
    CTaskPanelGroup* group = panel.AddGroup(1, -1);
    // A path that cannot be loaded returns false, and the group accepts a good path afterwards.
    EXPECT_FALSE(group->SetIconPath(path + L".missing"));
    ASSERT_TRUE(group->SetIconPath(path));
    owner.captionIconOffset = CPoint(3, 4);
    // The callback writes this over the caption rectangle it gets. An engine that went on using
    // that rectangle would place the icon from (150, 0) instead of (10, 100).
    owner.expandIconRect = CRect(150, 0, 160, 10);

    void* bits = nullptr;
    // Large enough for the whole host rectangle, which ends at (210, 400), so every pixel read
    // below exists.
    UniqueBitmap target(CreateDib32(300, 500, &bits));
    UniqueDC dc(::CreateCompatibleDC(nullptr));
    const SelectScope select(dc.get(), target.get());
    DcCanvas canvas(dc.get());
    panel.Draw(canvas);
    // The caption's corner (10, 100) plus the offset (3, 4) puts the icon at 13 to 17 across and
    // 104 to 108 down. (14, 105) is inside it; (12, 105) is just to its left and still has the
    // bitmap's black.
    EXPECT_EQ(::GetPixel(dc.get(), 14, 105), RGB(255, 0, 0));
    EXPECT_EQ(::GetPixel(dc.get(), 12, 105), RGB(0, 0, 0));
    EXPECT_NE(::GetPixel(dc.get(), 151, 1), RGB(255, 0, 0));
    ::DeleteFileW(path.c_str());
}

}  // namespace
}  // namespace quill::taskpanel
