// Every control through its whole life in the stand-in host: placed away from the window's
// origin with its default skin imported, painted on both paths, its properties saved and
// loaded into a second instance, removed, and the module unloadable afterwards.
#include <windows.h>

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <string>

#include "QuillAll.h"
#include "com/object.h"
#include "host.h"
#include "testing/wine.h"

namespace {

// Each row gives one run of the test. The name ends up in the test's own name, so it must be
// unique among the rows and hold nothing but letters, digits and underscores.
struct ControlCase {
    const char* name;
    const CLSID* clsid;
    const wchar_t* typeName;
};

const ControlCase kControls[] = {
    {"outbar", &CLSID_TLXOutLookBar, L"OutLookBar"},
    {"tree", &CLSID_TLXSimpleTree, L"SimpleTree"},
    {"taskpanel", &CLSID_TLXTaskPanel, L"TaskPanel"},
    {"bookviewer", &CLSID_TLXBookViewer, L"BookViewer"},
};

class Lifecycle : public ::testing::TestWithParam<ControlCase> {};

// The saved attributes, whatever their order; the element's own name is the object's id,
// which every instance has anew.
std::map<std::wstring, std::wstring> Attributes(const std::wstring& saved) {
    std::map<std::wstring, std::wstring> attributes;
    // Group 1 is the attribute's name and group 2 its value without the quotes, so Width="300"
    // becomes Width -> 300. A value ends at the next quote, and text outside such pairs, such as
    // the element's name, is passed over.
    const std::wregex pair(L"([A-Za-z0-9_.]+)=\"([^\"]*)\"");
    for (std::wsregex_iterator it(saved.begin(), saved.end(), pair), end; it != end; ++it) {
        attributes[(*it)[1]] = (*it)[2];
    }
    return attributes;
}

using quill::testing::LoadedModuleCanUnloadNow;

TEST_P(Lifecycle, LivesThroughBothPathsAndUnloads) {
    const ControlCase& control = GetParam();
    {
        // The host, the window and both placements live in this inner block, so that their
        // references are gone before the module is asked whether it can unload.
        quill::host::Host host;
        ASSERT_EQ(host.Status(), S_OK);
        auto window = host.NewWindow(640, 480);
        const RECT rect{100, 100, 400, 420};
        quill::host::Placed first = window->Place(*control.clsid, rect, {});
        ASSERT_TRUE(first) << std::hex << window->Status();

        // The control writes a string pointer through the address in lParam1. The test only reads
        // that string and does not free it. Starting from null lets EXPECT_STREQ report a control
        // that wrote nothing.
        const wchar_t* typeName = nullptr;
        TLXNotify query{};
        query.eTlxMsgId = TLXSM_GETCONTROLTYPENAME;
        query.lParam1 = reinterpret_cast<hyper>(&typeName);
        VARIANT_BOOL handled = VARIANT_FALSE;
        ASSERT_EQ(first.Control()->EventNotify(&query, &handled), S_OK);
        EXPECT_EQ(handled, VARIANT_TRUE);
        EXPECT_STREQ(typeName, control.typeName);

        for (auto path : {quill::host::PaintPath::DeviceContext, quill::host::PaintPath::RenderSurface}) {
            // The path stays set on the window and nothing here sets it back, so the later paint
            // with both controls uses the render surface.
            window->SetPaintPath(path);
            window->Paint();
        }

        const std::wstring saved = window->SaveProperties(first);
        quill::host::PlaceOptions options;
        // Without the import, what the second instance saves has to come from its own defaults and
        // the loaded text, not from a skin brought in at placement.
        options.importSkin = false;
        // The options hold only the address of the text, so saved must outlive the call to Place.
        options.savedProperties = &saved;
        quill::host::Placed second = window->Place(*control.clsid, {420, 100, 620, 420}, options);
        ASSERT_TRUE(second);
        const auto attributes = Attributes(saved);
        // Two empty maps would compare equal, so this guards the next check against a save that
        // wrote nothing or a pattern that found nothing. At least 31 attributes are needed to
        // pass.
        EXPECT_GT(attributes.size(), 30u);
        EXPECT_EQ(Attributes(window->SaveProperties(second)), attributes);
        window->Paint();

        window->Remove(second);
        window->Remove(first);
    }
    EXPECT_EQ(LoadedModuleCanUnloadNow(), S_OK);
}

INSTANTIATE_TEST_SUITE_P(Controls, Lifecycle, ::testing::ValuesIn(kControls),
                         [](const ::testing::TestParamInfo<ControlCase>& info) {
                             return std::string(info.param.name);
                         });

// A resource manager whose import answers as the test says and remembers what it was asked.
class ImportingResources final : public quill::host::Object<NotImpl_ITLXRes<>, ITLXRes> {
public:
    explicit ImportingResources(HRESULT answer) : m_answer(answer) {}
    // Keeps the arguments of the latest call and counts the calls. The out pointer is optional and
    // is set to null even when the answer is S_OK, so a control under test must cope with a
    // success that brings no object.
    STDMETHODIMP ImportSkin(hyper instance, LONG resourceId, BSTR section, hyper, ITLXControlBase** out) override {
        ++calls;
        this->instance = instance;
        this->resourceId = resourceId;
        // A null BSTR stands for an empty string, but std::wstring cannot be built from a null
        // pointer.
        this->section = section ? section : L"";
        if (out != nullptr) {
            *out = nullptr;
        }
        return m_answer;
    }
    int calls = 0;
    hyper instance = 0;
    LONG resourceId = 0;
    std::wstring section;

private:
    HRESULT m_answer;
};

struct ImportCase {
    const char* name;
    const CLSID* clsid;
    LONG archive;  // 0: the control has none and imports nothing
    VARIANT_BOOL afterSuccess;
    VARIANT_BOOL afterFailure;
};

// Only the task panel tells the host whether its skin came in; the book viewer has no skin.
const ImportCase kImports[] = {
    {"outbar", &CLSID_TLXOutLookBar, 1030, VARIANT_TRUE, VARIANT_TRUE},
    {"tree", &CLSID_TLXSimpleTree, 1026, VARIANT_TRUE, VARIANT_TRUE},
    {"taskpanel", &CLSID_TLXTaskPanel, 1020, VARIANT_TRUE, VARIANT_FALSE},
    {"bookviewer", &CLSID_TLXBookViewer, 0, VARIANT_FALSE, VARIANT_FALSE},
};

TEST(DefaultSkin, EachControlAsksForItsArchiveAndAnswersAsItsRuleSays) {
    quill::host::Host host;
    ASSERT_EQ(host.Status(), S_OK);
    auto window = host.NewWindow(640, 480);
    for (const ImportCase& row : kImports) {
        SCOPED_TRACE(row.name);
        quill::host::PlaceOptions options;
        options.importSkin = false;
        quill::host::Placed placed = window->Place(*row.clsid, {50, 40, 300, 400}, options);
        ASSERT_TRUE(placed);
        // Both answers go to the same instance, but each gets a new resources object, so the count
        // of calls starts from 0 again.
        for (const HRESULT answer : {S_OK, E_FAIL}) {
            auto resources = quill::host::Make<ImportingResources>(answer);
            ITLXControlBase* imported = reinterpret_cast<ITLXControlBase*>(1);
            TLXNotify notify{};
            notify.eTlxMsgId = TLXSM_IMPORTCONFIG;
            // The integer carries no type, so the pointer is first turned into the exact interface
            // that the receiver will cast it back to.
            notify.lParam1 = reinterpret_cast<hyper>(static_cast<ITLXRes*>(resources.Get()));
            notify.lParam3 = reinterpret_cast<hyper>(&imported);
            // Neither VARIANT_TRUE (-1) nor VARIANT_FALSE (0), so a control that leaves the flag
            // untouched fails the check in every row.
            VARIANT_BOOL handled = 0x1234;
            ASSERT_EQ(placed.Control()->EventNotify(&notify, &handled), S_OK);
            // A failed import still returns S_OK from EventNotify and can show only here: after
            // E_FAIL the task panel row expects VARIANT_FALSE, while the outbar row still expects
            // VARIANT_TRUE.
            EXPECT_EQ(handled, answer == S_OK ? row.afterSuccess : row.afterFailure);
            EXPECT_EQ(resources->calls, row.archive != 0 ? 1 : 0);
            if (row.archive != 0) {
                EXPECT_EQ(resources->resourceId, row.archive);
                EXPECT_EQ(resources->section, L"UIFILES");
                // The control must name the DLL as the place of the archive, not the test program
                // that loaded it.
                EXPECT_EQ(resources->instance, reinterpret_cast<hyper>(::GetModuleHandleW(L"QuillAll.dll")));
            }
        }
        window->Remove(placed);
    }
}

}  // namespace
