# Finds gl2ps, which Debian ships with neither a CMake package nor a pkg-config file.
# Sets gl2ps_FOUND and defines the imported target gl2ps::gl2ps.
# Used by liveplot's own build and shipped with its installed package.

find_path(GL2PS_INCLUDE_DIR gl2ps.h)
find_library(GL2PS_LIBRARY gl2ps)
mark_as_advanced(GL2PS_INCLUDE_DIR GL2PS_LIBRARY)

include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(gl2ps REQUIRED_VARS GL2PS_LIBRARY GL2PS_INCLUDE_DIR)

if(gl2ps_FOUND AND NOT TARGET gl2ps::gl2ps)
  add_library(gl2ps::gl2ps UNKNOWN IMPORTED)
  set_target_properties(gl2ps::gl2ps PROPERTIES IMPORTED_LOCATION "${GL2PS_LIBRARY}"
                        INTERFACE_INCLUDE_DIRECTORIES "${GL2PS_INCLUDE_DIR}")
endif()
