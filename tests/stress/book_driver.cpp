// The book viewer: content with broken markup, pages at and beyond the ends, page clicks
// answered by new content or a release, and the layout of each content checked in the
// engine on its own.
#include <algorithm>
#include <cwchar>

#include "stress/book_layout_check.h"
#include "stress/book_spreads.h"
#include "stress/book_text.h"
#include "stress/drivers.h"
#include "stress/values.h"

namespace quill::stress {
namespace {

// The book's notification of a page click.
constexpr UINT kTurnPage = 9216;

class BookDriver final : public Driver {
public:
    BookDriver(Env& env, const RECT& slot) : Driver(env, "book", CLSID_TLXBookViewer, slot, false) {
        Add(30, "content", [this] { Content(); });
        Add(40, "page", [this] { Page(); });
        Add(10, "settle", [this] { Settle(); });
        Add(3, "layout check", [this] { LayoutCheck(); });
        Add(3, "spreads", [this] { Spreads(); });
        Add(6, "hostile", [this] { Hostile(); });
        Add(4, "stale", [this] { Stale(); });
    }

    bool Claims(UINT message) const override { return message == kTurnPage; }

    void DropStale() override {
        m_stale.clear();
        m_book.Reset();
    }

    void Check() override {
        if (!Live()) {
            return;
        }
        long total = -1;
        long current = -1;
        m_book->GetTotalPage(&total);
        m_book->GetCurPage(&current);
        if (total < 0 || current < 0 || (total > 0 && current >= total) || (total == 0 && current != 0)) {
            Fault("%ld spreads and the current one is %ld", total, current);
        }
    }

private:
    void Adopt() override {
        m_book = m_placed.As<ITLXBookViewer>();
        Content();
    }

    // The old book stays behind with little content (see the tree's).
    void Forget() override {
        VARIANT_BOOL done = VARIANT_FALSE;
        m_book->SetContent(Text(L"<p>gone</p>"), &done);
        m_stale.push_back(m_book);
        if (m_stale.size() > 2) {
            m_stale.erase(m_stale.begin());
        }
    }

    // The reported page goes with new content or another page.
    void DeleteReported(const quill::host::WindowMessage&) override {
        VARIANT_BOOL done = VARIANT_FALSE;
        if (R().Chance(50)) {
            m_book->SetContent(Text(RandomBook(R())), &done);
        } else {
            m_book->SetCurPage(ExtremeLong(R()), &done);
        }
    }

    void ClearAll() override {
        VARIANT_BOOL done = VARIANT_FALSE;
        m_book->SetContent(Text(L""), &done);
    }

    void Content() {
        m_text = RandomBook(R());
        const bool null = R().Chance(5);
        VARIANT_BOOL done = VARIANT_FALSE;
        const HRESULT hr = m_book->SetContent(null ? nullptr : static_cast<BSTR>(Text(m_text)), &done);
        m_env.log.Note("book content of %zu characters: %08lx %d", m_text.size(), static_cast<unsigned long>(hr), done);
        if (null && (hr != S_FALSE || done != VARIANT_FALSE)) {
            Fault("SetContent(null) answered %08lx, %d", static_cast<unsigned long>(hr), done);
        }
    }

    // A page within reach is shown; one beyond the ends shows the nearest.
    void Page() {
        long total = 0;
        m_book->GetTotalPage(&total);
        const long page = R().Chance(70) ? R().Between(-1, static_cast<int>(total)) : ExtremeLong(R());
        VARIANT_BOOL done = VARIANT_FALSE;
        const long generation = Generation();
        m_book->SetCurPage(page, &done);
        m_env.log.Note("page %ld of %ld: %d", page, total, done);
        if (!Live() || generation != Generation() || done != VARIANT_TRUE) {
            return;
        }
        long now = total;
        long current = -1;
        m_book->GetTotalPage(&now);
        m_book->GetCurPage(&current);
        if (now == total && total > 0 && current != std::clamp(page, 0L, total - 1)) {
            Fault("SetCurPage(%ld) of %ld spreads shows spread %ld", page, total, current);
        }
    }

    void Settle() { m_env.window.RunFor(static_cast<DWORD>(R().Between(5, 40))); }

    void LayoutCheck() {
        const RECT& place = Place();
        const int width = std::max(0L, place.right - place.left) / 2;
        const int height = std::max(0L, place.bottom - place.top);
        const std::string problem = CheckBookLayout(m_text, width, height);
        m_env.log.Note("layout of %zu characters on %dx%d pages", m_text.size(), width, height);
        if (!problem.empty()) {
            Fault("layout: %s", problem.c_str());
        }
    }

    // A margin property as a number, false when it is none or far outside a page.
    bool Margin(const wchar_t* key, LONG& value) const {
        const std::wstring text = m_env.window.Property(m_placed, key);
        wchar_t* end = nullptr;
        const long number = std::wcstol(text.c_str(), &end, 10);
        value = number;
        return !text.empty() && *end == L'\0' && number >= -200 && number <= 2000;
    }
    bool ReadBorders(BookBorders& b) const {
        return Margin(L"BorderSizeLeftBorder", b.border.left) && Margin(L"BorderSizeTopBorder", b.border.top) &&
               Margin(L"BorderSizeRightBorder", b.border.right) && Margin(L"BorderSizeBottomBorder", b.border.bottom) &&
               Margin(L"PageBorderSizePageLeftBorder", b.page.left) &&
               Margin(L"PageBorderSizePageTopBorder", b.page.top) &&
               Margin(L"PageBorderSizePageRightBorder", b.page.right) &&
               Margin(L"PageBorderSizePageBottomBorder", b.page.bottom);
    }

    // The control's spreads and current spread through its interface against the model of its
    // text, in Real Book and without a text style of its own (the model measures without one).
    void Spreads() {
        BookBorders borders;
        const RECT client = Place();
        if (!ReadBorders(borders) || m_env.window.Property(m_placed, L"ReadStyleTextStyle") != L"0" ||
            !m_env.window.Property(m_placed, L"TextStyleTextStyle.TextStyleId").empty()) {
            return;
        }
        const RECT text = LeftTextRect(client, borders);
        if (text.right - text.left < 20 || text.bottom - text.top < 20) {
            return;
        }
        BookSpreads model;
        const std::string problem = CheckBookSpreads(m_text, client, borders, model);
        m_env.log.Note("spreads of %zu characters: %zu in the model", m_text.size(), model.spreads.size());
        if (!problem.empty()) {
            return Fault("spreads: %s", problem.c_str());
        }
        // The control lays the same text out anew on its rectangle as it is now.
        VARIANT_BOOL done = VARIANT_FALSE;
        const long generation = Generation();
        const ULONGLONG deadline = ::GetTickCount64() + 10000;
        while (m_book->SetContent(Text(m_text), &done) != S_OK && ::GetTickCount64() < deadline && Live()) {
            m_env.window.RunFor(10);
        }
        const long expected = static_cast<long>(model.spreads.size());
        long total = -1;
        while (Live() && generation == Generation() && m_book->GetTotalPage(&total) == S_OK && total != expected &&
               ::GetTickCount64() < deadline) {
            m_env.window.RunFor(10);
        }
        if (!Live() || generation != Generation() || done != VARIANT_TRUE) {
            return;
        }
        if (total != expected) {
            return Fault("GetTotalPage answers %ld spreads, the model of the text has %ld (%d lines)", total, expected,
                         model.lines);
        }
        for (int i = 0; i < 3 && expected > 0; ++i) {
            const long page = R().Between(-2, static_cast<int>(expected) + 1);
            m_book->SetCurPage(page, &done);
            long current = -1;
            m_book->GetCurPage(&current);
            m_env.log.Note("spread %ld: %d, %ld", page, done, current);
            if (!Live() || generation != Generation()) {
                return;
            }
            if (done == VARIANT_TRUE && current != std::clamp(page, 0L, expected - 1)) {
                return Fault("SetCurPage(%ld) of %ld spreads shows spread %ld", page, expected, current);
            }
            m_env.window.Paint();  // the flip of a neighbouring spread advances by drawing
        }
    }

    void Hostile() {
        long value = 0;
        VARIANT_BOOL done = VARIANT_FALSE;
        if (m_book->GetTotalPage(nullptr) != E_POINTER || m_book->GetCurPage(nullptr) != E_POINTER ||
            m_book->SetContent(Text(L"<p>x</p>"), nullptr) != E_POINTER) {
            Fault("a null out-pointer was not refused with E_POINTER");
        }
        m_book->SetCurPage(ExtremeLong(R()), &done);
        m_book->GetCurPage(&value);
        // Content while a layout may run, twice in a row.
        m_book->SetContent(Text(RandomBook(R())), &done);
        m_book->SetContent(Text(std::wstring(L"<p>\0</p>", 8)), &done);
    }

    void Stale() {
        if (m_stale.empty()) {
            return;
        }
        // A copy: a handler inside these calls may empty the list.
        const ComPtr<ITLXBookViewer> old = R().Pick(m_stale);
        VARIANT_BOOL done = VARIANT_FALSE;
        old->SetContent(Text(RandomBook(R())), &done);
        old->SetCurPage(1, &done);
        long total = 0;
        old->GetTotalPage(&total);
    }

    ComPtr<ITLXBookViewer> m_book;
    std::wstring m_text;
    std::vector<ComPtr<ITLXBookViewer>> m_stale;
};

}  // namespace

std::unique_ptr<Driver> MakeBookDriver(Env& env, const RECT& slot) { return std::make_unique<BookDriver>(env, slot); }

}  // namespace quill::stress
