#include <gtest/gtest.h>

#include <string>

#include "bookviewer/com/book_viewer.h"
#include "module/com/boundary.h"

namespace quill::bookviewer {
namespace {

// The host's font record: sizes copied, the 16-bit fields cut to their low byte, the face
// name cut to 31 characters.
TEST(HostFont, BecomesAWindowsFont) {
    const com::Bstr face(std::wstring(40, L'F'));
    TLXLOGFONT record{};
    record.lfHeight = -19;
    record.lfWidth = 3;
    record.lfEscapement = 900;
    record.lfOrientation = 450;
    record.lfWeight = 700;
    record.lfItalic = 0x0101;
    record.lfUnderline = 0x0200;
    record.lfCharSet = 0x0386;
    record.lfQuality = 0x0105;
    record.lfPitchAndFamily = 0x0122;
    record.lfFaceName = face.get();
    const LOGFONTW font = TLXLogFontToLogFont(record);
    EXPECT_EQ(font.lfHeight, -19);
    EXPECT_EQ(font.lfWidth, 3);
    EXPECT_EQ(font.lfEscapement, 900);
    EXPECT_EQ(font.lfOrientation, 450);
    EXPECT_EQ(font.lfWeight, 700);
    EXPECT_EQ(font.lfItalic, 1);
    EXPECT_EQ(font.lfUnderline, 0);
    EXPECT_EQ(font.lfCharSet, 0x86);
    EXPECT_EQ(font.lfQuality, 5);
    EXPECT_EQ(font.lfPitchAndFamily, 0x22);
    EXPECT_EQ(std::wstring(font.lfFaceName), std::wstring(31, L'F'));

    record.lfFaceName = nullptr;
    EXPECT_EQ(std::wstring(TLXLogFontToLogFont(record).lfFaceName), L"");
}

TEST(Sample, IsParagraphs) { EXPECT_EQ(BookSampleText().substr(0, 3), L"<p>"); }

}  // namespace
}  // namespace quill::bookviewer
