# The real dravo and pernat on linked programs of growing size, beside
# objdump -d -l and objcopy -O ihex on gcc's object of the same C.
vela_benchmark(converters_bench ${CMAKE_CURRENT_LIST_DIR}/converters_bench.cpp
  DEPENDS dravo pernat _lorrek lorrek zqv18 zqv18-extended zqv18-traditional prevat)
