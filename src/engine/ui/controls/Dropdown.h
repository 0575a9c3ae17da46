#pragma once

#include "engine/ui/controls/Control.h"

namespace engine {

class Rect;
class Text;

/// One choice out of a list that opens on a click.
class Dropdown final : public Control {
public:
    static void Describe(TypeInfo<Dropdown>& type);

    /// The index of the chosen option.
    int Value() const { return value; }
    /// Clamps to the options; raises `Changed` when the value then differs.
    void SetValue(int index);

    const std::vector<std::string>& Options() const { return options; }
    /// Closes the list, and keeps the value within the new options without raising `Changed`.
    void SetOptions(std::vector<std::string> texts);

    bool IsOpen() const { return Popup && Popup->IsActiveSelf(); }
    /// The rows are named "Option0", "Option1" and so on.
    void Open();
    void Close();

    void OnPointerClick(const Pointer&) override;
    void Refresh() override;

    ActionEvent<int> Changed;
    Ref<Text> Caption;
    /// A canvas of its own, shown while open, with the `List` in it.
    Ref<SceneObject> Popup;
    Ref<Rect> List;
    /// An inactive row with a `Toggle` and a `Text`; its copies become its siblings.
    Ref<SceneObject> Item;

private:
    void OnDisable() override { Close(); }
    int Limited(int index) const;
    void AddRow(int index);
    void PlaceList();

    int value = 0;
    std::vector<std::string> options;
    std::vector<Ref<SceneObject>> rows;
};

} // namespace engine
