#pragma once
#include "com/object.h"
#include "skin/drawing.h"
#include "skin/xml.h"

namespace quill::host {

// A rectangle object (what GetRect answers).
class RectObject final : public Object<NotImpl_ITLXRect<>, ITLXRect> {
public:
    explicit RectObject(const RECT& rect = {}) : m_rect(rect) {}
    const RECT& Rect() const { return m_rect; }
    STDMETHODIMP get_left(LONG* out) override { return SetOut(out, m_rect.left); }
    STDMETHODIMP put_left(LONG value) override { return m_rect.left = value, S_OK; }
    STDMETHODIMP get_right(LONG* out) override { return SetOut(out, m_rect.right); }
    STDMETHODIMP put_right(LONG value) override { return m_rect.right = value, S_OK; }
    STDMETHODIMP get_top(LONG* out) override { return SetOut(out, m_rect.top); }
    STDMETHODIMP put_top(LONG value) override { return m_rect.top = value, S_OK; }
    STDMETHODIMP get_bottom(LONG* out) override { return SetOut(out, m_rect.bottom); }
    STDMETHODIMP put_bottom(LONG value) override { return m_rect.bottom = value, S_OK; }
    STDMETHODIMP GetRectStruct(SkinRect* out) override { return SetOut(out, ToSkinRect(m_rect)); }

private:
    RECT m_rect;
};

// A position object: a TLXPosition record (also the host class that controls create).
class PosObject final : public Object<NotImpl_ITLXPos<>, ITLXPos> {
public:
    explicit PosObject(const TLXPosition& pos = {}) : m_pos(pos) {}
    const TLXPosition& Pos() const { return m_pos; }
    STDMETHODIMP get_width(LONG* out) override { return SetOut(out, m_pos.horzPos.nWidth_Height); }
    STDMETHODIMP put_width(LONG value) override { return m_pos.horzPos.nWidth_Height = value, S_OK; }
    STDMETHODIMP get_height(LONG* out) override { return SetOut(out, m_pos.vertPos.nWidth_Height); }
    STDMETHODIMP put_height(LONG value) override { return m_pos.vertPos.nWidth_Height = value, S_OK; }
    STDMETHODIMP GetPosStruct(TLXPosition* out) override { return SetOut(out, m_pos); }
    STDMETHODIMP SetPosStruct(TLXPosition pos) override { return m_pos = pos, S_OK; }

private:
    TLXPosition m_pos;
};

// An XML node object over a control's element; the element belongs to the real control,
// which outlives every use that a control makes of the node.
class XmlNodeObject final : public Object<NotImpl_ITLXXMLNode<>, ITLXXMLNode> {
public:
    explicit XmlNodeObject(Element* element) : m_element(element) {}
    STDMETHODIMP QueryIntAttribute(BSTR name, LONG* value, VARIANT_BOOL* found) override;
    STDMETHODIMP Attribute(BSTR name, BSTR* value) override;
    STDMETHODIMP SetAttribute(BSTR name, BSTR value) override;

private:
    Element* m_element;
};

}  // namespace quill::host
