// ITLXTaskPanel and the wrappers it hands out, through the DLL's COM interfaces, with a
// stand-in real control that answers nothing: identities, conversions, and what happens
// to arguments that the panel does not hold.
#include <windows.h>
#include <wrl/client.h>

#include <gtest/gtest.h>

#include <climits>

#include "QuillAll.h"
#include "host_stubs.h"
#include "testing/wine.h"

using Microsoft::WRL::ComPtr;

namespace {

// {2D97AF66-11FB-4DF7-8D15-960247FF4F60}: the host's real control.
constexpr CLSID kRealControlClass = {0x2D97AF66, 0x11FB, 0x4DF7, {0x8D, 0x15, 0x96, 0x02, 0x47, 0xFF, 0x4F, 0x60}};

class SilentRealControl final : public NotImpl_ITLXControlBase<>, public IClassFactory {
public:
    STDMETHODIMP QueryInterface(REFIID iid, void** out) override {
        if (iid == IID_IClassFactory) {
            *out = static_cast<IClassFactory*>(this);
        } else {
            *out = static_cast<ITLXControlBase*>(this);
        }
        return S_OK;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return 2; }
    STDMETHODIMP_(ULONG) Release() override { return 1; }
    STDMETHODIMP GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    STDMETHODIMP Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
        return E_NOTIMPL;
    }
    STDMETHODIMP CreateInstance(IUnknown*, REFIID iid, void** out) override { return QueryInterface(iid, out); }
    STDMETHODIMP LockServer(BOOL) override { return S_OK; }
};

using CanUnloadNowFn = HRESULT(WINAPI*)();

class PanelApi : public ::testing::Test {
protected:
    void SetUp() override {
        m_module = ::LoadLibraryW(quill::testing::ModulePath().c_str());
        ASSERT_NE(m_module, nullptr);
        m_canUnload =
            reinterpret_cast<CanUnloadNowFn>(reinterpret_cast<void*>(::GetProcAddress(m_module, "DllCanUnloadNow")));
        ASSERT_EQ(::CoRegisterClassObject(kRealControlClass, static_cast<IClassFactory*>(&m_real), CLSCTX_INPROC_SERVER,
                                          REGCLS_MULTIPLEUSE, &m_cookie),
                  S_OK);
        panel = NewPanel();
        ASSERT_TRUE(panel);
    }
    void TearDown() override {
        panel.Reset();
        ::CoRevokeClassObject(m_cookie);
        EXPECT_EQ(m_canUnload(), S_OK) << "an object stayed alive";
        ::FreeLibrary(m_module);
    }
    static ComPtr<ITLXTaskPanel> NewPanel() {
        ComPtr<ITLXTaskPanel> made;
        EXPECT_EQ(::CoCreateInstance(CLSID_TLXTaskPanel, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&made)), S_OK);
        return made;
    }

    ComPtr<ITLXTaskPanel> panel;

private:
    SilentRealControl m_real;
    DWORD m_cookie = 0;
    HMODULE m_module = nullptr;
    CanUnloadNowFn m_canUnload = nullptr;
};

constexpr VARIANT_BOOL kTrue = VARIANT_TRUE;

// A BSTR argument for the length of one call.
class Text {
public:
    explicit Text(const wchar_t* text) : m_text(::SysAllocString(text)) {}
    ~Text() { ::SysFreeString(m_text); }
    operator BSTR() const noexcept { return m_text; }  // NOLINT(google-explicit-constructor)

private:
    BSTR m_text;
};

TEST_F(PanelApi, GroupsKeepOneWrapperAndItemsGetANewOneEachTime) {
    ComPtr<ITLXTaskPanelGroup> added;
    ASSERT_EQ(panel->AddGroup(5, 3, &added), S_OK);
    ComPtr<ITLXTaskPanelGroup> found;
    ASSERT_EQ(panel->FindGroup(5, &found), S_OK);
    EXPECT_EQ(found.Get(), added.Get());
    found.Reset();
    ASSERT_EQ(panel->FindGroup(5, &found), S_OK);  // the engine kept its own reference
    EXPECT_EQ(found.Get(), added.Get());
    SHORT icon = 0;
    added->GetIconIndex(&icon);
    EXPECT_EQ(icon, -1);  // nImage is not used

    ComPtr<ITLXTaskPanelGroupItem> text;
    ASSERT_EQ(added->AddTextItem(7, Text(L"a"), &text), S_OK);
    LONG id = 0;
    text->GetID(&id);
    EXPECT_EQ(id, 7);
    TLXTASKPANELITEM_TYPE type{};
    text->GetType(&type);
    EXPECT_EQ(type, TLXTASKITEM_TYPE_TEXT);
    ComPtr<ITLXTaskPanelGroupItem> first;
    ComPtr<ITLXTaskPanelGroupItem> second;
    ASSERT_EQ(panel->FindItem(7, &first), S_OK);
    ASSERT_EQ(panel->FindItem(7, &second), S_OK);
    EXPECT_NE(first.Get(), second.Get());
    ASSERT_EQ(first->SetCaption(Text(L"renamed")), S_OK);
    BSTR caption = nullptr;
    ASSERT_EQ(second->GetCaption(&caption), S_OK);
    EXPECT_STREQ(caption, L"renamed");
    ::SysFreeString(caption);

    ComPtr<ITLXTaskPanelGroup> owner;
    ASSERT_EQ(first->GetItemGroup(&owner), S_OK);
    EXPECT_EQ(owner.Get(), added.Get());
    ComPtr<ITLXTaskPanelGroupItem> none;
    EXPECT_EQ(panel->FindItem(99, &none), S_OK);
    EXPECT_FALSE(none);
}

TEST_F(PanelApi, OnlyMinusOneIsTrueAndTrueComesBackAsOne) {
    VARIANT_BOOL result = 0;
    ASSERT_EQ(panel->SetExpandable(1), S_OK);
    panel->IsExpandable(&result);
    EXPECT_EQ(result, 0);
    panel->SetExpandable(kTrue);
    panel->IsExpandable(&result);
    EXPECT_EQ(result, 1);
    SkinRect margins{};
    panel->GetMargins(&margins);
    EXPECT_EQ(margins.left, static_cast<LONG>(0x80000000u));
    panel->SetColumnWidth(150);
    SHORT width = 0;
    panel->GetColumnWidth(&width);
    EXPECT_EQ(width, 150);
    panel->IsMultiColumn(&result);
    EXPECT_EQ(result, 0);

    ComPtr<ITLXTaskPanelGroup> group;
    panel->AddGroup(1, 0, &group);
    ComPtr<ITLXTaskPanelGroupItem> item;
    group->AddTextItem(1, nullptr, &item);
    item->GetEnabled(&result);
    EXPECT_EQ(result, 1);
    item->SetEnabled(kTrue);  // the wrappers pass the 16-bit value on
    item->GetEnabled(&result);
    EXPECT_EQ(result, kTrue);
    item->SetItemData(0xFFFFFFFFu);
    ULONG data = 0;
    item->GetItemData(&data);
    EXPECT_EQ(data, 0xFFFFFFFFu);
    LONG drag = 7;
    item->IsAllowDrag(&drag);
    EXPECT_EQ(drag, 0);
}

// Margins, icon sizes, item sizes and rectangles come back exactly as given, the not-set
// marker and lengths beyond 16 bits included (mended: they came back cut to 16 bits).
TEST_F(PanelApi, SizesAndMarginsComeBackAsGiven) {
    constexpr LONG kNotSet = static_cast<LONG>(0x80000000u);
    ComPtr<ITLXTaskPanelGroup> group;
    panel->AddGroup(1, 0, &group);
    ComPtr<ITLXTaskPanelGroupItem> item;
    group->AddTextItem(2, Text(L"x"), &item);
    for (const LONG v : {kNotSet, LONG{40000}, LONG{-40000}, LONG{INT_MAX}, LONG{32767}, LONG{0}}) {
        ASSERT_EQ(panel->SetMargins(v, 3, 5, v, v), S_OK);
        SkinRect margins{};
        panel->GetMargins(&margins);
        EXPECT_EQ(margins.left, v);
        EXPECT_EQ(margins.top, 3);
        EXPECT_EQ(margins.right, 5);
        EXPECT_EQ(margins.bottom, v);

        ASSERT_EQ(panel->SetIconSize(SkinSize{v, 7}), S_OK);
        ASSERT_EQ(panel->SetGroupIconSize(SkinSize{9, v}), S_OK);
        SkinSize icon{};
        panel->GetItemIconSize(&icon);
        EXPECT_EQ(icon.cx, v);
        EXPECT_EQ(icon.cy, 7);
        panel->GetGroupIconSize(&icon);
        EXPECT_EQ(icon.cx, 9);
        EXPECT_EQ(icon.cy, v);

        item->SetSize(SkinSize{v, v}, 0);
        SkinSize size{};
        item->GetSize(&size);
        EXPECT_EQ(size.cx, v);
        EXPECT_EQ(size.cy, v);

        SkinRect rect{v, v, INT_MAX, v};
        item->SetItemRect(&rect);
        SkinRect back{};
        item->GetItemRect(&back);
        EXPECT_EQ(back.left, v);
        EXPECT_EQ(back.right, INT_MAX);
        // Laid out again with these values: the layout holds its own sums in range.
        panel->Reposition(0);
        SHORT height = 0;
        EXPECT_EQ(panel->GetClientHeight(&height), S_OK);
    }
}

// The group item's flags are kept as a wrapper passes them, a 16-bit true as -1, and come
// back cut to 16 bits (mended: they came back as 1); a true of 1 stays 1.
TEST_F(PanelApi, GroupItemFlagsComeBackAsPassed) {
    ComPtr<ITLXTaskPanelGroup> group;
    panel->AddGroup(1, 0, &group);
    ComPtr<ITLXTaskPanelGroupItem> item;
    group->AddTextItem(2, Text(L"x"), &item);
    using Setter = HRESULT (STDMETHODCALLTYPE ITLXTaskPanelGroupItem::*)(VARIANT_BOOL);
    using Getter = HRESULT (STDMETHODCALLTYPE ITLXTaskPanelGroupItem::*)(VARIANT_BOOL*);
    struct Flag {
        const char* name;
        Setter set;
        Getter get;
    };
    const Flag flags[] = {
        {"Bold", &ITLXTaskPanelGroupItem::SetBold, &ITLXTaskPanelGroupItem::IsBold},
        {"Selected", &ITLXTaskPanelGroupItem::SetItemSelected, &ITLXTaskPanelGroupItem::IsItemSelected},
        {"Enabled", &ITLXTaskPanelGroupItem::SetEnabled, &ITLXTaskPanelGroupItem::GetEnabled},
    };
    for (const Flag& flag : flags) {
        for (const VARIANT_BOOL value : {kTrue, VARIANT_BOOL{1}, VARIANT_BOOL{0}, VARIANT_BOOL{2}}) {
            ASSERT_EQ((item.Get()->*flag.set)(value), S_OK);
            VARIANT_BOOL answer = 77;
            ASSERT_EQ((item.Get()->*flag.get)(&answer), S_OK);
            EXPECT_EQ(answer, value) << flag.name;
        }
    }
    // Drop is asked of the item, its group and the panel together: its answer is 1 or 0.
    VARIANT_BOOL drop = 77;
    item->AllowDrop(kTrue);
    item->IsAllowDrop(&drop);
    EXPECT_EQ(drop, 1);
    item->AllowDrop(0);
    item->IsAllowDrop(&drop);
    EXPECT_EQ(drop, 0);
}

TEST_F(PanelApi, TypesDoNotCross) {
    ComPtr<ITLXTaskPanelGroup> group;
    panel->AddGroup(1, 0, &group);
    ComPtr<ITLXTaskPanelGroupItem> item;
    group->AddTextItem(2, nullptr, &item);
    EXPECT_EQ(group->SetType(TLXTASKITEM_TYPE_LINK), S_FALSE);
    EXPECT_EQ(item->SetType(TLXTASKITEM_TYPE_GROUP), S_FALSE);
    EXPECT_EQ(item->SetType(TLXTASKITEM_TYPE_LINK), S_OK);
    VARIANT_BOOL isGroup = 5;
    group->IsGroup(&isGroup);
    EXPECT_EQ(isGroup, 1);
}

// A caller may pass any 32-bit number where an enumeration is declared; the panel takes it as
// a number (in the checked build, reading it as the enumeration traps).
TEST_F(PanelApi, EnumerationArgumentsOutsideTheirRange) {
    ComPtr<ITLXTaskPanelGroup> group;
    panel->AddGroup(1, 0, &group);
    ComPtr<ITLXTaskPanelGroupItem> item;
    group->AddTextItem(2, nullptr, &item);
    for (const int value : {-1, 5, 99, INT_MIN}) {
        EXPECT_EQ(panel->SetItemLayout(static_cast<TLXTASKPANELITEM_LAYOUT>(value)), S_OK);
        EXPECT_EQ(item->SetType(static_cast<TLXTASKPANELITEM_TYPE>(value)), S_OK);
        EXPECT_EQ(group->SetType(static_cast<TLXTASKPANELITEM_TYPE>(value)), S_FALSE) << "a group stays a group";
    }
    EXPECT_EQ(panel->SetItemLayout(TLXTASKITEM_LAYOUT_LINK), S_OK);
    TLXTASKPANELITEM_LAYOUT layout = TLXTASKITEM_LAYOUT_GROUP;
    panel->GetItemLayout(&layout);
    EXPECT_EQ(layout, TLXTASKITEM_LAYOUT_LINK);
}

// Arguments the panel does not hold change nothing and answer S_FALSE.
TEST_F(PanelApi, ForeignAndDetachedArguments) {
    ComPtr<ITLXTaskPanelGroup> group;
    panel->AddGroup(1, 0, &group);
    ComPtr<ITLXTaskPanelGroupItem> item;
    group->AddTextItem(2, nullptr, &item);

    ComPtr<ITLXTaskPanel> other = NewPanel();
    ComPtr<ITLXTaskPanelGroup> otherGroup;
    other->AddGroup(1, 0, &otherGroup);
    ComPtr<ITLXTaskPanelItem> unattached;
    ASSERT_EQ(::CoCreateInstance(CLSID_TLXTaskPanelItem, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&unattached)),
              S_OK);
    SilentRealControl foreign;  // answers ITLXTaskPanelItem's IID with a wrong object

    EXPECT_EQ(panel->SetHotItem(nullptr), S_FALSE);
    for (ITLXTaskPanelItem* wrong : {static_cast<ITLXTaskPanelItem*>(otherGroup.Get()), unattached.Get(),
                                     reinterpret_cast<ITLXTaskPanelItem*>(static_cast<ITLXControlBase*>(&foreign))}) {
        EXPECT_EQ(panel->SetHotItem(wrong), S_FALSE);
        EXPECT_EQ(panel->SetFocusedItem(wrong, kTrue), S_FALSE);
        EXPECT_EQ(panel->EnsureVisible(wrong), S_FALSE);
        ComPtr<ITLXTaskPanelItem> next;
        EXPECT_EQ(panel->GetNextItem(wrong, 1, 0, 0, &next), S_FALSE);
        EXPECT_FALSE(next);
    }
    EXPECT_EQ(panel->ExpandGroup(otherGroup.Get(), 0), S_FALSE);
    // An item wrapper is no group.
    EXPECT_EQ(panel->ExpandGroup(reinterpret_cast<ITLXTaskPanelGroup*>(item.Get()), 0), S_FALSE);
    VARIANT_BOOL expanded = 0;
    EXPECT_EQ(panel->IsGroupExpanded(group.Get(), &expanded), S_OK);
    EXPECT_EQ(expanded, 1);

    // Removed: every wrapper of the item is detached, an older one too.
    ComPtr<ITLXTaskPanelGroupItem> older;
    panel->FindItem(2, &older);
    ASSERT_EQ(group->RemoveItem(2), S_OK);
    LONG id = 0;
    EXPECT_EQ(item->GetID(&id), S_FALSE);
    EXPECT_EQ(older->GetID(&id), S_FALSE);
    EXPECT_EQ(panel->SetHotItem(older.Get()), S_FALSE);

    // A null item starts the walk from an end, and clears the focus.
    ComPtr<ITLXTaskPanelItem> firstFocusable;
    EXPECT_EQ(panel->GetNextItem(nullptr, 1, 0, 0, &firstFocusable), S_OK);
    VARIANT_BOOL isGroup = 0;
    ASSERT_TRUE(firstFocusable);
    firstFocusable->IsGroup(&isGroup);
    EXPECT_EQ(isGroup, 1);
    EXPECT_EQ(panel->SetFocusedItem(nullptr, 0), S_OK);
    EXPECT_EQ(panel->SetFoucsItem(nullptr), S_OK);
}

// The panel's own objects all go with it, also while an application still holds wrappers.
TEST_F(PanelApi, WrappersOutliveThePanelDetached) {
    ComPtr<ITLXTaskPanelGroup> group;
    panel->AddGroup(1, 0, &group);
    ComPtr<ITLXTaskPanelGroupItem> item;
    group->AddTextItem(2, nullptr, &item);
    panel.Reset();
    LONG id = 0;
    EXPECT_EQ(group->GetID(&id), S_FALSE);
    EXPECT_EQ(item->GetID(&id), S_FALSE);
}

TEST_F(PanelApi, StubsLeaveOutParametersAlone) {
    auto* raw = reinterpret_cast<ITLXTaskPanelItems*>(8);
    EXPECT_EQ(panel->GetGroups(&raw), S_OK);
    EXPECT_EQ(raw, reinterpret_cast<ITLXTaskPanelItems*>(8));
    VARIANT_BOOL explorer = 5;
    EXPECT_EQ(panel->IsExplorerBehaviour(&explorer), S_OK);
    EXPECT_EQ(explorer, 5);
    LONG answer = 9;
    EXPECT_EQ(panel->NotifyOwner(1, 2, &answer), S_OK);
    EXPECT_EQ(answer, 9);
}

}  // namespace
