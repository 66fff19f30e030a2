# The compiler proper, built twice from one source tree: zqv18-extended and
# zqv18-traditional differ only in the VELA_EXTENDED build switch.

# Stand-ins for stages that have not landed yet (see later_stages.cpp).
add_library(compiler_later_stages STATIC ${CMAKE_CURRENT_LIST_DIR}/later_stages.cpp)
target_link_libraries(compiler_later_stages PUBLIC devicedb platform)
