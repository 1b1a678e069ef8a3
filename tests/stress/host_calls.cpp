#include "stress/host_calls.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <limits>

#include "stress/values.h"
#include "testing/class_objects.h"

namespace quill::stress {
namespace {

// An argument of any type a script engine may pass; references point into 'refs', which
// outlives the call.
VARIANT AnyArgument(Rng& rng, IDispatch& self, std::vector<LONG>& refs) {
    VARIANT v;
    ::VariantInit(&v);
    switch (rng.Below(12)) {
        case 0:
            break;  // VT_EMPTY
        case 1:
            v.vt = VT_NULL;
            break;
        case 2:
            v.vt = VT_I2;
            v.iVal = ExtremeShort(rng);
            break;
        case 3:
            v.vt = VT_I4;
            v.lVal = rng.Chance(50) ? INT_MIN : INT_MAX;
            break;
        case 4:
            v.vt = VT_I8;
            v.llVal = rng.Chance(50) ? LLONG_MIN : static_cast<LONGLONG>(rng.Next());
            break;
        case 5:
            v.vt = VT_R8;
            v.dblVal = rng.Chance(50) ? std::numeric_limits<double>::quiet_NaN() : 1e308;
            break;
        case 6: {
            v.vt = VT_BSTR;
            const std::wstring text = RandomText(rng);
            v.bstrVal = rng.Chance(20) ? nullptr : ::SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
            break;
        }
        case 7:
            v.vt = VT_BOOL;
            v.boolVal = rng.Chance(50) ? VARIANT_TRUE : static_cast<VARIANT_BOOL>(1);
            break;
        case 8:
            v.vt = VT_DISPATCH;
            v.pdispVal = rng.Chance(50) ? nullptr : &self;
            if (v.pdispVal != nullptr) {
                v.pdispVal->AddRef();
            }
            break;
        case 9:
            v.vt = VT_ERROR;
            v.scode = DISP_E_PARAMNOTFOUND;  // a missing optional argument
            break;
        case 10:
            refs.push_back(static_cast<LONG>(rng.Next()));
            v.vt = VT_BYREF | VT_I4;
            v.plVal = &refs.back();
            break;
        default:
            v.vt = VT_DATE;
            v.date = -1e300;
            break;
    }
    return v;
}

}  // namespace

void InvokeBadly(IDispatch& object, Rng& rng, int calls) {
    Microsoft::WRL::ComPtr<ITypeInfo> info;
    TYPEATTR* attr = nullptr;
    if (FAILED(object.GetTypeInfo(0, LOCALE_USER_DEFAULT, &info)) || !info || FAILED(info->GetTypeAttr(&attr))) {
        return;
    }
    const int functions = attr->cFuncs;
    info->ReleaseTypeAttr(attr);
    for (int call = 0; call < calls && functions > 0; ++call) {
        FUNCDESC* function = nullptr;
        if (FAILED(info->GetFuncDesc(static_cast<UINT>(rng.Below(functions)), &function))) {
            continue;
        }
        const MEMBERID member = function->memid;
        const int declared = function->cParams;
        const INVOKEKIND kind = function->invkind;
        info->ReleaseFuncDesc(function);
        // Too few, one too many, far too many, or as many as declared (with the result among them).
        const int counts[] = {0, declared - 1, declared, declared + 1, declared + 7};
        const int count = std::max(0, counts[rng.Below(5)]);
        std::vector<LONG> refs;
        refs.reserve(static_cast<std::size_t>(count));
        std::vector<VARIANT> args;
        for (int i = 0; i < count; ++i) {
            args.push_back(AnyArgument(rng, object, refs));
        }
        DISPPARAMS params{args.data(), nullptr, static_cast<UINT>(count), 0};
        DISPID named = DISPID_PROPERTYPUT;
        const WORD flags =
            rng.Chance(80) ? static_cast<WORD>(kind) : static_cast<WORD>(1 << rng.Below(4));  // another kind
        if (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) {
            params.rgdispidNamedArgs = &named;
            params.cNamedArgs = count > 0 ? 1 : 0;
        }
        VARIANT result;
        ::VariantInit(&result);
        EXCEPINFO exception{};
        UINT argument = UINT_MAX;
        // The module hands the call to the system's ITypeInfo::Invoke, which checks the count and
        // the types; what the module answers for is its methods with what that lets through:
        // no crash, no leak, no hang, and results that VariantClear can free.
        object.Invoke(member, IID_NULL, LOCALE_USER_DEFAULT, flags, &params, rng.Chance(70) ? &result : nullptr,
                      &exception, &argument);
        ::VariantClear(&result);
        ::SysFreeString(exception.bstrSource);
        ::SysFreeString(exception.bstrDescription);
        ::SysFreeString(exception.bstrHelpFile);
        for (VARIANT& arg : args) {
            ::VariantClear(&arg);
        }
    }
}

HostCalls::HostCalls(Env& env) : m_env(env) {}

// The classes of the DLL's own type library and their registered threading models.
void HostCalls::LoadClasses() {
    HMODULE module = ::GetModuleHandleW(L"QuillAll.dll");
    wchar_t path[MAX_PATH] = {};
    Microsoft::WRL::ComPtr<ITypeLib> library;
    if (module == nullptr || ::GetModuleFileNameW(module, path, MAX_PATH) == 0 ||
        FAILED(::LoadTypeLibEx(path, REGKIND_NONE, &library))) {
        return;
    }
    for (const CLSID& clsid : quill::testing::LibraryClasses(*library.Get())) {
        wchar_t guid[64];
        ::StringFromGUID2(clsid, guid, 64);
        const std::wstring key = std::wstring(L"CLSID\\") + guid + L"\\InprocServer32";
        wchar_t model[32] = {};
        DWORD size = sizeof model;
        const bool both = ::RegGetValueW(HKEY_CLASSES_ROOT, key.c_str(), L"ThreadingModel", RRF_RT_REG_SZ, nullptr,
                                         model, &size) == ERROR_SUCCESS &&
                          ::lstrcmpiW(model, L"Both") == 0;
        m_classes.push_back({clsid, both});
    }
}

void HostCalls::Step() {
    if (m_classes.empty()) {
        LoadClasses();
    }
    switch (m_env.rng.Below(10)) {
        case 0:
            m_env.log.Note("host: long strings");
            return LongStrings();
        case 1:
        case 2:
            m_env.log.Note("host: a second thread");
            return SecondThread();
        default:
            m_env.log.Note("host: invokes");
            return Invokes();
    }
}

void HostCalls::WarmUp() {
    if (m_classes.empty()) {
        LoadClasses();
    }
    for (const Class& type : m_classes) {
        Invokes(type.clsid, 40);
    }
    SecondThread();
    LongStrings();
}

// A new object of a class, never placed, called through Invoke and let go.
void HostCalls::Invokes() {
    if (!m_classes.empty()) {
        Invokes(m_env.rng.Pick(m_classes).clsid, 8);
    }
}

void HostCalls::Invokes(const CLSID& clsid, int calls) {
    Microsoft::WRL::ComPtr<IDispatch> object;
    if (FAILED(::CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&object)))) {
        return;
    }
    InvokeBadly(*object.Get(), m_env.rng, calls);
}

namespace {

struct ThreadWork {
    std::vector<CLSID> classes;
    std::uint64_t seed = 0;
    std::vector<std::string> faults;
};

DWORD WINAPI OnSecondThread(void* argument) {
    auto& work = *static_cast<ThreadWork*>(argument);
    if (FAILED(::CoInitializeEx(nullptr, COINIT_MULTITHREADED))) {
        work.faults.push_back("the second thread has no COM");
        return 0;
    }
    Rng rng(work.seed);
    for (int round = 0; round < 4; ++round) {
        for (const CLSID& clsid : work.classes) {
            Microsoft::WRL::ComPtr<IDispatch> object;
            if (FAILED(::CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&object)))) {
                work.faults.push_back("a \"Both\" class could not be made on a second thread");
                continue;
            }
            InvokeBadly(*object.Get(), rng, 4);
        }
    }
    ::CoUninitialize();
    return 0;
}

}  // namespace

// The "Both" classes on a thread of the multithreaded apartment while this thread makes and
// calls objects of its own: the module's shared state is used from two threads at once.
void HostCalls::SecondThread() {
    ThreadWork work;
    for (const Class& type : m_classes) {
        if (type.both) {
            work.classes.push_back(type.clsid);
        }
    }
    work.seed = m_env.rng.Next();
    HANDLE thread = ::CreateThread(nullptr, 0, &OnSecondThread, &work, 0, nullptr);
    if (thread == nullptr) {
        return;
    }
    for (int i = 0; i < 4; ++i) {
        Invokes();
    }
    ::WaitForSingleObject(thread, INFINITE);
    ::CloseHandle(thread);
    for (const std::string& fault : work.faults) {
        m_env.log.Fault("host, second thread: %s", fault.c_str());
    }
}

// Ten million characters with a NUL in the middle, given and read back whole, on objects that
// no window shows (a placed one would draw them on every paint).
void HostCalls::LongStrings() {
    std::wstring text(10'000'000, L'W');
    text[text.size() / 2] = L'\0';
    const Text bstr(text);
    Microsoft::WRL::ComPtr<ITLXSimpleTree> tree;
    if (SUCCEEDED(::CoCreateInstance(CLSID_TLXSimpleTree, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&tree)))) {
        hyper node = 0;
        tree->AppendChild(0, bstr, VARIANT_FALSE, &node);
        Text back;
        tree->GetItemText(node, back.Out());
        if (back.Value() != text) {
            m_env.log.Fault("host: the tree gave back %zu of 10000000 characters", back.Value().size());
        }
    }
    Microsoft::WRL::ComPtr<ITLXOutLookBar> bar;
    if (SUCCEEDED(::CoCreateInstance(CLSID_TLXOutLookBar, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&bar)))) {
        hyper folder = 0;
        bar->AddFolder(bstr, 0, VARIANT_FALSE, &folder);
        Text back;
        bar->GetFolderText(folder, back.Out());
        if (back.Value() != text) {
            m_env.log.Fault("host: the outlook bar gave back %zu of 10000000 characters", back.Value().size());
        }
    }
    Microsoft::WRL::ComPtr<ITLXTaskPanel> panel;
    if (SUCCEEDED(::CoCreateInstance(CLSID_TLXTaskPanel, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&panel)))) {
        Microsoft::WRL::ComPtr<ITLXTaskPanelGroup> group;
        panel->AddGroup(1, 0, &group);
        if (group) {
            group->SetCaption(bstr);
            Text back;
            group->GetCaption(back.Out());
            if (back.Value() != text) {
                m_env.log.Fault("host: the task panel gave back %zu of 10000000 characters", back.Value().size());
            }
        }
    }
    // The book lays out only on a form; the content is taken and let go with the object.
    Microsoft::WRL::ComPtr<ITLXBookViewer> book;
    if (SUCCEEDED(::CoCreateInstance(CLSID_TLXBookViewer, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&book)))) {
        VARIANT_BOOL done = VARIANT_FALSE;
        book->SetContent(bstr, &done);
    }
}

}  // namespace quill::stress
