/*
 * Checks what the host makes of skin data, sound and damaged. Archives built in memory go through
 * ReadSkinArchive into a SkinContent, while skins in the program's resources are imported by a
 * FakeControl placed in a window. StoredZip and EncodedPng produce sound input, and tests then
 * spoil copies of it at known offsets. Counts of GDI objects and of live pictures, taken before
 * and after the failing reads, show whether an error path kept something.
 */
#include <windows.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include <gdiplus.h>
#include <gtest/gtest.h>
#include <zlib.h>

#include "fake_control.h"
#include "host.h"
#include "core/resources.h"
#include "skin/archive.h"
#include "skin/image.h"
#include "skin/png_check.h"

namespace quill::host::testing {
namespace {

// Counts the GDI objects of the process (GetGuiResources answers 0 under Wine).
int GdiObjects() {
    // Tries each non-zero 16-bit value as a handle and counts those for which GetObjectType knows
    // a type. The total includes objects the test didn't create, so it is only useful as a
    // difference between two calls.
    int count = 0;
    for (UINT_PTR handle = 1; handle < 65536; ++handle) {
        count += ::GetObjectType(reinterpret_cast<HGDIOBJ>(handle)) != 0;
    }
    return count;
}

// A zip archive of stored entries, written here so that a test can damage one part of it.
Bytes StoredZip(const std::vector<std::pair<std::string, std::string>>& files) {
    // Entries go into zip while their directory records gather in a second buffer, which is
    // appended once the offset of every entry is known. A local header takes 30 bytes, a directory
    // record 46 and the end record 22, names and data not counted. Tests that damage an archive by
    // offset rely on these sizes.
    Bytes zip, directory;
    // Zip fields are little-endian, low byte first: 0x0403 goes out as 03 04.
    auto put16 = [](Bytes& out, unsigned v) { out.insert(out.end(), {Byte(v), Byte(v >> 8)}); };
    auto put32 = [&](Bytes& out, unsigned long v) { put16(out, v & 0xFFFF), put16(out, v >> 16); };
    for (const auto& [name, text] : files) {
        const unsigned long crc = crc32(0, reinterpret_cast<const Bytef*>(text.data()), uInt(text.size()));
        // Taken before the local header is written, since the directory record has to point at the
        // header's first byte.
        const size_t offset = zip.size();
        // Method 0 means stored, so the data is the text itself and the compressed and full sizes
        // below are the same number.
        put32(zip, 0x04034b50), put16(zip, 20), put16(zip, 0), put16(zip, 0), put32(zip, 0), put32(zip, crc);
        put32(zip, text.size()), put32(zip, text.size()), put16(zip, name.size()), put16(zip, 0);
        zip.insert(zip.end(), name.begin(), name.end());
        zip.insert(zip.end(), text.begin(), text.end());
        put32(directory, 0x02014b50), put16(directory, 20), put16(directory, 20), put16(directory, 0);
        put16(directory, 0), put32(directory, 0), put32(directory, crc), put32(directory, text.size());
        put32(directory, text.size()), put16(directory, name.size()), put16(directory, 0), put16(directory, 0);
        put16(directory, 0), put16(directory, 0), put32(directory, 0), put32(directory, offset);
        directory.insert(directory.end(), name.begin(), name.end());
    }
    // The end record needs the directory's offset, which is the archive's length before the
    // directory is appended.
    const size_t start = zip.size();
    zip.insert(zip.end(), directory.begin(), directory.end());
    put32(zip, 0x06054b50), put16(zip, 0), put16(zip, 0), put16(zip, files.size()), put16(zip, files.size());
    put32(zip, directory.size()), put32(zip, start), put16(zip, 0);
    return zip;
}

// The control element GuidA refers to GuidF, which is defined in kShared, so the two texts only
// resolve together. Tests that swap kShared for another text use this one unchanged.
const std::string kObjects =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Tesselux><Objects><GuidA Name=\"C1\" BackColor.GradientColorId="
    "\"GuidF\"/></Objects></Tesselux>";
const std::string kShared =
    "<Tesselux><share><Images/><GradientColor><GuidF Caption=\"F\" clrStart=\"0x000000FF\" clrEnd=\"0x000000FF\" "
    "GradientIrotation=\"0\"/></GradientColor></share></Tesselux>";

class SkinTest : public ::testing::Test {
protected:
    Host host;
    std::unique_ptr<HostWindow> window = host.NewWindow(300, 300);

    // Adopting the control is what triggers the import, so importResult is already set when this
    // returns. The placement goes out through the parameter because the caller has to hold both it
    // and the control.
    ComPtr<FakeControl> Import(long resource, Placed& placed) {
        auto fake = Make<FakeControl>();
        fake->skinResource = resource;
        placed = window->Adopt(fake, RECT{0, 0, 200, 200});
        return fake;
    }
};

TEST_F(SkinTest, ReadsAStoredArchiveAndItsObjects) {
    SkinContent content;
    ASSERT_EQ(ReadSkinArchive(StoredZip({{"shareres.xml", kShared}, {"objects.xml", kObjects}}), content), S_OK);
    EXPECT_EQ(content.control.name, L"GuidA");
    // Asserted before the lookup below, because indexing a map with a missing key adds an empty
    // entry instead of failing.
    ASSERT_EQ(content.objects.count(L"GuidF"), 1u);
    ComPtr<IFillColor> fill;
    ASSERT_EQ(content.objects[L"GuidF"].As(&fill), S_OK);
    OLE_COLOR start = 0;
    fill->get_clrStart(&start);
    EXPECT_EQ(start, 0x000000FFu);
}

// One row per skin resource, with values that can be traced from the import to the saved text and
// the typed properties.
struct DefaultSkin {
    long resource;
    const wchar_t* name;
    const wchar_t* savedAttribute;  // an attribute of the control element that the import keeps
    OLE_COLOR back;                 // the BackColor fill's colour; 0 when the skin has none
};

// Each skin is checked twice: through the saved text, which shows that the control element's
// attributes were kept, and through the typed properties, which show that names such as BackColor
// reached the objects CreateProps declared.
TEST_F(SkinTest, ImportsEachDefaultSkinIntoTheAskingControl) {
    const DefaultSkin skins[] = {
        {1026, L"SimpleTree1", L"MiscIndent=\"16\"", 0x00F8EFD3},
        {1030, L"OutLookBar1", L"FolderBarBorderHeight=\"22\"", 0x00F8EFD3},
        {1020, L"TaskPanel1", L"GroupCaptionHeight=\"28\"", 0},
    };
    for (const DefaultSkin& skin : skins) {
        SCOPED_TRACE(skin.resource);
        Placed placed;
        ComPtr<FakeControl> fake = Import(skin.resource, placed);
        ASSERT_TRUE(placed);
        EXPECT_EQ(fake->importResult, S_OK);
        const std::wstring saved = window->SaveProperties(placed);
        EXPECT_NE(saved.find(skin.savedAttribute), std::wstring::npos) << saved.substr(0, 300);
        EXPECT_NE(saved.find(std::wstring(L"Name=\"") + skin.name + L"\""), std::wstring::npos);
        ComPtr<IFillColor> fill;
        fake->back->GetValue(&fill);
        // A row with 0 skips the fill and the flag altogether, so for that skin only the import
        // result and the saved text are checked.
        if (skin.back != 0) {
            ASSERT_TRUE(fill);
            OLE_COLOR start = 0;
            fill->get_clrStart(&start);
            EXPECT_EQ(start, skin.back);
            VARIANT_BOOL flag = VARIANT_FALSE;
            fake->flag->GetValue(&flag);
            EXPECT_EQ(flag, VARIANT_TRUE);
        }
        // Takes the control out of the window before the next round places another at the same
        // rectangle.
        window->Remove(placed);
    }
}

// Follows the chain from the property to the style, to its font and to the LOGFONT values,
// asserting each link before the next one is used.
TEST_F(SkinTest, TheTreeSkinGivesTextStylesWithTheirFont) {
    Placed placed;
    ComPtr<FakeControl> fake = Import(1026, placed);
    ComPtr<ITLXTextStyle> style;
    fake->text->GetValue(&style);
    ASSERT_TRUE(style);
    ComPtr<ITLXFontEx> font;
    style->get_fontExPtr(&font);
    ASSERT_TRUE(font);
    TLXLOGFONT logFont{};
    ASSERT_EQ(font->GetLogFont(&logFont), S_OK);
    // A negative height is the Win32 way to ask for a character height, here 12 units, and not a
    // cell height.
    EXPECT_EQ(logFont.lfHeight, -12);
    // The face name comes back as a BSTR that the caller owns, so it is compared first and freed
    // afterwards.
    EXPECT_STREQ(logFont.lfFaceName, L"Arial");
    ::SysFreeString(logFont.lfFaceName);
    LONG number = 0;
    fake->number->GetValue(&number);
    EXPECT_EQ(number, 20);
}

TEST_F(SkinTest, DamagedArchivesFailWithACodeAndLeakNothing) {
    Bytes truncated = StoredZip({{"shareres.xml", kShared}, {"objects.xml", kObjects}});
    // Thirty bytes are the whole 22-byte end record and the last 8 bytes of the directory, which
    // cuts into the name objects.xml.
    truncated.resize(truncated.size() - 30);
    Bytes badCrc = StoredZip({{"shareres.xml", kShared}, {"objects.xml", kObjects}});
    // The first entry's data starts at 42, after the 30-byte header and the 12 letters of
    // shareres.xml, so this changes the ninth byte of the text while the stored CRC stays the
    // same.
    badCrc[50] ^= 0x55;  // a byte of the first entry's data
    // Drops the last five characters, which leaves the root's closing tag unfinished.
    const std::string badXml = kShared.substr(0, kShared.size() - 5);
    // Serves two cases: one archive has no none.png at all, the other has one whose bytes are not
    // a picture.
    const std::string missingImage =
        "<Tesselux><share><Images><GuidI Caption=\"none.png\"/></Images></share></Tesselux>";
    // GuidX is defined nowhere, unlike the references to GuidF below, which do find an object.
    const std::string danglingFont =
        "<Tesselux><share><TextStyles><GuidT Caption=\"T\" PreFontGUID=\"GuidX\"/></TextStyles></share></Tesselux>";
    // References to an object of another kind: the reader must not take a gradient for them.
    const std::string gradient =
        "<GradientColor><GuidF Caption=\"F\" clrStart=\"0x000000FF\" clrEnd=\"0x000000FF\" "
        "GradientIrotation=\"0\"/></GradientColor>";
    const std::string fontOfAnotherKind = "<Tesselux><share>" + gradient +
                                          "<TextStyles><GuidT Caption=\"T\" PreFontGUID=\"GuidF\"/></TextStyles>"
                                          "</share></Tesselux>";
    const std::string pictureOfAnotherKind = "<Tesselux><share>" + gradient +
                                             "<ImageSecs><GuidS Caption=\"S\" PicId=\"GuidF\"/></ImageSecs>"
                                             "</share></Tesselux>";
    const struct {
        const char* what;
        Bytes archive;
    } cases[] = {
        {"not a zip", Bytes(100, 0x42)},
        {"truncated directory", truncated},
        {"bad checksum", badCrc},
        {"no objects.xml", StoredZip({{"shareres.xml", kShared}})},
        {"bad XML", StoredZip({{"shareres.xml", badXml}, {"objects.xml", kObjects}})},
        {"missing image", StoredZip({{"shareres.xml", missingImage}, {"objects.xml", kObjects}})},
        {"unknown font", StoredZip({{"shareres.xml", danglingFont}, {"objects.xml", kObjects}})},
        {"a font that is a gradient", StoredZip({{"shareres.xml", fontOfAnotherKind}, {"objects.xml", kObjects}})},
        {"a picture that is a gradient",
         StoredZip({{"shareres.xml", pictureOfAnotherKind}, {"objects.xml", kObjects}})},
        {"undecodable image",
         StoredZip({{"shareres.xml", missingImage}, {"objects.xml", kObjects}, {"none.png", "not a picture"}})},
    };
    // Counted after the archives are built and before the first read, so the difference covers the
    // reads alone.
    const int before = GdiObjects();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh content for each case, so that the check for an empty object list can't be met
        // or spoiled by an earlier one.
        SkinContent content;
        EXPECT_TRUE(FAILED(ReadSkinArchive(c.archive, content)));
        EXPECT_TRUE(content.objects.empty());
    }
    EXPECT_EQ(GdiObjects(), before);
}

// The number 4242 names no skin resource, so ImportSkin itself has to report the failure. The
// property was declared before that and has to stay without a value.
TEST_F(SkinTest, AMissingResourceFailsTheImportAndChangesNothing) {
    Placed placed;
    ComPtr<FakeControl> fake = Import(4242, placed);
    EXPECT_TRUE(FAILED(fake->importResult));
    ComPtr<IFillColor> fill;
    fake->back->GetValue(&fill);
    EXPECT_FALSE(fill);
}

}  // namespace
}  // namespace quill::host::testing

namespace quill::host::testing {
namespace {

// A skin may carry any 32-bit value, and values past it: the host's own text and nine-grid
// arithmetic saturates instead of overflowing, and a tiled edge of any length draws only the
// tiles that can show.
TEST_F(SkinTest, ValuesAtTheEndsOfTheRangeDrawWithoutOverflow) {
    // The first two offsets lie outside 32 bits and have to be clamped, for example 99999999999 to
    // 2147483647. The other two are exactly the smallest and the largest LONG. Reading the archive
    // has to succeed with all four.
    const std::string extreme =
        "<Tesselux><share><TextStyles><GuidT Caption=\"T\" LeftOffset=\"99999999999\" TopOffset=\"-99999999999\" "
        "RightOffset=\"-2147483648\" BottOffset=\"2147483647\"/></TextStyles></share></Tesselux>";
    SkinContent content;
    ASSERT_EQ(ReadSkinArchive(StoredZip({{"shareres.xml", extreme}, {"objects.xml", kObjects}}), content), S_OK);
    ComPtr<ITLXTextStyle> style;
    ASSERT_EQ(content.objects.at(L"GuidT").As(&style), S_OK);

    // Every image section of the tree's default skin, stretched and tiled at the extremes.
    Placed tree = window->Place(CLSID_TLXSimpleTree, RECT{20, 20, 220, 220});
    ASSERT_TRUE(tree);
    std::vector<ComPtr<ITLXImageBase>> sections;
    // The placed tree brings its skin's objects into the host's shared resources. Objects of other
    // kinds don't answer for ITLXImageBase and are passed over.
    for (const auto& [id, object] : static_cast<Resources*>(host.Resources())->Objects()) {
        ComPtr<ITLXImageBase> section;
        if (SUCCEEDED(object.As(&section))) {
            sections.push_back(section);
        }
    }
    ASSERT_FALSE(sections.empty());

    HDC dc = ::CreateCompatibleDC(nullptr);
    HBITMAP bitmap = ::CreateCompatibleBitmap(::GetDC(nullptr), 64, 64);
    HGDIOBJ old = ::SelectObject(dc, bitmap);
    // An ordinary rectangle, one whose width of 4294967295 doesn't fit a LONG, and one whose left
    // lies right of its right. They serve both as targets and as borders, so each section is drawn
    // nine times.
    const SkinRect rects[] = {{0, 0, 64, 64}, {LONG_MIN, LONG_MIN, LONG_MAX, LONG_MAX}, {LONG_MAX, 0, LONG_MIN, 64}};
    BSTR text = ::SysAllocString(L"Text");
    for (const SkinRect& rect : rects) {
        SkinRect calc{};
        VARIANT_BOOL done = VARIANT_FALSE;
        EXPECT_EQ(style->DrawText(reinterpret_cast<hyper>(dc), text, rect, VARIANT_FALSE, -1, &calc, &done), S_OK);
        for (const auto& section : sections) {
            for (const SkinRect& border : rects) {
                // Changes the host's shared section itself, not a copy. The fixture makes a new
                // host for each test, so the odd borders don't reach another one.
                section->put_rcBorder(border);
                section->put_bClientAreaStretch(VARIANT_FALSE);
                VARIANT_BOOL drawn = VARIANT_FALSE;
                section->Draw(reinterpret_cast<hyper>(dc), rect, &drawn);
            }
        }
    }
    ::SysFreeString(text);
    ::SelectObject(dc, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(dc);
    window->Remove(tree);
}

}  // namespace
}  // namespace quill::host::testing

namespace quill::host::testing {
namespace {

// A small PNG written by GDI+'s own encoder, so that its CRCs come from another writer than
// the host's check.
Bytes EncodedPng() {
    Gdiplus::Bitmap bitmap(7, 5, PixelFormat32bppARGB);
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 7; ++x) {
            bitmap.SetPixel(x, y, Gdiplus::Color(255, BYTE(x * 30), BYTE(y * 50), 0x80));
        }
    }
    // GDI+ wants one buffer of size bytes, larger than count structures, because the strings they
    // point to lie in it too. The buffer has to outlive the use of png, which points into it.
    UINT count = 0, size = 0;
    Gdiplus::GetImageEncodersSize(&count, &size);
    std::vector<std::uint8_t> buffer(size);
    auto* encoders = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.data());
    Gdiplus::GetImageEncoders(count, size, encoders);
    const Gdiplus::ImageCodecInfo* png = nullptr;
    for (UINT i = 0; i < count; ++i) {
        png = std::wstring(encoders[i].MimeType) == L"image/png" ? &encoders[i] : png;
    }
    ComPtr<IStream> stream;
    // TRUE makes the stream own its memory and free it on the last release. A failure returns no
    // bytes, which the caller's size assertion catches.
    if (!png || FAILED(::CreateStreamOnHGlobal(nullptr, TRUE, &stream)) ||
        bitmap.Save(stream.Get(), &png->Clsid, nullptr) != Gdiplus::Ok) {
        return {};
    }
    STATSTG stat = {};
    stream->Stat(&stat, STATFLAG_NONAME);
    Bytes bytes(size_t(stat.cbSize.QuadPart));
    const LARGE_INTEGER start = {};
    // Saving moved the stream's position, so without going back to the start Read would not return
    // the whole picture.
    stream->Seek(start, STREAM_SEEK_SET, nullptr);
    ULONG read = 0;
    stream->Read(bytes.data(), ULONG(bytes.size()), &read);
    bytes.resize(read);
    return bytes;
}

// Gives the offset of a chunk's length field, or the file's size if there is no such chunk. The
// walk starts after the 8-byte signature and steps over length, type, data and CRC: the header
// chunk at 8 holds 13 bytes, so the next one is at 8 + 12 + 13 = 33. It trusts the lengths and is
// meant for sound files.
size_t ChunkAt(const Bytes& png, const char* type) {
    for (size_t at = 8; at + 8 <= png.size();) {
        if (std::memcmp(&png[at + 4], type, 4) == 0) {
            return at;
        }
        at += 12 + (size_t(png[at]) << 24 | size_t(png[at + 1]) << 16 | size_t(png[at + 2]) << 8 | png[at + 3]);
    }
    return png.size();
}

// PNG numbers are big-endian, highest byte first. The four bytes are overwritten in place, so the
// file keeps its length and its CRCs keep their old values.
void Put32(Bytes& png, size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        png[at + i] = Byte(v >> (24 - 8 * i));
    }
}

// The header's width and height set, with its CRC written anew so that only the values are wrong.
Bytes WithSize(Bytes png, std::uint32_t width, std::uint32_t height) {
    // The signature, length and type fill bytes 0 to 15, so the width is at 16 and the height at
    // 20. The CRC at 29 covers the type and the 13 data bytes, 17 bytes from offset 12.
    Put32(png, 16, width);
    Put32(png, 20, height);
    Put32(png, 29, std::uint32_t(crc32(0, &png[12], 17)));
    return png;
}

// The system's PNG decoder is not safe on every damaged file (one crashed in a copy under the stress
// run), so the host walks a PNG's chunks and refuses a damaged one before decoding it.
TEST_F(SkinTest, DamagedPngsAreRefusedBeforeDecoding) {
    const Bytes valid = EncodedPng();
    // Thirty-three bytes are the signature and the header chunk, which the edits at fixed offsets
    // below rely on.
    ASSERT_GT(valid.size(), 33u);
    ASSERT_TRUE(IsPng(valid));
    EXPECT_TRUE(PngChunksAreWhole(valid));  // GDI+'s CRCs agree with the check's
    ComPtr<Picture> picture = Picture::Decode(valid);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->Width(), 7);
    EXPECT_EQ(picture->Height(), 5);

    const size_t idat = ChunkAt(valid, "IDAT");
    ASSERT_LT(idat, valid.size());
    Bytes truncated(valid.begin(), valid.begin() + valid.size() / 2);
    Bytes zeroed = valid;
    std::fill(zeroed.begin() + zeroed.size() / 2, std::min(zeroed.end(), zeroed.begin() + zeroed.size() / 2 + 64), 0);
    Bytes flipped = valid;
    // Skips the chunk's length and type, so the flipped bit is in the first byte of image data and
    // the chunk's layout stays intact.
    flipped[idat + 8] ^= 0x10;
    Bytes widest = valid;  // as the stress program spoils it, the header's CRC left as it was
    Put32(widest, 16, 0x7FFFFFFF), Put32(widest, 20, 0x7FFFFFFF);
    Bytes allOnes = valid;
    Put32(allOnes, 16, 0xFFFFFFFF), Put32(allOnes, 20, 0xFFFFFFFF);
    Bytes longFirst = valid;
    // Offset 8 is the header chunk's length field, so the chunk claims to run far past the end of
    // the file.
    Put32(longFirst, 8, 0x7FFFFFFF);
    Bytes noEnd(valid.begin(), valid.begin() + ChunkAt(valid, "IEND"));
    Bytes dataFirst = valid;  // the IDAT chunk moved before the header
    // Cuts out everything from IDAT up to IEND and puts the same bytes back straight after the
    // signature. Each moved chunk keeps a correct CRC, so only the order is wrong.
    dataFirst.erase(dataFirst.begin() + idat, dataFirst.begin() + ChunkAt(valid, "IEND"));
    dataFirst.insert(dataFirst.begin() + 8, valid.begin() + idat, valid.begin() + ChunkAt(valid, "IEND"));
    // The last three cases carry a correct CRC, so a checksum alone would pass them. In the final
    // one both sides are at PNG's own maximum of 2^31 - 1, so a limit on each side alone would
    // pass it too.
    const struct {
        const char* what;
        Bytes png;
    } cases[] = {
        {"truncated in the middle", truncated},
        {"64 zero bytes in the middle", zeroed},
        {"a bit flipped in the image data", flipped},
        {"width and height 0x7FFFFFFF", widest},
        {"width and height 0xFFFFFFFF", allOnes},
        {"first chunk longer than the file", longFirst},
        {"no IEND", noEnd},
        {"IHDR not first", dataFirst},
        {"sound CRC, width 0", WithSize(valid, 0, 5)},
        {"sound CRC, height 2^31", WithSize(valid, 7, 0x80000000)},
        {"sound CRC, more than 1 GB of pixels", WithSize(valid, 0x7FFFFFFF, 0x7FFFFFFF)},
    };
    // The picture decoded above is still alive, so the count is compared with this value and not
    // with zero.
    const long live = Picture::LiveCount();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each damaged file has to be refused at three levels: by the chunk check, by
        // Picture::Decode, and by the archive reader when the file is an image inside a sound
        // archive.
        EXPECT_FALSE(PngChunksAreWhole(c.png));
        EXPECT_FALSE(Picture::Decode(c.png));
        SkinContent content;
        const std::string shared = "<Tesselux><share><Images><GuidI Caption=\"a.png\"/></Images></share></Tesselux>";
        const std::string png(c.png.begin(), c.png.end());
        EXPECT_TRUE(FAILED(ReadSkinArchive(
            StoredZip({{"shareres.xml", shared}, {"objects.xml", kObjects}, {"a.png", png}}), content)));
        EXPECT_TRUE(content.objects.empty());
    }
    EXPECT_EQ(Picture::LiveCount(), live);
    // The rewritten header's CRC is one the check accepts, so the cases above fail for their sizes.
    EXPECT_TRUE(PngChunksAreWhole(WithSize(valid, 7, 5)));
}

}  // namespace
}  // namespace quill::host::testing
