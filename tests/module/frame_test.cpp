// The control frame with a small control of the test's own and a recording stand-in for
// the host's real control: forwarding of the base methods (driven by the type library),
// the designer answers, subscriptions, and creation when the host is missing.
#include <windows.h>
#include <wrl/client.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "QuillAll.h"
#include "fake_host_object.h"
#include "host_stubs.h"
#include "module/frame/control_frame.h"
#include "testing/wine.h"

using Microsoft::WRL::ComPtr;
using quill::testing::FakeHostObject;
using quill::testing::RecordedCall;

namespace {

// The smallest control: the frame and nothing else.
class TestControl final : public quill::frame::ControlFrame<TestControl, ITLXBookViewer> {
public:
    static constexpr quill::frame::DesignerInfo kDesigner{L"TestControl", 0, 0};
    static constexpr UINT kSkinArchive = 0;
    static const IID& EventsIID() noexcept { return DIID__ITLXBookViewerEvents; }

    STDMETHODIMP SetContent(BSTR, VARIANT_BOOL*) override { return S_OK; }
    STDMETHODIMP GetTotalPage(LONG*) override { return S_OK; }
    STDMETHODIMP SetCurPage(LONG, VARIANT_BOOL*) override { return S_OK; }
    STDMETHODIMP GetCurPage(LONG*) override { return S_OK; }

    void OnFinalCreate(TLXNotify&, VARIANT_BOOL&) {
        Hooks().Subscribe(WM_MOUSEWHEEL);
        Hooks().RegisterKeyboardHook();
    }
    bool OnWindowMessage(TLXNotify& notify, VARIANT_BOOL& handled, bool) {
        windowMessages.push_back(static_cast<UINT>(notify.eWinMsgId));
        handled = VARIANT_TRUE;
        return true;
    }
    using ControlFrame::Hooks;
    std::vector<UINT> windowMessages;
};

// A class object that hands out one object for any request.
class SingleObjectFactory final : public IClassFactory {
public:
    explicit SingleObjectFactory(IUnknown* object) : m_object(object) {}
    STDMETHODIMP QueryInterface(REFIID iid, void** out) override {
        if (iid == IID_IUnknown || iid == IID_IClassFactory) {
            *out = this;
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return 2; }
    STDMETHODIMP_(ULONG) Release() override { return 1; }
    STDMETHODIMP CreateInstance(IUnknown*, REFIID iid, void** out) override {
        return m_object->QueryInterface(iid, out);
    }
    STDMETHODIMP LockServer(BOOL) override { return S_OK; }

private:
    IUnknown* m_object;
};

class RegisteredClass {
public:
    RegisteredClass(const CLSID& clsid, IUnknown* object) : m_factory(object) {
        EXPECT_EQ(::CoRegisterClassObject(clsid, &m_factory, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &m_cookie),
                  S_OK);
    }
    ~RegisteredClass() { ::CoRevokeClassObject(m_cookie); }

private:
    SingleObjectFactory m_factory;
    DWORD m_cookie = 0;
};

// A host window object that records subscriptions.
class RecordingHostWindow final : public NotImpl_ITLXHostWindow<> {
public:
    STDMETHODIMP QueryInterface(REFIID, void** out) override {
        *out = this;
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
    STDMETHODIMP GetHwnd(hyper* window) override {
        *window = reinterpret_cast<hyper>(hwnd);
        return S_OK;
    }
    STDMETHODIMP GetAuxPtr(hyper* aux) override {
        *aux = 0;
        return S_OK;
    }
    // A subscription is held once, however often it is made; every call is logged.
    STDMETHODIMP AddWinMsgHook(UINT message, ITLXControlBase*, hyper, VARIANT_BOOL*) override {
        HostLog().push_back(Entry('+', message));
        hooks.insert(message);
        return S_OK;
    }
    STDMETHODIMP RemoveWinMsgHook(UINT message, ITLXControlBase*, VARIANT_BOOL*) override {
        HostLog().push_back(Entry('-', message));
        hooks.erase(message);
        return S_OK;
    }
    // The host's calls that a control made, in order: "+522" subscribes the wheel, "-522"
    // cancels it, "kb+real" registers the real control for the keyboard hook.
    static std::string Entry(char sign, UINT message) {
        char text[16] = {};
        std::snprintf(text, sizeof text, "%c%u", sign, message);
        return text;
    }
    static std::vector<std::string>& HostLog() {
        static std::vector<std::string> log;
        return log;
    }
    std::set<UINT> hooks;
    HWND hwnd = nullptr;
};

// The vtable slot of each base method, read from the type library.
struct BaseMethod {
    std::wstring interfaceName;
    std::wstring name;
    int slot;
    std::vector<ELEMDESC> params;
    ComPtr<ITypeInfo> owner;
};

std::vector<BaseMethod> BaseMethods(ITypeLib* lib) {
    std::vector<BaseMethod> methods;
    for (const IID* iid : {&IID_ITLXObj, &IID_ISkinObjResBase, &IID_ITLXControlBase}) {
        ComPtr<ITypeInfo> info;
        EXPECT_EQ(lib->GetTypeInfoOfGuid(*iid, &info), S_OK);
        HREFTYPE ref = 0;
        ComPtr<ITypeInfo> vtable;
        EXPECT_EQ(info->GetRefTypeOfImplType(static_cast<UINT>(-1), &ref), S_OK);
        EXPECT_EQ(info->GetRefTypeInfo(ref, &vtable), S_OK);
        TYPEATTR* attr = nullptr;
        vtable->GetTypeAttr(&attr);
        BSTR interfaceName = nullptr;
        vtable->GetDocumentation(MEMBERID_NIL, &interfaceName, nullptr, nullptr, nullptr);
        for (UINT i = 0; i < attr->cFuncs; ++i) {
            FUNCDESC* func = nullptr;
            vtable->GetFuncDesc(i, &func);
            BSTR name = nullptr;
            vtable->GetDocumentation(func->memid, &name, nullptr, nullptr, nullptr);
            BaseMethod method{interfaceName, name, static_cast<int>(func->oVft / 8), {}, vtable};
            method.params.assign(func->lprgelemdescParam, func->lprgelemdescParam + func->cParams);
            methods.push_back(std::move(method));
            ::SysFreeString(name);
            vtable->ReleaseFuncDesc(func);
        }
        ::SysFreeString(interfaceName);
        vtable->ReleaseTypeAttr(attr);
    }
    return methods;
}

// The size of a parameter passed by value, when it is a record; 0 otherwise.
size_t RecordSize(ITypeInfo* owner, const TYPEDESC& type) {
    if (type.vt != VT_USERDEFINED) {
        return 0;
    }
    ComPtr<ITypeInfo> info;
    owner->GetRefTypeInfo(type.hreftype, &info);
    TYPEATTR* attr = nullptr;
    info->GetTypeAttr(&attr);
    const size_t size = attr->typekind == TKIND_RECORD ? attr->cbSizeInstance : 0;
    info->ReleaseTypeAttr(attr);
    return size;
}

using RawMethod = HRESULT(STDMETHODCALLTYPE*)(void*, std::uint64_t, std::uint64_t, std::uint64_t, std::uint64_t,
                                              std::uint64_t, std::uint64_t, std::uint64_t, std::uint64_t);

const std::set<std::wstring> kOwnMethods = {L"DrawObject", L"GetFilePath", L"EventNotify", L"CreateProps",
                                            L"RenderDrawObject"};

class Frame : public ::testing::Test {
protected:
    void SetUp() override {
        FakeHostObject::Calls().clear();
        HandOutInterfaces();
    }

    // GetInerface hands out the fake of the kind asked for.
    void HandOutInterfaces() {
        realCtrl.SetHook(SlotOf(L"GetInerface"), [](FakeHostObject&, const std::array<std::uint64_t, 8>& args) {
            const IID& iid = *reinterpret_cast<const IID*>(args[0]);
            auto* out = reinterpret_cast<void**>(args[1]);
            *out = iid == IID_ITLXObj ? static_cast<void*>(&RealObj()) : static_cast<void*>(&RealSkinObj());
        });
    }

    static FakeHostObject& RealObj() {
        static FakeHostObject object;
        return object;
    }
    static FakeHostObject& RealSkinObj() {
        static FakeHostObject object;
        return object;
    }
    // The slot of a method of any interface of the type library.
    int SlotIn(const IID& iid, const wchar_t* name) {
        ComPtr<ITypeInfo> info;
        EXPECT_EQ(lib->GetTypeInfoOfGuid(iid, &info), S_OK);
        MEMBERID id = 0;
        LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
        EXPECT_EQ(info->GetIDsOfNames(names, 1, &id), S_OK);
        for (UINT index = 0;; ++index) {
            FUNCDESC* func = nullptr;
            if (FAILED(info->GetFuncDesc(index, &func))) {
                ADD_FAILURE() << "no method";
                return 0;
            }
            const int slot = func->oVft / 8;
            const bool found = func->memid == id;
            info->ReleaseFuncDesc(func);
            if (found) {
                return slot;
            }
        }
    }
    int SlotOf(const wchar_t* name) {
        for (const BaseMethod& method : methods) {
            if (method.name == name) {
                return method.slot;
            }
        }
        ADD_FAILURE() << "no method";
        return 0;
    }

    ComPtr<ITLXBookViewer> Create() {
        ComPtr<ITLXBookViewer> control;
        EXPECT_EQ(quill::com::Creator<TestControl>::New(&control), S_OK);
        return control;
    }

    void ExpectForwarding(ITLXControlBase* control);

    static void Send(ITLXControlBase* control, TLXMsgID message, VARIANT_BOOL* result = nullptr) {
        TLXNotify notify{};
        notify.eTlxMsgId = message;
        VARIANT_BOOL ignored = VARIANT_FALSE;
        EXPECT_EQ(control->EventNotify(&notify, result ? result : &ignored), S_OK);
    }

    static RecordingHostWindow*& CurrentWindow();

    ComPtr<ITypeLib> lib = [] {
        ComPtr<ITypeLib> loaded;
        EXPECT_EQ(::LoadTypeLibEx(quill::testing::ModulePath().c_str(), REGKIND_NONE, &loaded), S_OK);
        return loaded;
    }();
    std::vector<BaseMethod> methods = BaseMethods(lib.Get());
    FakeHostObject realCtrl;
    RegisteredClass registered{quill::frame::kRealControlClass, reinterpret_cast<IUnknown*>(&realCtrl)};
};

// Every base method that the control does not answer itself reaches the same slot of the
// right host pointer, with the same arguments, and returns what the host returned.
void Frame::ExpectForwarding(ITLXControlBase* control) {
    ASSERT_TRUE(control);
    HandOutInterfaces();
    Send(control, TLXSM_FINALCREATE);
    // From here on the calls carry made-up arguments that no hook may read.
    realCtrl.SetHook(SlotOf(L"GetInerface"), nullptr);

    int forwarded = 0;
    for (const BaseMethod& method : methods) {
        if (kOwnMethods.count(method.name)) {
            continue;
        }
        SCOPED_TRACE(testing::Message() << "slot " << method.slot);
        std::uint64_t args[8] = {};
        std::vector<std::vector<unsigned char>> records;
        for (size_t i = 0; i < method.params.size(); ++i) {
            const size_t size = RecordSize(method.owner.Get(), method.params[i].tdesc);
            if (size > 8) {  // passed by reference to a copy
                records.emplace_back(size);
                for (size_t b = 0; b < size; ++b) {
                    records.back()[b] = static_cast<unsigned char>(method.slot + i + b);
                }
                args[i] = reinterpret_cast<std::uint64_t>(records.back().data());
            } else {
                args[i] = 0x5A5A0000u + static_cast<std::uint64_t>(method.slot) * 16 + i;
            }
        }
        FakeHostObject::Calls().clear();
        for (size_t i = 0; i < 8; ++i) {
            FakeHostObject::RecordSizes()[i] =
                i < method.params.size() && RecordSize(method.owner.Get(), method.params[i].tdesc) > 8
                    ? RecordSize(method.owner.Get(), method.params[i].tdesc)
                    : 0;
        }
        auto* vtable = *reinterpret_cast<RawMethod**>(control);
        const HRESULT hr =
            vtable[method.slot](control, args[0], args[1], args[2], args[3], args[4], args[5], args[6], args[7]);
        FakeHostObject::RecordSizes() = {};

        ASSERT_EQ(FakeHostObject::Calls().size(), 1u);
        const RecordedCall& call = FakeHostObject::Calls().front();
        EXPECT_EQ(call.slot, method.slot);
        EXPECT_EQ(hr, quill::testing::SlotResult(method.slot));
        const void* expected =
            method.interfaceName == L"ISkinObjResBase" ? &RealSkinObj()
            : method.interfaceName == L"ITLXObj" && method.name != L"SetObjPtr" && method.name != L"AccessConfig"
                ? &RealObj()
                : static_cast<const void*>(&realCtrl);
        EXPECT_EQ(call.self, expected);
        size_t record = 0;
        for (size_t i = 0; i < method.params.size(); ++i) {
            const size_t size = RecordSize(method.owner.Get(), method.params[i].tdesc);
            if (size > 8) {
                EXPECT_EQ(call.records[i], records[record++]) << "record argument " << i;
            } else {
                const int bits = method.params[i].tdesc.vt == VT_I2 || method.params[i].tdesc.vt == VT_BOOL ? 16
                                 : method.params[i].tdesc.vt == VT_I4 || method.params[i].tdesc.vt == VT_INT ||
                                         method.params[i].tdesc.vt == VT_UINT || method.params[i].tdesc.vt == VT_UI4 ||
                                         method.params[i].tdesc.vt == VT_USERDEFINED
                                     ? 32
                                     : 64;
                const std::uint64_t mask = bits == 64 ? ~0ull : (1ull << bits) - 1;
                EXPECT_EQ(call.args[i] & mask, args[i] & mask) << "argument " << i;
            }
        }
        ++forwarded;
    }
    EXPECT_EQ(forwarded, 176);
}

TEST_F(Frame, ForwardsEveryBaseMethodToItsSlotOnTheRightPointer) { ExpectForwarding(Create().Get()); }

// The module's own controls, made through COM, forward the same way.
TEST_F(Frame, EveryControlOfTheModuleForwardsTheSameWay) {
    for (const CLSID* clsid : {&CLSID_TLXOutLookBar, &CLSID_TLXSimpleTree, &CLSID_TLXTaskPanel, &CLSID_TLXBookViewer}) {
        ComPtr<ITLXControlBase> control;
        ASSERT_EQ(::CoCreateInstance(*clsid, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&control)), S_OK);
        ExpectForwarding(control.Get());
        TLXNotify destroying{};
        destroying.eTlxMsgId = TLXSM_DESTROYING;
        VARIANT_BOOL handled = VARIANT_FALSE;
        control->EventNotify(&destroying, &handled);
    }
}

TEST_F(Frame, ACallBeforeItsPointerExistsIsRefused) {
    ComPtr<ITLXBookViewer> control = Create();
    FakeHostObject::Calls().clear();
    BSTR name = nullptr;
    EXPECT_EQ(control->GetName(&name), E_UNEXPECTED);
    VARIANT_BOOL visible = VARIANT_FALSE;
    EXPECT_EQ(control->IsVisible(&visible), E_UNEXPECTED);
    EXPECT_TRUE(FakeHostObject::Calls().empty());
    // The real control exists from construction.
    EXPECT_EQ(control->SetObjPtr(5), quill::testing::SlotResult(SlotOf(L"SetObjPtr")));
}

TEST(FrameWithoutHost, CreationFailsWhenTheRealControlIsMissing) {
    const long before = quill::com::Module::Get().LockCount();
    ComPtr<ITLXBookViewer> control;
    EXPECT_EQ(quill::com::Creator<TestControl>::New(&control), REGDB_E_CLASSNOTREG);
    EXPECT_EQ(control, nullptr);
    EXPECT_EQ(quill::com::Module::Get().LockCount(), before);
}

TEST_F(Frame, AnswersTheDesigner) {
    ComPtr<ITLXBookViewer> control = Create();
    TLXNotify notify{};
    VARIANT_BOOL handled = VARIANT_FALSE;

    const wchar_t* text = nullptr;
    notify.eTlxMsgId = TLXSM_GETCONTROLTYPENAME;
    notify.lParam1 = reinterpret_cast<hyper>(&text);
    control->EventNotify(&notify, &handled);
    EXPECT_EQ(handled, VARIANT_TRUE);
    EXPECT_STREQ(text, L"TestControl");

    notify.eTlxMsgId = TLXSM_GETCATEGORYNAME;
    control->EventNotify(&notify, &handled);
    EXPECT_STREQ(text, L"QuillControls");

    const wchar_t* author[4] = {};
    notify.eTlxMsgId = TLXSM_GETAUTHORINFO;
    notify.lParam1 = reinterpret_cast<hyper>(author);
    control->EventNotify(&notify, &handled);
    EXPECT_STREQ(author[3], L"1.0.0");
    EXPECT_NE(author[0], nullptr);

    VARIANT_BOOL first = VARIANT_TRUE;
    VARIANT_BOOL second = VARIANT_TRUE;
    notify.eTlxMsgId = TLXSM_GETTABINFO;
    notify.lParam1 = reinterpret_cast<hyper>(&first);
    notify.lParam2 = reinterpret_cast<hyper>(&second);
    control->EventNotify(&notify, &handled);
    EXPECT_EQ(first, VARIANT_FALSE);
    EXPECT_EQ(second, VARIANT_FALSE);
    EXPECT_EQ(handled, VARIANT_TRUE);

    first = VARIANT_TRUE;
    notify.eTlxMsgId = TLXSM_SETFOCUS;
    notify.lParam1 = reinterpret_cast<hyper>(&first);
    control->EventNotify(&notify, &handled);
    EXPECT_EQ(first, VARIANT_FALSE);
    EXPECT_EQ(handled, VARIANT_FALSE);

    // Null records and null answer addresses are not written through.
    notify.eTlxMsgId = TLXSM_GETCONTROLTYPENAME;
    notify.lParam1 = 0;
    EXPECT_EQ(control->EventNotify(&notify, &handled), S_OK);
    EXPECT_EQ(control->EventNotify(nullptr, &handled), S_OK);
    EXPECT_EQ(control->EventNotify(&notify, nullptr), S_OK);
}

TEST_F(Frame, GetFilePathIsTheHostProgram) {
    ComPtr<ITLXBookViewer> control = Create();
    BSTR path = nullptr;
    ASSERT_EQ(control->GetFilePath(&path), S_OK);
    std::wstring expected(32768, L'\0');
    expected.resize(::GetModuleFileNameW(nullptr, expected.data(), 32768));
    EXPECT_EQ(std::wstring(path), expected);
    ::SysFreeString(path);
    EXPECT_EQ(control->GetFilePath(nullptr), E_POINTER);
}

RecordingHostWindow*& Frame::CurrentWindow() {
    static RecordingHostWindow* window = nullptr;
    return window;
}

TEST_F(Frame, SubscriptionsEndWhenTheControlIsDestroyed) {
    RecordingHostWindow window;
    window.hwnd = ::CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    realCtrl.SetHook(SlotOf(L"GetTesselux"), [](FakeHostObject&, const std::array<std::uint64_t, 8>& args) {
        *reinterpret_cast<IDispatch**>(args[0]) = reinterpret_cast<IDispatch*>(CurrentWindow());
    });
    CurrentWindow() = &window;
    ComPtr<ITLXBookViewer> control = Create();
    Send(control.Get(), TLXSM_FINALCREATE);
    EXPECT_EQ(window.hooks.count(WM_MOUSEWHEEL), 1u);

    auto* self = static_cast<TestControl*>(control.Get());
    ASSERT_TRUE(self->Hooks().StartTimer(1, 10000));
    EXPECT_TRUE(self->Hooks().OwnsTimer(1));
    EXPECT_FALSE(self->Hooks().OwnsTimer(2));

    // A subscribed window message reaches the control; an unsubscribed one does not.
    TLXNotify notify{};
    VARIANT_BOOL handled = VARIANT_FALSE;
    notify.eWinMsgId = WM_MOUSEWHEEL;
    control->EventNotify(&notify, &handled);
    notify.eWinMsgId = WM_KEYDOWN;
    control->EventNotify(&notify, &handled);
    EXPECT_EQ(self->windowMessages, std::vector<UINT>{WM_MOUSEWHEEL});

    Send(control.Get(), TLXSM_DESTROYING);
    EXPECT_TRUE(window.hooks.empty());
    EXPECT_FALSE(self->Hooks().OwnsTimer(1));
    EXPECT_FALSE(::KillTimer(window.hwnd, 1)) << "the timer was still running";
    control.Reset();
    ::DestroyWindow(window.hwnd);
}

// Each control subscribes, cancels and registers its keyboard hook in the order that its
// message table gives, making again what it makes again on regaining the focus. The tree
// registers its real control, which the host knows, for the keyboard hook.
TEST_F(Frame, EachControlSubscribesAndCancelsInTheOrderOfItsTable) {
    using Log = std::vector<std::string>;
    struct Row {
        const CLSID* clsid;
        Log finalCreate, initObject, setFocus, killFocus, destroying;
    };
    // A second loss of the focus cancels again: the call reaches the host each time.
    const Row rows[] = {
        {&CLSID_TLXOutLookBar, {}, {"+32", "+516"}, {}, {}, {"-32", "-516"}},
        {&CLSID_TLXSimpleTree,
         {"kb+real", "+522", "+514", "+515", "+513", "+512", "+517", "+516"},
         {},
         {"kb+real", "+517", "+516"},
         {},
         {"-513", "-514", "-515", "-512", "-517", "-516", "-522", "kb-real"}},
        {&CLSID_TLXTaskPanel,
         {"+513", "+515", "+514", "+512"},
         {},
         {"+522"},
         {"-522"},
         {"-513", "-515", "-514", "-512"}},
        {&CLSID_TLXBookViewer, {"+522"}, {}, {"+522"}, {"-522"}, {"-522"}},
    };
    RecordingHostWindow window;
    window.hwnd = ::CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    static FakeHostObject resources;
    static const void* real = &realCtrl;
    real = &realCtrl;
    realCtrl.SetHook(SlotOf(L"GetTesselux"), [](FakeHostObject&, const std::array<std::uint64_t, 8>& args) {
        *reinterpret_cast<IDispatch**>(args[0]) = reinterpret_cast<IDispatch*>(CurrentWindow());
    });
    realCtrl.SetHook(SlotOf(L"GetTLXRes"), [](FakeHostObject&, const std::array<std::uint64_t, 8>& args) {
        *reinterpret_cast<ITLXRes**>(args[0]) = resources.As<ITLXRes>();
    });
    resources.SetHook(SlotIn(IID_ITLXRes, L"RegisterKbHookObj"), [](FakeHostObject&, const auto& args) {
        RecordingHostWindow::HostLog().push_back(reinterpret_cast<const void*>(args[0]) == real ? "kb+real" : "kb+?");
    });
    resources.SetHook(SlotIn(IID_ITLXRes, L"UnRegisterKbHookObj"), [](FakeHostObject&, const auto& args) {
        RecordingHostWindow::HostLog().push_back(reinterpret_cast<const void*>(args[0]) == real ? "kb-real" : "kb-?");
    });
    CurrentWindow() = &window;
    Log& log = RecordingHostWindow::HostLog();
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "row " << (&row - rows));
        ComPtr<ITLXControlBase> control;
        ASSERT_EQ(::CoCreateInstance(*row.clsid, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&control)), S_OK);
        const std::pair<TLXMsgID, const Log*> steps[] = {
            {TLXSM_FINALCREATE, &row.finalCreate}, {TLXSM_INITOBJECT, &row.initObject},
            {TLXSM_ONSETFOCUS, &row.setFocus},     {TLXSM_ONKILLFOCUS, &row.killFocus},
            {TLXSM_ONKILLFOCUS, &row.killFocus},   {TLXSM_DESTROYING, &row.destroying}};
        for (const auto& [message, expected] : steps) {
            log.clear();
            Send(control.Get(), message);
            EXPECT_EQ(log, *expected) << "message " << message;
        }
    }
    CurrentWindow() = nullptr;
    ::DestroyWindow(window.hwnd);
}

// A record may carry a subscribed window message and a host message at once: both are
// handled, so that no host message is lost behind a window message.
TEST_F(Frame, ARecordWithAWindowMessageStillCarriesItsHostMessage) {
    struct Row {
        const CLSID* clsid;
        UINT subscribed;
        const wchar_t* typeName;
        std::vector<std::string> destroying;
    };
    const Row rows[] = {
        {&CLSID_TLXOutLookBar, WM_RBUTTONDOWN, L"OutLookBar", {"-32", "-516"}},
        {&CLSID_TLXSimpleTree, WM_LBUTTONDOWN, L"SimpleTree", {"-513", "-514", "-515", "-512", "-517", "-516", "-522"}},
        {&CLSID_TLXTaskPanel, WM_MOUSEMOVE, L"TaskPanel", {"-513", "-515", "-514", "-512"}},
        {&CLSID_TLXBookViewer, WM_MOUSEWHEEL, L"BookViewer", {"-522"}},
    };
    RecordingHostWindow window;
    window.hwnd = ::CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    realCtrl.SetHook(SlotOf(L"GetTesselux"), [](FakeHostObject&, const std::array<std::uint64_t, 8>& args) {
        *reinterpret_cast<IDispatch**>(args[0]) = reinterpret_cast<IDispatch*>(CurrentWindow());
    });
    CurrentWindow() = &window;
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "row " << (&row - rows));
        ComPtr<ITLXControlBase> control;
        ASSERT_EQ(::CoCreateInstance(*row.clsid, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&control)), S_OK);
        Send(control.Get(), TLXSM_FINALCREATE);
        Send(control.Get(), TLXSM_INITOBJECT);
        ASSERT_EQ(window.hooks.count(row.subscribed), 1u);

        LRESULT windowResult = 0;
        const wchar_t* name = nullptr;
        TLXNotify both{};
        both.eWinMsgId = static_cast<LONG>(row.subscribed);
        both.eTlxMsgId = TLXSM_GETCONTROLTYPENAME;
        both.lParam1 = reinterpret_cast<hyper>(&name);
        both.lParam3 = reinterpret_cast<hyper>(&windowResult);
        VARIANT_BOOL handled = VARIANT_FALSE;
        EXPECT_EQ(control->EventNotify(&both, &handled), S_OK);
        ASSERT_NE(name, nullptr);
        EXPECT_STREQ(name, row.typeName);
        EXPECT_EQ(handled, VARIANT_TRUE);

        RecordingHostWindow::HostLog().clear();
        both.eTlxMsgId = TLXSM_DESTROYING;
        both.lParam1 = 0;
        control->EventNotify(&both, &handled);
        EXPECT_EQ(RecordingHostWindow::HostLog(), row.destroying);
        EXPECT_TRUE(window.hooks.empty());
    }
    CurrentWindow() = nullptr;
    ::DestroyWindow(window.hwnd);
}

// The host keeps a pointer to every control that subscribed a window message. Once the
// control is being destroyed, nothing it is told may subscribe again, or the host would
// call it after its release.
TEST_F(Frame, NothingSubscribesOnceTheControlIsDestroyed) {
    RecordingHostWindow window;
    window.hwnd = ::CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    realCtrl.SetHook(SlotOf(L"GetTesselux"), [](FakeHostObject&, const std::array<std::uint64_t, 8>& args) {
        *reinterpret_cast<IDispatch**>(args[0]) = reinterpret_cast<IDispatch*>(CurrentWindow());
    });
    CurrentWindow() = &window;
    for (const CLSID* clsid : {&CLSID_TLXOutLookBar, &CLSID_TLXSimpleTree, &CLSID_TLXTaskPanel, &CLSID_TLXBookViewer}) {
        ComPtr<ITLXControlBase> control;
        ASSERT_EQ(::CoCreateInstance(*clsid, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&control)), S_OK);
        Send(control.Get(), TLXSM_FINALCREATE);
        Send(control.Get(), TLXSM_INITOBJECT);
        Send(control.Get(), TLXSM_DESTROYING);
        ASSERT_TRUE(window.hooks.empty());
        for (const TLXMsgID message : {TLXSM_FINALCREATE, TLXSM_INITOBJECT, TLXSM_ONSETFOCUS, TLXSM_LBUTTONDOWN}) {
            Send(control.Get(), message);
            EXPECT_TRUE(window.hooks.empty()) << "after message " << message;
        }
    }
    CurrentWindow() = nullptr;
    ::DestroyWindow(window.hwnd);
}

}  // namespace

namespace {

// Once destroyed, a control draws nothing and calls no host object, and both painting calls
// answer alike: TRUE, as a paint with nothing left to draw.
TEST_F(Frame, BothPaintingCallsAnswerAlikeAfterDestroying) {
    for (const CLSID* clsid : {&CLSID_TLXOutLookBar, &CLSID_TLXSimpleTree, &CLSID_TLXTaskPanel, &CLSID_TLXBookViewer}) {
        ComPtr<ITLXControlBase> control;
        ASSERT_EQ(::CoCreateInstance(*clsid, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&control)), S_OK);
        Send(control.Get(), TLXSM_FINALCREATE);
        Send(control.Get(), TLXSM_DESTROYING);
        FakeHostObject draw, surface;
        FakeHostObject::Calls().clear();
        VARIANT_BOOL drawn = VARIANT_FALSE, rendered = VARIANT_FALSE;
        EXPECT_EQ(control->DrawObject(draw.As<ITLXObjectDraw>(), SkinRect{10, 10, 100, 100}, &drawn), S_OK);
        EXPECT_EQ(control->RenderDrawObject(surface.As<ITLXRenderDC>(), SkinRect{10, 10, 100, 100}, &rendered), S_OK);
        EXPECT_EQ(drawn, VARIANT_TRUE);
        EXPECT_EQ(rendered, VARIANT_TRUE);
        EXPECT_TRUE(FakeHostObject::Calls().empty());
    }
}

}  // namespace

namespace {

// The book viewer paints only on the render surface: DrawObject asks for the context and
// answers TRUE with nothing drawn, also when the host gives none. The other controls draw on
// the context and answer FALSE when there is none to draw on.
TEST_F(Frame, DrawObjectWithoutAContextAnswersAsEachControlPaints) {
    const std::pair<const CLSID*, VARIANT_BOOL> rows[] = {{&CLSID_TLXOutLookBar, VARIANT_FALSE},
                                                          {&CLSID_TLXSimpleTree, VARIANT_FALSE},
                                                          {&CLSID_TLXTaskPanel, VARIANT_FALSE},
                                                          {&CLSID_TLXBookViewer, VARIANT_TRUE}};
    for (const auto& [clsid, expected] : rows) {
        ComPtr<ITLXControlBase> control;
        ASSERT_EQ(::CoCreateInstance(*clsid, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&control)), S_OK);
        Send(control.Get(), TLXSM_FINALCREATE);
        FakeHostObject draw;  // its GetDC answers success and gives no context
        FakeHostObject::Calls().clear();
        VARIANT_BOOL drawn = VARIANT_TRUE;
        EXPECT_EQ(control->DrawObject(draw.As<ITLXObjectDraw>(), SkinRect{10, 10, 100, 100}, &drawn), S_OK);
        EXPECT_EQ(drawn, expected);
        ASSERT_EQ(FakeHostObject::Calls().size(), 1u) << "GetDC once";
        Send(control.Get(), TLXSM_DESTROYING);
    }
}

}  // namespace
