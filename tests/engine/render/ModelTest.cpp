/*
 * Builds models from JSON parts and checks the geometry that comes out: enclosed volume, upper
 * bounds, the direction of slopes, terrain heights, error messages and material copies. Build
 * wraps part descriptions in a model document and hands it to Content. Volume and SeenVolume
 * reduce a mesh to one number, which exposes holes and inverted faces that a vertex count would
 * miss. Drawn sections and the solid mesh are measured separately because they can differ.
 */
#include "engine/render/ModelRenderer.h"
#include "support/EngineTest.h"

using namespace engine;
using testing::HasSubstr;
using testing::ThrowsMessage;

namespace {

// A non-empty more goes in front of "Parts", so it has to end with its own comma.
Asset<Model> Build(const std::string& parts, const std::string& more = "") {
    return Content::Make<Model>(Json::Parse("{" + more + "\"Parts\": [" + parts + "]}"));
}

/// Only a closed surface whose triangles all face outward gives the true volume.
float Volume(const std::vector<Vec3>& positions, const std::vector<std::uint32_t>& indices) {
    // The shift moves the mesh off the origin. A face whose plane passes through the origin adds
    // nothing to the sum, so a missing one could go unnoticed there; a closed mesh keeps its
    // volume wherever it lies.
    const auto at = [&](std::size_t i) { return positions[indices[i]] + Vec3(0.3f, 0.7f, 1.1f); };
    float volume = 0;
    // Sums the signed tetrahedra spanned by the origin and each triangle, so an inside-out mesh
    // comes out negative.
    for (std::size_t i = 0; i < indices.size(); i += 3) volume += glm::dot(at(i), glm::cross(at(i + 1), at(i + 2))) / 6;
    return volume;
}

// A section may be open on its own: Volume shifts them all alike, so the signed parts still add up
// if the sections close together.
float SeenVolume(const Model& model) {
    float volume = 0;
    for (const ModelSection& section : model.Sections) {
        std::vector<Vec3> positions;
        for (const ModelVertex& vertex : section.Vertices) positions.push_back(vertex.Position);
        volume += Volume(positions, section.Indices);
    }
    return volume;
}

} // namespace

TEST_F(Engine, ModelPartsAreClosedAndFaceOutward) {
    // The stairs show steps 0.5, 1, 1.5 and 2 high, 5 in all, but are solid as a ramp of half of 4
    // * 2 * 1, which is 4. The wall's ring is 6 * 6 less 4 * 4, times 3 high, or 60, and its
    // openings take 6. The model scaled by -2 would measure -2 if its winding were not turned
    // back.
    const struct {
        const char* Part;
        float Seen;
        float Solid;
        Vec3 Max;
    } cases[] = {
        {R"({"box": [1, 2, 3]})", 6, 6, {0.5f, 1, 1.5f}},
        {R"({"box": [[4, 0, 0], [2, 2, 2]], "bevel": 0.25})", 7.33f, 8, {4, 2, 2}},
        {R"({"box": 1, "at": [2, 0, 0], "mirror": "xz", "solid": false})", 4, 0, {2.5f, 0.5f, 0.5f}},
        {R"({"box": 1, "at": [0, 0, 3], "repeat": {"count": 2, "turn": 90}})", 2, 2, {3.5f, 0.5f, 3.5f}},
        {R"({"box": 1, "repeat": {"count": 100, "step": [2, 0, 0]}})", 100, 100, {198.5f, 0.5f, 0.5f}},
        {R"({"box": 1, "each": [[0, 0, 0], [5, 0, 0, 90, 2]]})", 9, 9, {6, 1, 1}},
        {R"({"wedge": [2, 1, 4]})", 4, 4, {1, 0.5f, 2}},
        {R"({"stairs": [4, 2, 1], "rise": "-x", "steps": 4})", 5, 4, {2, 1, 0.5f}},
        {R"({"cylinder": [1, 4], "axis": "z", "sides": 64})", 4 * Pi, 4 * Pi, {1, 1, 2}},
        {R"({"cone": [1, 3], "sides": 64})", Pi, Pi, {1, 1.5f, 1}},
        {R"({"sphere": [1, 3, 1], "sides": 64})", 4 * Pi, 4 * Pi, {1, 3, 1}},
        {R"({"capsule": [1, 4], "sides": 64})", 10.47f, 10.47f, {1, 2, 1}},
        {R"({"rod": [[0, 0, 0], [3, 0, 0]], "radius": 1, "sides": 64})", 3 * Pi, 3 * Pi, {3, 1, 1}},
        {R"({"lathe": [[1, 2], [1, 0]], "sides": 64})", 2 * Pi, 2 * Pi, {1, 2, 1}},
        {R"({"extrude": [[0, 0], [0, 2], [1, 2], [1, 1], [3, 1], [3, 0]], "axis": "x"})", 4, 4, {0.5f, 2, 3}},
        {R"({"extrude": [[0, 0], [1, 0], [2, 0], [0, 3]], "axis": "y"})", 3, 3, {2, 0.5f, 3}},
        {R"({"wall": [[0, 0], [5, 0], [5, 5], [0, 5], [0, 0]], "height": 3, "thickness": 1,
             "openings": [{"door": 2, "size": 2}, {"window": [7, 12], "size": 1}]})",
         54,
         54,
         {5.5f, 3, 5.5f}},
        {R"({"model": {"Parts": [{"box": [[0, 0, 0], [1, 1, 1]]}]}, "scale": [-2, 1, 1]})", 2, 2, {0, 1, 1}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.Part);
        const Asset<Model> model = Build(each.Part);
        // One percent leaves room for 64 flat sides in place of a circle. Where 0 is expected the
        // tolerance is 0 too, so "solid": false must give exactly nothing.
        EXPECT_NEAR(SeenVolume(*model), each.Seen, each.Seen * 0.01f);
        EXPECT_NEAR(Volume(model->SolidPositions, model->SolidIndices), each.Solid, each.Solid * 0.01f);
        EXPECT_LT(glm::distance(model->Bounds.Max, each.Max), 0.01f);
    }
}

TEST_F(Engine, SlopesRiseTheWayTheySay) {
    const std::pair<std::string, Vec3> cases[] = {
        {"+z", {0, 0, 1}}, {"-z", {0, 0, -1}}, {"+x", {1, 0, 0}}, {"-x", {-1, 0, 0}}};
    for (const auto& [rise, way] : cases) {
        const Asset<Model> model = Build(R"({"wedge": 2, "rise": ")" + rise + "\"}");
        // The wedge spans -1 to 1, so a corner is either at the bottom or on the side the slope
        // rises to.
        for (const Vec3& corner : model->SolidPositions)
            EXPECT_TRUE(corner.y < 0 || glm::dot(corner, way) > 0.99f) << rise;
    }
}

TEST_F(Engine, TerrainHasItsHillsAndFlats) {
    const auto model = Build(R"({"terrain": 80, "bumps": 0, "hills": [[20, 20, 10, 7]], "flats": [[-20, 0, 6, -2]]})");
    EXPECT_GT(model->Sections.size(), 4u);
    // Matched exactly: the hilltop, a point 5 from the flat's centre and so still level, and an
    // untouched corner of the 80 wide ground.
    EXPECT_THAT(model->SolidPositions, testing::IsSupersetOf({Vec3(20, 7, 20), Vec3(-20, -2, 5), Vec3(40, 0, -40)}));
}

TEST_F(Engine, ModelMistakesAreNamed) {
    // Items count from 0, so the second box is item 1. A door at 4 passes the end of a wall 4
    // long; where the wall turns and goes on, the same door meets the corner instead.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"box": 1}, {"box": 1, "colour": "#ffffff"})", "item 1: unknown key \"colour\""},
        {R"({"at": [0, 0, 0]})", "names no shape"},
        {R"({"box": 1, "color": "Shirt"})", "not one of the model's Slots"},
        {R"({"sphere": 1, "sides": 1})", "sides: out of range"},
        {R"({"box": 1, "material": "Cheese"})", "Cheese"},
        {R"({"wall": [[0, 0], [4, 0]], "openings": [{"door": 4}]})", "beyond the wall's end"},
        {R"({"wall": [[0, 0], [4, 0], [4, 4]], "openings": [{"door": 4}]})", "a corner"},
    };
    for (const auto& each : cases)
        EXPECT_THAT([&] { Build(each.first); }, ThrowsMessage<std::exception>(HasSubstr(each.second)));
}

TEST_F(Engine, AnOwnMaterialLeavesTheSharedOneAlone) {
    const auto renderer =
        Spawn(R"({"ModelRenderer": {"Model": {"Parts": [{"box": 1, "material": "Wood"}]}}})")->Get<ModelRenderer>();
    const Asset<Material> wood = Content::Load<Material>("Wood");
    const Color before = wood->Color;
    renderer->OwnMaterial().Color = {1, 0, 0};
    // The second call must return the same copy, not a fresh one, or the red would be lost.
    EXPECT_EQ(renderer->OwnMaterial().Color, (Color{1, 0, 0}));
    EXPECT_EQ(renderer->MaterialAt()->Name(), "Wood");
    EXPECT_EQ(wood->Color, before);
}
