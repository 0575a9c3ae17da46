// Models. All the light that can be is worked out here, since pixels are what a software renderer pays for.

layout(location = 0) in vec3 vertexPosition;
layout(location = 1) in vec4 normalAndGlow;
layout(location = 2) in vec2 uv;
layout(location = 3) in vec4 color;

#if INSTANCED
// Which of the instance's colours multiplies the vertex's.
layout(location = 4) in float pick;
// The first three rows of the instance's matrix, and its colours.
layout(location = 5) in vec4 placeX;
layout(location = 6) in vec4 placeY;
layout(location = 7) in vec4 placeZ;
layout(location = 8) in vec4 paint0;
layout(location = 9) in vec4 paint1;
layout(location = 10) in vec4 paint2;
layout(location = 11) in vec4 paint3;
#endif

uniform mat4 viewProjection;
uniform vec3 toSun;
uniform vec3 sunColor;
uniform vec3 ambientSky;
uniform vec3 ambientGround;
uniform vec2 fogLine;
uniform vec4 tint;
uniform float glow;
uniform int lampCount;

out vec4 shadedAndAlpha;
out vec4 sunlitAndFog;

#if TEXTURED
uniform vec4 mapping;
out vec2 texturePoint;
#endif

#if SHADOW_TAPS > 0
uniform mat4 wideShadow;
uniform vec2 shadowOffsets;
out vec3 widePoint;
#if CASCADES > 1
uniform mat4 nearShadow;
out vec3 nearPoint;
#endif
#endif

#if GLOSSY || PIXEL_LAMPS > 0
out vec3 worldPoint;
out vec3 worldNormal;
#endif

#if PIXEL_LAMPS > 0
out vec3 albedo;
#endif

void main() {
#if INSTANCED
    vec4 local = vec4(vertexPosition, 1.0);
    vec3 position = vec3(dot(placeX, local), dot(placeY, local), dot(placeZ, local));
    vec3 normal = vec3(dot(placeX.xyz, normalAndGlow.xyz), dot(placeY.xyz, normalAndGlow.xyz),
                       dot(placeZ.xyz, normalAndGlow.xyz));
    vec4 paint = pick < 0.5 ? paint0 : pick < 1.5 ? paint1 : pick < 2.5 ? paint2 : paint3;
    vec4 base = color * paint * tint;
#else
    vec3 position = vertexPosition;
    vec3 normal = normalAndGlow.xyz;
    vec4 base = color * tint;
#endif
    gl_Position = viewProjection * vec4(position, 1.0);
    float unlit = max(glow, normalAndGlow.w);
    vec3 lit = base.rgb * (1.0 - unlit);

    // The sideways term keeps two walls apart where the sun reaches neither.
    vec3 light = mix(ambientGround, ambientSky, normal.y * 0.5 + 0.5) * (1.0 + dot(normal.xz, vec2(0.1, -0.04)));
    for (int lamp = PIXEL_LAMPS; lamp < lampCount; ++lamp) light += LampLight(lamp, position, normal);
    shadedAndAlpha = vec4(lit * light + base.rgb * unlit, base.a);
    float facing = max(dot(normal, toSun), 0.0);
    sunlitAndFog = vec4(lit * sunColor * facing * (1.4 - 0.5 * facing), gl_Position.w * fogLine.x + fogLine.y);

#if TEXTURED
    texturePoint = uv * mapping.xy + mapping.zw;
#endif
#if SHADOW_TAPS > 0
    widePoint = (wideShadow * vec4(position + normal * shadowOffsets.x, 1.0)).xyz;
#if CASCADES > 1
    nearPoint = (nearShadow * vec4(position + normal * shadowOffsets.y, 1.0)).xyz;
#endif
#endif
#if GLOSSY || PIXEL_LAMPS > 0
    worldPoint = position;
    worldNormal = normal;
#endif
#if PIXEL_LAMPS > 0
    albedo = lit;
#endif
}
