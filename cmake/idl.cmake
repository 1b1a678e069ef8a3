# The type library, its C++ header and identifiers come from one IDL source. The host's
# objects that the library does not declare get a header of their own.
set(QUILL_IDL_DIR ${CMAKE_SOURCE_DIR}/src/module/idl)
set(QUILL_GEN_DIR ${CMAKE_BINARY_DIR}/generated)
file(MAKE_DIRECTORY ${QUILL_GEN_DIR})
file(GLOB QUILL_IDL_SOURCES CONFIGURE_DEPENDS ${QUILL_IDL_DIR}/*.idl)

find_program(WIDL widl REQUIRED)
set(_widl ${WIDL} --win64 -I${QUILL_IDL_DIR} -I${QUILL_GEN_DIR})
add_custom_command(
  OUTPUT ${QUILL_GEN_DIR}/QuillAll.tlb ${QUILL_GEN_DIR}/QuillAll.h ${QUILL_GEN_DIR}/QuillAll_i.c
         ${QUILL_GEN_DIR}/host_extra.h ${QUILL_GEN_DIR}/host_extra_i.c
  COMMAND ${_widl} -t -o ${QUILL_GEN_DIR}/QuillAll.tlb ${QUILL_IDL_DIR}/QuillAll.idl
  COMMAND ${_widl} -h -o ${QUILL_GEN_DIR}/QuillAll.h ${QUILL_IDL_DIR}/QuillAll.idl
  COMMAND ${_widl} -u -o ${QUILL_GEN_DIR}/QuillAll_i.c ${QUILL_IDL_DIR}/QuillAll.idl
  COMMAND ${_widl} -h -o ${QUILL_GEN_DIR}/host_extra.h ${QUILL_IDL_DIR}/host_extra.idl
  COMMAND ${_widl} -u -o ${QUILL_GEN_DIR}/host_extra_i.c ${QUILL_IDL_DIR}/host_extra.idl
  DEPENDS ${QUILL_IDL_SOURCES}
  COMMENT "Compiling the type library"
  VERBATIM)
add_custom_target(quill_idl DEPENDS ${QUILL_GEN_DIR}/QuillAll.tlb ${QUILL_GEN_DIR}/QuillAll.h)

# quill_interfaces: the generated declarations and identifiers, for the module, the host and the tests.
add_library(quill_interfaces STATIC ${QUILL_GEN_DIR}/QuillAll_i.c ${QUILL_GEN_DIR}/host_extra_i.c)
add_dependencies(quill_interfaces quill_idl)
target_include_directories(quill_interfaces PUBLIC ${QUILL_GEN_DIR})
target_link_libraries(quill_interfaces PUBLIC ole32 oleaut32 uuid)

# Method lists derived from the interfaces: the frame's forwarded base methods, and the
# stand-in host's answers for the methods that nothing calls.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(_methods ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/idl_methods.py)
add_custom_command(
  OUTPUT ${QUILL_GEN_DIR}/frame_forwarding.inc
  COMMAND ${_methods} forward ${QUILL_GEN_DIR}/frame_forwarding.inc ${QUILL_GEN_DIR}/QuillAll.h
          --interface ITLXObj:m_pRealObj --interface ISkinObjResBase:m_pRealSkinObj
          --interface ITLXControlBase:m_pRealCtrl --via SetObjPtr:m_pRealCtrl --via AccessConfig:m_pRealCtrl
          --skip DrawObject,GetFilePath,EventNotify,CreateProps,RenderDrawObject
  DEPENDS ${QUILL_GEN_DIR}/QuillAll.h ${CMAKE_SOURCE_DIR}/tools/idl_methods.py
  COMMENT "Listing the forwarded base methods"
  VERBATIM)
add_custom_command(
  OUTPUT ${QUILL_GEN_DIR}/host_stubs.h
  COMMAND ${_methods} notimpl ${QUILL_GEN_DIR}/host_stubs.h ${QUILL_GEN_DIR}/QuillAll.h ${QUILL_GEN_DIR}/host_extra.h
  DEPENDS ${QUILL_GEN_DIR}/QuillAll.h ${QUILL_GEN_DIR}/host_extra.h ${CMAKE_SOURCE_DIR}/tools/idl_methods.py
  COMMENT "Listing the host's unused methods"
  VERBATIM)
# The methods that outer objects pass on to their inner object of a base class.
set(_passon_lists "")
foreach(entry "ITLXTaskPanelItem|" "ITLXTaskPanelItems|" "ITLXTreeToolItemBase|SetObjPtr")
  string(REPLACE "|" ";" parts "${entry}")
  list(GET parts 0 interface)
  list(GET parts 1 skip)
  set(_list ${QUILL_GEN_DIR}/pass_on_${interface}.inc)
  add_custom_command(
    OUTPUT ${_list}
    COMMAND ${_methods} passon ${_list} ${QUILL_GEN_DIR}/QuillAll.h --interface ${interface} --skip "${skip}"
    DEPENDS ${QUILL_GEN_DIR}/QuillAll.h ${CMAKE_SOURCE_DIR}/tools/idl_methods.py
    COMMENT "Listing the methods passed on to ${interface}"
    VERBATIM)
  list(APPEND _passon_lists ${_list})
endforeach()
add_custom_target(quill_generated DEPENDS ${QUILL_GEN_DIR}/frame_forwarding.inc ${QUILL_GEN_DIR}/host_stubs.h
                  ${_passon_lists})
add_dependencies(quill_interfaces quill_generated)
