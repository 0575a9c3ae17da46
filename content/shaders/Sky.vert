// One triangle over the whole screen, behind everything.

uniform mat4 rays;

out vec3 ray;

void main() {
    vec2 corner = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    ray = mat3(rays) * vec3(corner, 1.0);
    gl_Position = vec4(corner, 1.0, 1.0);
}
