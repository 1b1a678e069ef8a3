/*
 * Ties each COM class of the module to its CLSID and a number in one static table, which callers
 * reach through a single accessor. The classes come from the outlook bar, tree, task panel and
 * book viewer parts.
 */
#include "object_map.h"

#include "QuillAll.h"
#include "module/com/object.h"
#include "bookviewer/com/book_viewer.h"
#include "outbar/com/outlook_bar.h"
#include "taskpanel/com/group_wrappers.h"
#include "taskpanel/com/inert_classes.h"
#include "taskpanel/com/item_wrapper.h"
#include "taskpanel/com/task_panel.h"
#include "tree/com/tree_control.h"
#include "tree/com/tree_wrappers.h"

namespace quill {
namespace {

// {026E3824-5CDB-49F1-A6C2-7186E66BA376}: the category that the host's designer lists.
constexpr CATID kControlCategory = {0x026E3824, 0x5CDB, 0x49F1, {0xA6, 0xC2, 0x71, 0x86, 0xE6, 0x6B, 0xA3, 0x76}};
// Passed by the rows of CTLXOutLookBar, CTLXSimpleTree, CTLXTaskPanel and CTLXBookViewer. The
// item, group and tool rows leave the argument out, so a new class that the designer should list
// has to name it.
constexpr CATID kControlCategories[] = {kControlCategory};

using com::MapEntry;

// The order is fixed: registration runs row by row and stops at the first failure.
com::ObjectMapEntry g_objectMap[] = {
    MapEntry<outbar::CTLXOutLookBar>(CLSID_TLXOutLookBar, 1029, kControlCategories),
    MapEntry<tree::CTLXSimpleTree>(CLSID_TLXSimpleTree, 1023, kControlCategories),
    MapEntry<tree::CTLXTreeItem>(CLSID_TLXTreeItem, 1052),
    MapEntry<tree::CTLXTreeToolBar>(CLSID_TLXTreeToolBar, 1053),
    MapEntry<tree::CTLXTreeToolButton>(CLSID_TLXTreeToolButton, 1054),
    MapEntry<tree::CTLXTreeToolCheck>(CLSID_TLXTreeToolCheck, 1055),
    MapEntry<tree::CTLXTreeToolItemBase>(CLSID_TLXTreeToolItemBase, 1056),
    MapEntry<tree::CTLXTreeToolRadio>(CLSID_TLXTreeToolRadio, 1057),
    MapEntry<tree::CTLXTreeToolStatic>(CLSID_TLXTreeToolStatic, 1058),
    MapEntry<taskpanel::CTLXTaskPanel>(CLSID_TLXTaskPanel, 1000, kControlCategories),
    MapEntry<taskpanel::CTLXTaskPanelGroup>(CLSID_TLXTaskPanelGroup, 1019),
    MapEntry<taskpanel::CTLXTaskPanelGroupItem>(CLSID_TLXTaskPanelGroupItem, 1018),
    MapEntry<taskpanel::CTLXTaskPanelGroupItems>(CLSID_TLXTaskPanelGroupItems, 1051),
    MapEntry<taskpanel::CTLXTaskPanelGroups>(CLSID_TLXTaskPanelGroups, 1017),
    MapEntry<taskpanel::CTLXTaskPanelItem>(CLSID_TLXTaskPanelItem, 1016),
    MapEntry<taskpanel::CTLXTaskPanelItems>(CLSID_TLXTaskPanelItems, 1015),
    MapEntry<taskpanel::CTLXTaskPanelScrollButton>(CLSID_TLXTaskPanelScrollButton, 1014),
    MapEntry<bookviewer::CTLXBookViewer>(CLSID_TLXBookViewer, 1059, kControlCategories),
    {},
};

}  // namespace

// Gives out the table itself, not a copy, so a change made through the pointer is seen by later
// callers. The pointer carries no length: a walk over the rows has to stop at the empty last one.
com::ObjectMapEntry* ObjectMap() noexcept { return g_objectMap; }

}  // namespace quill
