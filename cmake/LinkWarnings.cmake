# With TINTWELL_WERROR, warnings at link time fail the build too: under -flto
# the compiler's optimisers run in the link step, and their warnings (such as
# -Wstringop-overflow) are printed only there. CMake's own switch for this
# (CMAKE_LINK_WARNING_AS_ERROR) is newer than the CMake we build with, so the
# flag goes into the link flags, where the compiler driver takes it.
if(TINTWELL_WERROR)
  include(CheckLinkerFlag)
  check_linker_flag(CXX -Werror TINTWELL_LINKER_TAKES_WERROR)
  if(TINTWELL_LINKER_TAKES_WERROR)
    add_link_options(-Werror)
  endif()
endif()
