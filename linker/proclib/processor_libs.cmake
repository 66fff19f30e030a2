# The processor libraries of the Ostra devices, generated from the register
# map and the device table into bin/lib/ beside the programs.
add_library(processor_library STATIC ${CMAKE_CURRENT_LIST_DIR}/processor_library.cpp)
target_include_directories(processor_library PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(processor_library PUBLIC linker_front)
add_executable(gen_processor_libs ${CMAKE_CURRENT_LIST_DIR}/gen_processor_libs.cpp)
target_link_libraries(gen_processor_libs PRIVATE processor_library)
set_target_properties(gen_processor_libs PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
set(VELA_LIB_DIR ${VELA_BIN_DIR}/lib CACHE INTERNAL "processor libraries")
set(stamp ${CMAKE_CURRENT_BINARY_DIR}/processor_libs.stamp)
add_custom_command(OUTPUT ${stamp}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${VELA_LIB_DIR}
  COMMAND gen_processor_libs ${VELA_LIB_DIR} ${stamp}
  DEPENDS gen_processor_libs
  COMMENT "Processor libraries from the register map")
add_custom_target(processor_libs ALL DEPENDS ${stamp})
add_dependencies(_lorrek processor_libs)
