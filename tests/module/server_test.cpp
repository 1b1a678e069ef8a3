// The COM server as a client sees it: class objects, instances, aggregation, the
// interfaces an object answers, IDispatch from the type library, and unloading.
#include <windows.h>
#include <ocidl.h>
#include <olectl.h>
#include <wrl/client.h>

#include <gtest/gtest.h>

#include "QuillAll.h"
#include "testing/wine.h"

using Microsoft::WRL::ComPtr;

namespace {

using GetClassObjectFn = HRESULT(WINAPI*)(REFCLSID, REFIID, void**);
using CanUnloadNowFn = HRESULT(WINAPI*)();

// The DLL as COM loads it: the registered file, whose exports the tests call directly too.
class Server : public ::testing::Test {
protected:
    // Takes a load reference of its own, so the DLL stays in memory and both function pointers
    // stay valid until TearDown, whatever COM does meanwhile.
    void SetUp() override {
        m_module = ::LoadLibraryW(quill::testing::ModulePath().c_str());
        ASSERT_NE(m_module, nullptr);
        getClassObject = reinterpret_cast<GetClassObjectFn>(
            reinterpret_cast<void*>(::GetProcAddress(m_module, "DllGetClassObject")));
        canUnloadNow =
            reinterpret_cast<CanUnloadNowFn>(reinterpret_cast<void*>(::GetProcAddress(m_module, "DllCanUnloadNow")));
        ASSERT_TRUE(getClassObject && canUnloadNow);
        // The answer covers the whole module, so an object leaked by an earlier test would spoil
        // the unload checks in this one.
        ASSERT_EQ(canUnloadNow(), S_OK) << "an earlier test left an object alive";
    }
    void TearDown() override {
        // The locals of the test body are already destroyed at this point, so S_FALSE means a
        // reference that no smart pointer in the test gave back.
        EXPECT_EQ(canUnloadNow(), S_OK) << "the test left an object alive";
        ::FreeLibrary(m_module);
    }

    HMODULE m_module = nullptr;
    GetClassObjectFn getClassObject = nullptr;
    CanUnloadNowFn canUnloadNow = nullptr;
};

TEST_F(Server, UnknownClassIsNotAvailable) {
    // The start value is not null and is never followed. It makes the null check below prove that
    // the server cleared the pointer on failure; the same device is used in later tests.
    void* object = reinterpret_cast<void*>(1);
    EXPECT_EQ(getClassObject(IID_IUnknown, IID_IClassFactory, &object), CLASS_E_CLASSNOTAVAILABLE);
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(getClassObject(CLSID_TLXTaskPanelItems, IID_IClassFactory, nullptr), E_POINTER);
}

TEST_F(Server, ClassObjectIsMadeOnceAndKept) {
    ComPtr<IClassFactory> first;
    ComPtr<IClassFactory> second;
    ASSERT_EQ(getClassObject(CLSID_TLXTaskPanelScrollButton, IID_PPV_ARGS(&first)), S_OK);
    ASSERT_EQ(getClassObject(CLSID_TLXTaskPanelScrollButton, IID_PPV_ARGS(&second)), S_OK);
    EXPECT_EQ(first.Get(), second.Get());
    // Cached class objects do not keep the module loaded.
    EXPECT_EQ(canUnloadNow(), S_OK);
}

TEST_F(Server, UnloadingFollowsInstancesAndLocks) {
    ComPtr<IClassFactory> factory;
    ASSERT_EQ(getClassObject(CLSID_TLXTaskPanelItems, IID_PPV_ARGS(&factory)), S_OK);
    // Two instances show that the server counts: after the first is released the answer must still
    // be S_FALSE.
    ComPtr<ITLXTaskPanelItems> a;
    ComPtr<ITLXTaskPanelItems> b;
    ASSERT_EQ(factory->CreateInstance(nullptr, IID_PPV_ARGS(&a)), S_OK);
    ASSERT_EQ(factory->CreateInstance(nullptr, IID_PPV_ARGS(&b)), S_OK);
    EXPECT_EQ(canUnloadNow(), S_FALSE);
    a.Reset();
    EXPECT_EQ(canUnloadNow(), S_FALSE);
    b.Reset();
    EXPECT_EQ(canUnloadNow(), S_OK);
    // A lock holds the module without any instance, and each TRUE has to be matched by a FALSE.
    ASSERT_EQ(factory->LockServer(TRUE), S_OK);
    EXPECT_EQ(canUnloadNow(), S_FALSE);
    ASSERT_EQ(factory->LockServer(FALSE), S_OK);
    EXPECT_EQ(canUnloadNow(), S_OK);
}

TEST_F(Server, CreateInstanceChecksItsArguments) {
    ComPtr<IClassFactory> factory;
    ASSERT_EQ(getClassObject(CLSID_TLXTaskPanelItems, IID_PPV_ARGS(&factory)), S_OK);
    EXPECT_EQ(factory->CreateInstance(nullptr, IID_ITLXTaskPanelItems, nullptr), E_POINTER);
    void* object = reinterpret_cast<void*>(1);
    // The class exists but lacks this interface. The instance made for the attempt must be
    // destroyed again, which TearDown confirms.
    EXPECT_EQ(factory->CreateInstance(nullptr, IID_IClassFactory, &object), E_NOINTERFACE);
    EXPECT_EQ(object, nullptr);
}

// An outer object that holds the aggregated instance and answers for it.
class Outer final : public IUnknown {
public:
    // Only IUnknown is answered here, because the outer object is the identity of the whole; other
    // requests go to the inner object. Until inner is set they fail with E_NOINTERFACE.
    STDMETHODIMP QueryInterface(REFIID iid, void** object) override {
        if (iid == IID_IUnknown) {
            *object = this;
            AddRef();
            return S_OK;
        }
        return inner ? inner->QueryInterface(iid, object) : E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return ++refs; }
    // Nothing is deleted at 0, since the object lives on the test's stack. The count starts at 1
    // for that owner and serves only to be checked.
    STDMETHODIMP_(ULONG) Release() override { return --refs; }

    // This is the inner object's own IUnknown, which has a separate count, so holding it does not
    // raise refs.
    ComPtr<IUnknown> inner;
    ULONG refs = 1;
};

TEST_F(Server, AggregationGivesTheInnerUnknownOnly) {
    ComPtr<IClassFactory> factory;
    ASSERT_EQ(getClassObject(CLSID_TLXTaskPanelScrollButton, IID_PPV_ARGS(&factory)), S_OK);
    Outer outer;
    void* object = reinterpret_cast<void*>(1);
    // With an outer object, the first request must be for IUnknown, as that is the only pointer
    // through which the outer object can control the inner one's lifetime. Other interfaces are
    // refused.
    EXPECT_EQ(factory->CreateInstance(&outer, IID_ITLXTaskPanelScrollButton, &object), CLASS_E_NOAGGREGATION);
    EXPECT_EQ(object, nullptr);
    ASSERT_EQ(factory->CreateInstance(&outer, IID_PPV_ARGS(&outer.inner)), S_OK);

    // Interfaces of the inner object count their references on the outer object and
    // answer QueryInterface for it.
    ComPtr<ITLXTaskPanelScrollButton> button;
    ASSERT_EQ(outer.inner.As(&button), S_OK);
    // 1 for the stack owner and 1 for button, although button was obtained from the inner object.
    EXPECT_EQ(outer.refs, 2u);
    ComPtr<IUnknown> identity;
    ASSERT_EQ(button.As(&identity), S_OK);
    EXPECT_EQ(identity.Get(), static_cast<IUnknown*>(&outer));
    identity.Reset();
    button.Reset();
    EXPECT_EQ(outer.refs, 1u);
    // The outer count is back at its start, but outer.inner still holds the instance, so the
    // module stays in use until that is reset.
    EXPECT_EQ(canUnloadNow(), S_FALSE);
    outer.inner.Reset();
}

TEST_F(Server, AnInstanceAnswersExactlyItsInterfaces) {
    ComPtr<ITLXTaskPanelScrollButton> button;
    ComPtr<IClassFactory> factory;
    ASSERT_EQ(getClassObject(CLSID_TLXTaskPanelScrollButton, IID_PPV_ARGS(&factory)), S_OK);
    ASSERT_EQ(factory->CreateInstance(nullptr, IID_PPV_ARGS(&button)), S_OK);

    ComPtr<IDispatch> dispatch;
    ASSERT_EQ(button.As(&dispatch), S_OK);
    // The interface is dual and so derives from IDispatch; both requests must give the same
    // pointer and not a separate dispatch object.
    EXPECT_EQ(static_cast<IUnknown*>(dispatch.Get()), static_cast<IUnknown*>(button.Get()));

    ComPtr<ISupportErrorInfo> errorInfo;
    ASSERT_EQ(button.As(&errorInfo), S_OK);
    EXPECT_EQ(errorInfo->InterfaceSupportsErrorInfo(IID_ITLXTaskPanelScrollButton), S_OK);
    // S_FALSE is the regular answer for an interface that gives no rich error information, not a
    // failure.
    EXPECT_EQ(errorInfo->InterfaceSupportsErrorInfo(IID_IDispatch), S_FALSE);

    // The list includes the main interface of another class, and IConnectionPoint, which a client
    // gets from the container and not by asking the object itself.
    for (const IID* absent : {&IID_IClassFactory, &IID_ITLXTaskPanelItems, &IID_IPersist, &IID_IConnectionPoint}) {
        void* object = reinterpret_cast<void*>(1);
        EXPECT_EQ(button->QueryInterface(*absent, &object), E_NOINTERFACE);
        EXPECT_EQ(object, nullptr);
    }
}

// A sink for the event interface, which has no methods: anything that answers IDispatch.
class Sink final : public IDispatch {
public:
    // Answers IUnknown and IDispatch only, so the connection point has to accept a sink that does
    // not know the event interface by its own id.
    STDMETHODIMP QueryInterface(REFIID iid, void** object) override {
        if (iid == IID_IUnknown || iid == IID_IDispatch) {
            *object = this;
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return ++refs; }
    STDMETHODIMP_(ULONG) Release() override { return --refs; }
    STDMETHODIMP GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    STDMETHODIMP Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
        return E_NOTIMPL;
    }
    ULONG refs = 1;
};

TEST_F(Server, TheConnectionPointKeepsAndEnumeratesSinks) {
    ComPtr<IClassFactory> factory;
    ComPtr<IConnectionPointContainer> container;
    ASSERT_EQ(getClassObject(CLSID_TLXTaskPanelItems, IID_PPV_ARGS(&factory)), S_OK);
    ASSERT_EQ(factory->CreateInstance(nullptr, IID_PPV_ARGS(&container)), S_OK);

    ComPtr<IConnectionPoint> point;
    // The events of another class are refused, even though both classes are in the same module.
    EXPECT_EQ(container->FindConnectionPoint(DIID__ITLXTaskPanelScrollButtonEvents, &point), CONNECT_E_NOCONNECTION);
    ASSERT_EQ(container->FindConnectionPoint(DIID__ITLXTaskPanelItemsEvents, &point), S_OK);
    IID iid{};
    ASSERT_EQ(point->GetConnectionInterface(&iid), S_OK);
    EXPECT_EQ(iid, DIID__ITLXTaskPanelItemsEvents);

    ComPtr<IEnumConnectionPoints> points;
    ASSERT_EQ(container->EnumConnectionPoints(&points), S_OK);
    ComPtr<IConnectionPoint> listed;
    ULONG fetched = 0;
    ASSERT_EQ(points->Next(1, &listed, &fetched), S_OK);
    // Searching by id and enumerating must lead to the same connection point, and the S_FALSE that
    // follows shows it is the only one.
    EXPECT_EQ(listed.Get(), point.Get());
    listed.Reset();
    EXPECT_EQ(points->Next(1, &listed, &fetched), S_FALSE);
    points.Reset();

    Sink sink;
    DWORD cookie = 0;
    ASSERT_EQ(point->Advise(&sink, &cookie), S_OK);
    // 1 for the stack owner and 1 that Advise took.
    EXPECT_EQ(sink.refs, 2u);
    ComPtr<IEnumConnections> connections;
    ASSERT_EQ(point->EnumConnections(&connections), S_OK);
    CONNECTDATA data{};
    ASSERT_EQ(connections->Next(1, &data, &fetched), S_OK);
    EXPECT_EQ(data.dwCookie, cookie);
    // Next hands out a counted reference in a plain struct that releases nothing by itself.
    // Without this call the count could not return to 1 after Unadvise.
    data.pUnk->Release();
    connections.Reset();
    // A cookie that was not given out is refused and leaves the real connection alone, so the
    // Unadvise that follows still succeeds.
    EXPECT_EQ(point->Unadvise(cookie + 1), CONNECT_E_NOCONNECTION);
    ASSERT_EQ(point->Unadvise(cookie), S_OK);
    EXPECT_EQ(sink.refs, 1u);

    // A sink still advised when the object goes is given back.
    ASSERT_EQ(point->Advise(&sink, &cookie), S_OK);
    // Dropped by hand, because sink is declared after both pointers and would otherwise be
    // destroyed before the object releases it.
    point.Reset();
    container.Reset();
    EXPECT_EQ(sink.refs, 1u);
}

TEST_F(Server, DispatchIsServedFromTheTypeLibrary) {
    ComPtr<IClassFactory> factory;
    ComPtr<IDispatch> dispatch;
    ASSERT_EQ(getClassObject(CLSID_TLXTaskPanelScrollButton, IID_PPV_ARGS(&factory)), S_OK);
    ASSERT_EQ(factory->CreateInstance(nullptr, IID_PPV_ARGS(&dispatch)), S_OK);

    UINT count = 0;
    ASSERT_EQ(dispatch->GetTypeInfoCount(&count), S_OK);
    EXPECT_EQ(count, 1u);
    ComPtr<ITypeInfo> info;
    ASSERT_EQ(dispatch->GetTypeInfo(0, 0, &info), S_OK);
    TYPEATTR* attr = nullptr;
    ASSERT_EQ(info->GetTypeAttr(&attr), S_OK);
    EXPECT_EQ(attr->guid, IID_ITLXTaskPanelScrollButton);
    // The struct belongs to the type info and has to be handed back to it, not freed by the
    // caller.
    info->ReleaseTypeAttr(attr);

    // A writable array, since GetIDsOfNames takes pointers to non-const text.
    wchar_t name[] = L"SetHot";
    LPOLESTR names[] = {name};
    DISPID id = 0;
    ASSERT_EQ(dispatch->GetIDsOfNames(IID_NULL, names, 1, 0, &id), S_OK);
    EXPECT_EQ(id, 11);
    VARIANT argument;
    argument.vt = VT_BOOL;
    argument.boolVal = VARIANT_TRUE;
    // One positional argument and no named ones. A VT_BOOL variant owns no memory, so it needs no
    // clearing afterwards.
    DISPPARAMS params{&argument, nullptr, 1, 0};
    EXPECT_EQ(dispatch->Invoke(id, IID_NULL, 0, DISPATCH_METHOD, &params, nullptr, nullptr, nullptr), S_OK);
    EXPECT_EQ(dispatch->Invoke(9999, IID_NULL, 0, DISPATCH_METHOD, &params, nullptr, nullptr, nullptr),
              DISP_E_MEMBERNOTFOUND);
}

}  // namespace

namespace {

struct InterfaceShape {
    const IID* iid;
    UINT ownMethods;
    int firstSlot;  // the vtable slot of the first own method
};

// The library as a whole: its types, and the vtable shape of the interfaces that both the
// host and the controls implement.
TEST(TypeLibrary, HoldsExactlyItsTypesInTheirShapes) {
    ComPtr<ITypeLib> lib;
    // REGKIND_NONE reads the library from the file without registering it, so the registry stays
    // as the other tests expect it.
    ASSERT_EQ(::LoadTypeLibEx(quill::testing::ModulePath().c_str(), REGKIND_NONE, &lib), S_OK);
    EXPECT_EQ(lib->GetTypeInfoCount(), 122u);
    TLIBATTR* attr = nullptr;
    ASSERT_EQ(lib->GetLibAttr(&attr), S_OK);
    EXPECT_EQ(attr->guid, LIBID_QuillAllLib);
    EXPECT_EQ(attr->wMajorVerNum, 3);
    EXPECT_EQ(attr->wMinorVerNum, 0);
    EXPECT_EQ(attr->syskind, SYS_WIN64);
    lib->ReleaseTLibAttr(attr);

    // The first three rows build on each other: 7 + 18 = 25, 25 + 69 = 94 and 94 + 94 = 188, where
    // the four controls begin. The first 7 slots are the 3 of IUnknown and 4 of IDispatch. A
    // method added to a base therefore moves every row after it.
    const InterfaceShape shapes[] = {
        {&IID_ITLXObj, 18, 7},          {&IID_ISkinObjResBase, 69, 25},  {&IID_ITLXControlBase, 94, 94},
        {&IID_ITLXOutLookBar, 80, 188}, {&IID_ITLXSimpleTree, 123, 188}, {&IID_ITLXTaskPanel, 74, 188},
        {&IID_ITLXBookViewer, 4, 188},
    };
    for (const InterfaceShape& shape : shapes) {
        ComPtr<ITypeInfo> info;
        ASSERT_EQ(lib->GetTypeInfoOfGuid(*shape.iid, &info), S_OK);
        HREFTYPE ref = 0;
        ComPtr<ITypeInfo> vtable;
        // For a dual interface, the index -1 leads from the dispatch description to the vtable
        // one, whose function count covers only the interface's own methods.
        ASSERT_EQ(info->GetRefTypeOfImplType(static_cast<UINT>(-1), &ref), S_OK);
        ASSERT_EQ(info->GetRefTypeInfo(ref, &vtable), S_OK);
        TYPEATTR* type = nullptr;
        ASSERT_EQ(vtable->GetTypeAttr(&type), S_OK);
        EXPECT_EQ(type->cFuncs, shape.ownMethods);
        // The size is in bytes, with 8 for each 64-bit pointer, and includes inherited slots: for
        // ITLXTaskPanel 188 + 74 = 262 slots, or 2096 bytes.
        EXPECT_EQ(type->cbSizeVft / 8, shape.firstSlot + static_cast<int>(shape.ownMethods));
        vtable->ReleaseTypeAttr(type);
        FUNCDESC* first = nullptr;
        ASSERT_EQ(vtable->GetFuncDesc(0, &first), S_OK);
        // The offset is in bytes as well, so a control's first own method at slot 188 has offset
        // 1504.
        EXPECT_EQ(first->oVft / 8, shape.firstSlot);
        vtable->ReleaseFuncDesc(first);
    }
}

}  // namespace
