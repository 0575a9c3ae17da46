// Colours are premultiplied, and lengths are in pixels.
in vec4 fill;
#ifdef TEXTURED
in vec2 uv;
uniform sampler2D picture;
#endif
#ifdef ROUNDED
in vec2 fromCenter;
flat in vec2 halfSize;
flat in vec3 edge; // radius, border width, 1 / softness
flat in vec4 border;
#endif

out vec4 color;

void main() {
    color = fill;
#ifdef TEXTURED
    color *= texture(picture, uv);
#endif
#ifdef ROUNDED
    vec2 corner = abs(fromCenter) - halfSize + edge.x;
    float outside = length(max(corner, 0.0)) + min(max(corner.x, corner.y), 0.0) - edge.x;
    vec4 line = border * clamp(outside + edge.y + 0.5, 0.0, 1.0);
    color = (line + color * (1.0 - line.a)) * smoothstep(0.0, 1.0, 0.5 - outside * edge.z);
#endif
}
