# Finds the system libraries liveplot draws and exports with, all from Debian's
# packages. A missing one stops configuration naming the package to install.

function(liveplot_require found package what)
  if(NOT ${found})
    message(FATAL_ERROR "liveplot needs ${what}: install the Debian package '${package}' "
                        "(apt-get install ${package}, or run scripts/test).")
  endif()
endfunction()

set(OpenGL_GL_PREFERENCE GLVND)
find_package(OpenGL QUIET)
liveplot_require(OPENGL_FOUND libgl-dev "OpenGL")
liveplot_require(OPENGL_GLU_FOUND libglu1-mesa-dev "GLU")

find_package(GLUT QUIET)
liveplot_require(GLUT_FOUND freeglut3-dev "freeglut")

# Debian's gl2ps ships neither a pkg-config file nor a CMake package.
if(NOT TARGET gl2ps::gl2ps)
  find_path(GL2PS_INCLUDE_DIR gl2ps.h)
  find_library(GL2PS_LIBRARY gl2ps)
  if(GL2PS_INCLUDE_DIR AND GL2PS_LIBRARY)
    set(GL2PS_FOUND TRUE)
  endif()
  liveplot_require(GL2PS_FOUND libgl2ps-dev "gl2ps")
  add_library(gl2ps::gl2ps UNKNOWN IMPORTED)
  set_target_properties(gl2ps::gl2ps PROPERTIES IMPORTED_LOCATION "${GL2PS_LIBRARY}"
                        INTERFACE_INCLUDE_DIRECTORIES "${GL2PS_INCLUDE_DIR}")
endif()
