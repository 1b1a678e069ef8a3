#include "skin/archive.h"

#include <cwchar>

#include "skin/fill_color.h"
#include "skin/image.h"
#include "skin/text.h"

namespace quill::host {

namespace {

const HRESULT kDamaged = HRESULT_FROM_WIN32(ERROR_INVALID_DATA);

long Number(const Element& e, const wchar_t* key, long fallback = 0) {
    const std::wstring* text = e.Find(key);
    return text && !text->empty() ? std::wcstol(text->c_str(), nullptr, 0) : fallback;
}
bool Flag(const Element& e, const wchar_t* key) { return Number(e, key) != 0; }
std::wstring Text(const Element& e, const wchar_t* key) {
    const std::wstring* text = e.Find(key);
    return text ? *text : std::wstring();
}
OLE_COLOR Color(const Element& e, const wchar_t* key) { return ParseColor(Text(e, key)); }

std::string Narrow(const std::wstring& text) {
    const int length = ::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), int(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(size_t(length > 0 ? length : 0), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), int(text.size()), out.data(), length, nullptr, nullptr);
    return out;
}

// Readers of one section each; they add to content.objects and fail on a broken reference.
using SectionReader = HRESULT (*)(const Element&, const std::map<std::string, Bytes>&, SkinContent&);

// The object of that id when it is of the kind that the reference needs: a damaged skin may
// name an object of another kind, which is then no object.
template <class T, class Iface>
ComPtr<T> Lookup(const SkinContent& content, const std::wstring& id) {
    auto found = content.objects.find(id);
    ComPtr<Iface> typed;
    if (found == content.objects.end() || !found->second || FAILED(found->second.As(&typed))) {
        return nullptr;
    }
    return ComPtr<T>(static_cast<T*>(typed.Get()));
}

HRESULT ReadImage(const Element& e, const std::map<std::string, Bytes>& files, SkinContent& content) {
    auto file = files.find(Narrow(Text(e, L"Caption")));
    if (file == files.end()) {
        return HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);
    }
    ComPtr<Picture> picture = Picture::Decode(file->second);
    if (!picture) {
        return kDamaged;
    }
    picture->SetIdentity(Text(e, L"Caption"), e.name);
    content.objects[e.name] = static_cast<ITLXPicture*>(picture.Get());
    return S_OK;
}

HRESULT ReadFont(const Element& e, const std::map<std::string, Bytes>&, SkinContent& content) {
    LOGFONTW font = {};
    font.lfHeight = Number(e, L"height");
    font.lfWidth = Number(e, L"width");
    font.lfEscapement = Number(e, L"escape");
    font.lfOrientation = Number(e, L"orien");
    font.lfWeight = Number(e, L"weight");
    font.lfItalic = BYTE(Number(e, L"italic"));
    font.lfUnderline = BYTE(Number(e, L"underline"));
    font.lfStrikeOut = BYTE(Number(e, L"strikeout"));
    // The designer writes 16-bit values; their low bytes are the GDI ones.
    font.lfCharSet = BYTE(Number(e, L"charset"));
    font.lfOutPrecision = BYTE(Number(e, L"outprec"));
    font.lfClipPrecision = BYTE(Number(e, L"clippre"));
    font.lfQuality = BYTE(Number(e, L"quality"));
    font.lfPitchAndFamily = BYTE(Number(e, L"pitch"));
    ::lstrcpynW(font.lfFaceName, Text(e, L"fontname").c_str(), LF_FACESIZE);
    auto object = Make<FontEx>(font);
    object->SetIdentity(Text(e, L"Caption"), e.name);
    content.objects[e.name] = static_cast<ITLXFontEx*>(object.Get());
    return S_OK;
}

HRESULT ReadFill(const Element& e, const std::map<std::string, Bytes>&, SkinContent& content) {
    auto object = Make<FillColor>(Color(e, L"clrStart"), Color(e, L"clrEnd"), Number(e, L"GradientIrotation"));
    object->SetIdentity(Text(e, L"Caption"), e.name);
    content.objects[e.name] = static_cast<IFillColor*>(object.Get());
    return S_OK;
}

HRESULT ReadImageSection(const Element& e, const std::map<std::string, Bytes>&, SkinContent& content) {
    ComPtr<Picture> picture = Lookup<Picture, ITLXPicture>(content, Text(e, L"PicId"));
    if (!picture) {
        return kDamaged;
    }
    NineGrid grid;
    grid.source = RECT{Number(e, L"left"), Number(e, L"top"), Number(e, L"right"), Number(e, L"bottom")};
    grid.border =
        RECT{Number(e, L"LeftWidth"), Number(e, L"TopHeight"), Number(e, L"RightWidth"), Number(e, L"BottHeight")};
    grid.stretchLeft = Flag(e, L"LeftStretch");
    grid.stretchRight = Flag(e, L"RightStretch");
    grid.stretchTop = Flag(e, L"TopStretch");
    grid.stretchBottom = Flag(e, L"BottStretch");
    grid.stretchClient = Flag(e, L"ClientStretch");
    auto object = Make<ImageSection>(picture, grid);
    object->SetLook(Flag(e, L"IsTrans"), Color(e, L"clrTrans"), short(Number(e, L"Opacity", 255)));
    object->SetIdentity(Text(e, L"Caption"), e.name);
    content.objects[e.name] = static_cast<ITLXImageBase*>(object.Get());
    return S_OK;
}

HRESULT ReadTextStyle(const Element& e, const std::map<std::string, Bytes>&, SkinContent& content) {
    ComPtr<FontEx> font;
    if (const std::wstring id = Text(e, L"PreFontGUID"); !id.empty()) {
        font = Lookup<FontEx, ITLXFontEx>(content, id);
        if (!font) {
            return kDamaged;
        }
    }
    TextLook look;
    look.color = Color(e, L"clrText");
    look.hAlign = Number(e, L"HAlign");
    look.vAlign = Number(e, L"VAlign");
    look.singleLine = Flag(e, L"SingleLine");
    look.trimming = Number(e, L"StringTrimming");
    look.offsets =
        RECT{Number(e, L"LeftOffset"), Number(e, L"TopOffset"), Number(e, L"RightOffset"), Number(e, L"BottOffset")};
    auto object = Make<TextStyle>(look, font);
    object->SetIdentity(Text(e, L"Caption"), e.name);
    content.objects[e.name] = static_cast<ITLXTextStyle*>(object.Get());
    return S_OK;
}

// Sections in the order that lets each refer to the ones before it.
struct Section {
    const wchar_t* name;
    SectionReader read;
};
constexpr Section kSections[] = {
    {L"Images", ReadImage},           {L"FontExs", ReadFont},         {L"GradientColor", ReadFill},
    {L"ImageSecs", ReadImageSection}, {L"TextStyles", ReadTextStyle},
};

HRESULT ReadShared(const Bytes& xml, const std::map<std::string, Bytes>& files, SkinContent& content) {
    ComPtr<IXMLDOMDocument> document;
    HRESULT hr = LoadXml(xml, document);
    if (FAILED(hr)) {
        return hr;
    }
    ComPtr<IXMLDOMNode> share = ChildElement(RootElement(document.Get()).Get(), L"share");
    if (!share) {
        return kDamaged;
    }
    for (const Section& section : kSections) {
        for (auto& node : ChildElements(ChildElement(share.Get(), section.name).Get())) {
            hr = section.read(ReadElement(node.Get()), files, content);
            if (FAILED(hr)) {
                return hr;
            }
        }
    }
    return S_OK;
}

HRESULT ReadObjects(const Bytes& xml, SkinContent& content) {
    ComPtr<IXMLDOMDocument> document;
    HRESULT hr = LoadXml(xml, document);
    if (FAILED(hr)) {
        return hr;
    }
    auto controls = ChildElements(ChildElement(RootElement(document.Get()).Get(), L"Objects").Get());
    if (controls.empty()) {
        return kDamaged;
    }
    content.control = ReadElement(controls.front().Get());
    return S_OK;
}

}  // namespace

OLE_COLOR ParseColor(const std::wstring& text) { return OLE_COLOR(std::wcstoul(text.c_str(), nullptr, 0)); }

HRESULT ReadSkin(const std::map<std::string, Bytes>& files, SkinContent& content) {
    auto shared = files.find("shareres.xml");
    auto objects = files.find("objects.xml");
    if (shared == files.end() || objects == files.end()) {
        return HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);
    }
    SkinContent read;
    HRESULT hr = ReadShared(shared->second, files, read);
    if (SUCCEEDED(hr)) {
        hr = ReadObjects(objects->second, read);
    }
    if (SUCCEEDED(hr)) {
        content = std::move(read);
    }
    return hr;
}

HRESULT ReadSkinArchive(const Bytes& archive, SkinContent& content) {
    auto files = ReadZip(archive);
    return files ? ReadSkin(*files, content) : kDamaged;
}

}  // namespace quill::host
