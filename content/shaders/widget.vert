layout(location = 0) in vec2 position;
layout(location = 1) in vec2 inUv;
layout(location = 2) in vec4 inFill;
layout(location = 3) in vec4 inBorder;
layout(location = 4) in vec4 inFrame;
layout(location = 5) in vec3 inEdge;

uniform mat4 toClip;

out vec4 fill;
#ifdef TEXTURED
out vec2 uv;
#endif
#ifdef ROUNDED
out vec2 fromCenter;
flat out vec2 halfSize;
flat out vec3 edge;
flat out vec4 border;
#endif

void main() {
    gl_Position = toClip * vec4(position, 0.0, 1.0);
    fill = inFill;
#ifdef TEXTURED
    uv = inUv;
#endif
#ifdef ROUNDED
    fromCenter = inFrame.xy;
    halfSize = inFrame.zw;
    edge = inEdge;
    border = inBorder;
#endif
}
