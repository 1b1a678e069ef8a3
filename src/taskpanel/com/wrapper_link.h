#pragma once
#include <windows.h>

#include <memory>

#include "QuillAll.h"
#include "taskpanel/engine/owner.h"

namespace quill::taskpanel {

class CTaskPanel;
class CTaskPanelItem;

// What every wrapper of a group or an item holds: the anchor of its engine object. The
// engine clears the anchor when the object leaves the panel, so a wrapper finds out by
// itself that it is detached.
//
// Each live wrapper is listed under its ITLXTaskPanelItem pointer, so that a pointer that
// an application hands back can be told from a foreign object before it is trusted.
class WrapperLink {
public:
    WrapperLink(const WrapperLink&) = delete;
    WrapperLink& operator=(const WrapperLink&) = delete;

    virtual void SetWrappedObject(std::shared_ptr<ItemAnchor> anchor) { m_anchor = std::move(anchor); }
    // The engine object, null while the wrapper is unattached or detached.
    CTaskPanelItem* GetEngineObject() const noexcept { return m_anchor ? m_anchor->item : nullptr; }

    // The wrapper of this module behind an interface pointer, or null for a foreign one.
    static WrapperLink* Find(ITLXTaskPanelItem* item);
    // The engine object behind an argument: null for a null, unattached, detached or
    // foreign wrapper and for one of another panel.
    static CTaskPanelItem* EngineObjectOf(ITLXTaskPanelItem* item, const CTaskPanel* panel);

protected:
    explicit WrapperLink(ITLXTaskPanelItem* self);
    virtual ~WrapperLink();

private:
    ITLXTaskPanelItem* m_self;
    std::shared_ptr<ItemAnchor> m_anchor;
};

}  // namespace quill::taskpanel
