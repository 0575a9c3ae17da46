#include "core/Files.h"
#include "engine/content/Content.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Dialog.h"
#include "game/menu/MenuSwitcher.h"
#include "support/GameTest.h"
#include "support/Gestures.h"

namespace {

using namespace game;
using Overlays = support::GameTest;

/// Covers the screen in a layer of its own and keeps the pointer from what lies behind it.
bool IsOverlay(SceneObject& object) {
    if (object.Get<Dialog>()) return true;
    if (!object.Get<Canvas>()) return false;
    for (const Ref<Graphic>& graphic : object.GetAll<Graphic>())
        if (graphic->BlocksPointer) return true;
    return false;
}

std::string PathOf(const SceneObject& object) {
    std::string path = object.Name();
    for (Ref<SceneObject> above = object.Parent(); above; above = above->Parent()) path = above->Name() + "/" + path;
    return path;
}

void Walk(SceneObject& object, const std::function<void(SceneObject&)>& visit) {
    visit(object);
    for (int i = 0; i < object.ChildCount(); ++i) Walk(object.Child(i), visit);
}

/// What Escape does on the dialog, as content binds it; null when it keeps the key and does nothing.
Json EscapeOf(SceneObject& dialog) {
    return ToJson(dialog.Get<Dialog>()->Cancelled);
}

bool DoesNothing(const Json& binding) {
    return binding.IsNull() || (binding.IsArray() && binding.Items().empty());
}

TEST_F(Overlays, EveryOverlayOfTheContentTakesEscapeBeforeWhatIsBehindIt) {
    std::vector<std::string> mistakes;
    const auto check = [&](SceneObject& root, const std::string& where) {
        Walk(root, [&](SceneObject& object) {
            if (IsOverlay(object) && !object.Get<Dialog>()) mistakes.push_back(where + ": " + PathOf(object));
        });
    };
    std::size_t overlays = 0;
    for (const std::string& name : Content::Names("prefabs")) {
        if (Content::Source("prefabs", name)->Find("partial")) continue;
        const Ref<SceneObject> prefab = Prefabs::Find(name);
        check(*prefab, "prefabs " + name);
        Walk(*prefab, [&](SceneObject& object) { overlays += object.Get<Dialog>() ? 1 : 0; });
    }
    for (const std::string& name : Content::Names("scenes")) check(*Scenes::BuildTemplate(name), "scenes " + name);
    EXPECT_THAT(mistakes, testing::IsEmpty()) << "an overlay without a Dialog lets Escape reach what is behind it";
    EXPECT_GT(overlays, 20u) << "the content's overlays were not found";
}

/// What pressing Escape, or a button, did to the screen: the overlays left open, the page, the stored answers.
struct Effect {
    bool Opened = false;
    bool Closed = false;
    std::vector<std::string> OthersChanged;
    bool PageChanged = false;
    std::string Stored;
};

/// The button of a dialog that declines or steps back, when it has one of its own.
Ref<Button> DeclineOf(SceneObject& window) {
    for (const Ref<Button>& button : window.GetAllInChildren<Button>(Search::IncludeInactive)) {
        const SceneObject& object = button->Object();
        if ((object.Name() == "Cancel" || object.Name() == "No") && &object.GetInParent<Dialog>()->Object() == &window)
            return button;
    }
    return nullptr;
}

class OverlaysInScenes : public Overlays {
protected:
    /// Opens the window with whatever shows it, answers it, and closes what it opened.
    Effect Answer(SceneObject& window, const std::function<void()>& answer) {
        Effect effect;
        std::vector<Ref<SceneObject>> opened;
        for (Ref<SceneObject> object = window; object; object = object->Parent())
            if (!object->IsActiveSelf()) {
                object->SetActive(true);
                opened.push_back(object);
            }
        Step(2);
        // Its scene may keep it hidden in this state, so that nothing can meet it.
        effect.Opened = window.IsActive();
        std::vector<std::pair<Ref<SceneObject>, bool>> before;
        for (const Ref<Dialog>& other : Scenes::FindAll<Dialog>(Search::IncludeInactive))
            before.emplace_back(other->Object(), other->Object().IsActive());
        const Ref<MenuSwitcher> menu = Scenes::FindFirst<MenuSwitcher>();
        const std::optional<MainMenuPage> page = menu ? std::optional(menu->CurrentPage) : std::nullopt;
        if (effect.Opened) {
            answer();
            // Some answers take effect a few frames later.
            Step(10);
        }
        effect.Closed = !window.IsActive();
        for (const auto& [object, active] : before)
            if (object && !object->IsWithin(window) && std::ranges::find(opened, object) == opened.end() &&
                object->IsActive() != active)
                effect.OthersChanged.push_back(PathOf(*object));
        effect.PageChanged = page && menu && menu->CurrentPage != *page;
        Preferences::Save();
        effect.Stored = Files::Read(data / "preferences.json").value_or("");
        for (const Ref<SceneObject>& object : opened)
            if (object) object->SetActive(false);
        Step();
        return effect;
    }
};

/// Every overlay of the start-up and menu scenes, opened over the scene in turn: Escape closes it, unless it binds
/// nothing to the key, and changes nothing else; on a dialog with a button that declines, it does what that button
/// does and no more, so that no consent is given by the key.
TEST_F(OverlaysInScenes, EscapeClosesTheTopmostOverlayAndNothingElse) {
    const auto escape = [] { support::Gestures::Stroke(KeyCode::Escape); };
    std::size_t tried = 0, declines = 0;
    Record().NameWriteEnded = true;
    for (const std::string_view scene : {"Menu", "LoginScreen"}) {
        Scenes::Load(scene);
        Step(3);
        for (const Ref<Dialog>& dialog : Scenes::FindAll<Dialog>(Search::IncludeInactive)) {
            SceneObject& window = dialog->Object();
            SCOPED_TRACE(PathOf(window));
            const Ref<Button> decline = DeclineOf(window);
            const Effect declined = decline ? Answer(window, [&] { decline->Clicked.Raise(); }) : Effect{};
            const Effect escaped = Answer(window, escape);
            if (!escaped.Opened) continue;
            ++tried;
            ASSERT_EQ(Scenes::ActiveName(), scene);
            EXPECT_EQ(escaped.Closed, !DoesNothing(EscapeOf(window)));
            EXPECT_THAT(escaped.OthersChanged, testing::IsEmpty());
            EXPECT_FALSE(escaped.PageChanged);
            if (!decline) continue;
            ++declines;
            EXPECT_TRUE(escaped.Closed);
            EXPECT_EQ(escaped.Stored, declined.Stored) << "Escape gave an answer that only a button may give";
        }
    }
    EXPECT_GT(tried, 15u);
    EXPECT_GT(declines, 5u);
}

} // namespace
