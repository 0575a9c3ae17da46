#pragma once

#include "engine/ui/controls/Control.h"

namespace engine {

class Image;
class Rect;

/// A number chosen along a horizontal track.
class Slider final : public Control {
public:
    static void Describe(TypeInfo<Slider>& type);

    float Value() const { return value; }
    /// Clamps and rounds; raises `Changed` when the value then differs.
    void SetValue(float wanted);

    void OnPointerDown(const Pointer& pointer) override;
    bool TakesDrags() const override { return true; }
    void OnDrag(const Pointer& pointer) override;
    void Refresh() override;

    float Min = 0;
    float Max = 1;
    bool WholeNumbers = false;
    ActionEvent<float> Changed;
    /// The handle travels the width of its parent.
    Ref<Rect> Handle;
    Ref<Image> Fill;

private:
    float value = 0;
};

} // namespace engine
