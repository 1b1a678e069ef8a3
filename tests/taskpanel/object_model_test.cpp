// The object model's classes as an application that makes them itself sees them: through
// COM, unattached, with their inner objects and the interfaces they answer.
#include <windows.h>
#include <wrl/client.h>

#include <gtest/gtest.h>

#include "QuillAll.h"
#include "testing/wine.h"

using Microsoft::WRL::ComPtr;

namespace {

using CanUnloadNowFn = HRESULT(WINAPI*)();

// Each test gets its own load of the module, and teardown turns every test into a leak check. The
// fixture does not initialise COM itself, so the thread needs an apartment before Make runs.
class ObjectModel : public ::testing::Test {
protected:
    void SetUp() override {
        // This reference is separate from the one COM takes when it activates a class. It keeps
        // the module mapped, and m_canUnload callable, even after CoFreeUnusedLibraries makes COM
        // drop its own.
        m_module = ::LoadLibraryW(quill::testing::ModulePath().c_str());
        ASSERT_NE(m_module, nullptr);
        m_canUnload =
            reinterpret_cast<CanUnloadNowFn>(reinterpret_cast<void*>(::GetProcAddress(m_module, "DllCanUnloadNow")));
        ASSERT_NE(m_canUnload, nullptr);
    }
    void TearDown() override {
        ::CoFreeUnusedLibraries();
        // Runs after the test body has returned, so its local ComPtrs have already released their
        // objects. S_OK therefore means the module counts nothing as alive; it must be asked
        // before FreeLibrary, while the function is still mapped.
        EXPECT_EQ(m_canUnload(), S_OK) << "an object or an inner object stayed alive";
        ::FreeLibrary(m_module);
    }
    // A failed creation is recorded without stopping the test, and the result is then a null
    // pointer. Callers that go on to loop over several classes assert on it before use.
    template <class I>
    ComPtr<I> Make(const CLSID& clsid) {
        ComPtr<I> object;
        EXPECT_EQ(::CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&object)), S_OK);
        return object;
    }

    HMODULE m_module = nullptr;
    CanUnloadNowFn m_canUnload = nullptr;
};

// Made by an application, a wrapper belongs to no panel: whatever needs its item refuses.
TEST_F(ObjectModel, UnattachedWrappersRefuse) {
    const CLSID classes[] = {CLSID_TLXTaskPanelItem, CLSID_TLXTaskPanelGroup, CLSID_TLXTaskPanelGroupItem};
    for (const CLSID& clsid : classes) {
        ComPtr<ITLXTaskPanelItem> item = Make<ITLXTaskPanelItem>(clsid);
        ASSERT_TRUE(item);
        // An arbitrary start value: the S_FALSE path of GetID must leave it untouched.
        LONG id = 12345;
        EXPECT_EQ(item->SetID(3), S_FALSE);
        EXPECT_EQ(item->GetID(&id), S_FALSE);
        EXPECT_EQ(id, 12345);
        // GetCaption differs from GetID in that it clears its out parameter even when it refuses.
        // Starting from a non-null dummy makes that write visible; the dummy is never read as a
        // string or freed.
        BSTR caption = reinterpret_cast<BSTR>(1);
        EXPECT_EQ(item->GetCaption(&caption), S_FALSE);
        EXPECT_EQ(caption, nullptr);
        ComPtr<ITLXTaskPanelGroup> group;
        EXPECT_EQ(item->GetItemGroup(&group), S_FALSE);
        EXPECT_FALSE(group);
        // The null check takes precedence over the unattached check, otherwise this would be
        // S_FALSE like the call above.
        EXPECT_EQ(item->GetID(nullptr), E_POINTER);
    }
    ComPtr<ITLXTaskPanelGroup> group = Make<ITLXTaskPanelGroup>(CLSID_TLXTaskPanelGroup);
    ComPtr<ITLXTaskPanelGroupItem> added;
    EXPECT_EQ(group->AddTextItem(1, nullptr, &added), S_FALSE);
    EXPECT_EQ(group->RemoveItem(1), S_FALSE);
    ComPtr<ITLXTaskPanelGroupItem> groupItem = Make<ITLXTaskPanelGroupItem>(CLSID_TLXTaskPanelGroupItem);
    EXPECT_EQ(groupItem->SetIcon(0), S_FALSE);
}

TEST_F(ObjectModel, InterfacesOfEachClass) {
    struct Row {
        CLSID clsid;
        // The class's own interface must come first, because front() is what the error info check
        // below uses.
        std::vector<IID> answered;
        // A neighbouring interface the class must not answer, so that related classes are not
        // mistaken for one another: a group is also an item, but an item is not a group.
        IID refused;
    };
    const Row rows[] = {
        {CLSID_TLXTaskPanelItem, {IID_ITLXTaskPanelItem, IID_IDispatch}, IID_ITLXTaskPanelGroup},
        {CLSID_TLXTaskPanelGroup,
         {IID_ITLXTaskPanelGroup, IID_ITLXTaskPanelItem, IID_IDispatch},
         IID_ITLXTaskPanelGroupItem},
        {CLSID_TLXTaskPanelGroupItem, {IID_ITLXTaskPanelGroupItem, IID_ITLXTaskPanelItem}, IID_ITLXTaskPanelGroup},
        {CLSID_TLXTaskPanelGroups, {IID_ITLXTaskPanelGroups, IID_ITLXTaskPanelItems}, IID_ITLXTaskPanelGroupItems},
        {CLSID_TLXTaskPanelGroupItems, {IID_ITLXTaskPanelGroupItems, IID_ITLXTaskPanelItems}, IID_ITLXTaskPanelGroups},
        {CLSID_TLXTaskPanelItems, {IID_ITLXTaskPanelItems}, IID_ITLXTaskPanelGroups},
        {CLSID_TLXTaskPanelScrollButton, {IID_ITLXTaskPanelScrollButton}, IID_ITLXTaskPanelItems},
    };
    for (const Row& row : rows) {
        ComPtr<IUnknown> object = Make<IUnknown>(row.clsid);
        ASSERT_TRUE(object);
        for (const IID& iid : row.answered) {
            ComPtr<IUnknown> answer;
            EXPECT_EQ(object->QueryInterface(iid, &answer), S_OK);
        }
        ComPtr<IUnknown> none;
        EXPECT_EQ(object->QueryInterface(row.refused, &none), E_NOINTERFACE);
        ComPtr<ISupportErrorInfo> errors;
        ASSERT_EQ(object.As(&errors), S_OK);
        EXPECT_EQ(errors->InterfaceSupportsErrorInfo(row.answered.front()), S_OK);
        // Error info support is narrower than QueryInterface: the item and group classes answer
        // IDispatch above, yet report S_FALSE for it here.
        EXPECT_EQ(errors->InterfaceSupportsErrorInfo(IID_IDispatch), S_FALSE);
    }
}

// The collections and the scroll button do nothing; the collections' base part is their
// inner object's.
TEST_F(ObjectModel, DeclaredOnlyClassesLeaveOutParametersAlone) {
    for (const CLSID& clsid : {CLSID_TLXTaskPanelItems, CLSID_TLXTaskPanelGroups, CLSID_TLXTaskPanelGroupItems}) {
        ComPtr<ITLXTaskPanelItems> items = Make<ITLXTaskPanelItems>(clsid);
        // Success does not mean a value was written: the call returns S_OK and count is still 77,
        // so a caller has to initialise its variable first.
        SHORT count = 77;
        EXPECT_EQ(items->GetCount(&count), S_OK);
        EXPECT_EQ(count, 77);
        // A raw pointer rather than a ComPtr, which would call Release on this made-up address
        // when it went out of scope. It is only compared, never dereferenced.
        auto* sentinel = reinterpret_cast<ITLXTaskPanelItem*>(8);
        ITLXTaskPanelItem* found = sentinel;
        EXPECT_EQ(items->Find(1, &found), S_OK);
        EXPECT_EQ(found, sentinel);
        EXPECT_EQ(items->Clear(VARIANT_TRUE), S_OK);
    }
    ComPtr<ITLXTaskPanelScrollButton> button = Make<ITLXTaskPanelScrollButton>(CLSID_TLXTaskPanelScrollButton);
    // 5 is neither VARIANT_TRUE (-1) nor VARIANT_FALSE (0), so writing either one would show.
    VARIANT_BOOL visible = 5;
    EXPECT_EQ(button->IsVisible(&visible), S_OK);
    EXPECT_EQ(visible, 5);
    SkinRect rect{1, 2, 3, 4};
    EXPECT_EQ(button->GetButtonRect(&rect), S_OK);
    EXPECT_EQ(rect.right, 3);
}

// Through the type library, as a script calls them.
TEST_F(ObjectModel, DispatchReachesTheMethods) {
    ComPtr<IDispatch> item = Make<IDispatch>(CLSID_TLXTaskPanelItem);
    // GetIDsOfNames takes an array of non-const strings, hence the cast; here the array is this
    // one pointer.
    LPOLESTR name = const_cast<LPOLESTR>(L"GetID");
    DISPID id = 0;
    ASSERT_EQ(item->GetIDsOfNames(IID_NULL, &name, 1, LOCALE_USER_DEFAULT, &id), S_OK);
    // Clients may store a dispatch ID instead of looking up the name each time, so the number is
    // part of the interface's contract.
    EXPECT_EQ(id, 603);
}

}  // namespace
