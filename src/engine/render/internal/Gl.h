#pragma once

#include "engine/render/Bitmap.h"

#include <GLES3/gl3.h>

#include <string_view>
#include <utility>

/// Owners of OpenGL objects. One that outlives its context, as cached assets do, simply becomes empty.
namespace engine::gl {

/// Marks the time during which the window's context can be used. The renderer holds it.
class Context {
public:
    Context();
    ~Context();
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;
};

enum class Kind { Buffer, VertexArray, Texture, FrameBuffer, RenderBuffer, Program };

/// One object of any kind, made by the constructor.
class Object {
public:
    explicit Object(Kind kind);
    Object(Object&& other) noexcept : kind(other.kind), id(std::exchange(other.id, 0)), context(other.context) {}
    Object& operator=(Object&& other) noexcept;
    ~Object();

    GLuint Id() const { return id; }
    /// False once its context is gone.
    bool IsAlive() const;

private:
    Kind kind;
    GLuint id = 0;
    unsigned context;
};

class Buffer : public Object {
public:
    Buffer() : Object(Kind::Buffer) {}

    /// Binds the buffer to `target` and replaces its contents.
    template <class T>
    void Upload(GLenum target, const std::vector<T>& items, GLenum usage = GL_STREAM_DRAW) const {
        glBindBuffer(target, Id());
        glBufferData(target, static_cast<GLsizeiptr>(items.size() * sizeof(T)), items.data(), usage);
    }
};

class VertexArray : public Object {
public:
    VertexArray() : Object(Kind::VertexArray) {}

    void Bind() const { glBindVertexArray(Id()); }
    /// Binds this array and feeds a shader input from `buffer`, moving on once every `divisor` instances if that is
    /// not 0. Integer types are normalised.
    void Attribute(GLuint location, const Buffer& buffer, int count, GLenum type, std::size_t stride,
                   std::size_t offset, GLuint divisor = 0) const;
};

class Texture : public Object {
public:
    /// Without storage, bound to the active unit, filtered linearly and clamped at its edges.
    Texture();
    /// With the bitmap and its smaller levels.
    Texture(const Bitmap& bitmap, GLint wrap);
    Texture(Texture&&) = delete;
    ~Texture();

    /// Also makes that unit the active one.
    void Bind(int unit = 0) const;
    /// Sets the anisotropic filtering of the bound texture; the driver hears of it only when it changes.
    void SetAnisotropy(float amount) const;

    /// The size of all textures that were made from bitmaps.
    static std::int64_t TotalBytes();

private:
    std::int64_t bytes = 0;
    mutable float anisotropy = 1;
};

class Program : public Object {
public:
    /// Builds NAME.vert and NAME.frag of content/shaders, which are embedded in the program. The version line, high
    /// default precision and `defines` are put in front of both. Throws with the compiler's message.
    explicit Program(std::string_view name, std::string_view defines = {});

    void Use() const { glUseProgram(Id()); }

    // Each sets a uniform of the program in use. Names are string literals; one that the shader lacks is ignored.
    void Set(const char* name, int value) const { glUniform1i(Location(name), value); }
    void Set(const char* name, float value) const { glUniform1f(Location(name), value); }
    void Set(const char* name, Vec2 value) const { glUniform2fv(Location(name), 1, &value.x); }
    void Set(const char* name, Vec3 value) const { glUniform3fv(Location(name), 1, &value.x); }
    void Set(const char* name, Vec4 value) const { glUniform4fv(Location(name), 1, &value.x); }
    void Set(const char* name, const Mat4& value) const {
        glUniformMatrix4fv(Location(name), 1, GL_FALSE, &value[0].x);
    }
    void Set(const char* name, std::span<const Vec4> values) const {
        glUniform4fv(Location(name), static_cast<GLsizei>(values.size()), &values[0].x);
    }

private:
    GLint Location(const char* name) const;

    mutable std::vector<std::pair<const char*, GLint>> locations;
};

/// Switches a capability such as `GL_BLEND`.
void Enable(GLenum capability, bool on);

/// The text of a file of content/shaders; empty when there is none.
std::string_view ShaderSource(std::string_view file);

} // namespace engine::gl
