// Particles, lines and trails. Their colours are premultiplied, so fog simply fades them.

layout(location = 0) in vec3 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 color;

uniform mat4 viewProjection;
uniform vec2 fogLine;

out vec2 spritePoint;
out vec4 tint;

void main() {
    gl_Position = viewProjection * vec4(position, 1.0);
    spritePoint = uv;
    tint = color * (1.0 - clamp(gl_Position.w * fogLine.x + fogLine.y, 0.0, 1.0));
}
