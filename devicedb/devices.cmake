# The device table, the device data file and its reader.
#
# devgen (a host program built first) turns devices.txt into the two editions
# of the built-in table and into bin/Zandor.info, and with config.txt (the
# configuration registers of the Ostra devices) into the compiler's
# configuration tables (gen/config_info.cpp, compiled by compiler_translate)
# and the configuration records of Zandor.info.
# Other generators that read the list link devicedb_list (gen/device_list.h).
add_library(devicedb_list STATIC gen/device_list.cpp gen/config_list.cpp)
target_include_directories(devicedb_list PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/gen)
add_executable(devgen gen/devgen.cpp)
target_link_libraries(devgen PRIVATE devicedb_list)
set_target_properties(devgen PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})

set(DEVGEN_OUT ${CMAKE_CURRENT_BINARY_DIR}/gen)
set(DEVGEN_OUTPUTS
  ${DEVGEN_OUT}/device_rows_full.cpp
  ${DEVGEN_OUT}/device_rows_compiler.cpp
  ${DEVGEN_OUT}/device_rows_common.cpp
  ${DEVGEN_OUT}/config_info.cpp
  ${VELA_BIN_DIR}/Zandor.info)
add_custom_command(
  OUTPUT ${DEVGEN_OUTPUTS}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${DEVGEN_OUT} ${VELA_BIN_DIR}
  COMMAND devgen ${CMAKE_CURRENT_SOURCE_DIR}/devices.txt ${DEVGEN_OUT} ${VELA_BIN_DIR}/Zandor.info
          ${CMAKE_CURRENT_SOURCE_DIR}/config.txt
  DEPENDS devgen ${CMAKE_CURRENT_SOURCE_DIR}/devices.txt ${CMAKE_CURRENT_SOURCE_DIR}/config.txt
  COMMENT "Generating the device tables, the configuration tables and Zandor.info"
  VERBATIM)
add_custom_target(devicedb_generated ALL DEPENDS ${DEVGEN_OUTPUTS})

# Reader, resource-mode twins and family constants: the same for every program.
target_sources(devicedb PRIVATE
  ${CMAKE_CURRENT_SOURCE_DIR}/device_family.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/device_res.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/resource.cpp
  ${DEVGEN_OUT}/device_rows_common.cpp)
add_dependencies(devicedb devicedb_generated)

# The two editions: a program links exactly one (see devices.h).
foreach(edition full compiler)
  add_library(devicedb_${edition} STATIC device_table.cpp ${DEVGEN_OUT}/device_rows_${edition}.cpp)
  target_link_libraries(devicedb_${edition} PUBLIC devicedb)
  add_dependencies(devicedb_${edition} devicedb_generated)
endforeach()

# The device library the assembler loads with /b, beside the programs:
# bin/Zandor.so (the Linux form of Zandor.dll).
add_library(Zandor SHARED resource.cpp resource_tamsel.cpp)
# The assembler judges a part's family text itself: the library loads any.
target_compile_definitions(Zandor PRIVATE VELA_DEVICE_LIBRARY)
target_include_directories(Zandor PRIVATE ${CMAKE_SOURCE_DIR})
set_target_properties(Zandor PROPERTIES PREFIX "" SUFFIX ".so"
  LIBRARY_OUTPUT_DIRECTORY ${VELA_BIN_DIR})
# Its own entry points answer its own calls, whatever the host program exports.
target_link_options(Zandor PRIVATE -Wl,-Bsymbolic)
