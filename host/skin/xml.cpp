#include "skin/xml.h"

#include "com/bstr.h"

namespace quill::host {

namespace {
// MSXML 6 is not in the cross compiler's headers.
constexpr CLSID kDomDocument60 = {0x88d96a05, 0xf192, 0x11d4, {0xa6, 0x5f, 0x00, 0x40, 0x96, 0x32, 0x51, 0xe5}};
constexpr IID kIXMLDOMDocument = {0x2933bf81, 0x7b36, 0x11d2, {0xb2, 0x0e, 0x00, 0xc0, 0x4f, 0x98, 0x3e, 0x60}};
constexpr IID kIXMLDOMNode = {0x2933bf80, 0x7b36, 0x11d2, {0xb2, 0x0e, 0x00, 0xc0, 0x4f, 0x98, 0x3e, 0x60}};

std::wstring Escape(const std::wstring& text) {
    std::wstring out;
    for (wchar_t c : text) {
        switch (c) {
            case L'&':
                out += L"&amp;";
                break;
            case L'<':
                out += L"&lt;";
                break;
            case L'>':
                out += L"&gt;";
                break;
            case L'"':
                out += L"&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}
}  // namespace

const std::wstring* Element::Find(const std::wstring& key) const {
    for (const auto& [name, value] : attributes) {
        if (name == key) {
            return &value;
        }
    }
    return nullptr;
}

void Element::Set(const std::wstring& key, const std::wstring& value) {
    for (auto& [name, old] : attributes) {
        if (name == key) {
            old = value;
            return;
        }
    }
    attributes.emplace_back(key, value);
}

HRESULT LoadXml(const std::wstring& text, ComPtr<IXMLDOMDocument>& document) {
    ComPtr<IXMLDOMDocument> doc;
    HRESULT hr = ::CoCreateInstance(kDomDocument60, nullptr, CLSCTX_INPROC_SERVER, kIXMLDOMDocument,
                                    reinterpret_cast<void**>(doc.GetAddressOf()));
    if (FAILED(hr)) {
        return hr;
    }
    doc->put_async(VARIANT_FALSE);
    Bstr source(text);
    VARIANT_BOOL ok = VARIANT_FALSE;
    hr = doc->loadXML(source.Get(), &ok);
    if (FAILED(hr) || ok != VARIANT_TRUE) {
        return FAILED(hr) ? hr : HRESULT_FROM_WIN32(ERROR_INVALID_DATA);
    }
    document = std::move(doc);
    return S_OK;
}

HRESULT LoadXml(const Bytes& utf8, ComPtr<IXMLDOMDocument>& document) {
    size_t start = utf8.size() >= 3 && utf8[0] == 0xEF && utf8[1] == 0xBB && utf8[2] == 0xBF ? 3 : 0;
    const auto* data = reinterpret_cast<const char*>(utf8.data()) + start;
    const int size = int(utf8.size() - start);
    const int length = ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, data, size, nullptr, 0);
    if (length <= 0) {
        return HRESULT_FROM_WIN32(ERROR_INVALID_DATA);
    }
    std::wstring text(size_t(length), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, data, size, text.data(), length);
    return LoadXml(text, document);
}

std::vector<ComPtr<IXMLDOMNode>> ChildElements(IXMLDOMNode* node) {
    std::vector<ComPtr<IXMLDOMNode>> children;
    ComPtr<IXMLDOMNode> child;
    if (node == nullptr || node->get_firstChild(&child) != S_OK) {
        return children;
    }
    while (child) {
        DOMNodeType type = NODE_INVALID;
        child->get_nodeType(&type);
        if (type == NODE_ELEMENT) {
            children.push_back(child);
        }
        ComPtr<IXMLDOMNode> next;
        if (child->get_nextSibling(&next) != S_OK) {
            break;
        }
        child = std::move(next);
    }
    return children;
}

ComPtr<IXMLDOMNode> ChildElement(IXMLDOMNode* node, const wchar_t* name) {
    for (auto& child : ChildElements(node)) {
        Bstr tag;
        child->get_nodeName(tag.Out());
        if (tag.Text() == name) {
            return child;
        }
    }
    return nullptr;
}

ComPtr<IXMLDOMNode> RootElement(IXMLDOMDocument* document) {
    ComPtr<IXMLDOMElement> root;
    ComPtr<IXMLDOMNode> node;
    if (document->get_documentElement(&root) == S_OK && root) {
        root->QueryInterface(kIXMLDOMNode, reinterpret_cast<void**>(node.GetAddressOf()));
    }
    return node;
}

Element ReadElement(IXMLDOMNode* node) {
    Element element;
    Bstr tag;
    node->get_nodeName(tag.Out());
    element.name = tag.Text();
    ComPtr<IXMLDOMNamedNodeMap> map;
    LONG count = 0;
    if (node->get_attributes(&map) != S_OK || !map || FAILED(map->get_length(&count))) {
        return element;
    }
    for (LONG i = 0; i < count; ++i) {
        ComPtr<IXMLDOMNode> attribute;
        if (map->get_item(i, &attribute) != S_OK) {
            continue;
        }
        Bstr name, value;
        attribute->get_nodeName(name.Out());
        attribute->get_text(value.Out());
        element.attributes.emplace_back(name.Text(), value.Text());
    }
    return element;
}

std::wstring WriteElement(const Element& element) {
    std::wstring text = L"<" + element.name;
    for (const auto& [name, value] : element.attributes) {
        text += L" " + name + L"=\"" + Escape(value) + L"\"";
    }
    return text + L"/>";
}

}  // namespace quill::host
