#pragma once
// A render surface of the test's own that logs the device contexts a control borrows from it
// and hands back: every GetHDC, FlushHDC and DrawHDC in order, a flush or a draw with the
// pixels of its source rectangle as they were at that call. Every other method answers
// E_NOTIMPL, so skin objects draw nothing on it.
#include <windows.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <vector>

#include "QuillAll.h"
#include "com/gdi.h"
#include "com/object.h"

namespace quill::testing {

class RecordingSurface final : public host::Object<NotImpl_ITLXRenderDC<>, ITLXRenderDC> {
public:
    // What a lent context holds before anything is drawn: magenta with alpha 0, which no
    // control's drawing leaves.
    static constexpr DWORD kBlank = 0x00FF00FFu;

    enum class Kind { GetHDC, FlushHDC, DrawHDC };
    struct Call {
        Kind kind = Kind::GetHDC;
        hyper dc = 0;
        LONG x = 0;  // GetHDC: the width asked for; else where the source goes
        LONG y = 0;  // GetHDC: the height
        RECT source{};
        bool autoDelete = false;
        std::vector<DWORD> pixels;  // of source, row by row, alpha included
        bool All(DWORD pixel) const {
            return !pixels.empty() && std::all_of(pixels.begin(), pixels.end(), [&](DWORD p) { return p == pixel; });
        }
    };
    std::vector<Call> calls;

    // The calls that hand pixels back (FlushHDC and DrawHDC), in order.
    std::vector<Call> HandedBack() const {
        std::vector<Call> handed;
        std::copy_if(calls.begin(), calls.end(), std::back_inserter(handed),
                     [](const Call& call) { return call.kind != Kind::GetHDC; });
        return handed;
    }

    STDMETHODIMP GetHDC(LONG width, LONG height, hyper* dc) override {
        if (dc == nullptr) {
            return E_POINTER;
        }
        host::Dib dib = host::CreateDib(width, height);
        if (!dib.bitmap) {
            return E_OUTOFMEMORY;
        }
        std::fill_n(static_cast<DWORD*>(dib.bits), static_cast<size_t>(width) * height, kBlank);
        Scratch scratch{dib.bitmap.release(), nullptr, static_cast<DWORD*>(dib.bits), width, height};
        const HDC memory = ::CreateCompatibleDC(nullptr);
        scratch.old = ::SelectObject(memory, scratch.bitmap);
        m_scratch[memory] = scratch;
        *dc = reinterpret_cast<hyper>(memory);
        calls.push_back(Call{Kind::GetHDC, *dc, width, height, {}, false, {}});
        return S_OK;
    }
    STDMETHODIMP FlushHDC(hyper dc, LONG x, LONG y, SkinRect* source, VARIANT_BOOL autoDelete) override {
        Record(Kind::FlushHDC, dc, x, y, source, autoDelete != VARIANT_FALSE);
        if (autoDelete != VARIANT_FALSE) {
            Free(reinterpret_cast<HDC>(dc));
        }
        return S_OK;
    }
    STDMETHODIMP DrawHDC(hyper dc, LONG x, LONG y, SkinRect* source) override {
        Record(Kind::DrawHDC, dc, x, y, source, false);
        return S_OK;
    }

protected:
    ~RecordingSurface() override {
        while (!m_scratch.empty()) {
            Free(m_scratch.begin()->first);
        }
    }

private:
    struct Scratch {
        HBITMAP bitmap = nullptr;
        HGDIOBJ old = nullptr;
        DWORD* bits = nullptr;
        LONG width = 0;
        LONG height = 0;
    };

    void Record(Kind kind, hyper dc, LONG x, LONG y, const SkinRect* source, bool autoDelete) {
        Call call{kind, dc, x, y, {}, autoDelete, {}};
        if (source != nullptr) {
            call.source = {source->left, source->top, source->right, source->bottom};
        }
        ::GdiFlush();
        const auto found = m_scratch.find(reinterpret_cast<HDC>(dc));
        if (found != m_scratch.end()) {
            const Scratch& s = found->second;
            for (LONG row = std::max(0L, call.source.top); row < std::min(s.height, call.source.bottom); ++row) {
                for (LONG col = std::max(0L, call.source.left); col < std::min(s.width, call.source.right); ++col) {
                    call.pixels.push_back(s.bits[row * s.width + col]);
                }
            }
        }
        calls.push_back(std::move(call));
    }
    void Free(HDC dc) {
        const auto found = m_scratch.find(dc);
        if (found == m_scratch.end()) {
            return;
        }
        ::SelectObject(dc, found->second.old);
        ::DeleteObject(found->second.bitmap);
        ::DeleteDC(dc);
        m_scratch.erase(found);
    }

    std::map<HDC, Scratch> m_scratch;
};

}  // namespace quill::testing
