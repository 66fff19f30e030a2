# The compiler shell, with the device table for its -p checks.
vela_program(zqv18
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/zqv18_main.cpp ${CMAKE_CURRENT_LIST_DIR}/zqv18_cmdline.cpp
  LIBS devicedb_compiler platform PkgConfig::POPT)
