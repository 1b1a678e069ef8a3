#pragma once
#include <windows.h>
#include <msxml2.h>

#include <string>
#include <utility>
#include <vector>

#include "com/object.h"
#include "skin/zip_reader.h"

namespace quill::host {

using Attributes = std::vector<std::pair<std::wstring, std::wstring>>;

// An element read from a skin file: its name and its attributes in order.
struct Element {
    std::wstring name;
    Attributes attributes;
    const std::wstring* Find(const std::wstring& key) const;
    void Set(const std::wstring& key, const std::wstring& value);
};

// Parses a UTF-8 document with MSXML 6; fails on text that is not well-formed XML.
HRESULT LoadXml(const Bytes& utf8, ComPtr<IXMLDOMDocument>& document);
HRESULT LoadXml(const std::wstring& text, ComPtr<IXMLDOMDocument>& document);
// The element children of a node, and the first of them with a name.
std::vector<ComPtr<IXMLDOMNode>> ChildElements(IXMLDOMNode* node);
ComPtr<IXMLDOMNode> ChildElement(IXMLDOMNode* node, const wchar_t* name);
ComPtr<IXMLDOMNode> RootElement(IXMLDOMDocument* document);
Element ReadElement(IXMLDOMNode* node);

// The element as XML text, attribute values escaped.
std::wstring WriteElement(const Element& element);

}  // namespace quill::host
