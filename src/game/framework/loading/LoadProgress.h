/*
 * Declares a loading screen whose component chooses its picture when created and changes the scene
 * in a routine afterwards.
 */
#pragma once

#include "engine/ui/Image.h"
#include "game/framework/catalogues/GamemodeDB.h"

namespace game {

/// The older loading screen, which takes its target from the preference "LoadTarget".
class LoadProgress : public Component {
public:
    static void Describe(TypeInfo<LoadProgress>& type);

    static inline std::string AdditionInfo;

    Ref<Image> Loading;
    Ref<Image> Background;
    Ref<Image> GamemodeIcon;
    bool ShowIcon = true;
    bool isWorkshopMap = false;
    // With `isWorkshopMap`, Load waits for as long as this is true.
    bool WaitDownload = false;

private:
    enum Target { Menu = 0, RoomMap = 1, NamedMap = 2, LevelEditor = 4 };

    void OnCreate() override;
    void OnStart() override { Start(Load()); }

    void ShowMenuPicture();
    void ShowRoom();
    const GamemodeMapDB* ChooseMap(const GamemodeDB& mode) const;
    Routine Load();
    Routine LoadScene(std::string name);

    int target = RoomMap;
    // Stays empty when no map was found, and Load then opens no map.
    std::string mapScene;
};

} // namespace game
