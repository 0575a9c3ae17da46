uniform vec3 zenith;
uniform vec3 horizon;
uniform vec3 toSun;
uniform vec3 sunColor;

in vec3 ray;
out vec4 pixel;

void main() {
    vec3 way = normalize(ray);
    float low = 1.0 - max(way.y, 0.0);
    float haze = low * low * low * low;
    float fromSun = 1.0 - dot(way, toSun);
    float sun = clamp((0.0009 - fromSun) * 5000.0, 0.0, 2.0) + 0.9 / (1.0 + fromSun * 70.0);
    pixel = vec4(mix(zenith + sunColor * sun, horizon, haze), 1.0);
}
