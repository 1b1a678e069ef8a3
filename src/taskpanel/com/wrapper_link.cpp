#include "taskpanel/com/wrapper_link.h"

#include <unordered_map>

#include "module/com/threading.h"
#include "taskpanel/engine/model.h"

namespace quill::taskpanel {
namespace {

// The wrappers are free-threaded objects: the list has a lock of its own.
struct Registry {
    com::BothThreading::Lock lock;
    std::unordered_map<const ITLXTaskPanelItem*, WrapperLink*> links;
};

// Made when the module loads, before any thread can reach it, rather than as a function-local
// static: that one's guard would leave a thread handle and an event behind at every unload.
Registry g_registry;

Registry& Wrappers() { return g_registry; }

}  // namespace

WrapperLink::WrapperLink(ITLXTaskPanelItem* self) : m_self(self) {
    Registry& registry = Wrappers();
    const std::lock_guard guard(registry.lock);
    registry.links.emplace(m_self, this);
}

WrapperLink::~WrapperLink() {
    Registry& registry = Wrappers();
    const std::lock_guard guard(registry.lock);
    registry.links.erase(m_self);
    // The last wrapper takes the table's buckets with it: while no panel lives, the module
    // holds none.
    if (registry.links.empty()) {
        decltype(registry.links)().swap(registry.links);
    }
}

WrapperLink* WrapperLink::Find(ITLXTaskPanelItem* item) {
    if (item == nullptr) {
        return nullptr;
    }
    Registry& registry = Wrappers();
    const std::lock_guard guard(registry.lock);
    const auto found = registry.links.find(item);
    return found != registry.links.end() ? found->second : nullptr;
}

CTaskPanelItem* WrapperLink::EngineObjectOf(ITLXTaskPanelItem* item, const CTaskPanel* panel) {
    const WrapperLink* link = Find(item);
    CTaskPanelItem* object = link ? link->GetEngineObject() : nullptr;
    return object != nullptr && object->IsLinked() && object->GetPanel() == panel ? object : nullptr;
}

}  // namespace quill::taskpanel
