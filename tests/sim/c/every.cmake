# Every operator on every type in every storage place: the programs of
# c/every/. Each is also compiled for the host against the model of the
# compiler's rules (every_ref, every_model.h), which writes at build time the
# values the program hands over, in order; the simulated runs must hand over
# the same: compiled with the default options, with -O- and with -Oi+ (whose
# integer promotion gives values of their own), and by the traditional build
# (default options, then -O- with overlaid locals, and in a test of their own
# with each optimizer pass off in turn) for the programs in
# VELA_EVERY_TRADITIONAL.
add_executable(every_ref every_ref.cpp)
target_include_directories(every_ref PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
# The programs are target C: the host ignores their section pragmas.
target_compile_options(every_ref PRIVATE -Wno-unknown-pragmas)
set_target_properties(every_ref PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)

set(VELA_EVERY ops8 ops16 ops24 ops32 opsf casts)
set(VELA_EVERY_TRADITIONAL ops8 ops16 ops24 ops32 casts)
set(every_out ${CMAKE_CURRENT_BINARY_DIR}/every)
set(every_files)
foreach(name ${VELA_EVERY})
  foreach(mode default promoted)
    set(kept ${every_out}/${name}_${mode}.kept)
    add_custom_command(OUTPUT ${kept}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${every_out}
      COMMAND every_ref ${name} ${mode} ${kept}
      DEPENDS every_ref
      COMMENT "Host values of c/every/${name}.c (${mode})"
      VERBATIM)
    list(APPEND every_files ${kept})
  endforeach()
  set(args ostra-sim --build ${CMAKE_CURRENT_SOURCE_DIR}/c/every/${name}.c)
  add_test(NAME sim_c.every_${name} COMMAND ${args} --variant "" --expect-kept ${every_out}/${name}_default.kept)
  add_test(NAME sim_c.every_${name}.unoptimized
    COMMAND ${args} --variant -O- --expect-kept ${every_out}/${name}_default.kept --no-leak-check)
  add_test(NAME sim_c.every_${name}.promoted
    COMMAND ${args} --variant -Oi+ --expect-kept ${every_out}/${name}_promoted.kept --no-leak-check)
  # The traditional build hands over the same values, its activation
  # records overlaid by the linker in the second variant.
  if(name IN_LIST VELA_EVERY_TRADITIONAL)
    add_test(NAME sim_c.every_${name}.traditional COMMAND ${args} --compiler zqv18-traditional
      --variant "" --variant "-O- -sco" --expect-kept ${every_out}/${name}_default.kept --no-leak-check)
    vela_sim_c_trad_passes(sim_c.every_${name}.traditional.passes "-sca;-sco"
      --build ${CMAKE_CURRENT_SOURCE_DIR}/c/every/${name}.c --expect-kept ${every_out}/${name}_default.kept)
  endif()
endforeach()
add_custom_target(every_kept ALL DEPENDS ${every_files})
# The float program gives the same values compiled by the traditional build
# (with default options, -O-, -Oi+, and its locals overlaid by the linker).
add_test(NAME sim_c.every_opsf.traditional
  COMMAND ostra-sim --build ${CMAKE_CURRENT_SOURCE_DIR}/c/every/opsf.c --compiler zqv18-traditional
          --variant "" --variant -O- --variant -Oi+ --variant "-O- -sco"
          --expect-kept ${every_out}/opsf_default.kept)
vela_sim_c_trad_passes(sim_c.every_opsf.traditional.passes "-sca;-sco"
  --build ${CMAKE_CURRENT_SOURCE_DIR}/c/every/opsf.c --expect-kept ${every_out}/opsf_default.kept)
