layout(location = 0) in vec3 vertexPosition;

uniform mat4 viewProjection;

#ifdef INSTANCED
// The first three rows of the instance's matrix.
layout(location = 5) in vec4 placeX;
layout(location = 6) in vec4 placeY;
layout(location = 7) in vec4 placeZ;
#endif

void main() {
#ifdef INSTANCED
    vec4 local = vec4(vertexPosition, 1.0);
    gl_Position = viewProjection * vec4(dot(placeX, local), dot(placeY, local), dot(placeZ, local), 1.0);
#else
    gl_Position = viewProjection * vec4(vertexPosition, 1.0);
#endif
}
