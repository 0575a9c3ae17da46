/*
 * Checks how JSON content becomes objects: prefabs that extend, nest and repeat, event bindings
 * that run actions, and errors that say where a mistake is. Paint stands for an asset and Sign for
 * a component, and between them they have number, enum, asset, reference and event fields to fill.
 * The tests add content under a path first, then spawn or find it by name and inspect the objects
 * or the thrown message.
 */
#include "support/EngineTest.h"

namespace {

using namespace engine;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;

// Starts at -1, so Gloss is 1, the number ToJson writes for it below.
enum class Finish { None = -1, Matt, Gloss };

// Describe ties JSON keys to members; a key it does not list is an error.
struct Paint {
    static constexpr std::string_view Folder = "paints";
    static void Describe(TypeInfo<Paint>& type) { type.Field("Tint", &Paint::Tint).Field("Kind", &Paint::Kind); }

    Color Tint;
    ::Finish Kind = ::Finish::None;
};
REGISTER_ASSET(Paint);

// Append is registered as an action, which lets content bind it to OnRead by the name
// "Sign.Append". Size is a byte so that a value such as 300 can be refused.
class Sign : public Component {
public:
    static void Describe(TypeInfo<Sign>& type) {
        type.Field("Label", &Sign::Label)
            .Field("Size", &Sign::Size)
            .Field("Coat", &Sign::Coat)
            .Field("Post", &Sign::Post)
            .Field("OnRead", &Sign::OnRead)
            .Action("Append", &Sign::Append);
    }
    void Append(const std::string& text) { Label += text; }

    std::string Label;
    std::uint8_t Size = 1;
    Asset<Paint> Coat;
    Ref<SceneObject> Post;
    ActionEvent<std::string> OnRead;
};
REGISTER_COMPONENT(Sign, Component);

// Adds no fields of its own; being registered with Sign as its base is what lets content set Size
// on it and GetAllInChildren<Sign> find it.
class NeonSign : public Sign {};
REGISTER_COMPONENT(NeonSign, Sign);

TEST_F(Engine, PrefabsExtendNestAndRepeat) {
    AddContent("constants/signs.json", R"({"signRed": "#ff0000"})");
    AddContent("paints/all.json", R"({"Red": {"Tint": "$signRed"}, "Shiny": {"extends": "Red", "Kind": "Gloss"}})");
    // A parameter left at null, as size is here, leaves the field at its default, so a plain Board
    // has Size 1.
    AddContent("prefabs/Board.json", R"({"params": {"label": "?", "size": null},
        "Sign": {"Label": "$label", "Size": "$size", "Coat": "Shiny", "Post": "Post"},
        "children": [{"name": "Post"}, {"name": "Lamp"}]})");
    // The replacing component keeps what it does not set, so Label still comes from the parameter.
    // A null in "override" removes the Lamp, which leaves one child.
    AddContent("prefabs/NeonBoard.json", R"({"extends": "Board", "NeonSign": {"replaces": "Sign", "Size": 7},
        "override": {"Lamp": null, "Post": {"tag": "Steel"}}})");

    // Two neon boards come first, then two plain ones, so signs[3] is the second repeat: [0, 0, 2]
    // turned by 90 is [2, 0, 0], and one step up makes it [2, 1, 0].
    const auto street = Spawn(R"({"layer": 3, "children": [
        {"extends": "NeonBoard", "each": [{"with": {"label": "Bar"}}, [1, 2, 3, 90]]},
        {"extends": "Board", "position": [0, 0, 2], "repeat": {"count": 2, "turn": 90, "step": [0, 1, 0]}}]})");
    const auto signs = street->GetAllInChildren<Sign>();
    ASSERT_EQ(signs.size(), 4u);
    EXPECT_TRUE(signs[0].As<NeonSign>());
    EXPECT_EQ(std::tuple(signs[0]->Label, signs[0]->Size, signs[0]->Object().ChildCount()), std::tuple("Bar", 7, 1));
    EXPECT_EQ(std::tuple(signs[3]->Label, signs[3]->Size, signs[3]->Object().Layer()), std::tuple("?", 1, 3));
    // Each copy's reference has to lead to its own Post, not to the one in the prefab or in a
    // sibling.
    EXPECT_EQ(signs[1]->Post->Parent(), &signs[1]->Object());
    EXPECT_EQ(signs[1]->Post->Tag(), "Steel");
    EXPECT_LT(glm::distance(signs[3]->GetTransform().Position(), Vec3(2, 1, 0)), 1e-4f);
    EXPECT_EQ(signs[0]->Coat, signs[3]->Coat);
    EXPECT_EQ(ToJson(*signs[0]->Coat), Json::Parse(R"({"Tint": "#FF0000FF", "Kind": 1})"));
}

TEST_F(Engine, BindingsCallActionsOnTheCopy) {
    // The plain binding receives the raised text, the one with "with" gets its fixed text instead.
    // They run in list order: "Hi", then "!".
    AddContent("prefabs/Echo.json", R"({"Sign": {"OnRead": ["Sign.Append", {"do": "Sign.Append", "with": "!"},
        {"hide": "Lamp"}]}, "children": [{"name": "Lamp"}]})");
    const auto copy = Instantiate(*Prefabs::Find("Echo"));
    copy->Get<Sign>()->OnRead.Raise("Hi");
    EXPECT_EQ(copy->Get<Sign>()->Label, "Hi!");
    EXPECT_FALSE(copy->Find("Lamp")->IsActive());
    // The actions must not have written through to the prefab, or later copies would start with
    // the text.
    EXPECT_EQ(Prefabs::Find("Echo")->Get<Sign>()->Label, "");
}

TEST_F(Engine, AMistakeNamesFileObjectAndField) {
    const std::pair<std::string, std::string> cases[] = {
        {R"("Sign": {"Size": 300})", "Sign: Size: 300 is not between"},
        {R"("Sign": {"Lable": ""})", "Sign: Lable: there is no such field"},
        {R"("Sign": {"Post": "Nowhere"})", "Sign: Post: \"Nowhere\" leads to no"},
        {R"("Sign": {"Post": "Twin"}, "children": [{"name": "Twin"}, {"name": "Twin"}])", "\"Twin\" could be"},
        {R"("Sign": {"Coat": {"Kind": "Rough"}})", "Coat: Kind: \"Rough\" is none of None, Matt, Gloss"},
        {R"("Sign": {"OnRead": "Sign.Sing"})", "OnRead: there is no action Sign.Sing"},
        {R"("Sing": {})", "there is no component type Sing"},
        {R"("extends": "Broken")", "contains itself"},
    };
    for (const auto& [object, message] : cases) {
        // Rewrites the same file on each round, so Find has to read it anew after the previous
        // round's failure. The mistake sits in a child, which makes the message name Shop as well
        // as the file.
        AddContent("prefabs/signs/Broken.json", R"({"children": [{"name": "Shop", )" + object + "}]}");
        EXPECT_THAT([] { Prefabs::Find("Broken"); },
                    testing::ThrowsMessage<ContentError>(
                        AllOf(HasSubstr("prefabs/signs/Broken.json"), HasSubstr("Shop"), HasSubstr(message))));
    }
    // The missing colon is on the second line. CheckAll reports such mistakes in a list instead of
    // throwing.
    AddContent("prefabs/signs/Broken.json", "{\n\"name\" 1}");
    EXPECT_THAT(Content::CheckAll(), testing::Contains(AllOf(HasSubstr("Broken.json"), HasSubstr("line 2"))));
}

} // namespace
