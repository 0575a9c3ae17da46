/*
 * Pins down the life of objects and components: transforms, the order of hooks in a frame, handles
 * to destroyed objects, prefab copies, routines, invocations, events and scene changes. Probe
 * writes its hooks to the shared list calls, and TakeCalls hands that list over and empties it, so
 * an expectation covers what happened since the last take. A test can hang code on a named note to
 * act in the middle of a frame. MakeProbe clears the list, so probes are made before the steps
 * that are to be recorded.
 */
#include "support/EngineTest.h"

namespace {

using namespace engine;
using testing::ElementsAre;
using testing::IsEmpty;

// Shared by all probes and not reset between tests, which is why a test that makes no probe
// through MakeProbe clears it itself.
std::vector<std::string> calls;

std::vector<std::string> TakeCalls() {
    return std::exchange(calls, {});
}

/// Notes each hook under its object's name, then runs whatever the test hung on it.
class Probe : public Component {
public:
    static void Describe(TypeInfo<Probe>& type) { type.Field("Friend", &Probe::Friend).Action("Ring", &Probe::Ring); }

    // The note is written before Then runs, so whatever Then notes comes after it. Then must be
    // set whenever When is, as calling an empty function throws.
    void Note(const std::string& what) {
        calls.push_back(Object().Name() + "." + what);
        if (what == When) Then();
    }
    void Ring() { Note("ring"); }

    // Runs as far as the first co_await at once when started. The body uses this throughout, so it
    // depends on the probe it was called on, even when another probe hosts it.
    Routine Script() {
        Note("begin");
        co_await NextFrame();
        Note("frame");
        co_await EndOfFrame();
        Note("end");
        co_await Sleep(1);
        Note("woke");
    }
    Routine Sleep(float seconds) { co_await Seconds(seconds); }

    Ref<Probe> Friend;
    // Silences the hooks that go through Hook, and with them a When that names one. OnCreate and
    // direct notes are still written.
    bool Quiet = false;
    std::string When;
    std::function<void()> Then;

private:
    // Names the friend to show that references are already linked when the first hook runs.
    void OnCreate() override { Note(Friend ? "create with " + Friend->Object().Name() : "create"); }
    void OnStart() override { Hook("start"); }
    void OnFixedUpdate() override { Hook("fixed"); }
    void OnUpdate() override { Hook("update"); }
    void OnLateUpdate() override { Hook("late"); }
    void OnDestroy() override { Hook("destroy"); }
    void OnQuit() override { Hook("quit"); }
    void Hook(const std::string& what) {
        if (!Quiet) Note(what);
    }
};
REGISTER_COMPONENT(Probe, Component);

// Quiet can only be set after Add has run OnCreate, so the creation note is cleared away here.
Ref<Probe> MakeProbe(const std::string& name, bool quiet = false) {
    const Ref<Probe> probe = SceneObject::Create(name)->Add<Probe>();
    probe->Quiet = quiet;
    calls.clear();
    return probe;
}

void ExpectNear(Vec3 actual, Vec3 expected) {
    EXPECT_LT(glm::distance(actual, expected), 1e-3f) << ToJson(actual).Dump();
}

TEST_F(Engine, SpaceIsLeftHandedAndComposesThroughParents) {
    ExpectNear(FromEuler({0, 90, 0}) * Axis::Forward, Axis::Right);
    ExpectNear(FromEuler({90, 0, 0}) * Axis::Forward, -Axis::Up);
    // Shows the order of turns: the roll takes up to the left first, then the yaw takes left to
    // forward. The other way round it would end on the left.
    ExpectNear(FromEuler({0, 90, 90}) * Axis::Up, Axis::Forward);
    // Angles come back between 0 and 360, so -10 returns as 350.
    ExpectNear(ToEuler(FromEuler({-10, -20, 30})), {350, 340, 30});
    ExpectNear(ToEuler(Facing({1, 0, 1})), {0, 45, 0});

    // The child's [0, 0, 1] is doubled, turned to [2, 0, 0] and moved by 1, giving [3, 0, 0].
    const auto parent = Spawn(R"({"position": [1, 0, 0], "rotation": 90, "scale": 2,
                                  "children": [{"name": "Child", "position": [0, 0, 1]}]})");
    const auto child = parent->Find("Child");
    ExpectNear(child->GetTransform().Position(), {3, 0, 0});
    parent->GetTransform().SetPosition({0, 5, 0});
    // A position that is not a number must be ignored; otherwise the child's place below would be
    // lost too.
    parent->GetTransform().SetPosition({NAN, 0, 0});
    child->SetParent(nullptr);
    ExpectNear(child->GetTransform().LocalPosition(), {2, 5, 0});
    ExpectNear(child->GetTransform().LocalScale(), Vec3(2));
}

TEST_F(Engine, FrameRunsInOrderAndStartsWhatItMakes) {
    const auto a = MakeProbe("a");
    Step();
    EXPECT_THAT(TakeCalls(), ElementsAre("a.start", "a.update", "a.late"));

    a->When = "update";
    a->Then = [&] {
        SceneObject::Create("b")->Add<Probe>();
        a->Object().Destroy();
        a->Note("still here");
    };
    // A delay of 0 still waits for the updates to finish, so the ring comes after b.start.
    a->InvokeAfter("Ring", 0);
    Step();
    // Destroy only marks a, which finishes its frame and goes last. b is created on the spot and
    // started in the same frame, but has its first update later.
    EXPECT_THAT(TakeCalls(), ElementsAre("a.fixed", "a.update", "b.create", "a.still here", "b.start", "a.ring",
                                         "a.late", "b.late", "a.destroy"));
    GetWorld().Quit();
    EXPECT_THAT(TakeCalls(), ElementsAre("b.quit", "b.destroy"));
}

TEST_F(Engine, DeadHandlesThrowAndTheFrameGoesOn) {
    const auto gone = MakeProbe("gone", true);
    gone->Object().Destroy();
    Step();
    const auto a = MakeProbe("a"); // Reuses the slots.
    // The old handle must stay dead even though a new object may now sit in its slot.
    EXPECT_FALSE(gone);

    a->When = "update";
    a->Then = [&] { gone->Ring(); };
    // Set before the step, since the throw happens inside it. Ring never runs, and a still gets
    // its late update.
    expectedExceptions = 1;
    Step();
    EXPECT_THAT(TakeCalls(), ElementsAre("a.start", "a.update", "a.late"));
    EXPECT_EQ(log.Count("Probe on a"), 1);
}

TEST_F(Engine, CatchUpStepsAreBounded) {
    MakeProbe("a");
    Step();
    Step(1, 30);
    // Nothing is taken in between, so the count covers both steps.
    EXPECT_LE(std::count(calls.begin(), calls.end(), "a.fixed"), 16);
}

TEST_F(Engine, CopiesAreWholeAndRelinkedBeforeAnyHook) {
    AddContent("prefabs/Pair.json", R"({"Probe": {"Friend": "Kid"}, "children": [
        {"name": "Kid", "Probe": {"Friend": ".."}}, {"name": "Asleep", "active": false, "Probe": {}}]})");
    calls.clear();
    const auto original = Prefabs::Find("Pair");
    EXPECT_TRUE(original->GetInChildren<Probe>());
    // A prefab lies outside the scenes and runs no hooks, so the list stays empty until the copy
    // is made.
    EXPECT_FALSE(Scenes::FindFirst<Probe>());

    const auto copy = Instantiate(*original);
    // Kid names "Pair(Clone)" and not "Pair", so its ".." already leads to the copy. The inactive
    // child is not created until it is activated.
    EXPECT_THAT(TakeCalls(), ElementsAre("Pair(Clone).create with Kid", "Kid.create with Pair(Clone)"));
    EXPECT_TRUE(copy->Get<Probe>()->Friend->Object().IsWithin(*copy));
    copy->Find("Asleep")->SetActive(true);
    EXPECT_THAT(TakeCalls(), ElementsAre("Asleep.create"));
}

TEST_F(Engine, RoutinesWaitAndOutliveDisabling) {
    const auto a = MakeProbe("a", true);
    const RoutineHandle script = a->Start(a->Script());
    EXPECT_THAT(TakeCalls(), ElementsAre("a.begin"));
    // Disabling the component does not stop its routine; deactivating the host's object does, as
    // the next test shows.
    a->SetEnabled(false);
    Step();
    EXPECT_THAT(TakeCalls(), ElementsAre("a.frame", "a.end"));

    Time::SetScale(0.5f);
    // At half speed the one second sleep takes two, so 1.98 falls just short.
    RunFor(1.98f);
    EXPECT_TRUE(script.IsRunning());
    Step();
    EXPECT_THAT(TakeCalls(), ElementsAre("a.woke"));
    EXPECT_FALSE(script.IsRunning());
}

TEST_F(Engine, RoutinesEndWithTheirHostOrTheirOwner) {
    using Ending = void (*)(Probe & owner, Probe & host, RoutineHandle);
    for (const Ending ending : std::initializer_list<Ending>{
             [](Probe&, Probe&, RoutineHandle handle) { handle.Stop(); },
             [](Probe&, Probe&host, RoutineHandle) { host.Object().SetActive(false), host.Object().SetActive(true); },
             [](Probe&, Probe&host, RoutineHandle) { host.Object().Destroy(); },
             [](Probe&owner, Probe&, RoutineHandle) { owner.Object().Destroy(); }}) {
        const auto owner = MakeProbe("owner", true);
        const auto host = MakeProbe("host", true);
        const RoutineHandle handle = host->Start(owner->Script());
        // The ending runs from inside the script's own note, so the routine is ended while it is
        // executing. Running for 2 outlasts its sleep of 1, so a "woke" would show up if it
        // survived.
        owner->When = "end";
        owner->Then = [&] { ending(*owner, *host, handle); };
        RunFor(2);
        EXPECT_THAT(TakeCalls(), ElementsAre("owner.begin", "owner.frame", "owner.end"));
    }
}

TEST_F(Engine, InvocationsReachDeactivatedObjectsUntilCancelled) {
    const auto a = MakeProbe("a", true);
    a->InvokeEvery("Ring", 0.5f, 1);
    a->Object().SetActive(false);
    RunFor(2.5f);
    // Rings at 0.5, 1.5 and 2.5.
    EXPECT_EQ(TakeCalls().size(), 3u);
    a->CancelInvoke("Ring");
    RunFor(2);
    EXPECT_THAT(TakeCalls(), IsEmpty());
    EXPECT_THROW(a->InvokeAfter("Misspelt", 1), std::logic_error);
}

TEST_F(Engine, EventsRaiseOverASnapshotAndDropDeadOwners) {
    Event<> event;
    const auto a = MakeProbe("a", true);
    const auto b = MakeProbe("b", true);
    // The first listener changes the list during the raise: b, though removed, is still called
    // this time, and the added Ring waits for the next.
    event.Add(a.Get(), [&] { event.Remove(b.Get(), &Probe::Ring), event.Add(a.Get(), &Probe::Ring); });
    event.Add(b.Get(), &Probe::Ring);
    event.Raise();
    EXPECT_THAT(TakeCalls(), ElementsAre("b.ring"));
    a->Object().Destroy();
    Step();
    // b was removed and both of a's listeners went with their owner, so nobody is left to call.
    event.Raise();
    EXPECT_THAT(TakeCalls(), IsEmpty());
}

TEST_F(Engine, TheLastSceneRequestWinsAndKeptObjectsStay) {
    for (const std::string name : {"One", "Two"})
        AddContent("scenes/" + name + ".json", R"({"children": [{"name": ")" + name + R"(", "Probe": {}}]})");
    const auto kept = MakeProbe("kept", true);
    const auto dropped = MakeProbe("dropped", true);
    kept->Object().KeepAcrossScenes();
    std::vector<std::string> changes;
    // Owned by the kept object; a listener whose owner went with the old scene would miss the
    // later changes.
    Scenes::ActiveChanged().Add(kept.Get(), [&](const std::string&, const std::string& to) { changes.push_back(to); });

    const auto replaced = Scenes::LoadAsync("One");
    Scenes::Load("Two");
    Step();
    // The replaced request still counts as done, so code waiting on it does not wait forever.
    EXPECT_TRUE(replaced->IsDone() && kept && !dropped);

    const auto held = Scenes::LoadAsync("One");
    held->AllowActivation = false;
    Step(5);
    // A held load stops at 0.9 until activation is allowed.
    EXPECT_FLOAT_EQ(held->Progress(), 0.9f);
    held->AllowActivation = true;
    Step();
    // A path that leads out of the scenes folder changes nothing, so the list below ends with
    // "One".
    Scenes::Load("../prefabs/One");
    Step();
    EXPECT_THAT(changes, ElementsAre("Two", "One"));
    EXPECT_TRUE(Scenes::Find("One") && !Scenes::Find("Two"));
}

} // namespace
