# The optimizer's loop on generated functions of 500 to 4,000 statements,
# and branch resolution on the same code, in process.
vela_benchmark(optimizer_bench ${CMAKE_CURRENT_LIST_DIR}/optimizer.cpp
  ${CMAKE_SOURCE_DIR}/tests/codegen/standins.cpp ${CMAKE_SOURCE_DIR}/tests/common/compile_settings.cpp
  LIBS compiler_writer compiler_codegen_extended compiler_translate compiler_support benchmark::benchmark)
