// A multisampled picture for drawing tests: a framebuffer object with several samples a
// pixel, as an antialiased window has, resolved to one colour a pixel to be read back.
#pragma once

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include <array>
#include <vector>

namespace liveplot::test {

class MultisampledTarget {
public:
    // Bound for drawing (with multisampling on) while it lives; the window's framebuffer after.
    MultisampledTarget(int width, int height, int samples) : width_(width), height_(height) {
        glGenFramebuffers(2, framebuffers_.data());
        glGenRenderbuffers(3, renderbuffers_.data());
        attach(framebuffers_[1], renderbuffers_[2], 0, GL_RGBA8, GL_COLOR_ATTACHMENT0);
        attach(framebuffers_[0], renderbuffers_[1], samples, GL_DEPTH24_STENCIL8, GL_DEPTH_STENCIL_ATTACHMENT);
        attach(framebuffers_[0], renderbuffers_[0], samples, GL_RGBA8, GL_COLOR_ATTACHMENT0);
        complete_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glEnable(GL_MULTISAMPLE);
        glGetIntegerv(GL_SAMPLES, &samples_);
    }
    ~MultisampledTarget() {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteRenderbuffers(3, renderbuffers_.data());
        glDeleteFramebuffers(2, framebuffers_.data());
    }
    MultisampledTarget(const MultisampledTarget&) = delete;
    MultisampledTarget& operator=(const MultisampledTarget&) = delete;

    bool complete() const { return complete_; }
    int samples() const { return samples_; }

    // RGB rows from the bottom, each pixel the mean of its samples.
    std::vector<unsigned char> pixels() {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffers_[0]);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffers_[1]);
        glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffers_[1]);
        std::vector<unsigned char> rgb(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 3);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadBuffer(GL_COLOR_ATTACHMENT0);
        glReadPixels(0, 0, width_, height_, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffers_[0]);
        return rgb;
    }

private:
    void attach(GLuint framebuffer, GLuint renderbuffer, int samples, GLenum format, GLenum attachment) const {
        glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width_, height_);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, renderbuffer);
    }

    int width_, height_;
    GLint samples_ = 0;
    bool complete_ = false;
    std::array<GLuint, 2> framebuffers_{};   // multisampled, resolved
    std::array<GLuint, 3> renderbuffers_{};  // colour and depth of the first, colour of the second
};

}  // namespace liveplot::test
