/*
 * Builds small in-memory or temporary PNG pictures with GDI+ and sets up two bars in one host
 * window for the tests. The pictures are wrapped as image sections, which the tests hand to a bar
 * as glyphs or arrows. The fixture places both bars before a test body runs; the test then adds
 * folders and rows, drives the window with input, and collects the bars' messages through
 * TakeNotes. GDI+ has to be started before a bitmap is built here.
 */
#include "control_fixture.h"

#include <gdiplus.h>

#include "com/object.h"
#include "skin/fill_color.h"
#include "skin/image.h"

namespace quill::outbar::testing {
namespace {

// PNG bytes of a size by size square in one colour.
std::vector<std::uint8_t> SquarePng(int size, Gdiplus::Color color) {
    Gdiplus::Bitmap bitmap(size, size, PixelFormat32bppARGB);
    {
        // The inner scope ends the Graphics before Save, so drawing is finished and the bitmap is
        // no longer in use when it is encoded.
        Gdiplus::Graphics graphics(&bitmap);
        graphics.Clear(color);
    }
    CLSID png{};
    ::CLSIDFromString(L"{557CF406-1A04-11D3-9A73-0000F81EF32E}", &png);
    ComPtr<IStream> stream;
    ::CreateStreamOnHGlobal(nullptr, TRUE, &stream);
    bitmap.Save(stream.Get(), &png, nullptr);
    STATSTG stat{};
    stream->Stat(&stat, STATFLAG_NONAME);
    std::vector<std::uint8_t> bytes(static_cast<size_t>(stat.cbSize.QuadPart));
    // Save leaves the stream position behind the written bytes; without the rewind, Read would
    // start at the end and return nothing.
    const LARGE_INTEGER start{};
    stream->Seek(start, STREAM_SEEK_SET, nullptr);
    ULONG read = 0;
    stream->Read(bytes.data(), static_cast<ULONG>(bytes.size()), &read);
    return bytes;
}

ComPtr<ITLXImageBase> Square(int size, Gdiplus::Color color) {
    quill::host::NineGrid grid;
    grid.source = RECT{0, 0, size, size};
    // With no side stretched, the section covers the whole square from 0,0 to size,size.
    grid.stretchLeft = grid.stretchRight = grid.stretchTop = grid.stretchBottom = false;
    auto section =
        quill::host::Make<quill::host::ImageSection>(quill::host::Picture::Decode(SquarePng(size, color)), grid);
    ComPtr<ITLXImageBase> image;
    section.As(&image);
    return image;
}

}  // namespace

ComPtr<ITLXImageBase> SquareImage(int size, COLORREF color) {
    // COLORREF keeps red in its low byte, unlike a GDI+ colour, so the channels are passed one by
    // one: RGB(250, 0, 0) becomes opaque 250, 0, 0.
    return Square(size, Gdiplus::Color(255, GetRValue(color), GetGValue(color), GetBValue(color)));
}

ComPtr<ITLXImageBase> EmptyImage() {
    quill::host::NineGrid grid;
    grid.source = RECT{0, 0, 8, 8};
    auto section = quill::host::Make<quill::host::ImageSection>(nullptr, grid);
    ComPtr<ITLXImageBase> image;
    section.As(&image);
    return image;
}

std::wstring WriteStrip() {
    wchar_t folder[MAX_PATH];
    ::GetTempPathW(MAX_PATH, folder);
    const std::wstring path = std::wstring(folder) + L"outbar_control_strip.png";
    Gdiplus::Bitmap strip(48, 16, PixelFormat32bppARGB);
    {
        Gdiplus::Graphics graphics(&strip);
        const Gdiplus::Color colors[] = {Gdiplus::Color(255, 255, 0, 0), Gdiplus::Color(255, 0, 255, 0),
                                         Gdiplus::Color(255, 0, 0, 255)};
        // Frame i covers x from i * 16 to i * 16 + 15, so the blue frame, i = 2, spans 32 to 47.
        for (int i = 0; i < 3; ++i) {
            Gdiplus::SolidBrush brush(colors[i]);
            graphics.FillRectangle(&brush, i * 16, 0, 16, 16);
        }
    }
    CLSID png{};
    ::CLSIDFromString(L"{557CF406-1A04-11D3-9A73-0000F81EF32E}", &png);
    strip.Save(path.c_str(), &png, nullptr);
    return path;
}

void BarsInAWindow::SkinRows(ITLXOutLookBar* bar, std::vector<COLORREF> fills) {
    VARIANT_BOOL done = VARIANT_FALSE;
    bar->SetDrawItemColor(VARIANT_TRUE, VARIANT_FALSE, &done);
    for (size_t i = 0; i < fills.size(); ++i) {
        // The position in fills is the state's numeric value, so the order of the colours matters
        // and a shorter list leaves the later states untouched.
        const auto state = static_cast<TLXOUTLOOKBAR_STATE>(i);
        auto fill = quill::host::Make<quill::host::FillColor>(fills[i], fills[i], 0);
        ComPtr<IFillColor> color;
        fill.As(&color);
        bar->SetItemBackColor(state, color.Get(), VARIANT_FALSE, &done);
        ComPtr<ITLXTextStyle> style;
        // Only the selected state takes its own caption style; the others share the normal one.
        bar->GetFolderTextStyle(state == TLXOUTLOOKBAR_STATE_SELECTED ? state : TLXOUTLOOKBAR_STATE_NORMAL, &style);
        bar->SetItemTextStyle(state, style.Get(), VARIANT_FALSE, &done);
    }
}

BarsInAWindow::BarsInAWindow() {
    window = host.NewWindow(600, 540, L"bars");
    left = PlaceBar(kLeft, &leftPlaced);
    right = PlaceBar(kRight, &rightPlaced);
}

// The bar pointers are released before their controls are removed, and both happen while the
// window still exists, since members are destroyed only after this body.
BarsInAWindow::~BarsInAWindow() {
    left.Reset();
    right.Reset();
    if (leftPlaced) {
        window->Remove(leftPlaced);
    }
    if (rightPlaced) {
        window->Remove(rightPlaced);
    }
}

ComPtr<ITLXOutLookBar> BarsInAWindow::PlaceBar(const RECT& rect, quill::host::Placed* placed) {
    quill::host::Placed bar = window->Place(CLSID_TLXOutLookBar, rect);
    ComPtr<ITLXOutLookBar> result = bar.As<ITLXOutLookBar>();
    if (result) {
        VARIANT_BOOL done = VARIANT_FALSE;
        // Rows are 20 pixels high, and the tests compute click points from that height.
        result->SetItemHeight(20, VARIANT_FALSE, &done);
    }
    if (placed != nullptr) {
        *placed = bar;
    }
    return result;
}

hyper BarsInAWindow::AddFolder(ITLXOutLookBar* bar, const wchar_t* caption) {
    hyper folder = 0;
    bar->AddFolder(Text(caption), 0, VARIANT_FALSE, &folder);
    return folder;
}

std::vector<hyper> BarsInAWindow::AddRows(ITLXOutLookBar* bar, hyper folder, int count) {
    std::vector<hyper> rows;
    for (int i = 0; i < count; ++i) {
        hyper row = 0;
        // Row i is captioned "Row i" and its id is stored at index i, so a test can check a row by
        // either.
        bar->AddItemByText(folder, Text((L"Row " + std::to_wstring(i)).c_str()), &row);
        rows.push_back(row);
    }
    return rows;
}

void BarsInAWindow::GiveArrows(ITLXOutLookBar* bar, int size) {
    VARIANT_BOOL done = VARIANT_FALSE;
    for (int state = 0; state < TLXOUTLOOKBAR_STATE_LAST; ++state) {
        const auto s = static_cast<TLXOUTLOOKBAR_STATE>(state);
        // Blue grows by 40 per state, so state 2 gives 200, 0, 80 for up and 0, 200, 80 for down.
        bar->SetUpArrowImage(s, Square(size, Gdiplus::Color(255, 200, 0, 40 * state)).Get(), VARIANT_FALSE, &done);
        bar->SetDownArrowImage(s, Square(size, Gdiplus::Color(255, 0, 200, 40 * state)).Get(), VARIANT_FALSE, &done);
    }
}

std::vector<quill::host::WindowMessage> BarsInAWindow::TakeNotes() {
    std::vector<quill::host::WindowMessage> notes;
    for (const auto& m : window->SentMessages()) {
        if (m.message >= TLXOUTBAR_HITITEM && m.message <= TLXOUTBAR_FOLDERCHANGE) {
            notes.push_back(m);
        }
    }
    // Clearing drops the messages outside the range as well, so a later call sees only what was
    // sent after this one.
    window->ClearMessages();
    return notes;
}

}  // namespace quill::outbar::testing
