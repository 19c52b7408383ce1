// PNG encoding with libpng and the framebuffer read-back that feeds it.
// Framebuffer bindings and pack buffers, part of OpenGL since 3.0 and 2.1.
#define GL_GLEXT_PROTOTYPES 1
#include "interact/png_writer.h"

#include <GL/gl.h>
#include <png.h>

#include <array>
#include <csetjmp>
#include <cstddef>
#include <memory>

namespace liveplot {

bool well_formed(const RgbImage& image) {
    return image.width > 0 && image.height > 0 &&
           image.pixels.size() == static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 3;
}

namespace {

// A multisampled framebuffer object cannot be read directly: it is drawn into with a
// single-sampled one bound for reading beside it, which takes the resolved picture.
bool reads_resolved_picture() {
    GLint draw = 0, read = 0, sample_buffers = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &draw);
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read);
    glGetIntegerv(GL_SAMPLE_BUFFERS, &sample_buffers);  // of the draw framebuffer
    return draw != 0 && read != 0 && draw != read && sample_buffers > 0;
}

// Each pixel of the bound multisampled draw framebuffer, the mean of its samples, into the
// bound read framebuffer; the bindings are as they were afterwards.
void resolve_picture(int width, int height) {
    GLint draw = 0, read = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &draw);
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(draw));
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(read));
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(read));
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(draw));
}

// The host program's pixel-pack state and read source, taken for one read and given
// back: a bound pack buffer would take the pixels, pack settings would shift or pad
// the rows, and the host's next read would see ours.
class PackStateKept {
public:
    explicit PackStateKept(bool resolved) {
        for (Setting& s : settings_) glGetIntegerv(s.name, &s.value);
        glGetIntegerv(GL_PIXEL_PACK_BUFFER_BINDING, &pack_buffer_);
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &draw_framebuffer_);
        glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read_framebuffer_);
        // The picture is read where it was drawn (a window's back buffer, or the
        // colour buffer of the framebuffer object it was drawn into), or where it was resolved to.
        if (read_framebuffer_ != draw_framebuffer_ && !resolved)
            glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(draw_framebuffer_));
        glGetIntegerv(GL_READ_BUFFER, &read_buffer_);
        GLint draw_buffer = 0;
        glGetIntegerv(GL_DRAW_BUFFER, &draw_buffer);
        glReadBuffer(static_cast<GLenum>(draw_buffer));
        if (pack_buffer_ != 0) glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
        // Rows tightly packed, from the first pixel.
        for (const Setting& s : settings_) glPixelStorei(s.name, s.name == GL_PACK_ALIGNMENT ? 1 : 0);
    }
    ~PackStateKept() {
        for (const Setting& s : settings_) glPixelStorei(s.name, s.value);
        if (pack_buffer_ != 0) glBindBuffer(GL_PIXEL_PACK_BUFFER, static_cast<GLuint>(pack_buffer_));
        glReadBuffer(static_cast<GLenum>(read_buffer_));
        if (read_framebuffer_ != draw_framebuffer_)
            glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(read_framebuffer_));
    }
    PackStateKept(const PackStateKept&) = delete;
    PackStateKept& operator=(const PackStateKept&) = delete;

private:
    struct Setting {
        GLenum name;
        GLint value = 0;
    };
    std::array<Setting, 8> settings_{{{GL_PACK_ALIGNMENT}, {GL_PACK_ROW_LENGTH}, {GL_PACK_SKIP_ROWS},
                                      {GL_PACK_SKIP_PIXELS}, {GL_PACK_SWAP_BYTES}, {GL_PACK_LSB_FIRST},
                                      {GL_PACK_IMAGE_HEIGHT}, {GL_PACK_SKIP_IMAGES}}};
    GLint pack_buffer_ = 0, draw_framebuffer_ = 0, read_framebuffer_ = 0, read_buffer_ = 0;
};

}  // namespace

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
    const bool resolved = reads_resolved_picture();
    if (resolved) resolve_picture(width, height);
    glFinish();
    const PackStateKept kept(resolved);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, image.pixels.data());
}

namespace {

// Where encoded bytes go: a file, or a byte vector in memory.
void attach_file(png_structp png, void* file) { png_init_io(png, static_cast<std::FILE*>(file)); }

void append_bytes(png_structp png, png_bytep data, png_size_t n) {
    auto* out = static_cast<std::vector<unsigned char>*>(png_get_io_ptr(png));
    bool stored = true;
    try {
        out->insert(out->end(), data, data + n);
    } catch (...) {
        stored = false;
    }
    if (!stored) png_error(png, "out of memory");  // outside the try: nothing left to unwind
}

void attach_vector(png_structp png, void* bytes) { png_set_write_fn(png, bytes, append_bytes, nullptr); }

// libpng's and zlib's working memory (some 300 KB a picture, most of it the deflate
// stream's window and tables), kept by each thread from one picture to the next: given
// back to the system after every picture, it would be faulted in again for the next.
class PngMemory {
public:
    void* take(std::size_t size) noexcept {
        for (Block& b : blocks_)
            if (!b.in_use && b.size == size) {
                b.in_use = b.used = true;
                return b.bytes.get();
            }
        try {
            blocks_.push_back({std::make_unique_for_overwrite<std::byte[]>(size), size, true, true});
        } catch (...) {
            return nullptr;  // libpng reports the shortage
        }
        return blocks_.back().bytes.get();
    }
    void give_back(const void* bytes) noexcept {
        for (Block& b : blocks_)
            if (b.bytes.get() == bytes) b.in_use = false;
    }
    // After a picture: what it did not use goes (a picture of another size needs other blocks).
    void keep_what_was_used() noexcept {
        std::erase_if(blocks_, [](const Block& b) { return !b.used && !b.in_use; });
        for (Block& b : blocks_) b.used = false;
    }

private:
    struct Block {
        std::unique_ptr<std::byte[]> bytes;
        std::size_t size = 0;
        bool in_use = false, used = false;  // used: by the picture being written
    };
    std::vector<Block> blocks_;
};

PngMemory& png_memory() {
    thread_local PngMemory memory;
    return memory;
}

png_voidp take_png_memory(png_structp png, png_alloc_size_t size) {
    return static_cast<PngMemory*>(png_get_mem_ptr(png))->take(size);
}

void give_back_png_memory(png_structp png, png_voidp bytes) {
    if (bytes) static_cast<PngMemory*>(png_get_mem_ptr(png))->give_back(bytes);
}

struct PngRows {
    const unsigned char* pixels;  // bottom row first
    png_uint_32 width, height;
    int color_type;               // PNG_COLOR_TYPE_RGB or PNG_COLOR_TYPE_RGBA
    std::size_t channels;
};

// libpng reports errors by longjmp: no object with a destructor may live in this frame.
bool encode_rows(void (*attach)(png_structp, void*), void* target, const PngRows& rows) {
    PngMemory& memory = png_memory();
    png_structp png = png_create_write_struct_2(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr, &memory,
                                                take_png_memory, give_back_png_memory);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        memory.keep_what_was_used();
        return false;
    }
    attach(png, target);
    png_set_IHDR(png, info, rows.width, rows.height, 8, rows.color_type, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    const std::size_t stride = static_cast<std::size_t>(rows.width) * rows.channels;
    // OpenGL's rows run bottom-up, PNG's top-down.
    for (png_uint_32 row = rows.height; row > 0; --row) png_write_row(png, rows.pixels + (row - 1) * stride);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    memory.keep_what_was_used();
    return true;
}

}  // namespace

bool write_png(std::FILE* file, const RgbImage& image) {
    if (!well_formed(image)) return false;
    return encode_rows(attach_file, file,
                       {image.pixels.data(), static_cast<png_uint_32>(image.width),
                        static_cast<png_uint_32>(image.height), PNG_COLOR_TYPE_RGB, 3});
}

std::vector<unsigned char> encode_png_rgba(const unsigned char* pixels, int width, int height) {
    std::vector<unsigned char> bytes;
    if (!pixels || width <= 0 || height <= 0) return bytes;
    if (!encode_rows(attach_vector, &bytes,
                     {pixels, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), PNG_COLOR_TYPE_RGBA, 4}))
        bytes.clear();
    return bytes;
}

}  // namespace liveplot
