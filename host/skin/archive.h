#pragma once
#include <map>
#include <optional>
#include <string>

#include "com/object.h"
#include "skin/xml.h"
#include "skin/zip_reader.h"

namespace quill::host {

// What a skin archive holds: its shared objects by identifier ("Guid..."), each a host skin
// object (fill, image section, text style, font, picture), and the control's element.
struct SkinContent {
    std::map<std::wstring, ComPtr<IUnknown>> objects;
    Element control;
};

// Reads the files of an archive: "shareres.xml", "objects.xml" and the pictures they name.
// A missing file, XML that is not well-formed, a picture that does not decode or a reference to
// an unknown object fails with an error code.
HRESULT ReadSkin(const std::map<std::string, Bytes>& files, SkinContent& content);

// The same from the bytes of a zip archive.
HRESULT ReadSkinArchive(const Bytes& archive, SkinContent& content);

// A colour written as "0x00BBGGRR" (or decimal).
OLE_COLOR ParseColor(const std::wstring& text);

}  // namespace quill::host
