uniform sampler2D sprites;

in vec2 spritePoint;
in vec4 tint;
out vec4 pixel;

void main() {
    pixel = tint * texture(sprites, spritePoint).a;
}
