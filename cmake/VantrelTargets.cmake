# Warnings for our own targets; errors too when VANTREL_WERROR is on (CI).
function(vantrel_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(VANTREL_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# What keeps the build cheap, for every target of the project:
# - the LLVM linker where it is installed (it links the shared libraries in
#   a fraction of the time of the default one);
# - line tables only when VANTREL_LIGHT_DEBUG_INFO is on (the later -g1
#   overrides the configuration's -g).
macro(vantrel_build_speed)
  find_program(VANTREL_LLD ld.lld)
  if(VANTREL_LLD AND CMAKE_CXX_COMPILER_ID MATCHES "^(GNU|Clang)$")
    add_link_options(-fuse-ld=lld)
  endif()
  if(VANTREL_LIGHT_DEBUG_INFO)
    add_compile_options(-g1)
  endif()
endmacro()

# A precompiled header of the library headers that most files of a target
# include. Only without a compiler launcher: ccache, as configured here, does
# not cache a compile that reads a precompiled header, and an incremental
# build gains more from the cache.
function(vantrel_precompile target)
  if(NOT CMAKE_CXX_COMPILER_LAUNCHER)
    target_precompile_headers(${target} PRIVATE ${ARGN})
  endif()
endfunction()
