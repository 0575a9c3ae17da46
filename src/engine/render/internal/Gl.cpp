/*
 * Ties OpenGL objects to C++ lifetimes and builds textures and shader programs on top of that.
 * Each object is stamped with the number of the context it was made in, and the number moves on
 * when a context starts or ends. An object is deleted through OpenGL only while its stamp matches,
 * so assets may outlive the window. The counters here are plain globals without locking.
 */
#include "engine/render/internal/Gl.h"

#include <GLES2/gl2ext.h>
#include <fmt/core.h>

#include <array>
#include <stdexcept>
#include <utility>

namespace engine::gl {
namespace {

/// Numbers the contexts; it also moves on when one ends, so that no object matches it then.
unsigned currentContext = 0;
std::int64_t textureBytes = 0;

using Message = std::array<char, 2048>;

void Attach(GLuint program, GLenum stage, const std::string& file, std::string_view defines) {
    const std::string_view body = ShaderSource(file);
    if (body.empty()) throw std::runtime_error("There is no shader " + file);
    // The version has to stand on the first line. The line directive restarts the count after the
    // defines, so that compiler messages give line numbers of the shader file itself.
    const std::string source = fmt::format("#version 300 es\nprecision highp float;\n{}\n#line 1\n{}", defines, body);
    const char* text = source.c_str();
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    glAttachShader(program, shader);
    glDeleteShader(shader); // It lasts for as long as it is attached.

    GLint compiled = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled) return;
    Message message{};
    glGetShaderInfoLog(shader, message.size(), nullptr, message.data());
    throw std::runtime_error(file + ": " + message.data());
}

} // namespace

// The first context gets number 1, its end makes it 2, and the next context gets 3, so objects
// stamped 1 never match again.
Context::Context() {
    ++currentContext;
}

Context::~Context() {
    ++currentContext;
}

Object::Object(Kind kind) : kind(kind), context(currentContext) {
    switch (kind) {
    case Kind::Buffer: glGenBuffers(1, &id); break;
    case Kind::VertexArray: glGenVertexArrays(1, &id); break;
    case Kind::Texture: glGenTextures(1, &id); break;
    case Kind::FrameBuffer: glGenFramebuffers(1, &id); break;
    case Kind::RenderBuffer: glGenRenderbuffers(1, &id); break;
    case Kind::Program: id = glCreateProgram(); break;
    }
}

// Swapping hands the old object to the other side, whose destructor then deletes it.
Object& Object::operator=(Object&& other) noexcept {
    std::swap(kind, other.kind);
    std::swap(id, other.id);
    std::swap(context, other.context);
    return *this;
}

Object::~Object() {
    // After its context has gone, an id may be the name of an unrelated object in a newer one, so
    // it must not be deleted.
    if (!IsAlive()) return;
    switch (kind) {
    case Kind::Buffer: glDeleteBuffers(1, &id); break;
    case Kind::VertexArray: glDeleteVertexArrays(1, &id); break;
    case Kind::Texture: glDeleteTextures(1, &id); break;
    case Kind::FrameBuffer: glDeleteFramebuffers(1, &id); break;
    case Kind::RenderBuffer: glDeleteRenderbuffers(1, &id); break;
    case Kind::Program: glDeleteProgram(id); break;
    }
}

bool Object::IsAlive() const {
    return id != 0 && context == currentContext;
}

// The vertex array records the buffer that is bound when the pointer is set, hence the two binds
// first. A byte colour of 255 reaches the shader as 1.0.
void VertexArray::Attribute(GLuint location, const Buffer& buffer, int count, GLenum type, std::size_t stride,
                            std::size_t offset, GLuint divisor) const {
    Bind();
    glBindBuffer(GL_ARRAY_BUFFER, buffer.Id());
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, count, type, type != GL_FLOAT, static_cast<GLsizei>(stride),
                          reinterpret_cast<const void*>(offset));
    glVertexAttribDivisor(location, divisor);
}

// OpenGL's default minifying filter expects smaller levels, and a texture without them would be
// incomplete; plain linear filtering avoids that.
Texture::Texture() : Object(Kind::Texture) {
    glBindTexture(GL_TEXTURE_2D, Id());
    for (GLenum filter : {GL_TEXTURE_MIN_FILTER, GL_TEXTURE_MAG_FILTER})
        glTexParameteri(GL_TEXTURE_2D, filter, GL_LINEAR);
    for (GLenum axis : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T}) glTexParameteri(GL_TEXTURE_2D, axis, GL_CLAMP_TO_EDGE);
}

Texture::Texture(const Bitmap& bitmap, GLint wrap) : Texture() {
    const glm::ivec2 size = bitmap.Size();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, bitmap.Data());
    glGenerateMipmap(GL_TEXTURE_2D);
    // Blending two levels would double the cost of every textured pixel on a software renderer.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    for (GLenum axis : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T}) glTexParameteri(GL_TEXTURE_2D, axis, wrap);
    // The smaller levels add about a third: 512 by 64 pixels take 131072 bytes, counted as 174762
    // with them.
    bytes = std::int64_t{size.x} * size.y * std::int64_t{sizeof(Rgba)} * 4 / 3;
    textureBytes += bytes;
}

// Gives back what the bitmap constructor counted, even when the context is gone; a texture made
// without a bitmap counted 0.
Texture::~Texture() {
    textureBytes -= bytes;
}

void Texture::Bind(int unit) const {
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, Id());
}

// It acts on whatever the active unit has bound, so Bind must come first. The remembered amount
// starts at 1, the OpenGL default.
void Texture::SetAnisotropy(float amount) const {
    if (std::exchange(anisotropy, amount) != amount)
        glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, amount);
}

std::int64_t Texture::TotalBytes() {
    return textureBytes;
}

// If either step throws, the Object base is already complete, so its destructor deletes the
// program and the shaders attached to it.
Program::Program(std::string_view name, std::string_view defines) : Object(Kind::Program) {
    Attach(Id(), GL_VERTEX_SHADER, std::string(name) + ".vert", defines);
    Attach(Id(), GL_FRAGMENT_SHADER, std::string(name) + ".frag", defines);
    glLinkProgram(Id());
    GLint linked = 0;
    glGetProgramiv(Id(), GL_LINK_STATUS, &linked);
    if (linked) return;
    Message message{};
    glGetProgramInfoLog(Id(), message.size(), nullptr, message.data());
    throw std::runtime_error(fmt::format("Shader {}: {}", name, message.data()));
}

// Names are compared by address, which is why they must be literals. A missing uniform is
// remembered as -1, which OpenGL ignores when it is set.
GLint Program::Location(const char* name) const {
    for (const auto& [known, location] : locations)
        if (known == name) return location;
    return locations.emplace_back(name, glGetUniformLocation(Id(), name)).second;
}

void Enable(GLenum capability, bool on) {
    if (on)
        glEnable(capability);
    else
        glDisable(capability);
}

// The views point into static storage and stay valid for the whole run. The last, empty pair keeps
// the array from having no elements.
std::string_view ShaderSource(std::string_view file) {
    static constexpr std::pair<std::string_view, std::string_view> Sources[] = {
#include <EmbeddedShaders.inc>
        {}};
    for (const auto& [name, text] : Sources)
        if (name == file) return text;
    return {};
}

} // namespace engine::gl
