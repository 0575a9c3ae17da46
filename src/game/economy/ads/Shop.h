#pragma once

#include "game/framework/Callbacks.h"
#include "game/menu/MenuBaseScript.h"

namespace game {

/// The page where watching a video earns coins. The reward is due as soon as the video is shown.
class Shop : public MenuBaseScript {
public:
    static void Describe(TypeInfo<Shop>& type);

    /// The shop that started first, and the one last started or opened.
    static inline Ref<Shop> instance, shop;
    /// An advertisement was shown, and nobody has acted on that yet.
    static inline bool AddShowed = false;
    /// The reward key of the last request.
    static inline std::string AdInProgress;
    /// A video asked for with a caller's key has been shown.
    static inline VoidMethodString OnAdShowed;
    /// Pays the pending key.
    static void AdShowed();

    /// Runs once; the menu calls it while the page is still hidden.
    void StartUp();
    void PrepareAdSystem();
    void TheMenuOpened() override;

    void ShowGoldAd() { Request("RequestGoldAD", "Gold"); }
    void ShowSilverAd() { Request("RequestGrayAD", "Gray"); }
    void ShowNoneAd() { Request("RequestNoneAD", AdInProgress); }
    void ShowAnotherAd(const std::string& key);
    void ShowWaitWindow() { WaitWindow->SetActive(true); }
    void HideWaitWindow() { WaitWindow->SetActive(false); }

    Ref<MenuSwitcher> MenuController;
    Ref<UI_ButtonSound> Sound;
    std::string appKeyAndroid;
    Ref<SceneObject> WaitWindow;

private:
    static inline bool Ready = false;
    static inline bool AdRegistrated = false;

    void OnCreate() override { StartUp(); }
    void OnUpdate() override;
    static void Request(const std::string& event, std::string key);

    bool Awaked = false;
};

} // namespace game
