// Set-up shared by the fuzz targets that draw: one GLUT window for the whole run, and
// a private scratch folder as the working directory, where exports land.
#pragma once

#include <GL/freeglut.h>

#include <filesystem>
#include <string>

namespace liveplot::fuzz {

inline void open_window_in_scratch(int* argc, char** argv, const std::string& name) {
    glutInit(argc, argv);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    glutInitWindowSize(400, 300);
    glutCreateWindow(name.c_str());
    const auto scratch = std::filesystem::temp_directory_path() / name;
    std::filesystem::create_directories(scratch);
    std::filesystem::current_path(scratch);
}

}  // namespace liveplot::fuzz
