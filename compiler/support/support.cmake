# Diagnostics, the message catalogue, the small containers and the names in
# line markers, shared by the compiler builds and the preprocessor.
add_library(compiler_support STATIC
  ${CMAKE_CURRENT_LIST_DIR}/errors.cpp
  ${CMAKE_CURRENT_LIST_DIR}/message_table.cpp
  ${CMAKE_CURRENT_LIST_DIR}/containers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/line_marker.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pool.cpp)
target_include_directories(compiler_support PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(compiler_support PUBLIC platform)
