#pragma once
// A render surface of the test's own that keeps what a control hands it through device
// contexts: every FlushHDC and DrawHDC in order, with the pixels of the source rectangle as
// they were at that call. Every other method answers E_NOTIMPL, so skin objects draw nothing.
#include <windows.h>

#include <algorithm>
#include <map>
#include <vector>

#include "QuillAll.h"
#include "com/gdi.h"
#include "com/object.h"

namespace quill::bookviewer::testing {

class RecordingSurface final : public host::Object<NotImpl_ITLXRenderDC<>, ITLXRenderDC> {
public:
    // What a fresh context holds: magenta with alpha 0, which no drawing of the book leaves.
    static constexpr DWORD kBlank = 0x00FF00FFu;

    struct Call {
        bool flush = false;  // FlushHDC, else DrawHDC
        LONG x = 0;
        LONG y = 0;
        RECT source{};
        bool autoDelete = false;
        std::vector<DWORD> pixels;  // of source, row by row, alpha included
        bool All(DWORD pixel) const {
            return !pixels.empty() && std::all_of(pixels.begin(), pixels.end(), [&](DWORD p) { return p == pixel; });
        }
    };
    std::vector<Call> calls;

    STDMETHODIMP GetHDC(LONG width, LONG height, hyper* dc) override {
        host::Dib dib = host::CreateDib(width, height);
        if (!dib.bitmap) {
            return E_OUTOFMEMORY;
        }
        std::fill_n(static_cast<DWORD*>(dib.bits), static_cast<size_t>(width) * height, kBlank);
        Scratch scratch;
        scratch.bits = static_cast<DWORD*>(dib.bits);
        scratch.bitmap = dib.bitmap.release();
        scratch.width = width;
        scratch.height = height;
        const HDC memory = ::CreateCompatibleDC(nullptr);
        scratch.old = ::SelectObject(memory, scratch.bitmap);
        m_scratch[memory] = scratch;
        *dc = reinterpret_cast<hyper>(memory);
        return S_OK;
    }
    STDMETHODIMP FlushHDC(hyper dc, LONG x, LONG y, SkinRect* source, VARIANT_BOOL autoDelete) override {
        Record(true, dc, x, y, source, autoDelete != VARIANT_FALSE);
        if (autoDelete != VARIANT_FALSE) {
            Free(reinterpret_cast<HDC>(dc));
        }
        return S_OK;
    }
    STDMETHODIMP DrawHDC(hyper dc, LONG x, LONG y, SkinRect* source) override {
        Record(false, dc, x, y, source, false);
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

    void Record(bool flush, hyper dc, LONG x, LONG y, const SkinRect* source, bool autoDelete) {
        Call call{flush, x, y, {}, autoDelete, {}};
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

}  // namespace quill::bookviewer::testing
