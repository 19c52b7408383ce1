# Finds the system libraries liveplot draws and exports with, all from Debian's
# packages. A missing one stops configuration naming the package to install.

function(liveplot_require found package what)
  if(NOT ${found})
    message(FATAL_ERROR "liveplot needs ${what}: install the Debian package '${package}' "
                        "(apt-get install ${package}, or run scripts/test).")
  endif()
endfunction()

set(OpenGL_GL_PREFERENCE GLVND)
find_package(OpenGL QUIET OPTIONAL_COMPONENTS EGL GLX)
liveplot_require(OPENGL_FOUND libgl-dev "OpenGL")
liveplot_require(OPENGL_GLU_FOUND libglu1-mesa-dev "GLU")
# Pictures and films without a display: EGL on Mesa's surfaceless platform.
liveplot_require(OpenGL_EGL_FOUND libegl-dev "EGL")
liveplot_require(OpenGL_GLX_FOUND libgl-dev "GLX")

find_package(GLUT QUIET)
liveplot_require(GLUT_FOUND freeglut3-dev "freeglut")

# Debian's gl2ps ships neither a pkg-config file nor a CMake package: Findgl2ps.cmake.
if(NOT TARGET gl2ps::gl2ps)
  find_package(gl2ps QUIET)
  liveplot_require(gl2ps_FOUND libgl2ps-dev "gl2ps")
endif()

# Screen text: glyphs from FreeType, the font files found through fontconfig.
find_package(Freetype QUIET)
liveplot_require(FREETYPE_FOUND libfreetype-dev "FreeType")
find_package(Fontconfig QUIET)
liveplot_require(Fontconfig_FOUND libfontconfig-dev "fontconfig")

find_package(PNG QUIET)
liveplot_require(PNG_FOUND libpng-dev "libpng")

# The window checks for a display itself before freeglut would end the program.
find_package(X11 QUIET)
liveplot_require(X11_FOUND libx11-dev "Xlib")
