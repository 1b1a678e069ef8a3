#include "object_map.h"

#include "QuillAll.h"
#include "module/com/object.h"
#include "bookviewer/com/book_viewer.h"
#include "taskpanel/com/inert_classes.h"

namespace quill {
namespace {

// {026E3824-5CDB-49F1-A6C2-7186E66BA376}: the category that the host's designer lists.
constexpr CATID kControlCategory = {0x026E3824, 0x5CDB, 0x49F1, {0xA6, 0xC2, 0x71, 0x86, 0xE6, 0x6B, 0xA3, 0x76}};
constexpr CATID kControlCategories[] = {kControlCategory};

using com::MapEntry;

com::ObjectMapEntry g_objectMap[] = {
    MapEntry<bookviewer::CTLXBookViewer>(CLSID_TLXBookViewer, 1059, kControlCategories),
    MapEntry<taskpanel::CTLXTaskPanelItems>(CLSID_TLXTaskPanelItems, 1015),
    MapEntry<taskpanel::CTLXTaskPanelScrollButton>(CLSID_TLXTaskPanelScrollButton, 1014),
    {},
};

}  // namespace

com::ObjectMapEntry* ObjectMap() noexcept { return g_objectMap; }

}  // namespace quill
