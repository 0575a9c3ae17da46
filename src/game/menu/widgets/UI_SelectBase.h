#pragma once

#include "game/framework/Callbacks.h"
#include "game/menu/MenuTypes.h"

namespace game {

/// One entry of a selection grid.
struct UI_SelectContainer {
    UI_SelectContainer(std::string text, Asset<Picture> icon, std::string note = {})
        : Text(std::move(text)), Icon(std::move(icon)), Note(std::move(note)) {}
    /// Shows a placeholder until `ImageLoaded` brings the picture at that address.
    UI_SelectContainer(std::string text, std::string path);
    void ImageLoaded(Asset<Picture> picture);

    std::string Text;
    Asset<Picture> Icon;
    /// A line of explanation, for cells that have room for one.
    std::string Note;
    std::string Path;
};

/// One cell of a selection grid.
class UI_SelectHelper : public Component {
public:
    static void Describe(TypeInfo<UI_SelectHelper>& type);

    /// Without an entry the cell is hidden.
    void DoUpdate(const UI_SelectContainer* entry, bool selected);
    void SelectMe();
    void Prepare(int id) { MyID = id; }
    void InvokeOnUpdated() { OnUpdated.Raise(isSelected, isActive); }

    Ref<Image> Icon;
    Ref<Text> TextInfo;
    /// Optional.
    Ref<Text> NoteInfo;
    Ref<SceneObject> All;
    Ref<UI_SelectBase> Selecter;
    int MyID = 0;
    bool isActive = false;
    bool isSelected = false;
    /// Selected, and active.
    VoidTwoBool OnUpdated;
};

/// A grid of pictures with captions, of which one is selected. Its cells are named "Cell0", "Cell1" and so on.
class UI_SelectBase : public Component {
public:
    static void Describe(TypeInfo<UI_SelectBase>& type);

    /// Raises the event for the selected entry too.
    void Select(int id);
    void InvokeOnSelectChanged(int id) { OnSelectChanged.Raise(id); }
    /// Makes that many more cells.
    void PrepareObject(int howMuch);

    Ref<SceneObject> Parrent;
    /// The template cell.
    Ref<UI_SelectHelper> Helper;
    std::vector<UI_SelectContainer> ContainerPool;
    int CurrentSelected = 0;
    int HorizontalCount = 3;
    /// Resized to fit the cells; leave it out where the layout sizes itself.
    Ref<Rect> TransformHandle;
    Ref<Grid> GridLayout;
    VoidIntMethod OnSelectChanged;

private:
    void OnLateUpdate() override;
    void Resize();

    std::vector<Ref<UI_SelectHelper>> Pool;
    int ActiveCount = 0;
};

} // namespace game
