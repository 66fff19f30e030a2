# Generic linker scripts, one per device, generated from the device list and
# the configuration list into bin/lkr/ beside _lorrek.
set(VELA_DEVICE_LIST ${CMAKE_SOURCE_DIR}/devicedb/devices.txt)
set(VELA_CONFIG_LIST ${CMAKE_SOURCE_DIR}/devicedb/config.txt)
if(EXISTS ${VELA_DEVICE_LIST})
  add_library(generic_script STATIC ${CMAKE_CURRENT_LIST_DIR}/generic_script.cpp)
  target_include_directories(generic_script PUBLIC ${CMAKE_SOURCE_DIR})
  add_executable(gen_generic_scripts ${CMAKE_CURRENT_LIST_DIR}/gen_generic_scripts.cpp)
  target_link_libraries(gen_generic_scripts PRIVATE generic_script devicedb_list)
  set_target_properties(gen_generic_scripts PROPERTIES RUNTIME_OUTPUT_DIRECTORY
                        ${CMAKE_BINARY_DIR}/tools)
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/generic_scripts.stamp)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${VELA_BIN_DIR}/lkr
    COMMAND gen_generic_scripts ${VELA_DEVICE_LIST} ${VELA_CONFIG_LIST} ${VELA_BIN_DIR}/lkr
            ${stamp}
    DEPENDS gen_generic_scripts ${VELA_DEVICE_LIST} ${VELA_CONFIG_LIST}
    COMMENT "Generic linker scripts from the device list")
  add_custom_target(generic_scripts ALL DEPENDS ${stamp})
  add_dependencies(_lorrek generic_scripts)
endif()
