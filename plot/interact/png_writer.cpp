// PNG encoding with libpng and the framebuffer read-back that feeds it.
#include "interact/png_writer.h"

#include <GL/gl.h>
#include <png.h>

#include <csetjmp>
#include <cstddef>

namespace liveplot {

RgbImage read_framebuffer(int width, int height) {
    RgbImage image;
    read_framebuffer(width, height, image);
    return image;
}

void read_framebuffer(int width, int height, RgbImage& image) {
    if (width <= 0 || height <= 0) {
        image = RgbImage{};
        return;
    }
    image.width = width;
    image.height = height;
    image.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
    glFinish();
    // Rows packed without padding, whatever the caller left in the pack state.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    glPixelStorei(GL_PACK_SKIP_ROWS, 0);
    glPixelStorei(GL_PACK_SKIP_PIXELS, 0);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, image.pixels.data());
}

namespace {

// libpng reports errors by longjmp: no object with a destructor may live in this frame.
bool encode_rows(std::FILE* file, const unsigned char* pixels, png_uint_32 width, png_uint_32 height) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    const std::size_t stride = static_cast<std::size_t>(width) * 3;
    // OpenGL's rows run bottom-up, PNG's top-down.
    for (png_uint_32 row = height; row > 0; --row) png_write_row(png, pixels + (row - 1) * stride);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool write_png(std::FILE* file, const RgbImage& image) {
    if (image.width <= 0 || image.height <= 0 || image.pixels.size() != static_cast<std::size_t>(image.width) *
                                                                           static_cast<std::size_t>(image.height) * 3)
        return false;
    return encode_rows(file, image.pixels.data(), static_cast<png_uint_32>(image.width),
                       static_cast<png_uint_32>(image.height));
}

}  // namespace liveplot
