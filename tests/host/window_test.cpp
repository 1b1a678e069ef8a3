/*
 * Drives a HostWindow the way a user or a control would and checks what arrives: messages recorded
 * by a FakeControl, pixels read back after painting, and values saved or returned through the
 * host's interfaces. The WindowTest fixture places one control with the tree skin at 20, 30 to
 * 220, 130, and the coordinates in the tests follow from that rectangle. TearDown then requires
 * that no control outlives its window. HostLife stands outside the fixture because it has to see
 * the host itself go.
 */
#include <windows.h>

#include <climits>
#include <string>

#include <gtest/gtest.h>

#include "fake_control.h"
#include "host.h"

namespace quill::host::testing {
namespace {

// The tree skin's objects, by identifier: a fill, an image section on a magenta-keyed
// picture, a black text style.
const wchar_t kTreeBack[] = L"GuidFCBE9317E9945333BF415993F52DD729";    // 0x00F8EFD3
// The number is a COLORREF with red in its lowest byte, so 0x00417A85 is red 0x85, green 0x7A and
// blue 0x41.
const wchar_t kHotFill[] = L"GuidC906118862605CE097C868D74A949D30";     // 0x00417A85
const wchar_t kArrowImage[] = L"Guid1688653EE057573F87BD89BFE78E130B";  // 14 x 14
const wchar_t kBlackText[] = L"Guid0E459F5BE0F952558361BA1FFF56B251";

// The members are built in the order they are written and destroyed in reverse, so the host exists
// before the window that comes from it and goes after it.
class WindowTest : public ::testing::Test {
protected:
    Host host;
    std::unique_ptr<HostWindow> window = host.NewWindow(320, 240);
    ComPtr<FakeControl> fake = Make<FakeControl>();
    Placed placed;

    // Failed assertions here end the set-up, and GoogleTest then skips the test's body, so the
    // tests can use placed and the skin's objects without checking them again.
    void SetUp() override {
        ASSERT_EQ(host.Status(), S_OK);
        ASSERT_TRUE(window);
        placed = window->Adopt(fake, RECT{20, 30, 220, 130});  // imports the tree skin
        ASSERT_TRUE(placed);
        ASSERT_EQ(fake->importResult, S_OK);
    }
    // Lets go of the placement, the window and the test's own reference, in that order. The host
    // is still alive at the check, so a reference kept by the host would show up here as well.
    void TearDown() override {
        placed = Placed();
        window.reset();
        fake.Reset();
        EXPECT_EQ(FakeControl::live, 0);
    }
};

TEST_F(WindowTest, CreationMessagesComeInTheHostsOrder) {
    std::vector<TLXMsgID> order;
    for (const TLXNotify& n : fake->received) {
        // The type name request is left out, so the expected list doesn't depend on when or how
        // often the host asks for it.
        if (n.eWinMsgId == 0 && n.eTlxMsgId != TLXSM_GETCONTROLTYPENAME) {
            order.push_back(n.eTlxMsgId);
        }
    }
    const std::vector<TLXMsgID> expected{TLXSM_FINALCREATE, TLXSM_IMPORTCONFIG, TLXSM_INITOBJECT, TLXSM_SIZE};
    EXPECT_EQ(order, expected);
    // Reads the very first recorded message, before the filter above.
    EXPECT_EQ(fake->received.front().lParam1, VARIANT_TRUE);
    ComPtr<IDispatch> tesselux;
    fake->real->GetTesselux(&tesselux);
    ComPtr<ITLXHostWindow> hostWindow;
    ASSERT_TRUE(tesselux);
    // The host window object is ISkinObjResBase-derived; the control takes it as it comes.
    hostWindow = static_cast<ITLXHostWindow*>(static_cast<ISkinObjResBase*>(tesselux.Get()));
    hyper hwnd = 0;
    hostWindow->GetHwnd(&hwnd);
    EXPECT_EQ(reinterpret_cast<HWND>(hwnd), window->Hwnd());
}

TEST_F(WindowTest, BothPathsPaintFillImageAndTextThroughProperties) {
    ASSERT_TRUE(window->SetProperty(placed, L"BackColor.GradientColorId", kTreeBack));
    ASSERT_TRUE(window->SetProperty(placed, L"ItemNormalImage.ImageSecId", kArrowImage));
    ASSERT_TRUE(window->SetProperty(placed, L"ItemNormalTextStyle.TextStyleId", kBlackText));
    // Wide letters with heavy strokes leave plenty of dark pixels for the count further down.
    fake->caption = L"MMMMMMMM";
    // Both paths have to pass the same pixel checks, so a difference between them fails under the
    // name of the path at fault.
    for (PaintPath path : {PaintPath::DeviceContext, PaintPath::RenderSurface}) {
        SCOPED_TRACE(path == PaintPath::DeviceContext ? "device context" : "render surface");
        window->SetPaintPath(path);
        window->Paint();
        EXPECT_EQ(window->Pixel(10, 10), RGB(0xFF, 0xFF, 0xFF));    // the window's background
        // This point is inside the control but away from the image at its top left and the text at
        // its left. The skin's 0x00F8EFD3 is red 0xD3, green 0xEF and blue 0xF8.
        EXPECT_EQ(window->Pixel(200, 120), RGB(0xD3, 0xEF, 0xF8));  // the fill, BGR in the skin
        // The image's magenta is transparent: some of its pixels show the fill, some are drawn.
        int fillPixels = 0, imagePixels = 0;
        // The image covers 14 by 14 pixels from the control's corner at 20, 30, hence x from 20 to
        // 33 and y from 30 to 43.
        for (int y = 30; y < 44; ++y) {
            for (int x = 20; x < 34; ++x) {
                const COLORREF c = window->Pixel(x, y);
                EXPECT_NE(c, RGB(0xFF, 0x00, 0xFF));
                (c == RGB(0xD3, 0xEF, 0xF8) ? fillPixels : imagePixels)++;
            }
        }
        EXPECT_GT(fillPixels, 0);
        EXPECT_GT(imagePixels, 0);
        // Black text, vertically centred at the left.
        int dark = 0;
        // Starts right of the image, which ends at x 34, and looks around the control's vertical
        // middle, (30 + 130) / 2 = 80. The fill's red is 0xD3, so a value below 0x40 can only come
        // from the text.
        for (int x = 36; x < 120; ++x) {
            for (int y = 70; y < 90; ++y) {
                dark += GetRValue(window->Pixel(x, y)) < 0x40;
            }
        }
        EXPECT_GT(dark, 20);
    }
}

TEST_F(WindowTest, AnEmptyObjectPropertyDrawsNothing) {
    ASSERT_TRUE(window->SetProperty(placed, L"BackColor.GradientColorId", L""));
    ASSERT_TRUE(window->SetProperty(placed, L"ItemNormalTextStyle.TextStyleId", L""));
    // An unknown identifier is refused and the property keeps its empty value, which the white
    // pixel below confirms. The image property is left alone, but it doesn't reach that point.
    EXPECT_FALSE(window->SetProperty(placed, L"BackColor.GradientColorId", L"GuidNoSuchObject"));
    window->Paint();
    EXPECT_EQ(window->Pixel(200, 120), RGB(0xFF, 0xFF, 0xFF));
}

TEST_F(WindowTest, PropertiesRoundTripIntoANewControl) {
    ASSERT_TRUE(window->SetProperty(placed, L"BackColor.GradientColorId", kHotFill));
    ASSERT_TRUE(window->SetProperty(placed, L"ItemHeight", L"33"));
    ASSERT_TRUE(window->SetProperty(placed, L"BackDrawColor", L"0"));
    // Set through the typed property and not by name, so the saved text has to pick up values
    // changed either way.
    fake->color->SetValue(0x00123456);
    const std::wstring saved = window->SaveProperties(placed);
    EXPECT_NE(saved.find(L"LineColor=\"0x00123456\""), std::wstring::npos);
    EXPECT_NE(saved.find(L"ItemHeight=\"33\""), std::wstring::npos);

    auto copy = Make<FakeControl>();
    PlaceOptions options;
    // Without the import, the values in the copy can only come from the saved text. The options
    // hold a pointer to that text, so it has to stay alive until Adopt has returned.
    options.importSkin = false;
    options.savedProperties = &saved;
    Placed second = window->Adopt(copy, RECT{0, 150, 100, 200}, options);
    ASSERT_TRUE(second);
    // A control restored from saved properties gets this message in place of the import request.
    EXPECT_TRUE(copy->Got(TLXSM_ACCESSCONFIGED));
    EXPECT_FALSE(copy->Got(TLXSM_IMPORTCONFIG));
    LONG height = 0;
    copy->number->GetValue(&height);
    EXPECT_EQ(height, 33);
    // Starts as the opposite of the expected value, so a GetValue that wrote nothing would fail
    // the check.
    VARIANT_BOOL flag = VARIANT_TRUE;
    copy->flag->GetValue(&flag);
    EXPECT_EQ(flag, VARIANT_FALSE);
    OLE_COLOR color = 0;
    copy->color->GetValue(&color);
    EXPECT_EQ(color, 0x00123456u);
    ComPtr<IFillColor> fill;
    copy->back->GetValue(&fill);
    ComPtr<IFillColor> original;
    fake->back->GetValue(&original);
    // The saved text holds an identifier, not the fill's contents, so restoring it has to lead to
    // the very object the first control uses.
    EXPECT_EQ(fill.Get(), original.Get());  // the same shared object
    EXPECT_EQ(window->SaveProperties(second).find(L"BackColor.GradientColorId=\"" + std::wstring(kHotFill)) !=
                  std::wstring::npos,
              true);
}

TEST_F(WindowTest, MouseInputReachesTheControlUnderThePoint) {
    // Drops the messages from placing the control, so those found below come from the mouse alone.
    fake->received.clear();
    window->MouseMove(50, 60);
    window->MouseDown(50, 60);
    window->MouseMove(400, 400, MK_LBUTTON);  // outside, still pressed: the control keeps it
    window->MouseUp(400, 400);
    window->DoubleClick(60, 70);
    // The point lies outside the control and no button is down, so the control loses the mouse
    // here. The earlier move to 400, 400 left it too, but with the button held.
    window->MouseMove(5, 5);
    EXPECT_TRUE(fake->Got(TLXSM_MOUSEENTER));
    EXPECT_TRUE(fake->Got(TLXSM_ONSETFOCUS));
    EXPECT_TRUE(fake->Got(TLXSM_LBUTTONDBCLICK));
    EXPECT_TRUE(fake->Got(TLXSM_MOUSELEAVE));
    const TLXNotify* down = nullptr;
    const TLXNotify* up = nullptr;
    for (const TLXNotify& n : fake->received) {
        // Keeps the first press and the first release, because the double click may add more of
        // them.
        if (n.eTlxMsgId == TLXSM_LBUTTONDOWN && down == nullptr)
            down = &n;
        if (n.eTlxMsgId == TLXSM_LBUTTONUP && up == nullptr)
            up = &n;
    }
    ASSERT_TRUE(down && up);
    // Mouse messages carry the key state, then x, then y, in the window's client coordinates and
    // not relative to the control.
    EXPECT_EQ(down->lParam1, MK_LBUTTON);
    EXPECT_EQ(down->lParam2, 50);
    EXPECT_EQ(down->lParam3, 60);
    EXPECT_EQ(up->lParam2, 400);  // client coordinates, outside the control
    EXPECT_EQ(window->Focused(), fake.Get());
}

TEST_F(WindowTest, ClicksMoveTheFocusBetweenControls) {
    auto other = Make<FakeControl>();
    Placed second = window->Adopt(other, RECT{230, 30, 300, 130});
    // The first click gives the focus to the fixture's control. The second falls inside the other
    // one, whose rectangle starts at x 230, so the focus has to move.
    window->Click(50, 60);
    window->Click(250, 60);
    EXPECT_TRUE(fake->Got(TLXSM_ONKILLFOCUS));
    EXPECT_TRUE(other->Got(TLXSM_ONSETFOCUS));
    EXPECT_FALSE(other->Got(TLXSM_ONKILLFOCUS));
}

TEST_F(WindowTest, SubscriptionsTimersSizeAndSentMessages) {
    ComPtr<IDispatch> tesselux;
    fake->real->GetTesselux(&tesselux);
    // The plain pointer holds no reference of its own and is good only while tesselux lives, here
    // until the end of the test.
    auto* hostWindow = static_cast<ITLXHostWindow*>(static_cast<ISkinObjResBase*>(tesselux.Get()));
    VARIANT_BOOL added = VARIANT_FALSE;
    hostWindow->AddWinMsgHook(WM_RBUTTONDOWN, fake.Get(), 0, &added);
    EXPECT_EQ(added, VARIANT_TRUE);
    ::SendMessageW(window->Hwnd(), WM_RBUTTONDOWN, 7, MAKELPARAM(300, 200));  // far from the control
    // A hooked message reaches a subscriber wherever the mouse is. It carries wParam in lParam1
    // and the packed coordinates in lParam2, and its lParam3 is not zero.
    auto hooked = fake->WindowMessages(WM_RBUTTONDOWN);
    ASSERT_EQ(hooked.size(), 1u);
    EXPECT_EQ(hooked[0].lParam1, 7);
    EXPECT_EQ(hooked[0].lParam2, MAKELPARAM(300, 200));
    EXPECT_NE(hooked[0].lParam3, 0);
    hostWindow->RemoveWinMsgHook(WM_RBUTTONDOWN, fake.Get(), &added);
    ::SendMessageW(window->Hwnd(), WM_RBUTTONDOWN, 7, 0);
    // The count covers the whole test, so a 1 after the second message shows that the removed
    // subscription no longer delivers.
    EXPECT_EQ(fake->WindowMessages(WM_RBUTTONDOWN).size(), 1u);

    // A subscriber that handles a mouse message window-wide still gets the host's message.
    fake->handleWindowMessages = true;
    hostWindow->AddWinMsgHook(WM_LBUTTONDOWN, fake.Get(), 0, &added);
    window->MouseDown(50, 60);
    window->MouseUp(50, 60);
    // Both forms have to arrive: the raw message through the subscription, and TLXSM_LBUTTONDOWN
    // from the host's own mouse handling, though the control answered the first as handled.
    EXPECT_EQ(fake->WindowMessages(WM_LBUTTONDOWN).size(), 1u);
    EXPECT_TRUE(fake->Got(TLXSM_LBUTTONDOWN));
    hostWindow->RemoveWinMsgHook(WM_LBUTTONDOWN, fake.Get(), &added);
    fake->handleWindowMessages = false;

    ::SetTimer(window->Hwnd(), 42, 10, nullptr);
    // Timer 42 fires every 10 ms, so 100 ms of running the message loop leaves room for several
    // ticks. One with the right id in lParam1 is enough.
    window->RunFor(100);
    ::KillTimer(window->Hwnd(), 42);
    bool timer = false;
    for (const TLXNotify& n : fake->received) {
        timer = timer || (n.eTlxMsgId == TLXSM_TIMER && n.lParam1 == 42);
    }
    EXPECT_TRUE(timer);

    // Placing the control already sent a size message, so resizing the window has to raise the
    // count and not merely find one.
    const int sizes = fake->Count(TLXSM_SIZE);
    window->Resize(400, 300);
    EXPECT_GT(fake->Count(TLXSM_SIZE), sizes);

    ::SendMessageW(window->Hwnd(), WM_USER + 5, 1, 2);
    // Messages the host has no use for are still recorded, and the latest is last. The assertion
    // guards back(), which must not be called on an empty list.
    ASSERT_FALSE(window->SentMessages().empty());
    EXPECT_EQ(window->SentMessages().back().message, UINT(WM_USER + 5));
    EXPECT_EQ(window->SentMessages().back().lParam, 2);
}

TEST_F(WindowTest, KeyboardGoesToRegisteredControls) {
    ComPtr<ITLXRes> res;
    fake->real->GetTLXRes(&res);
    VARIANT_BOOL ok = VARIANT_FALSE;
    // The real control is registered, yet its key messages are expected in the fake one, which is
    // its real control pointer's target.
    res->RegisterKbHookObj(fake->real.Get(), &ok);  // as the tree does: its real control
    window->Key(VK_DOWN);
    int keys = 0;
    for (const TLXNotify& n : fake->received) {
        if (n.eTlxMsgId == TLXSM_KBHOOKPROC) {
            EXPECT_EQ(n.lParam2, VK_DOWN);
            ++keys;
        }
    }
    EXPECT_EQ(keys, 2);  // down and up
    res->UnRegisterKbHookObj(fake->real.Get(), &ok);
    window->Key(VK_DOWN);
    // The count still includes the two messages from before, so an unchanged 2 means the second
    // key press didn't arrive.
    EXPECT_EQ(fake->Count(TLXSM_KBHOOKPROC), 2);
}

// A scroll bar child that reports to the control: arrows, page, thumb drag and wheel.
TEST_F(WindowTest, TheScrollBarReportsItsRequests) {
    Placed bar = window->AddScrollBar(placed);
    ComPtr<ITLXScrollBar> scroll = bar.As<ITLXScrollBar>();
    ASSERT_TRUE(scroll);
    scroll->SetNotifyCtrl(fake.Get());
    // The range 0 to 99 with a page of 10 leaves 99 - 10 + 1 = 90 as the highest position, the
    // limit checked at the end.
    SCROLLINFO info{sizeof(info), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 99, 10, 0, 0};
    scroll->SetScrollInfo(&info, VARIANT_FALSE, nullptr);
    const RECT r = bar.Rect();
    EXPECT_EQ(r.right, 220);
    EXPECT_EQ(r.left, 204);
    // Cleared so that the codes gathered below come from these steps alone. They are compared as
    // one list, so an extra, missing or swapped report fails the test.
    fake->received.clear();
    window->Click(212, r.bottom - 4);    // down arrow
    window->Click(212, r.top + 4);       // up arrow
    window->Click(212, r.bottom - 24);   // the track below the thumb
    window->MouseDown(212, r.top + 20);  // the thumb, then drag it down
    window->MouseMove(212, r.top + 50, MK_LBUTTON);
    window->MouseUp(212, r.top + 50);
    window->Wheel(212, 80, -WHEEL_DELTA);
    std::vector<hyper> codes;
    // Message 2945 carries the scroll code in lParam1, the position in lParam2 and the reporting
    // bar's pointer in lParam3, which lets a control with several bars tell them apart.
    for (const TLXNotify& n : fake->WindowMessages(2945)) {
        codes.push_back(n.lParam1);
        EXPECT_EQ(n.lParam3, reinterpret_cast<hyper>(scroll.Get()));
    }
    const std::vector<hyper> expected{SB_LINEDOWN,   SB_LINEUP,        SB_PAGEDOWN,
                                      SB_THUMBTRACK, SB_THUMBPOSITION, SB_LINEDOWN};
    EXPECT_EQ(codes, expected);
    int pos = 0;
    scroll->GetPos(&pos);
    EXPECT_GT(pos, 0);
    // Index 4 is the thumb's release. The position is read after the wheel step as well, so the
    // wheel's request must not have changed it.
    EXPECT_EQ(fake->WindowMessages(2945)[4].lParam2, pos);
    int limit = 0;
    scroll->GetScrollLimit(&limit);
    EXPECT_EQ(limit, 90);
}

TEST_F(WindowTest, DockingKeepsTheBarAtTheRightAcrossMoves) {
    Placed bar = window->AddScrollBar(placed);
    bar.As<ITLXScrollBar>()->Dock(TLXDock_Right, VARIANT_TRUE);
    // Only the control is moved. The docked bar has to follow by itself, with its right edge at
    // 110 and the control's full height from 10 to 210.
    window->Move(placed, RECT{10, 10, 110, 210});
    EXPECT_EQ(bar.Rect().right, 110);
    EXPECT_EQ(bar.Rect().top, 10);
    EXPECT_EQ(bar.Rect().bottom, 210);
    ComPtr<ITLXControlBase> child;
    ComPtr<ISkinObjResBase> first;
    // The bar is the control's only child, so it is at index 0. The cast further down relies on
    // that object being a control and asks it for no interface.
    fake->real->GetSubObject(0, &first);
    BSTR type = nullptr;
    static_cast<ITLXControlBase*>(first.Get())->GetControlTypeName(&type);
    EXPECT_STREQ(type, L"ScrollBar");
    ::SysFreeString(type);
}

TEST_F(WindowTest, HeaderReportsSizeAndClick) {
    Placed header = window->AddHeader(L"Header1", RECT{0, 200, 300, 220});
    ComPtr<ITLXHeaderCtrl> columns = header.As<ITLXHeaderCtrl>();
    Bstr a(L"Name"), b(L"Size");
    short index = 0;
    columns->InsertColumn(0, a.Get(), 100, &index);
    columns->InsertColumn(1, b.Get(), 80, &index);
    columns->SetNotifyCtrl(fake.Get());
    // The columns are 100 and 80 wide, so x 100 is the border between them. Dragging it to 130
    // makes the first column 130 wide.
    window->MouseDown(100, 210);
    window->MouseMove(130, 210, MK_LBUTTON);
    window->MouseUp(130, 210);
    // After the drag the second column runs from 130 to 210, so x 150 is inside it and the click
    // reports index 1.
    window->Click(150, 210);
    const auto sized = fake->WindowMessages(2992);
    ASSERT_EQ(sized.size(), 1u);
    EXPECT_EQ(sized[0].lParam1, 0);
    EXPECT_EQ(sized[0].lParam2, 130);
    const auto clicked = fake->WindowMessages(2995);
    // Exactly one click report, so the press and release that resized the column must not count as
    // a click too.
    ASSERT_EQ(clicked.size(), 1u);
    EXPECT_EQ(clicked[0].lParam1, 1);
}

TEST_F(WindowTest, FormsAreFoundAndClonedWithTheirChildren) {
    Placed form = window->AddForm(L"Model", RECT{0, 0, 100, 20}, &placed);
    window->AddForm(L"Inner", RECT{2, 2, 20, 18}, &form);
    ComPtr<ISkinObjResBase> found;
    Bstr name(L"Inner");
    ComPtr<IDispatch> tesselux;
    fake->real->GetTesselux(&tesselux);
    // The search starts at the window and has to find a form two levels below the fixture's
    // control.
    static_cast<ISkinObjResBase*>(tesselux.Get())
        ->GetObjectByCaption(TLXOBJTYPE_PLUGIN, name.Get(), VARIANT_TRUE, &found);
    EXPECT_TRUE(found);
    ComPtr<ITLXObj> clone;
    // The clone is made under the fixture's control, next to its model, which is why that control
    // has two children below. The clone itself brings a copy of Inner.
    ASSERT_EQ(form.Control()->Clone(fake.Get(), &clone), S_OK);
    ComPtr<ITLXControlBase> cloned;
    ASSERT_EQ(clone.As(&cloned), S_OK);
    VARIANT_BOOL visible = VARIANT_FALSE;
    cloned->IsVisible(&visible);
    EXPECT_EQ(visible, VARIANT_TRUE);
    short children = 0;
    cloned->GetChildCount(&children);
    EXPECT_EQ(children, 1);
    fake->real->GetChildCount(&children);
    EXPECT_EQ(children, 2);  // the form and its clone
    BSTR id = nullptr;
    cloned->GetObjectID(&id);
    // Searching backwards from position 0 can only match at the start, so this tests for the
    // prefix. The identifier then has to lead back to the clone through the shared resources.
    EXPECT_EQ(std::wstring(id).rfind(L"Guid", 0), 0u);
    ComPtr<ITLXRes> res;
    fake->real->GetTLXRes(&res);
    ComPtr<ITLXObj> byId;
    res->GetResObjectByGuid(TLXOBJTYPE_PLUGIN, id, &byId);
    EXPECT_EQ(byId.Get(), static_cast<ITLXObj*>(cloned.Get()));
    ::SysFreeString(id);
}

TEST_F(WindowTest, RemovingSendsDestroyingAndReleases) {
    // The test keeps its own reference in fake, so the control can still be asked for its messages
    // and its parent after it was removed.
    window->Remove(placed);
    EXPECT_TRUE(fake->Got(TLXSM_DESTROYING));
    ComPtr<ISkinObjResBase> parent;
    fake->real->GetParent(&parent);
    EXPECT_FALSE(parent);
}

TEST_F(WindowTest, LayerBackHoldsThePictureBehindTheControl) {
    ASSERT_TRUE(window->SetProperty(placed, L"BackColor.GradientColorId", kHotFill));
    // Painted after the colour is set, so the new fill is on the window before the layer is
    // requested.
    window->Paint();
    ComPtr<ILayerGraphics> layer;
    // This 50 by 20 piece lies clear of the image and the text, so each point of it shows the
    // plain fill.
    ASSERT_EQ(fake->real->GetLayerBack(SkinRect{150, 100, 200, 120}, &layer), S_OK);
    ASSERT_TRUE(layer);
    hyper dc = 0;
    layer->GetDC(&dc);
    ASSERT_NE(dc, 0);
    EXPECT_EQ(::GetPixel(reinterpret_cast<HDC>(dc), 5, 5), RGB(0x85, 0x7A, 0x41));
    layer->Destroy();
    layer->GetDC(&dc);
    // The variable still held the valid context, so zero shows that GetDC on a destroyed layer
    // writes its answer and doesn't leave the old handle behind.
    EXPECT_EQ(dc, 0);
}

// The callback convention: (context, the control that received the message, argument).
LONG g_calls = 0;
hyper g_context = 0;
ITLXControlBase* g_control = nullptr;
// A callback is passed as the number of its address and has no object behind it, so it reports
// through the globals above.
LONG OnClick(hyper context, ITLXControlBase* control, hyper) {
    ++g_calls;
    g_context = context;
    g_control = control;
    return 0;
}

TEST_F(WindowTest, MessageCallbacksRunForTheirMessage) {
    Placed form = window->AddForm(L"Model", RECT{240, 140, 300, 200});
    VARIANT_BOOL ok = VARIANT_FALSE;
    // The same value is needed twice, since the removal below names the callback by its message
    // and its address.
    const hyper callback = reinterpret_cast<hyper>(&OnClick);
    form.Control()->AddMsgCallback(TLXSM_LBUTTONDOWN, callback, 77, &ok);
    short count = 0;
    form.Control()->GetMsgCallbackCount(TLXSM_LBUTTONDOWN, &count);
    EXPECT_EQ(count, 1);
    window->Click(250, 150);
    EXPECT_EQ(g_calls, 1);
    // The number 77 was given at registration and has to come back unchanged as the context.
    EXPECT_EQ(g_context, 77);
    EXPECT_EQ(g_control, form.Control());
    form.Control()->RemoveMsgCallback(TLXSM_LBUTTONDOWN, callback, &ok);
    window->Click(250, 150);
    // An unchanged count after the second click shows that the removed callback is no longer
    // called.
    EXPECT_EQ(g_calls, 1);
}

TEST_F(WindowTest, NotificationsEventsAndDesignModeAreRecorded) {
    ComPtr<IDispatch> tesselux;
    fake->real->GetTesselux(&tesselux);
    auto* hostWindow = static_cast<ITLXHostWindow*>(static_cast<ISkinObjResBase*>(tesselux.Get()));
    // The two calls end up in separate places: a notification fired at the window is recorded by
    // the window, an event called on the control by its placement.
    hostWindow->FireNotify(0, 3056, 1, 2);
    fake->real->CallEvent(3057, 3, 4);
    ASSERT_EQ(window->Notifications().size(), 1u);
    EXPECT_EQ(window->Notifications()[0].code, 3056u);
    ASSERT_EQ(placed.Events().size(), 1u);
    EXPECT_EQ(placed.Events()[0].lParam, 4);
    ComPtr<ITLXRes> res;
    fake->real->GetTLXRes(&res);
    // Starts as true, so the false expected first has to be written by the call. After the switch
    // the same resource object has to report the new mode.
    VARIANT_BOOL design = VARIANT_TRUE;
    res->IsDesignStatus(&design);
    EXPECT_EQ(design, VARIANT_FALSE);
    host.SetDesignMode(true);
    res->IsDesignStatus(&design);
    EXPECT_EQ(design, VARIANT_TRUE);
    EXPECT_TRUE(fake->Got(TLXSM_DESIGNSTATUSCHANGED));
}

// Counts the GDI objects of the process (GetGuiResources answers 0 under Wine).
int GdiObjects() {
    // Handles are tried by value, so objects made by the system or the libraries are counted as
    // well and two calls have to be compared.
    int count = 0;
    for (UINT_PTR handle = 1; handle < 65536; ++handle) {
        count += ::GetObjectType(reinterpret_cast<HGDIOBJ>(handle)) != 0;
    }
    return count;
}

// Creates its own host inside a block, so that at the final checks the window, the placements and
// the host have all been destroyed.
TEST(HostLife, EverythingGoesWithTheHostAndNoGdiObjectStays) {
    const int before = GdiObjects();
    {
        Host host;
        auto window = host.NewWindow(200, 150);
        auto fake = Make<FakeControl>();
        Placed placed = window->Adopt(fake, RECT{0, 0, 150, 100}, {}, nullptr);
        window->AddScrollBar(placed);
        window->AddForm(L"Form", RECT{0, 100, 50, 150});
        window->SetProperty(placed, L"ItemNormalImage.ImageSecId", kArrowImage);
        // Both paths are painted with an image set, so the bitmaps and contexts each of them needs
        // are part of the count.
        for (PaintPath path : {PaintPath::DeviceContext, PaintPath::RenderSurface}) {
            window->SetPaintPath(path);
            window->Paint();
        }
        wchar_t folder[MAX_PATH] = {};
        ::GetTempPathW(MAX_PATH, folder);
        const std::wstring png = std::wstring(folder) + L"quill_host_test.png";
        EXPECT_TRUE(window->SavePng(png));
        WIN32_FILE_ATTRIBUTE_DATA file{};
        // The size limit rules out an empty or broken-off file without depending on how well the
        // picture compresses.
        EXPECT_TRUE(::GetFileAttributesExW(png.c_str(), GetFileExInfoStandard, &file) && file.nFileSizeLow > 100);
        ::DeleteFileW(png.c_str());
        // The placement and the test's reference go first, then the block's end destroys the
        // window and the host, in reverse order of their declaration.
        placed = Placed();
        fake.Reset();
    }
    EXPECT_EQ(FakeControl::live, 0);
    EXPECT_EQ(GdiObjects(), before);
}

}  // namespace
}  // namespace quill::host::testing

namespace quill::host::testing {
namespace {

// A control may give its scroll bar any range, page and position: the bar lays itself out,
// paints and follows a drag without overflowing (the checked build traps an overflow).
TEST_F(WindowTest, TheScrollBarTakesRangesAtTheEndsOfTheirType) {
    Placed bar = window->AddScrollBar(placed);
    ComPtr<ITLXScrollBar> scroll = bar.As<ITLXScrollBar>();
    ASSERT_TRUE(scroll);
    scroll->SetNotifyCtrl(fake.Get());
    const RECT r = bar.Rect();
    // The full range spans 4294967295 values, more than an int can hold. In the third case max -
    // page + 1 is 2147483647 - 2147483648 + 1 = 0, far below the minimum, and in the fourth a page
    // of 0 makes the same sum pass INT_MAX.
    const SCROLLINFO cases[] = {
        {sizeof(SCROLLINFO), SIF_ALL, INT_MIN, INT_MAX, UINT_MAX, INT_MAX, 0},
        {sizeof(SCROLLINFO), SIF_ALL, INT_MIN, INT_MAX, 1, INT_MIN, 0},
        {sizeof(SCROLLINFO), SIF_ALL, INT_MAX - 1, INT_MAX, 0x80000000u, INT_MAX, 0},
        {sizeof(SCROLLINFO), SIF_ALL, 0, INT_MAX, 0, INT_MAX, 0},
    };
    for (const SCROLLINFO& info : cases) {
        // SetScrollInfo takes a pointer it could write through, so each case is passed as a copy.
        SCROLLINFO copy = info;
        scroll->SetScrollInfo(&copy, VARIANT_TRUE, nullptr);
        for (auto path : {PaintPath::DeviceContext, PaintPath::RenderSurface}) {
            window->SetPaintPath(path);
            window->Paint();
        }
        // Presses near the top and drags almost to the bottom, which turns pixels into positions
        // over the whole range. What the press hits depends on the case, so no position is
        // checked.
        window->MouseDown(212, r.top + 20);
        window->MouseMove(212, r.bottom - 20, MK_LBUTTON);
        window->MouseUp(212, r.bottom - 20);
        int limit = 0;
        scroll->GetScrollLimit(&limit);
        // A page larger than the range must not push the limit below the minimum.
        EXPECT_GE(limit, copy.nMin);
    }
}

}  // namespace
}  // namespace quill::host::testing
