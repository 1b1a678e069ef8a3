// Every class of the module, one row each: what the type library says of it, the interfaces
// its instances answer (and refuse: every other interface of the library and a few of COM's
// own), and its creation inside an outer object that then answers for it.
#include <windows.h>
#include <ocidl.h>
#include <olectl.h>
#include <wrl/client.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "QuillAll.h"
#include "host.h"
#include "host_extra.h"
#include "testing/class_objects.h"
#include "testing/wine.h"

using Microsoft::WRL::ComPtr;

namespace {

struct ClassCase {
    const char* name;
    const CLSID* clsid;
    std::vector<const IID*> chain;  // the main interface first, then those it continues
    const IID* events;
};

const IID* const kControlBase[] = {&IID_ITLXControlBase, &IID_ISkinObjResBase, &IID_ITLXObj};

std::vector<const IID*> ControlChain(const IID* main) {
    std::vector<const IID*> chain{main};
    chain.insert(chain.end(), std::begin(kControlBase), std::end(kControlBase));
    return chain;
}

const ClassCase kClasses[] = {
    {"BookViewer", &CLSID_TLXBookViewer, ControlChain(&IID_ITLXBookViewer), &DIID__ITLXBookViewerEvents},
    {"OutLookBar", &CLSID_TLXOutLookBar, ControlChain(&IID_ITLXOutLookBar), &DIID__ITLXOutLookBarEvents},
    {"TaskPanel", &CLSID_TLXTaskPanel, ControlChain(&IID_ITLXTaskPanel), &DIID__ITLXTaskPanelEvents},
    {"TaskPanelGroup",
     &CLSID_TLXTaskPanelGroup,
     {&IID_ITLXTaskPanelGroup, &IID_ITLXTaskPanelItem},
     &DIID__ITLXTaskPanelGroupEvents},
    {"TaskPanelGroupItem",
     &CLSID_TLXTaskPanelGroupItem,
     {&IID_ITLXTaskPanelGroupItem, &IID_ITLXTaskPanelItem},
     &DIID__ITLXTaskPanelGroupItemEvents},
    {"TaskPanelGroupItems",
     &CLSID_TLXTaskPanelGroupItems,
     {&IID_ITLXTaskPanelGroupItems, &IID_ITLXTaskPanelItems},
     &DIID__ITLXTaskPanelGroupItemsEvents},
    {"TaskPanelGroups",
     &CLSID_TLXTaskPanelGroups,
     {&IID_ITLXTaskPanelGroups, &IID_ITLXTaskPanelItems},
     &DIID__ITLXTaskPanelGroupsEvents},
    {"TaskPanelItem", &CLSID_TLXTaskPanelItem, {&IID_ITLXTaskPanelItem}, &DIID__ITLXTaskPanelItemEvents},
    {"SimpleTree", &CLSID_TLXSimpleTree, ControlChain(&IID_ITLXSimpleTree), &DIID__ITLXSimpleTreeEvents},
    {"TreeItem", &CLSID_TLXTreeItem, {&IID_ITLXTreeItem}, &DIID__ITLXTreeItemEvents},
    {"TreeToolBar", &CLSID_TLXTreeToolBar, {&IID_ITLXTreeToolBar}, &DIID__ITLXTreeToolBarEvents},
    {"TreeToolButton",
     &CLSID_TLXTreeToolButton,
     {&IID_ITLXTreeToolButton, &IID_ITLXTreeToolItemBase},
     &DIID__ITLXTreeToolButtonEvents},
    {"TreeToolCheck",
     &CLSID_TLXTreeToolCheck,
     {&IID_ITLXTreeToolCheck, &IID_ITLXTreeToolItemBase},
     &DIID__ITLXTreeToolCheckEvents},
    {"TreeToolItemBase", &CLSID_TLXTreeToolItemBase, {&IID_ITLXTreeToolItemBase}, &DIID__ITLXTreeToolItemBaseEvents},
    {"TreeToolRadio",
     &CLSID_TLXTreeToolRadio,
     {&IID_ITLXTreeToolRadio, &IID_ITLXTreeToolItemBase},
     &DIID__ITLXTreeToolRadioEvents},
    {"TreeToolStatic",
     &CLSID_TLXTreeToolStatic,
     {&IID_ITLXTreeToolStatic, &IID_ITLXTreeToolItemBase},
     &DIID__ITLXTreeToolStaticEvents},
    {"TaskPanelItems", &CLSID_TLXTaskPanelItems, {&IID_ITLXTaskPanelItems}, &DIID__ITLXTaskPanelItemsEvents},
    {"TaskPanelScrollButton",
     &CLSID_TLXTaskPanelScrollButton,
     {&IID_ITLXTaskPanelScrollButton},
     &DIID__ITLXTaskPanelScrollButtonEvents},
};

std::wstring Text(const GUID& guid) {
    wchar_t text[40] = {};
    ::StringFromGUID2(guid, text, 40);
    return text;
}

std::string Name(const GUID& guid) {
    const std::wstring text = Text(guid);
    return std::string(text.begin(), text.end());
}

bool Contains(const std::vector<const IID*>& list, const IID& iid) {
    return std::any_of(list.begin(), list.end(), [&](const IID* entry) { return *entry == iid; });
}

// The interfaces that no class answers unless it is listed: every interface and dispatch
// interface of the library, the host's own, and some that COM clients ask for.
std::vector<IID> Candidates(ITypeLib* lib) {
    std::vector<IID> candidates = {
        IID_IClassFactory,    IID_IPersist,     IID_IPersistStreamInit, IID_IOleObject,    IID_IProvideClassInfo,
        IID_IConnectionPoint, IID_IEnumVARIANT, IID_ITLXHostWindow,     IID_ITLXScrollBar, IID_ITLXHeaderCtrl};
    for (UINT i = 0; i < lib->GetTypeInfoCount(); ++i) {
        ComPtr<ITypeInfo> info;
        TYPEATTR* attr = nullptr;
        if (FAILED(lib->GetTypeInfo(i, &info)) || FAILED(info->GetTypeAttr(&attr))) {
            continue;
        }
        if (attr->typekind == TKIND_INTERFACE || attr->typekind == TKIND_DISPATCH) {
            candidates.push_back(attr->guid);
        }
        info->ReleaseTypeAttr(attr);
    }
    return candidates;
}

using quill::testing::LoadedModuleCanUnloadNow;

// An outer object that holds the aggregated instance and passes every other question to it.
class Outer final : public IUnknown {
public:
    STDMETHODIMP QueryInterface(REFIID iid, void** object) override {
        if (iid == IID_IUnknown) {
            *object = this;
            AddRef();
            return S_OK;
        }
        if (!inner) {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        return inner->QueryInterface(iid, object);
    }
    STDMETHODIMP_(ULONG) AddRef() override { return ++refs; }
    STDMETHODIMP_(ULONG) Release() override { return --refs; }

    ComPtr<IUnknown> inner;
    ULONG refs = 1;
};

class EveryClass : public ::testing::TestWithParam<ClassCase> {
protected:
    static void SetUpTestSuite() {
        host = new quill::host::Host();  // the controls make the host's real control as they are made
        ASSERT_EQ(::LoadTypeLibEx(quill::testing::ModulePath().c_str(), REGKIND_NONE, &library), S_OK);
    }
    static void TearDownTestSuite() {
        library.Reset();
        delete host;
        host = nullptr;
    }
    void TearDown() override { EXPECT_EQ(LoadedModuleCanUnloadNow(), S_OK) << "an instance is still alive"; }

    static quill::host::Host* host;
    static ComPtr<ITypeLib> library;
};

quill::host::Host* EveryClass::host = nullptr;
ComPtr<ITypeLib> EveryClass::library;

// The library's coclass names the class's main interface as its default and its events as
// its source.
TEST_P(EveryClass, TheLibraryDescribesIt) {
    const ClassCase& c = GetParam();
    ComPtr<ITypeInfo> info;
    ASSERT_EQ(library->GetTypeInfoOfGuid(*c.clsid, &info), S_OK);
    TYPEATTR* attr = nullptr;
    ASSERT_EQ(info->GetTypeAttr(&attr), S_OK);
    EXPECT_EQ(attr->typekind, TKIND_COCLASS);
    const UINT count = attr->cImplTypes;
    info->ReleaseTypeAttr(attr);
    int defaults = 0;
    int sources = 0;
    for (UINT i = 0; i < count; ++i) {
        INT flags = 0;
        HREFTYPE ref = 0;
        ComPtr<ITypeInfo> implemented;
        ASSERT_EQ(info->GetImplTypeFlags(i, &flags), S_OK);
        ASSERT_EQ(info->GetRefTypeOfImplType(i, &ref), S_OK);
        ASSERT_EQ(info->GetRefTypeInfo(ref, &implemented), S_OK);
        TYPEATTR* type = nullptr;
        ASSERT_EQ(implemented->GetTypeAttr(&type), S_OK);
        const GUID guid = type->guid;
        implemented->ReleaseTypeAttr(type);
        if (flags & IMPLTYPEFLAG_FSOURCE) {
            ++sources;
            EXPECT_EQ(guid, *c.events) << Name(guid);
        } else {
            ++defaults;
            EXPECT_EQ(guid, *c.chain.front()) << Name(guid);
        }
    }
    EXPECT_EQ(defaults, 1);
    EXPECT_EQ(sources, 1);
}

TEST_P(EveryClass, AnswersExactlyItsInterfaces) {
    const ClassCase& c = GetParam();
    ComPtr<IUnknown> object;
    ASSERT_EQ(::CoCreateInstance(*c.clsid, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&object)), S_OK);
    ComPtr<IUnknown> main;
    ASSERT_EQ(object->QueryInterface(*c.chain.front(), &main), S_OK);
    std::vector<const IID*> answered = c.chain;
    answered.insert(answered.end(), {&IID_IDispatch, &IID_ISupportErrorInfo, &IID_IConnectionPointContainer});
    for (const IID* iid : answered) {
        ComPtr<IUnknown> answer;
        ASSERT_EQ(main->QueryInterface(*iid, &answer), S_OK) << Name(*iid);
        ComPtr<IUnknown> identity;
        ASSERT_EQ(answer.As(&identity), S_OK);
        EXPECT_EQ(identity.Get(), object.Get()) << "one identity, asked through " << Name(*iid);
    }
    for (const IID& iid : Candidates(library.Get())) {
        if (Contains(answered, iid)) {
            continue;
        }
        void* answer = reinterpret_cast<void*>(1);
        EXPECT_EQ(main->QueryInterface(iid, &answer), E_NOINTERFACE) << Name(iid);
        EXPECT_EQ(answer, nullptr) << Name(iid);
    }
    ComPtr<IConnectionPointContainer> container;
    ASSERT_EQ(object.As(&container), S_OK);
    ComPtr<IConnectionPoint> point;
    EXPECT_EQ(container->FindConnectionPoint(*c.events, &point), S_OK);
    point.Reset();
    const IID& otherEvents =
        *c.events == DIID__ITLXTreeItemEvents ? DIID__ITLXBookViewerEvents : DIID__ITLXTreeItemEvents;
    EXPECT_EQ(container->FindConnectionPoint(otherEvents, &point), CONNECT_E_NOCONNECTION);
}

// Made inside an outer object, every interface of the instance counts its references on the
// outer object and answers IUnknown with it; only the inner unknown may be asked for.
TEST_P(EveryClass, AggregatesUnderAnOuterObject) {
    const ClassCase& c = GetParam();
    Outer outer;
    void* refused = reinterpret_cast<void*>(1);
    EXPECT_EQ(::CoCreateInstance(*c.clsid, &outer, CLSCTX_INPROC_SERVER, *c.chain.front(), &refused),
              CLASS_E_NOAGGREGATION);
    EXPECT_EQ(refused, nullptr);
    ASSERT_EQ(::CoCreateInstance(*c.clsid, &outer, CLSCTX_INPROC_SERVER, IID_IUnknown,
                                 reinterpret_cast<void**>(outer.inner.GetAddressOf())),
              S_OK);
    ASSERT_TRUE(outer.inner);
    EXPECT_NE(outer.inner.Get(), static_cast<IUnknown*>(&outer));
    const ULONG before = outer.refs;
    {
        ComPtr<IUnknown> main;
        ASSERT_EQ(outer.inner->QueryInterface(*c.chain.front(), &main), S_OK);
        EXPECT_EQ(outer.refs, before + 1);
        for (const IID* iid : c.chain) {
            ComPtr<IUnknown> answer;
            EXPECT_EQ(main->QueryInterface(*iid, &answer), S_OK) << Name(*iid);
        }
        ComPtr<IUnknown> identity;
        ASSERT_EQ(main->QueryInterface(IID_IUnknown, &identity), S_OK);
        EXPECT_EQ(identity.Get(), static_cast<IUnknown*>(&outer));
        ComPtr<IUnknown> viaOuter;
        EXPECT_EQ(outer.QueryInterface(IID_IDispatch, &viaOuter), S_OK);
        ComPtr<IUnknown> none;
        EXPECT_EQ(main->QueryInterface(IID_IPersist, &none), E_NOINTERFACE);
    }
    EXPECT_EQ(outer.refs, before);
    EXPECT_EQ(LoadedModuleCanUnloadNow(), S_FALSE);
    outer.inner.Reset();
    EXPECT_EQ(outer.refs, before);
}

INSTANTIATE_TEST_SUITE_P(Module, EveryClass, ::testing::ValuesIn(kClasses),
                         [](const ::testing::TestParamInfo<ClassCase>& info) { return std::string(info.param.name); });

// The library's classes are exactly the rows above, each registered.
TEST(ClassList, EveryClassOfTheLibraryHasARow) {
    ComPtr<ITypeLib> library;
    ASSERT_EQ(::LoadTypeLibEx(quill::testing::ModulePath().c_str(), REGKIND_NONE, &library), S_OK);
    const std::vector<CLSID> coclasses = quill::testing::LibraryClasses(*library.Get());
    EXPECT_EQ(coclasses.size(), std::size(kClasses));
    for (const CLSID& clsid : coclasses) {
        const auto row = std::find_if(std::begin(kClasses), std::end(kClasses),
                                      [&](const ClassCase& c) { return *c.clsid == clsid; });
        EXPECT_NE(row, std::end(kClasses)) << Name(clsid);
        const std::wstring key = L"CLSID\\" + Text(clsid) + L"\\InprocServer32";
        EXPECT_NE(quill::testing::ClassesValue(key), L"<missing>") << Name(clsid);
    }
}

}  // namespace
