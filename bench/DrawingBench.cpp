// One scene, 2,500 shadowed boxes on a floor at 1280x720, drawn by bare GL and by the engine.
#include "DrawingBench.h"

#include "engine/Engine.h"
#include "engine/Runtime.h"
#include "engine/platform/Platform.h"
#include "engine/render/Graphics.h"
#include "engine/render/ModelRenderer.h"

#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>

#include <algorithm>
#include <chrono>
#include <ctime>

namespace {

using namespace engine;

constexpr int Width = 1280;
constexpr int Height = 720;
constexpr int ShadowPixels = 1024;
constexpr int Rows = 50;
const Vec3 Eye{0, 16, -34};

Runtime Open() {
    return Runtime({{Platform::FindNearProgram("content")}, WindowOptions{.Size = {Width, Height}, .Offscreen = true}});
}

Asset<Model> Box(Vec3 size) {
    return Content::Make<Model>(Json().Set("Parts", Json::Array{Json().Set("box", ToJson(size))}));
}

std::vector<std::pair<Asset<Model>, Vec3>> Boxes() {
    std::vector<std::pair<Asset<Model>, Vec3>> boxes;
    const Asset<Model> box = Box({0.5f, 1, 0.5f});
    // Column i % 50 and row i / 50 are shifted by 25, so x and z run from -25 to 24: box 1234
    // stands at (9, 0.5, -1). All these boxes share one model.
    for (int i = 0; i < Rows * Rows; ++i) boxes.emplace_back(box, Vec3(i % Rows - Rows / 2, 0.5f, i / Rows - Rows / 2));
    boxes.emplace_back(Box({200, 0.2f, 200}), Vec3());
    return boxes;
}

GLuint Link(const char* fragment) {
    // The depth pass uses this stage too, with the sun's matrix as `view`. Moving the point 0.08
    // along its normal keeps a lit face from shadowing itself, and * 0.5 + 0.5 takes clip
    // coordinates from -1..1 to a texture's 0..1. No division by w is needed because the sun's
    // projection is orthographic.
    const char* vertex = R"(
        layout(location = 0) in vec3 position; layout(location = 1) in vec3 normal;
        uniform mat4 view, sun; out vec3 shadowPoint; out float light;
        void main() {
            gl_Position = view * vec4(position, 1.0);
            shadowPoint = (sun * vec4(position + normal * 0.08, 1.0)).xyz * 0.5 + 0.5;
            light = max(dot(normal, vec3(-0.43, 0.74, -0.51)), 0.0);
        })";
    const GLuint program = glCreateProgram();
    for (const auto& [stage, body] : {std::pair{GL_VERTEX_SHADER, vertex}, {GL_FRAGMENT_SHADER, fragment}}) {
        // GLSL ES wants `#version` before anything else and gives fragment shaders no default
        // float precision, so both stages get this heading as their first string.
        const char* source[] = {"#version 300 es\nprecision highp float;\n", body};
        const GLuint shader = glCreateShader(stage);
        glShaderSource(shader, 2, source, nullptr);
        glCompileShader(shader);
        glAttachShader(program, shader);
    }
    glLinkProgram(program);
    return program;
}

/// Binds one buffer with every box, and returns the number of indices.
GLsizei UploadBoxes() {
    std::vector<Vec3> vertices;
    std::vector<std::uint32_t> indices;
    for (const auto& [model, place] : Boxes()) {
        // Each vertex takes two entries, position and normal, so half the size is the number of
        // vertices stored so far: after a model of 24, the next one's index 0 becomes 24. Indices
        // must go in before this model's own vertices, or they would be shifted too far.
        for (const std::uint32_t index : model->Sections[0].Indices) indices.push_back(index + vertices.size() / 2);
        for (const ModelVertex& vertex : model->Sections[0].Vertices)
            vertices.insert(vertices.end(), {vertex.Position + place, vertex.Normal});
    }
    GLuint buffers[2];
    glGenBuffers(2, buffers);
    // The index buffer's binding and the attributes belong to the bound vertex array, and the
    // later draws rely on this one staying bound.
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    glBufferData(GL_ARRAY_BUFFER, vertices.size() * sizeof(Vec3), vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, indices.size() * sizeof(indices[0]), indices.data(), GL_STATIC_DRAW);
    for (const GLuint input : {0, 1}) {
        // Position and normal alternate: 24 bytes from one vertex to the next, with the normal 12
        // bytes in.
        glEnableVertexAttribArray(input);
        glVertexAttribPointer(input, 3, GL_FLOAT, GL_FALSE, 2 * sizeof(Vec3),
                              reinterpret_cast<void*>(input * sizeof(Vec3)));
    }
    return static_cast<GLsizei>(indices.size());
}

/// A frame buffer whose depth texture stays bound.
GLuint MakeShadowBuffer() {
    GLuint depth = 0, frame = 0;
    glGenTextures(1, &depth);
    glBindTexture(GL_TEXTURE_2D, depth);
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_DEPTH_COMPONENT16, ShadowPixels, ShadowPixels);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    // `sampler2DShadow` needs comparison switched on; a look-up then returns how much of the
    // filtered area passes the depth test, not a depth.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glGenFramebuffers(1, &frame);
    glBindFramebuffer(GL_FRAMEBUFFER, frame);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth, 0);
    return frame;
}

void BoxesInBareGl(benchmark::State& state) {
    for (auto _ : state) {
        const bench::FloorFrame floor = bench::BareGlFrame();
        // The frames are timed inside `BareGlFrame`, so one iteration is enough; its milliseconds
        // become the seconds that manual time expects.
        state.SetIterationTime(floor.Wall / 1000);
        state.counters["processCpu"] = floor.ProcessCpu;
    }
}
BENCHMARK(BoxesInBareGl)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

Ref<SceneObject> Place(const Asset<Model>& model, Vec3 position, Ref<SceneObject> parent = {}) {
    const Ref<SceneObject> object = SceneObject::Create("Model", parent);
    object->GetTransform().SetLocalPosition(position);
    object->Add<ModelRenderer>()->Model = model;
    return object;
}

void AddSunAndCamera() {
    InstantiateFromJson(Json().Set("extends", "Daylight"));
    InstantiateFromJson(Json().Set("Camera", Json::Object()), {Eye, Facing(-Eye)});
    // As far as the bare shadow map reaches.
    Graphics::Settings().ShadowDistance = 62;
}

void TimeFrames(
    benchmark::State& state, Runtime& runtime, const std::function<void()>& change = [] {}) {
    const auto frame = [&] {
        // The settling frames run this as well, so any motion is already under way when timing
        // starts.
        change();
        runtime.GetWorld().Step(0.02f);
        // Waits for the drawing to end, so that its time falls within the frame that asked for it.
        glFinish();
    };
    for (int settling = 0; settling < 40; ++settling) frame();
    for (auto _ : state) frame();
    // These are the figures of the last frame alone, not sums over the run.
    state.counters["draws"] = Graphics::LastFrame().Draws;
    state.counters["triangles"] = Graphics::LastFrame().Triangles;
}

/// Each box is an object of its own, and there is sky and fog as well.
void BoxesInEngine(benchmark::State& state, ShadowQuality shadows) {
    Runtime runtime = Open();
    AddSunAndCamera();
    Graphics::Settings().Shadows = shadows;
    for (const auto& [model, place] : Boxes()) Place(model, place);
    TimeFrames(state, runtime);
}
BENCHMARK_CAPTURE(BoxesInEngine, HardShadows, ShadowQuality::Hard)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BoxesInEngine, SoftShadows, ShadowQuality::Soft)->Unit(benchmark::kMillisecond)->UseRealTime();

/// 24 moving characters of 15 bevelled parts each.
void CrowdInEngine(benchmark::State& state) {
    Runtime runtime = Open();
    AddSunAndCamera();
    Place(Box({200, 0.2f, 200}), {});
    const auto limb = Content::Make<Model>(Json::Parse(R"({"Parts": [{"box": 0.4, "bevel": 0.05}]})"));
    std::vector<Ref<SceneObject>> crowd;
    for (int i = 0; i < 24; ++i) {
        // Six columns and four rows, 4 apart: character 23 stands at x = 5 * 4 - 10 = 10 and z = 3
        // * 4 - 18 = -6. The other fourteen parts are its children, so turning this one object
        // moves all fifteen.
        crowd.push_back(Place(limb, Vec3(i % 6 * 4 - 10, 1, i / 6 * 4 - 18)));
        for (int part = 1; part < 15; ++part) Place(limb, Vec3(part % 3 - 1, part / 3, 0) * 0.4f, crowd.back());
    }
    TimeFrames(state, runtime, [&] {
        for (const Ref<SceneObject>& character : crowd) character->GetTransform().Rotate({0, 3, 0});
    });
}
BENCHMARK(CrowdInEngine)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

bench::FloorFrame bench::BareGlFrame(const std::function<void(bool timing)>& timing) {
    const Runtime runtime = Open(); // For its window; the objects below end with the context.
    const GLsizei count = UploadBoxes();
    const GLuint shadowBuffer = MakeShadowBuffer();
    const GLuint depthOnly = Link("void main() {}");
    const GLuint shaded = Link(R"(
        uniform highp sampler2DShadow shadows; in vec3 shadowPoint; in float light; out vec4 pixel;
        void main() { pixel = vec4(vec3(0.5 + 0.5 * light * texture(shadows, shadowPoint)), 1.0); })");
    const Mat4 view =
        glm::perspectiveLH_NO(Radians(60), float{Width} / Height, 0.1f, 600.0f) * glm::lookAtLH(Eye, {}, Axis::Up);
    // The eye is only about one unit from the origin, amid the boxes, so the near plane lies 80
    // behind it. A half-width of 36 takes in the farthest box centre, about 35.4 from the middle.
    const Mat4 sun = glm::orthoLH_NO(-36.0f, 36.0f, -36.0f, 36.0f, -80.0f, 80.0f) *
                     glm::lookAtLH(Vec3(-0.43f, 0.74f, -0.51f), {}, Axis::Up);
    const auto pass = [&](GLuint frame, glm::ivec2 size, GLuint program, const Mat4& from) {
        glBindFramebuffer(GL_FRAMEBUFFER, frame);
        glViewport(0, 0, size.x, size.y);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glUseProgram(program);
        glUniformMatrix4fv(glGetUniformLocation(program, "view"), 1, GL_FALSE, &from[0].x);
        // The depth-only program has no use for `shadowPoint`, so `sun` may be optimised away
        // there; its location is then -1, which GL ignores.
        glUniformMatrix4fv(glGetUniformLocation(program, "sun"), 1, GL_FALSE, &sun[0].x);
        glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, nullptr);
    };
    const auto frame = [&] {
        // The shadow map must be filled before the second pass samples it. The `shadows` sampler
        // keeps its default of texture unit 0, so the depth texture has to stay bound there.
        pass(shadowBuffer, glm::ivec2(ShadowPixels), depthOnly, sun);
        pass(0, {Width, Height}, shaded, view);
        glFinish();
    };
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    frame(); // The driver sets itself up in the first.
    const auto processor = [] {
        timespec now{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
        return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
    };
    constexpr std::size_t Frames = 200;
    std::vector<double> lengths(Frames), processorTimes(Frames);
    if (timing) timing(true);
    for (std::size_t i = 0; i < Frames; ++i) {
        const auto start = std::chrono::steady_clock::now();
        const double processorStart = processor();
        frame();
        processorTimes[i] = processor() - processorStart;
        lengths[i] = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    if (timing) timing(false);
    // GL keeps an error until it is asked for, so one check here covers the set-up and the frames
    // without adding a call to the timed part. `timing(false)` comes first, so the caller is told
    // of the end even when this throws.
    if (glGetError() != GL_NO_ERROR) throw std::runtime_error("GL reported an error");
    const auto median = [](std::vector<double>& values) {
        // Sorts in place; of 200 values this takes index 100, the upper of the two in the middle.
        std::sort(values.begin(), values.end());
        return values[values.size() / 2];
    };
    return {.Wall = median(lengths), .ProcessCpu = median(processorTimes)};
}
