/*
 * Checks where widgets end up and how text fits. PlaceOf finds an object by name and returns its
 * rounded bounds, which the tests compare with places worked out by hand on a 1920 by 1080 screen,
 * where a canvas unit is one pixel. The text tests measure instead of comparing fixed sizes, so
 * they hold for whatever widths the font has.
 */
#include "engine/platform/Screen.h"
#include "engine/ui/Ui.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

/// Left, bottom, width and height in whole pixels.
std::array<int, 4> PlaceOf(std::string_view path) {
    // Bounds encloses a turned rectangle upright, so a 200 by 100 box at twice the size and turned
    // by 90 reads 200 wide and 400 high.
    const Box2 box = Widgets::AreaOf(*Scenes::Find(path)).Bounds();
    return {RoundToInt(box.Min.x), RoundToInt(box.Min.y), RoundToInt(box.Size().x), RoundToInt(box.Size().y)};
}

} // namespace

TEST_F(Engine, RectanglesFollowTheirAnchors) {
    Screen::SetResolution({1920, 1080}, false);
    // Margins run left, top, right, bottom: 1920 - 10 - 30 leaves 1880. A 0 in MaxSize sets no
    // limit, and a capped rectangle stays centred, so 140 of 540 starts at (540 - 140) / 2 = 200.
    const std::pair<const char*, std::array<int, 4>> cases[] = {
        {R"("layer": 0)", {0, 0, 1920, 1080}},
        {R"("Rect": {"Size": [200, 100]})", {860, 490, 200, 100}},
        {R"("Rect": {"Anchor": "top-left", "Size": 100, "Margin": 20})", {20, 960, 100, 100}},
        {R"("Rect": {"Anchor": "bottom-edge", "Size": [0, 50], "Margin": [10, 0, 30, 5]})", {10, 5, 1880, 50}},
        {R"("Rect": {"Anchor": "right", "Size": 100, "Offset": [-10, 10]})", {1810, 500, 100, 100}},
        {R"("Rect": {"Anchor": [0.5, 0, 1, 0.5], "MaxSize": [0, 140]})", {960, 200, 960, 140}},
        {R"("Rect": {"Size": [200, 100]}, "rotation": [0, 0, 90], "scale": 2)", {860, 340, 200, 400}},
    };
    for (const auto& [json, place] : cases) {
        const auto canvas = Spawn(fmt::format(R"({{"Canvas": {{}}, "children": [{{"name": "Box", {}}}]}})", json));
        EXPECT_EQ(PlaceOf("Box"), place) << json;
        // Put to sleep so that the next round finds its own "Box" and not this one.
        canvas->SetActive(false);
    }
    EXPECT_THROW(Spawn(R"({"Rect": {"Anchor": "middle"}})"), ContentError);
    EXPECT_THROW(Spawn(R"({"Icon": {"Name": "no-such-icon"}})"), ContentError);
}

TEST_F(Engine, ACanvasNeverHasLessRoomThanItWasDesignedFor) {
    const auto canvas = Spawn(R"({"Canvas": {}})");
    // The smaller of the two ratios to 1920 by 1080 sets the scale. For 960 by 720 that is 0.5,
    // not 0.67, so the height grows to 720 / 0.5 = 1440.
    for (const auto& [screen, units] :
         {std::pair<glm::ivec2, Vec2>{{960, 720}, {1920, 1440}}, {{1260, 540}, {2520, 1080}}}) {
        Screen::SetResolution(screen, false);
        Step();
        EXPECT_EQ(Widgets::AreaOf(*canvas).Size, units);
    }
}

TEST_F(Engine, LayoutsShareRoomAndFitTheirContent) {
    Screen::SetResolution({1920, 1080}, false);
    // Padding leaves 500 inside. In the row, 500 less Fixed's 100 and two gaps of 20 is 360,
    // shared 1 to 2 as 120 and 240; the empty text takes neither width nor a gap. Three cells of
    // 150 fit side by side, so the fourth opens a second row and the grid is 110 high. The panel
    // is then 10 + 40 + 10 + 110 + 10 = 180.
    Spawn(R"({"Canvas": {}, "children": [{
        "name": "Panel", "Rect": {"Anchor": "bottom-left", "Size": [520, 0]}, "Column": {"Padding": 10, "Spacing": 10},
        "children": [
            {"name": "Line", "Row": {"Spacing": 20, "Align": "fill"}, "children": [
                {"name": "Fixed", "Rect": {"Size": [100, 40]}}, {"name": "Empty", "Text": {}},
                {"name": "One", "Rect": {"Flex": 1, "MinSize": [60, 0]}}, {"name": "Two", "Rect": {"Flex": 2}}]},
            {"name": "Cells", "Grid": {"CellSize": [150, 50], "Spacing": 10, "Align": "top-left"}, "children": [
                {"name": "Cell", "repeat": {"count": 3}}, {"name": "Last"}]}]}]})");
    EXPECT_EQ(PlaceOf("Panel"), (std::array{0, 0, 520, 180}));
    EXPECT_EQ(PlaceOf("One"), (std::array{130, 130, 120, 40}));
    EXPECT_EQ(PlaceOf("Two"), (std::array{270, 130, 240, 40}));
    EXPECT_EQ(PlaceOf("Last"), (std::array{10, 10, 150, 50}));

    // Without the fourth cell the grid loses a row and its gap, 60 in all.
    Scenes::Find("Last")->SetActive(false);
    EXPECT_EQ(PlaceOf("Panel"), (std::array{0, 0, 520, 120}));
}

TEST_F(Engine, TextWrapsThenShrinksThenOverflows) {
    const auto text = Spawn(R"({"Text": {"Size": 30}})")->Get<Text>();
    for (const char* words :
         {"several short words in a row", "несколько коротких слов", "空白のない長い日本語の文章です"}) {
        text->SetText(words);
        // Axis 0 with no limit gives the unbroken width; axis 1 gives the height at a given width.
        const float width = text->Measure(0, 0);
        const float line = text->Measure(1, width);
        // The last sample has no spaces, so it has to break between characters to reach two lines.
        EXPECT_FLOAT_EQ(text->Measure(1, width * 0.8f), 2 * line) << words;
        EXPECT_FALSE(text->Overflows({width * 0.8f, line * 0.8f})) << words;
        // Fitting here would take about 0.4 of the size, which is further than shrinking goes.
        EXPECT_TRUE(text->Overflows({width * 0.4f, line * 0.8f})) << words;
        text->Shrink = false;
        EXPECT_TRUE(text->Overflows({width * 0.8f, line})) << words;
        // The same text serves the next round, which expects shrinking again.
        text->Shrink = true;
    }
}

TEST_F(Engine, TagsTakeNoRoomUnlessAPlayerWroteThem) {
    const auto text = Spawn(R"({"Text": {}})")->Get<Text>();
    const auto widthOf = [&](std::string words) {
        text->SetText(std::move(words));
        return text->Measure(0, 0);
    };
    const std::string tagged = "<color=#ff0000>name</color>";
    const float plain = widthOf("name");
    EXPECT_EQ(widthOf(tagged), plain);
    EXPECT_EQ(widthOf("</color>name"), plain);
    EXPECT_GT(widthOf("<b>name</b>"), plain);
    // A tag that cannot be read is shown as written, as is a lone "<".
    EXPECT_GT(widthOf("<color=#zz>name<"), 2 * plain);
    const float escaped = widthOf(Text::Escape(tagged));
    text->Tags = false;
    // Escaping and switching tags off must both show the markup literally, so their widths nearly
    // agree.
    EXPECT_NEAR(widthOf(tagged), escaped, 3);
    EXPECT_GT(escaped, 3 * plain);
}
