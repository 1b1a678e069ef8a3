// How a paint of the outlook bar grows with the rows of its open folder: 10,000 rows over 100,
// in bars of one size on windows of one size, so that only the rows that fit are ever drawn.
//   outbar.paint_growth         both folders scrolled to the top
//   outbar.paint_growth_middle  both folders scrolled so that their middle row is the first shown
// Each figure is the worse of the two painting paths. The two bars are sampled in turn, sample
// by sample, and so is a window of the same size without a control: its paint is the stand-in
// host's own cost (its buffer, clearing it, showing it), which is taken off both bars' times
// before they are compared. A sample repeats the paint until it lasts long enough to be stable.
#include <windows.h>
#include <ole2.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <memory>
#include <string>
#include <vector>

#include "QuillAll.h"
#include "com/gdi.h"
#include "com/object.h"
#include "host.h"
#include "skin/fill_color.h"
#include "skin/image.h"

using Microsoft::WRL::ComPtr;

namespace {

constexpr RECT kBar{60, 40, 300, 600};
constexpr int kArrow = 12;
constexpr double kSampleSeconds = 0.01;

double Seconds() {
    LARGE_INTEGER now, frequency;
    ::QueryPerformanceCounter(&now);
    ::QueryPerformanceFrequency(&frequency);
    return static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

class Text {
public:
    explicit Text(const std::wstring& text) : m_text(::SysAllocString(text.c_str())) {}
    ~Text() { ::SysFreeString(m_text); }
    Text(const Text&) = delete;
    Text& operator=(const Text&) = delete;
    operator BSTR() const { return m_text; }  // NOLINT(google-explicit-constructor)

private:
    BSTR m_text;
};

// An image section of a square in one colour, for the scroll arrows.
ComPtr<ITLXImageBase> Square(COLORREF color) {
    quill::host::Dib dib = quill::host::CreateDib(kArrow, kArrow);
    auto* pixels = static_cast<std::uint32_t*>(dib.bits);
    for (int i = 0; pixels != nullptr && i < kArrow * kArrow; ++i) {
        pixels[i] = 0xFF000000u | (GetRValue(color) << 16) | (GetGValue(color) << 8) | GetBValue(color);
    }
    quill::host::NineGrid grid;
    grid.source = RECT{0, 0, kArrow, kArrow};
    auto section =
        quill::host::Make<quill::host::ImageSection>(quill::host::Picture::FromBitmap(dib.bitmap.get()), grid);
    ComPtr<ITLXImageBase> image;
    section.As(&image);
    return image;
}

// Rows and arrows drawn as an application would skin them: a fill and a text style per state.
void Skin(ITLXOutLookBar* bar) {
    VARIANT_BOOL done = VARIANT_FALSE;
    bar->SetItemHeight(20, VARIANT_FALSE, &done);
    bar->SetItemSpace(2, VARIANT_FALSE, &done);
    bar->SetDrawItemColor(VARIANT_TRUE, VARIANT_FALSE, &done);
    for (int state = 0; state < TLXOUTLOOKBAR_STATE_LAST; ++state) {
        const auto s = static_cast<TLXOUTLOOKBAR_STATE>(state);
        ComPtr<IFillColor> color;
        quill::host::Make<quill::host::FillColor>(0x00E0E0E0, 0x00C0C0C0, 90).As(&color);
        bar->SetItemBackColor(s, color.Get(), VARIANT_FALSE, &done);
        ComPtr<ITLXTextStyle> style;
        bar->GetFolderTextStyle(TLXOUTLOOKBAR_STATE_NORMAL, &style);
        bar->SetItemTextStyle(s, style.Get(), VARIANT_FALSE, &done);
        bar->SetUpArrowImage(s, Square(RGB(200, 0, 40)).Get(), VARIANT_FALSE, &done);
        bar->SetDownArrowImage(s, Square(RGB(0, 200, 40)).Get(), VARIANT_FALSE, &done);
    }
}

// Labels of one length, so that a scrolled folder draws as much text as one at the top.
std::wstring Label(int row) {
    wchar_t text[16];
    std::swprintf(text, 16, L"Row %05d", row);
    return text;
}

// A window of the benchmark's size, with a bar of rows rows, or with nothing for rows < 0.
struct Pane {
    std::unique_ptr<quill::host::HostWindow> window;
    quill::host::Placed placed;
    ComPtr<ITLXOutLookBar> bar;
    hyper folder = 0;
    int rows = 0;

    bool Make(quill::host::Host& host, int count) {
        window = host.NewWindow(480, 640, L"outbar bench");
        rows = count;
        if (count < 0) {
            return true;
        }
        placed = window->Place(CLSID_TLXOutLookBar, kBar);
        bar = placed.As<ITLXOutLookBar>();
        if (!bar) {
            return false;
        }
        Skin(bar.Get());
        bar->AddFolder(Text(L"Rows"), 0, VARIANT_FALSE, &folder);
        for (int i = 0; i < count && folder != 0; ++i) {
            hyper row = 0;
            bar->AddItemByText(folder, Text(Label(i)), &row);
            if (row == 0) {
                return false;
            }
        }
        return folder != 0;
    }

    // Clicks the down arrow once per row, then answers the label of the first row shown.
    std::wstring ScrollTo(int first) {
        window->Paint();
        const int area = kBar.bottom - 2;
        for (int i = 0; i < first; ++i) {
            window->Click(kBar.right - 2 - kArrow / 2, area - kArrow / 2);
        }
        window->ClearMessages();
        // The first row shown starts below the up arrow.
        window->Click(kBar.left + 40, kBar.top + 22 - 1 + 2 + kArrow + 2 + 10);
        const auto& sent = window->SentMessages();
        if (sent.empty() || sent.back().message != TLXOUTBAR_HITITEM) {
            return {};
        }
        BSTR label = nullptr;
        bar->GetItemText(folder, static_cast<hyper>(sent.back().lParam), &label);
        std::wstring result(label != nullptr ? label : L"");
        ::SysFreeString(label);
        return result;
    }
};

double Sample(quill::host::HostWindow& window, int repeats) {
    const double start = Seconds();
    for (int i = 0; i < repeats; ++i) {
        window.Paint();
    }
    return (Seconds() - start) / repeats;
}

// The paint times of the empty window, the small bar and the large bar, sampled in turn (the
// order turning every round). Each round gives the large bar's own cost over the small one's,
// both less the host's cost of that round, so that a load on the machine that comes and goes
// weighs on both sides alike; the growth is the median of those ratios.
double Growth(std::array<Pane*, 3> panes, int rounds, const char* label) {
    for (Pane* pane : panes) {
        pane->window->Paint();  // the first paint builds what later ones reuse
    }
    const int repeats = std::max(1, static_cast<int>(std::ceil(kSampleSeconds / Sample(*panes[2]->window, 3))));
    std::array<std::vector<double>, 3> times;
    std::vector<double> ratios;
    for (int round = 0; round < rounds; ++round) {
        for (int k = 0; k < 3; ++k) {
            const int which = (round + k) % 3;
            times[which].push_back(Sample(*panes[which]->window, repeats));
        }
        const double host = times[0].back();
        ratios.push_back((times[2].back() - host) / (times[1].back() - host));
    }
    std::fprintf(stderr, "outbar %s: host %.1f us, %d rows %.1f us, %d rows %.1f us (%d paints a sample)\n", label,
                 Median(times[0]) * 1e6, panes[1]->rows, Median(times[1]) * 1e6, panes[2]->rows, Median(times[2]) * 1e6,
                 repeats);
    return Median(ratios);
}

}  // namespace

int main(int argc, char** argv) {
    const bool quick = argc > 1 && std::strcmp(argv[1], "--quick") == 0;
    const int rounds = quick ? 3 : 101;
    const int large = quick ? 1000 : 10000;
    if (FAILED(::OleInitialize(nullptr))) {
        return 2;
    }
    int status = 0;
    {
        quill::host::Host host;
        Pane empty, few, many;
        if (!empty.Make(host, -1) || !few.Make(host, 100) || !many.Make(host, large)) {
            std::printf("outbar.paint_growth failed\n");
            status = 1;
        } else {
            const std::array<Pane*, 3> panes{&empty, &few, &many};
            double top = 0;
            double middle = 0;
            for (auto path : {quill::host::PaintPath::DeviceContext, quill::host::PaintPath::RenderSurface}) {
                for (Pane* pane : panes) {
                    pane->window->SetPaintPath(path);
                }
                top = std::max(top, Growth(panes, rounds,
                                           path == quill::host::PaintPath::DeviceContext ? "dc top" : "render top"));
            }
            // The middle row first; the same folders stay there for both paths.
            if (few.ScrollTo(few.rows / 2) != Label(few.rows / 2) ||
                many.ScrollTo(many.rows / 2) != Label(many.rows / 2)) {
                std::printf("outbar.paint_growth_middle failed: the folders did not scroll\n");
                status = 1;
            } else {
                for (auto path : {quill::host::PaintPath::DeviceContext, quill::host::PaintPath::RenderSurface}) {
                    for (Pane* pane : panes) {
                        pane->window->SetPaintPath(path);
                    }
                    const bool dc = path == quill::host::PaintPath::DeviceContext;
                    middle = std::max(middle, Growth(panes, rounds, dc ? "dc middle" : "render middle"));
                }
            }
            std::printf("outbar.paint_growth %.3f\n", top);
            if (status == 0) {
                std::printf("outbar.paint_growth_middle %.3f\n", middle);
            }
        }
    }
    ::OleUninitialize();
    return status;
}
