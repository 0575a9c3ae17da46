uniform vec3 fogColor;
uniform vec2 blending; // whether alpha counts, and whether the surface covers what is behind it

in vec4 shadedAndAlpha;
in vec4 sunlitAndFog;
out vec4 pixel;

#if TEXTURED
uniform sampler2D pattern;
in vec2 texturePoint;
#endif

#if GLOSSY || PIXEL_LAMPS > 0
in vec3 worldPoint;
in vec3 worldNormal;
#endif

#if PIXEL_LAMPS > 0
in vec3 albedo;
#endif

#if GLOSSY
uniform vec3 eye;
uniform vec3 toSun;
uniform vec3 sunColor;
uniform float gloss;

float Highlight() {
    float shine = max(dot(normalize(worldNormal), normalize(normalize(eye - worldPoint) + toSun)), 0.0);
    for (int i = 0; i < 5; ++i) shine *= shine;
    return shine * gloss;
}
#endif

#if SHADOW_TAPS > 0
uniform highp sampler2DShadow shadowMap;
uniform vec2 shadowTexel;
uniform vec2 shadowDepthFade;
in vec3 widePoint;
#if CASCADES > 1
in vec3 nearPoint;
#endif

float Sunshine() {
    vec3 point = widePoint * 0.5 + 0.5;
#if CASCADES > 1
    point = max(abs(nearPoint.x), abs(nearPoint.y)) < 0.98 ? nearPoint * 0.5 + vec3(1.5, 0.5, 0.5) : point;
    point.x *= 0.5;
#endif
#if SHADOW_TAPS == 1
    float sun = texture(shadowMap, point);
#else
    // Each look-up already blends four texels; two of them, half a texel to either side, soften the edge further.
    vec3 aside = vec3(vec2(0.5, 0.5) * shadowTexel, 0.0);
    float sun = 0.5 * (texture(shadowMap, point + aside) + texture(shadowMap, point - aside));
#endif
    // Shadows fade out towards the edge of the map.
    vec3 edge = abs(widePoint);
    float depth = widePoint.z * shadowDepthFade.x + shadowDepthFade.y;
    return max(sun, clamp(max(max(edge.x, edge.y), depth) * 8.0 - 6.9, 0.0, 1.0));
}
#else
float Sunshine() {
    return 1.0;
}
#endif

void main() {
    float sun = Sunshine();
    vec4 color = vec4(shadedAndAlpha.rgb + sunlitAndFog.rgb * sun, shadedAndAlpha.a);
#if PIXEL_LAMPS > 0
    for (int lamp = 0; lamp < PIXEL_LAMPS; ++lamp) color.rgb += albedo * LampLight(lamp, worldPoint, worldNormal);
#endif
#if TEXTURED
    color *= texture(pattern, texturePoint);
#endif
#if GLOSSY
    color.rgb += sunColor * (Highlight() * sun);
#endif
    color.rgb = mix(color.rgb, fogColor * blending.y, clamp(sunlitAndFog.a, 0.0, 1.0));
    float alpha = mix(1.0, color.a, blending.x);
    pixel = vec4(color.rgb, blending.y) * alpha;
}
