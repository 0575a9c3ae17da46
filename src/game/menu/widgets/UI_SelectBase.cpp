/*
 * Keeps a pool of cells in step with a list of entries. Other code fills ContainerPool; each late
 * update adds missing cells, pushes every entry into the cell of the same index and hides the
 * surplus cells. A cell reports a press through SelectMe, and the grid stores the index, which
 * reaches the cells with the next late update.
 */
#include "game/menu/widgets/UI_SelectBase.h"

#include "engine/ui/Ui.h"
#include "game/framework/resources/SpriteDatabase.h"

namespace game {

UI_SelectContainer::UI_SelectContainer(std::string text, std::string path)
    : Text(std::move(text)), Icon(SpriteDatabase::instance->Default2x1), Path(std::move(path)) {}

void UI_SelectContainer::ImageLoaded(Asset<Picture> picture) {
    Icon = std::move(picture);
    Log::Info("Image loaded!");
}

REGISTER_COMPONENT(UI_SelectHelper, Component);

void UI_SelectHelper::Describe(TypeInfo<UI_SelectHelper>& type) {
    type.Field("Icon", &UI_SelectHelper::Icon)
        .Field("TextInfo", &UI_SelectHelper::TextInfo)
        .Field("NoteInfo", &UI_SelectHelper::NoteInfo)
        .Field("All", &UI_SelectHelper::All)
        .Field("Selecter", &UI_SelectHelper::Selecter)
        .State("isSelected", &UI_SelectHelper::isSelected)
        .Action("SelectMe", &UI_SelectHelper::SelectMe);
}

// Both flags are settled before the event is raised at the end, since it passes them on. A cell
// without an entry is never selected, even if its index is the current one.
void UI_SelectHelper::DoUpdate(const UI_SelectContainer* entry, bool selected) {
    isActive = entry != nullptr;
    isSelected = isActive && selected;
    All->SetActive(isActive);
    Icon->Picture = entry ? entry->Icon : nullptr;
    TextInfo->SetText(entry ? entry->Text : "");
    if (NoteInfo) NoteInfo->SetText(entry ? entry->Note : "");
    InvokeOnUpdated();
}

void UI_SelectHelper::SelectMe() {
    Selecter->Select(MyID);
}

REGISTER_COMPONENT(UI_SelectBase, Component);

void UI_SelectBase::Describe(TypeInfo<UI_SelectBase>& type) {
    type.Field("Parrent", &UI_SelectBase::Parrent)
        .Field("Helper", &UI_SelectBase::Helper)
        .Field("HorizontalCount", &UI_SelectBase::HorizontalCount)
        .Field("TransformHandle", &UI_SelectBase::TransformHandle)
        .Field("GridLayout", &UI_SelectBase::GridLayout)
        .State("CurrentSelected", &UI_SelectBase::CurrentSelected)
        .State("ActiveCount", &UI_SelectBase::ActiveCount);
}

void UI_SelectBase::Select(int id) {
    // Stored before the event, so that a listener reading CurrentSelected finds the new index.
    CurrentSelected = id;
    InvokeOnSelectChanged(id);
}

// A zero or negative number makes no cells, so the caller need not check for a shrunken list.
void UI_SelectBase::PrepareObject(int howMuch) {
    for (int i = 0; i < howMuch; ++i) {
        const Ref<SceneObject> cell = Instantiate(Helper->Object(), {.Parent = Parrent});
        cell->SetName(fmt::format("Cell{}", Pool.size()));
        // The pool's size before the push is the index the cell is about to get, so MyID matches
        // its position in both Pool and ContainerPool.
        cell->Get<UI_SelectHelper>()->Prepare(static_cast<int>(Pool.size()));
        Pool.push_back(cell->Get<UI_SelectHelper>());
    }
}

void UI_SelectBase::OnLateUpdate() {
    const int count = static_cast<int>(ContainerPool.size());
    PrepareObject(count - static_cast<int>(Pool.size()));
    for (int i = 0; i < std::ssize(Pool); ++i)
        Pool[i]->DoUpdate(i < count ? &ContainerPool[i] : nullptr, i == CurrentSelected);
    // The exchange stores the new count before Resize reads ActiveCount, and limits resizing to
    // frames in which the count changed.
    if (std::exchange(ActiveCount, count) != count) Resize();
}

void UI_SelectBase::Resize() {
    if (!TransformHandle || HorizontalCount <= 0) return;
    // Rounds up to whole rows: 7 entries in 3 columns give (7 + 2) / 3 = 3. The guard above rules
    // out a division by zero.
    const int rows = (ActiveCount + HorizontalCount - 1) / HorizontalCount;
    TransformHandle->Size = (GridLayout->CellSize + GridLayout->Spacing) * Vec2(HorizontalCount, rows);
}

} // namespace game
