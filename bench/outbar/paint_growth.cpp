// How a paint grows with the rows of the open folder: 10,000 rows over 100, in the same
// window, scrolled to the top, so that only the rows that fit are ever drawn. The figure is
// the larger of the two painting paths' ratios of median paint times.
#include <windows.h>
#include <ole2.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "QuillAll.h"
#include "com/object.h"
#include "host.h"
#include "skin/fill_color.h"

using Microsoft::WRL::ComPtr;

namespace {

double Seconds() {
    LARGE_INTEGER now, frequency;
    ::QueryPerformanceCounter(&now);
    ::QueryPerformanceFrequency(&frequency);
    return static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
}

double MedianPaint(quill::host::HostWindow& window, int repeats) {
    std::vector<double> times;
    window.Paint();  // the first paint builds what later ones reuse
    for (int i = 0; i < repeats; ++i) {
        const double start = Seconds();
        window.Paint();
        times.push_back(Seconds() - start);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

bool Fill(ITLXOutLookBar* bar, hyper folder, int rows) {
    VARIANT_BOOL done = VARIANT_FALSE;
    bar->RemoveAllItems(folder, &done);
    for (int i = 0; i < rows; ++i) {
        const std::wstring text = L"Row " + std::to_wstring(i);
        BSTR label = ::SysAllocString(text.c_str());
        hyper row = 0;
        bar->AddItemByText(folder, label, &row);
        ::SysFreeString(label);
        if (row == 0) {
            return false;
        }
    }
    return true;
}

// Rows drawn as an application would skin them: a fill and a text style per state.
void SkinRows(ITLXOutLookBar* bar) {
    VARIANT_BOOL done = VARIANT_FALSE;
    bar->SetDrawItemColor(VARIANT_TRUE, VARIANT_FALSE, &done);
    for (int state = 0; state < TLXOUTLOOKBAR_STATE_LAST; ++state) {
        const auto s = static_cast<TLXOUTLOOKBAR_STATE>(state);
        auto fill = quill::host::Make<quill::host::FillColor>(0x00E0E0E0, 0x00C0C0C0, 90);
        ComPtr<IFillColor> color;
        fill.As(&color);
        bar->SetItemBackColor(s, color.Get(), VARIANT_FALSE, &done);
        ComPtr<ITLXTextStyle> style;
        bar->GetFolderTextStyle(TLXOUTLOOKBAR_STATE_NORMAL, &style);
        bar->SetItemTextStyle(s, style.Get(), VARIANT_FALSE, &done);
    }
}

}  // namespace

int main(int argc, char** argv) {
    const bool quick = argc > 1 && std::strcmp(argv[1], "--quick") == 0;
    const int repeats = quick ? 3 : 41;
    if (FAILED(::OleInitialize(nullptr))) {
        return 2;
    }
    int status = 0;
    {
        quill::host::Host host;
        auto window = host.NewWindow(480, 640, L"outbar bench");
        const quill::host::Placed placed = window->Place(CLSID_TLXOutLookBar, RECT{60, 40, 300, 600});
        const ComPtr<ITLXOutLookBar> bar = placed.As<ITLXOutLookBar>();
        hyper folder = 0;
        VARIANT_BOOL done = VARIANT_FALSE;
        BSTR caption = ::SysAllocString(L"Rows");
        if (bar) {
            bar->SetItemHeight(20, VARIANT_FALSE, &done);
            bar->SetItemSpace(2, VARIANT_FALSE, &done);
            bar->AddFolder(caption, 0, VARIANT_FALSE, &folder);
            SkinRows(bar.Get());
        }
        ::SysFreeString(caption);
        if (!bar || folder == 0) {
            std::printf("outbar.paint_growth failed\n");
            status = 1;
        } else {
            double worst = 0;
            for (auto path : {quill::host::PaintPath::DeviceContext, quill::host::PaintPath::RenderSurface}) {
                window->SetPaintPath(path);
                Fill(bar.Get(), folder, 100);
                const double few = MedianPaint(*window, repeats);
                Fill(bar.Get(), folder, quick ? 1000 : 10000);
                const double many = MedianPaint(*window, repeats);
                worst = std::max(worst, many / few);
            }
            std::printf("outbar.paint_growth %.3f\n", worst);
        }
    }
    ::OleUninitialize();
    return status;
}
