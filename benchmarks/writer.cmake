# Branch resolution and the object writer on generated functions of 4,000 to
# 64,000 words, in process.
vela_benchmark(writer_bench ${CMAKE_CURRENT_LIST_DIR}/writer.cpp
  ${CMAKE_SOURCE_DIR}/tests/codegen/standins.cpp ${CMAKE_SOURCE_DIR}/tests/common/compile_settings.cpp
  LIBS compiler_writer compiler_codegen_extended compiler_translate compiler_support benchmark::benchmark)
