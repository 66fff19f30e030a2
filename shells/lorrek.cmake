# The linker shell: runs _lorrek, then dravo and pernat as its options ask.
vela_program(lorrek SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/lorrek_shell.cpp LIBS platform objfile)
