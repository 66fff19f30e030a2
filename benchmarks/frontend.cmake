# Whole compiles of zqv18-extended on sources that stress the front end,
# beside the host's gcc -O0 -c.
vela_benchmark(frontend_bench ${CMAKE_CURRENT_LIST_DIR}/frontend_compile.cpp
  DEPENDS zqv18-extended prevat)
