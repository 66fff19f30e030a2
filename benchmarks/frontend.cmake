# Parse speed of the compiler's front end on a generated 100,000-line C file,
# beside the host's gcc -fsyntax-only on the same file.
add_executable(frontend_bench ${CMAKE_CURRENT_LIST_DIR}/frontend_parse.cpp)
target_link_libraries(frontend_bench PRIVATE compiler_front_standins compiler_front platform
  benchmark::benchmark)
