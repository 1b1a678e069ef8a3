#pragma once
// A render surface of the test's own that logs the device contexts a control borrows from it:
// every GetHDC and FlushHDC in order, a flush with the pixels of its source rectangle as they
// were then. Every other method answers E_NOTIMPL, so skin objects draw nothing on it.
#include <windows.h>

#include <algorithm>
#include <map>
#include <vector>

#include "QuillAll.h"
#include "com/gdi.h"
#include "com/object.h"

namespace quill::taskpanel::testing {

class RecordingSurface final : public host::Object<NotImpl_ITLXRenderDC<>, ITLXRenderDC> {
public:
    // What a lent context holds before anything is drawn: magenta with alpha 0.
    static constexpr DWORD kBlank = 0x00FF00FFu;

    struct Call {
        bool flush = false;  // FlushHDC, else GetHDC
        hyper dc = 0;
        LONG x = 0;  // GetHDC: the width asked for
        LONG y = 0;  // GetHDC: the height
        RECT source{};
        bool autoDelete = false;
        std::vector<DWORD> pixels;  // of source, row by row, alpha included
    };
    std::vector<Call> calls;

    STDMETHODIMP GetHDC(LONG width, LONG height, hyper* dc) override {
        host::Dib dib = host::CreateDib(width, height);
        if (dc == nullptr || !dib.bitmap) {
            return E_FAIL;
        }
        std::fill_n(static_cast<DWORD*>(dib.bits), static_cast<size_t>(width) * height, kBlank);
        Scratch scratch{dib.bitmap.release(), nullptr, static_cast<DWORD*>(dib.bits), width, height};
        const HDC memory = ::CreateCompatibleDC(nullptr);
        scratch.old = ::SelectObject(memory, scratch.bitmap);
        m_scratch[memory] = scratch;
        *dc = reinterpret_cast<hyper>(memory);
        calls.push_back(Call{false, *dc, width, height, {}, false, {}});
        return S_OK;
    }
    STDMETHODIMP FlushHDC(hyper dc, LONG x, LONG y, SkinRect* source, VARIANT_BOOL autoDelete) override {
        Call call{true, dc, x, y, {}, autoDelete != VARIANT_FALSE, {}};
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
        if (autoDelete != VARIANT_FALSE) {
            Free(reinterpret_cast<HDC>(dc));
        }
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

}  // namespace quill::taskpanel::testing
