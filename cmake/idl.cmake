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
