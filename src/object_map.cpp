#include "object_map.h"

#include "QuillAll.h"
#include "module/com/object.h"
#include "taskpanel/com/inert_classes.h"
#include "tree/com/tree_control.h"
#include "tree/com/tree_wrappers.h"

namespace quill {
namespace {

// {026E3824-5CDB-49F1-A6C2-7186E66BA376}: the category that the host's designer lists.
constexpr CATID kControlCategory = {0x026E3824, 0x5CDB, 0x49F1, {0xA6, 0xC2, 0x71, 0x86, 0xE6, 0x6B, 0xA3, 0x76}};
constexpr CATID kControlCategories[] = {kControlCategory};

using com::MapEntry;

com::ObjectMapEntry g_objectMap[] = {
    MapEntry<tree::CTLXSimpleTree>(CLSID_TLXSimpleTree, 1023, kControlCategories),
    MapEntry<tree::CTLXTreeItem>(CLSID_TLXTreeItem, 1052),
    MapEntry<tree::CTLXTreeToolBar>(CLSID_TLXTreeToolBar, 1053),
    MapEntry<tree::CTLXTreeToolButton>(CLSID_TLXTreeToolButton, 1054),
    MapEntry<tree::CTLXTreeToolCheck>(CLSID_TLXTreeToolCheck, 1055),
    MapEntry<tree::CTLXTreeToolItemBase>(CLSID_TLXTreeToolItemBase, 1056),
    MapEntry<tree::CTLXTreeToolRadio>(CLSID_TLXTreeToolRadio, 1057),
    MapEntry<tree::CTLXTreeToolStatic>(CLSID_TLXTreeToolStatic, 1058),
    MapEntry<taskpanel::CTLXTaskPanelItems>(CLSID_TLXTaskPanelItems, 1015),
    MapEntry<taskpanel::CTLXTaskPanelScrollButton>(CLSID_TLXTaskPanelScrollButton, 1014),
    {},
};

}  // namespace

com::ObjectMapEntry* ObjectMap() noexcept { return g_objectMap; }

}  // namespace quill
