#pragma once

#include "engine/render/Graphics.h"
#include "game/menu/PerPlatform.h"
#include "game/settings/video/Settings_Video_Main.h"

namespace game {

// The graphics settings that are a choice from a list. Each sits on the object of its drop-down.

/// Base of them: keeps the chosen index as a preference. The first three options are those of the presets.
class Settings_Video_Choice : public Settings_Video_WorkBase {
public:
    void DoAwake() override;
    void LoadFromSave() override;
    void SetToPreset(int preset) override { Show(preset); }

protected:
    explicit Settings_Video_Choice(std::string_view key) : key(key) {}
    int Chosen() const;

private:
    virtual std::vector<std::string> Names() const = 0;
    void Store() override;
    void SetNewSetting(int index);
    /// Selects an option without counting that as the player's change.
    void Show(int index);

    std::string_view key;
    int shown = 0;
};

/// One platform's options.
template <class Option>
struct OptionPack {
    static void Describe(TypeInfo<OptionPack>& type) {
        type.Field("Platform", &OptionPack::Platform).Field("Containers", &OptionPack::Containers);
    }

    GamePlatform Platform = GamePlatform::Android;
    std::vector<Option> Containers;
};

/// A choice among options that have a `Name` and know how to `ApplyTo` the graphics settings.
template <class Option>
class Settings_Video_Options : public Settings_Video_Choice {
public:
    using Settings_Video_Choice::Settings_Video_Choice;

    std::vector<OptionPack<Option>> Packs;

private:
    std::vector<std::string> Names() const override {
        std::vector<std::string> names;
        for (const Option& option : ForPlatform(Packs).Containers) names.push_back(option.Name.LastText());
        return names;
    }
    void Apply() override { ForPlatform(Packs).Containers.at(Chosen()).ApplyTo(Graphics::Settings()); }
};

struct AnisotropicContainer {
    static void Describe(TypeInfo<AnisotropicContainer>& type);
    void ApplyTo(GraphicsSettings& settings) const { settings.Anisotropic = Anisotropic; }

    TranslatedText Name;
    AnisotropicMode Anisotropic = AnisotropicMode::Off;
};

struct AntialiasingContainer {
    static void Describe(TypeInfo<AntialiasingContainer>& type);
    void ApplyTo(GraphicsSettings& settings) const { settings.Antialiasing = Antialiasing; }

    TranslatedText Name;
    int Antialiasing = 0;
};

struct ShadowContainer {
    static void Describe(TypeInfo<ShadowContainer>& type);
    void ApplyTo(GraphicsSettings& settings) const;

    TranslatedText Name;
    float Distance = 45;
    ShadowResolution Resolution = ShadowResolution::Medium;
    ShadowQuality Quality = ShadowQuality::Soft;
    int Cascades = 1;
};

/// Sharper textures at a slant.
class Settings_Video_AnisotropicTextures : public Settings_Video_Options<AnisotropicContainer> {
public:
    static void Describe(TypeInfo<Settings_Video_AnisotropicTextures>& type);
    Settings_Video_AnisotropicTextures() : Settings_Video_Options("Anisotropic") {}
};

/// Smoother edges.
class Settings_Video_Antialiasing : public Settings_Video_Options<AntialiasingContainer> {
public:
    static void Describe(TypeInfo<Settings_Video_Antialiasing>& type);
    Settings_Video_Antialiasing() : Settings_Video_Options("Antialiasing") {}
};

/// The kind, sharpness and reach of shadows.
class Settings_Video_ShadowQuality : public Settings_Video_Options<ShadowContainer> {
public:
    static void Describe(TypeInfo<Settings_Video_ShadowQuality>& type);
    Settings_Video_ShadowQuality() : Settings_Video_Options("ShadowQuality") {}
};

/// Stores a screen size. Nothing fills its list on this platform, and nothing is applied.
class Settings_Video_ScreenResolution : public Settings_Video_WorkBase {
public:
    static void Describe(TypeInfo<Settings_Video_ScreenResolution>& type);

    struct Resolution {
        int Width = 0, Height = 0, Hz = 0;
    };

    void LoadFromSave() override {}
    void ReturnSetting() override { selected = SavedID; }
    void SetToPreset(int) override { selected = static_cast<int>(ResolutionList.size()) - 1; }
    bool ApplySetting() override { return false; }
    void SetNewSetting(int index);

    std::vector<Resolution> ResolutionList;

private:
    void Store() override;

    int SavedID = -1;
    int selected = -1;
};

} // namespace game
