# The instruction sets of the five core families.
target_sources(devicedb PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/instset.cpp
  ${CMAKE_CURRENT_LIST_DIR}/inst_ostra.cpp
  ${CMAKE_CURRENT_LIST_DIR}/inst_cemb.cpp
  ${CMAKE_CURRENT_LIST_DIR}/inst_doru.cpp
  ${CMAKE_CURRENT_LIST_DIR}/inst_brix.cpp
  ${CMAKE_CURRENT_LIST_DIR}/inst_ebbit.cpp)
