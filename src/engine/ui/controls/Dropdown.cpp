/*
 * Shows a list of options as rows copied from `Item` when opened, and destroys them when closed. A
 * row's toggle leads back to `SetValue`, which raises `Changed`. The rows exist only while the
 * popup is open, and `Refresh` keeps the caption equal to the chosen option.
 */
#include "engine/ui/controls/Dropdown.h"

#include "engine/platform/Screen.h"
#include "engine/scene/Prefabs.h"
#include "engine/ui/Ui.h"

namespace engine {

REGISTER_COMPONENT(Dropdown, Control);

void Dropdown::Describe(TypeInfo<Dropdown>& type) {
    type.Field("Value", &Dropdown::value)
        .Field("Options", &Dropdown::options)
        .Field("Changed", &Dropdown::Changed)
        .Field("Caption", &Dropdown::Caption)
        .Field("Popup", &Dropdown::Popup)
        .Field("List", &Dropdown::List)
        .Field("Item", &Dropdown::Item)
        .State("IsOpen", &Dropdown::IsOpen)
        .Action("SetValue", &Dropdown::SetValue)
        .Action("Open", &Dropdown::Open)
        .Action("Close", &Dropdown::Close);
}

int Dropdown::Limited(int index) const {
    // With three options, 7 becomes 2. Without options the result is 0, which is no valid index,
    // so callers check for an empty list before using it.
    return Clamp(index, 0, std::max(0, static_cast<int>(options.size()) - 1));
}

void Dropdown::SetValue(int index) {
    index = Limited(index);
    if (index == value) return;
    value = index;
    Changed.Raise(index);
}

void Dropdown::SetOptions(std::vector<std::string> texts) {
    if (texts == options) return;
    // The open rows stand for the old options, so they go before the list is replaced.
    Close();
    options = std::move(texts);
    value = Limited(value);
}

void Dropdown::Open() {
    if (IsOpen() || options.empty()) return;
    for (int i = 0; i < static_cast<int>(options.size()); ++i) AddRow(i);
    Popup->SetActive(true);
    PlaceList();
    // Comes after placing, so that a list too long for its room opens at the chosen row.
    ScrollView::Reveal(*rows[Limited(value)]);
}

void Dropdown::AddRow(int index) {
    const Ref<SceneObject> row = rows.emplace_back(Instantiate(*Item, {.Parent = Item->Parent()}));
    row->SetName("Option" + std::to_string(index));
    row->SetActive(true);
    row->GetInChildren<Text>(Search::IncludeInactive)->SetText(options[index]);
    const Ref<Toggle> toggle = row->Get<Toggle>();
    // Set before the handler is added, so marking the current choice cannot close the list.
    toggle->SetOn(index == value);
    toggle->Changed.Add(this, [this, index](bool) {
        // Closed first, so listeners of `Changed` find the list shut. Picking the chosen row again
        // only closes it.
        Close();
        SetValue(index);
    });
}

/// Opens downwards, unless there is little room there and more above.
void Dropdown::PlaceList() {
    constexpr float Gap = 8;
    constexpr float TallestList = 460;
    const float scale = Canvas::ScreenScale();
    const Box2 own = Widgets::AreaOf(Object()).Bounds();
    // Areas are in screen pixels and rectangles in canvas units, hence the scale. At scale 1 on a
    // screen 1080 high, a control from 300 to 340 has 300 below and 740 above; 300 is less than
    // 460, so it opens upwards.
    const bool down = own.Min.y > std::min(TallestList * scale, Screen::Height() - own.Max.y);
    const float room = (down ? own.Min.y : Screen::Height() - own.Max.y) / scale;
    List->Anchor = Anchors::At({0, 0});
    List->Pivot = Vec2(0, down ? 1 : 0);
    List->Offset = {own.Min.x / scale, down ? own.Min.y / scale - Gap : own.Max.y / scale + Gap};
    List->Size = {own.Size().x / scale, 0};
    // Keeps a gap at both ends: a room of 400 allows 384. The height of 0 above lets a short list
    // fit its rows.
    List->MaxSize = {0, std::min(TallestList, room - 2 * Gap)};
}

void Dropdown::Close() {
    if (!IsOpen()) return;
    Popup->SetActive(false);
    // The member is emptied before the rows are touched, so code that runs while they go finds no
    // half-removed list. Rows that are already gone are skipped.
    for (const Ref<SceneObject>& row : std::exchange(rows, {})) {
        if (!row) continue;
        row->SetActive(false);
        row->Destroy();
    }
}

void Dropdown::OnPointerClick(const Pointer&) {
    AnnounceClick();
    Open();
}

void Dropdown::Refresh() {
    Control::Refresh();
    static const std::string none;
    const std::string& chosen = options.empty() ? none : options[Limited(value)];
    // Runs every frame, so the text is set only when it differs.
    if (Caption && Caption->GetText() != chosen) Caption->SetText(chosen);
}

} // namespace engine
