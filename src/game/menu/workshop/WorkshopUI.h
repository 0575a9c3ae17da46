#pragma once

#include "game/menu/MenuBaseScript.h"

namespace game {

/// One map that a search found.
struct WorkshopDetailContainer {
    std::string URL;
};

/// The answer to a search.
struct WorkshopFindResult {
    std::uint32_t Total = 0;
    std::uint32_t NumberOfReturned = 0;
    std::vector<WorkshopDetailContainer> OnThisPage;
    bool AllRequest = false;
    bool fail = false;
};

/// The paging of the user-map browser. No search service stands behind it.
class WorkshopUI : public MenuBaseScript {
public:
    static void Describe(TypeInfo<WorkshopUI>& type);
    static constexpr int PageSize = 25;

    /// Turns one page back or forth, within the last result.
    void AddDirection(int direction);
    /// The page of the search, of 50 and counted from 1, that holds the page shown.
    int GetTarget() const;

    WorkshopFindResult LastResult;
    Ref<SceneObject> LoadingInProgress;
    /// The number of the last item of the page shown.
    int LocalOffset = PageSize;

private:
    void OnStart() override { LoadingInProgress->SetActive(true); }
};

/// The browser's range label.
class WorkshopPageNumber : public Component {
public:
    static void Describe(TypeInfo<WorkshopPageNumber>& type);

    Ref<Text> PageText;
    Ref<WorkshopUI> Main;

private:
    void OnUpdate() override;
};

/// One result tile with its vote buttons.
class WorkshopUI_Helper : public Component {
public:
    static void Describe(TypeInfo<WorkshopUI_Helper>& type);

    /// A second press turns the vote into its opposite.
    void Like() { Vote(!VoteUp); }
    void Dislike() { Vote(VoteDown); }
    void UpdateVoteButtons();
    void MouseEnter();
    void MouseExit();

    Ref<Text> Description;
    Ref<SceneObject> LikeSelected, DislikeSelected, LikeNormal, DislikeNormal;
    bool VoteUp = false;
    bool VoteDown = false;

private:
    void Vote(bool up);
};

/// The prefabs that a user's map needs for its mode.
class SceneSystemSettingsBase {
public:
    virtual ~SceneSystemSettingsBase() = default;
    virtual std::string GamemodeResource() const { return {}; }
    virtual std::string MapChangerResource() const { return {}; }
    virtual std::string PlayerOnServerResource() const { return {}; }
};

/// Those of a golf course.
class SceneSystemMiniGolf : public SceneSystemSettingsBase {
public:
    std::string GamemodeResource() const override { return "Gamemode_Golf"; }
    std::string MapChangerResource() const override { return "MapChanger"; }
    std::string PlayerOnServerResource() const override { return "Golf_PlayerOnServer"; }
};

} // namespace game
