# The registry script of every class: script number, COM class, class identifier,
# version-independent ProgID, threading model and description.
set(QUILL_CLASSES
  "1029|TLXOutLookBar|7120EC0B-07F1-4F3F-A15E-4B3B1DF081D9|QuillAll.TLXOutLookBar|Apartment|TLXOutLookBar class"
  "1023|TLXSimpleTree|90AB8E99-205A-404D-9870-357BF0BD7607|SimpleTree.TLXSimpleTree|Apartment|TLXSimpleTree class"
  "1052|TLXTreeItem|C11426E8-4CA4-4260-8DB2-92A4C0EEDA46|QuillAll.TLXTreeItem|Apartment|TLXTreeItem Class"
  "1053|TLXTreeToolBar|513A3D4F-90C3-4786-84E0-84F0F7CE8192|QuillAll.TLXTreeToolBar|Apartment|TLXTreeToolBar Class"
  "1054|TLXTreeToolButton|CE51EC67-3131-417C-A234-9038BD7E844D|QuillAll.TLXTreeToolButton|Both|TLXTreeToolButton Class"
  "1055|TLXTreeToolCheck|0C2110FC-0635-4CE8-9919-D90E44E2E4E1|QuillAll.TLXTreeToolCheck|Both|TLXTreeToolCheck Class"
  "1056|TLXTreeToolItemBase|AEC41F8E-7A8B-4B2D-8507-707E0A51E80E|QuillAll.TLXTreeToolItemBase|Both|TLXTreeToolItemBase Class"
  "1057|TLXTreeToolRadio|41F41C81-1EFB-4415-BA23-D99233A209D4|QuillAll.TLXTreeToolRadio|Both|TLXTreeToolRadio Class"
  "1058|TLXTreeToolStatic|C135371B-1F27-45C9-9CCB-395009D05BFA|QuillAll.TLXTreeToolStatic|Both|TLXTreeToolStatic Class"
  "1000|TLXTaskPanel|F6D98CE5-023C-4816-87ED-9EA7B263D290|QuillAll.TLXTaskPanel|Apartment|TLXTaskPanel class"
  "1019|TLXTaskPanelGroup|CCA1DE0C-46A7-4CDF-85C4-315AAE55BE16|QuillAll.TLXTaskPanelGroup|Both|TLXTaskPanelGroup Class"
  "1018|TLXTaskPanelGroupItem|01B8E142-AAD4-42EB-B125-E96F1724F456|QuillAll.TLXTaskPanelGroupItem|Both|TLXTaskPanelGroupItem Class"
  "1051|TLXTaskPanelGroupItems|92B90BC8-47B2-48A6-927E-3260872DB910|QuillAll.TLXTaskPanelGroupItems|Both|TLXTaskPanelGroupItems Class"
  "1017|TLXTaskPanelGroups|E2E3D9A4-3422-4D93-93DA-28E89D0023D7|QuillAll.TLXTaskPanelGroups|Both|TLXTaskPanelGroups Class"
  "1016|TLXTaskPanelItem|D598B34F-A9F0-4E07-86EC-6889823C2C72|QuillAll.TLXTaskPanelItem|Both|TLXTaskPanelItem Class"
  "1015|TLXTaskPanelItems|978C32FD-B195-4107-882B-62DF1594B543|QuillAll.TLXTaskPanelItems|Both|TLXTaskPanelItems Class"
  "1014|TLXTaskPanelScrollButton|53E06287-374D-4E54-92F9-22CDEC54B17A|QuillAll.TLXTaskPanelScrollButton|Both|TLXTaskPanelScrollButton Class"
  "1059|TLXBookViewer|0C8F95AF-9B01-4414-A378-B300CB5D45B2|QuillAll.TLXBookViewer|Apartment|TLXBookViewer class"
)

# Writes one script per class from the template and a resource list that includes them.
function(quill_registry_scripts out_rc)
  set(rc "")
  foreach(row IN LISTS QUILL_CLASSES)
    string(REPLACE "|" ";" fields "${row}")
    list(GET fields 0 SCRIPT)
    list(GET fields 2 CLSID)
    list(GET fields 3 PROGID)
    list(GET fields 4 THREADING)
    list(GET fields 5 DESCRIPTION)
    configure_file(${CMAKE_CURRENT_SOURCE_DIR}/resources/registry.rgs.in
                   ${QUILL_GEN_DIR}/registry/${SCRIPT}.rgs @ONLY)
    string(APPEND rc "${SCRIPT} REGISTRY \"registry/${SCRIPT}.rgs\"\n")
  endforeach()
  file(WRITE ${QUILL_GEN_DIR}/registry.rc.inc "${rc}")
  set(${out_rc} ${QUILL_GEN_DIR}/registry.rc.inc PARENT_SCOPE)
endfunction()
