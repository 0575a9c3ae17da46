// Put in front of both stages of Surface.

uniform vec4 lampPlaces[4]; // w is 1 / range squared
uniform vec4 lampColors[4];

vec3 LampLight(int lamp, vec3 position, vec3 normal) {
    vec3 toLamp = lampPlaces[lamp].xyz - position;
    float squared = dot(toLamp, toLamp) + 0.001;
    float fade = max(1.0 - squared * lampPlaces[lamp].w, 0.0);
    // The light wraps a little around edges, as if it had bounced.
    float facing = max(dot(normal, toLamp) * inversesqrt(squared) * 0.75 + 0.25, 0.0);
    return lampColors[lamp].rgb * (0.7 * fade * fade * facing);
}
