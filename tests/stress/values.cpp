#include "stress/values.h"

#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

namespace quill::stress {
namespace {

const wchar_t* const kWords[] = {L"alpha", L"Beta",         L"gamma ray", L"\x4E2D\x6587", L"x",       L"folder",
                                 L"row",   L"\xD83D\xDE00", L"tab\there", L"line\nbreak",  L"&lt;<b>", L"%s%n"};

// Image files that exist and cannot be read as images, written once per run.
const std::vector<std::wstring>& BrokenImages() {
    static const std::vector<std::wstring> files = [] {
        wchar_t folder[MAX_PATH];
        ::GetTempPathW(MAX_PATH, folder);
        const std::wstring base = std::wstring(folder) + L"quill_stress_" + std::to_wstring(::GetCurrentProcessId());
        const std::vector<std::pair<std::wstring, std::string>> contents = {
            {L"_empty.png", ""},
            {L"_truncated.png", std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16)},
            {L"_text.bmp", "BM this is not a bitmap"},
            {L"_huge.bmp",
             std::string("BM\xFF\xFF\xFF\x7F\0\0\0\0\x36\0\0\0\x28\0\0\0\xFF\xFF\xFF\x7F\xFF\xFF\xFF\x7F", 26)},
        };
        std::vector<std::wstring> names;
        for (const auto& [suffix, bytes] : contents) {
            const std::wstring path = base + suffix;
            std::ofstream(std::filesystem::path(path), std::ios::binary) << bytes;
            names.push_back(path);
        }
        names.push_back(base + L"_missing.png");
        names.push_back(folder);
        return names;
    }();
    return files;
}

}  // namespace

std::wstring RandomText(Rng& rng) {
    switch (rng.Below(10)) {
        case 0:
            return {};
        case 1:
            return std::wstring(static_cast<std::size_t>(rng.Between(200, 2000)), L'W');
        case 2:
            return std::wstring(L"nul\0inside", 10);
        default: {
            std::wstring text = rng.Pick(kWords);
            for (int i = rng.Below(3); i > 0; --i) {
                text += L' ';
                text += rng.Pick(kWords);
            }
            return text + L' ' + std::to_wstring(rng.Below(1000));
        }
    }
}

hyper MadeUpHandle(Rng& rng) {
    static const hyper kValues[] = {0,         -1,      1,      -65536, 0xFFFF0000LL, 0x7FFFFFFFFFFFFFFFLL,
                                    LLONG_MIN, 0x10000, 0x1000, 8,      0xDEADBEEFLL, 0x00007FF000000000LL};
    if (rng.Chance(30)) {
        // Aligned like a heap address, but nobody's.
        return static_cast<hyper>((rng.Next() & 0x00007FFFFFFFFFF0ull));
    }
    return rng.Pick(kValues);
}

short ExtremeShort(Rng& rng) {
    static const short kValues[] = {SHRT_MIN, -1, 0, 1, 2, 7, 100, 999, SHRT_MAX};
    return rng.Pick(kValues);
}

long ExtremeLong(Rng& rng) {
    static const long kValues[] = {LONG_MIN, -1000, -1, 0, 1, 3, 1000, 100000, LONG_MAX};
    return rng.Pick(kValues);
}

RECT RandomRect(Rng& rng, const RECT& area) {
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    RECT rect{};
    rect.left = area.left + rng.Below(width / 2 + 1);
    rect.top = area.top + rng.Below(height / 2 + 1);
    switch (rng.Below(8)) {
        case 0:  // empty
            rect.right = rect.left;
            rect.bottom = rect.top + rng.Below(2) * 30;
            break;
        case 1:  // inverted
            rect.right = rect.left - rng.Between(1, 40);
            rect.bottom = rect.top - rng.Between(1, 40);
            break;
        case 2:  // tiny
            rect.right = rect.left + rng.Between(1, 4);
            rect.bottom = rect.top + rng.Between(1, 4);
            break;
        default:
            rect.right = rect.left + rng.Between(width / 3, width);
            rect.bottom = rect.top + rng.Between(height / 3, height);
            break;
    }
    return rect;
}

std::wstring UnreadableImage(Rng& rng) {
    const auto& files = BrokenImages();
    return files[static_cast<std::size_t>(rng.Below(static_cast<int>(files.size())))];
}

}  // namespace quill::stress
