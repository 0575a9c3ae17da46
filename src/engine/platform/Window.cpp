/*
 * Opens the SDL window with its OpenGL ES context and carries traffic both ways between the system
 * and the game. Each PollEvents first applies what Screen and Input ask for, then drains SDL's
 * queue, turning events into InputEvents, and last measures the window again if its size may have
 * changed. The measured size goes back into the shared Display, so Screen reports what there
 * really is. SDL counts y from the top and the game from the bottom, so pointer positions and
 * movements are flipped on the way.
 */
#include "engine/platform/Window.h"

#include "core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/platform/internal/Display.h"
#include "engine/platform/internal/WindowArea.h"

#include <SDL.h>

#include <optional>
#include <utility>

namespace engine {
namespace {

using Kind = InputEvent::Kind;

constexpr glm::ivec2 SmallestSize(320, 240);

// Goes by the key's physical position, not by the letter that the user's layout gives it. A run
// covers keys that follow one another in both enumerations, so the order of KeyCode matters: the
// scancode two after SDL_SCANCODE_A becomes the key two after KeyCode::A.
KeyCode KeyOf(SDL_Scancode scancode) {
    struct Run {
        SDL_Scancode First;
        KeyCode Key;
        int Count = 1;
    };
    constexpr Run runs[] = {
        {SDL_SCANCODE_A, KeyCode::A, 26},
        {SDL_SCANCODE_1, KeyCode::Alpha1, 9},
        {SDL_SCANCODE_0, KeyCode::Alpha0},
        {SDL_SCANCODE_F1, KeyCode::F1, 12},
        {SDL_SCANCODE_BACKSPACE, KeyCode::Backspace, 2},
        {SDL_SCANCODE_RETURN, KeyCode::Return},
        {SDL_SCANCODE_KP_ENTER, KeyCode::KeypadEnter},
        {SDL_SCANCODE_ESCAPE, KeyCode::Escape},
        {SDL_SCANCODE_AC_BACK, KeyCode::Escape},
        {SDL_SCANCODE_SPACE, KeyCode::Space},
        {SDL_SCANCODE_APOSTROPHE, KeyCode::Quote},
        {SDL_SCANCODE_COMMA, KeyCode::Comma},
        {SDL_SCANCODE_MINUS, KeyCode::Minus},
        {SDL_SCANCODE_PERIOD, KeyCode::Period, 2},
        {SDL_SCANCODE_SEMICOLON, KeyCode::Semicolon},
        {SDL_SCANCODE_EQUALS, KeyCode::Equals},
        {SDL_SCANCODE_LEFTBRACKET, KeyCode::LeftBracket},
        {SDL_SCANCODE_BACKSLASH, KeyCode::Backslash},
        {SDL_SCANCODE_RIGHTBRACKET, KeyCode::RightBracket},
        {SDL_SCANCODE_GRAVE, KeyCode::BackQuote},
        {SDL_SCANCODE_DELETE, KeyCode::Delete},
        {SDL_SCANCODE_UP, KeyCode::UpArrow},
        {SDL_SCANCODE_DOWN, KeyCode::DownArrow},
        {SDL_SCANCODE_RIGHT, KeyCode::RightArrow, 2},
        {SDL_SCANCODE_INSERT, KeyCode::Insert, 2},
        {SDL_SCANCODE_END, KeyCode::End},
        {SDL_SCANCODE_PAGEUP, KeyCode::PageUp},
        {SDL_SCANCODE_PAGEDOWN, KeyCode::PageDown},
        {SDL_SCANCODE_CAPSLOCK, KeyCode::CapsLock},
        {SDL_SCANCODE_LSHIFT, KeyCode::LeftShift},
        {SDL_SCANCODE_RSHIFT, KeyCode::RightShift},
        {SDL_SCANCODE_LCTRL, KeyCode::LeftControl},
        {SDL_SCANCODE_RCTRL, KeyCode::RightControl},
        {SDL_SCANCODE_LALT, KeyCode::LeftAlt},
        {SDL_SCANCODE_RALT, KeyCode::RightAlt},
    };
    for (const Run& run : runs)
        if (scancode >= run.First && scancode < run.First + run.Count)
            return static_cast<KeyCode>(static_cast<int>(run.Key) + scancode - run.First);
    return KeyCode::None;
}

KeyCode KeyOfButton(int button) {
    // SDL numbers the buttons left, middle, right, so its button 2 is Mouse2 and its button 3 is
    // Mouse1.
    constexpr KeyCode keys[] = {KeyCode::Mouse0, KeyCode::Mouse2, KeyCode::Mouse1, KeyCode::Mouse3, KeyCode::Mouse4};
    return button >= SDL_BUTTON_LEFT && button <= SDL_BUTTON_X2 ? keys[button - SDL_BUTTON_LEFT] : KeyCode::None;
}

/// The video system, for as long as this exists.
struct Video {
    explicit Video(bool offscreen) {
        // Must come before the video system starts, which is when SDL picks its driver.
        if (offscreen) SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
        // Otherwise SDL would report a finger as a mouse as well, and one touch would arrive
        // twice.
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        // Keeps SDL from installing its own handlers for SIGINT and SIGTERM.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw WindowError(std::string("no display: ") + SDL_GetError());
        // With no display the library falls back to drawing unseen, which is no use to a player.
        if (!SDL_getenv("SDL_VIDEODRIVER") && std::string_view(SDL_GetCurrentVideoDriver()) == "offscreen") {
            // A destructor does not run when its constructor throws, so the system is shut down by
            // hand here.
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            throw WindowError("no display to open a window on");
        }
    }
    ~Video() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
};

/// The room that the first display gives a window: all of it for the whole screen, otherwise what its panels leave.
std::optional<glm::ivec2> DisplayRoom(bool whole) {
    SDL_Rect bounds;
    if ((whole ? SDL_GetDisplayBounds(0, &bounds) : SDL_GetDisplayUsableBounds(0, &bounds)) != 0) return std::nullopt;
    if (bounds.w <= 0 || bounds.h <= 0) return std::nullopt;
    return glm::ivec2(bounds.w, bounds.h);
}

/// The asked size, made smaller where the display has no room for it, so that no part of the game is off the screen.
glm::ivec2 FittedToDisplay(glm::ivec2 wanted) {
    const std::optional<glm::ivec2> room = DisplayRoom(false);
    if (!room) return wanted;
    // The minimum is applied last and so wins over the display's room. It is the same one that the
    // window is later held to.
    const glm::ivec2 fitted = glm::max(FitInto(wanted, *room), SmallestSize);
    if (fitted != wanted)
        core::Log::Info("The window is {}x{}, as the screen has no room for {}x{}", fitted.x, fitted.y, wanted.x,
                        wanted.y);
    return fitted;
}

bool ChangesSize(const SDL_WindowEvent& event) {
    switch (event.event) {
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESIZED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_DISPLAY_CHANGED: return true;
    default: return false;
    }
}

} // namespace

struct Window::State {
    explicit State(bool offscreen) : System(offscreen) {}

    /// A position in the window's own units, as pixels from the bottom left.
    Vec2 ToPixels(int x, int y) const { return Vec2(x, Units.y - y) * Vec2(Display::Get().Size) / Vec2(Units); }

    // SDL gives a finger's place as fractions of the window, counted from the top: 0.25, 0.25 in a
    // picture of 1280x720 becomes 320, 540. Of the 64-bit id the low 24 bits are kept, which fit
    // an int and are never negative.
    InputEvent FingerEvent(Kind kind, const SDL_TouchFingerEvent& finger) const {
        return {.What = kind,
                .Position = Vec2(finger.x, 1 - finger.y) * Vec2(Display::Get().Size),
                .Finger = static_cast<int>(finger.fingerId & 0xFFFFFF)};
    }

    // Gives nothing for events that are not input. Losing the focus counts as input; gaining it is
    // only noted by PollEvents.
    std::optional<InputEvent> Translate(const SDL_Event& event) const {
        switch (event.type) {
        case SDL_KEYDOWN:
            return InputEvent{event.key.repeat ? Kind::KeyRepeat : Kind::KeyDown, KeyOf(event.key.keysym.scancode)};
        case SDL_KEYUP: return InputEvent{Kind::KeyUp, KeyOf(event.key.keysym.scancode)};
        case SDL_TEXTINPUT: return InputEvent{.What = Kind::Text, .Text = event.text.text};
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            return InputEvent{event.type == SDL_MOUSEBUTTONDOWN ? Kind::KeyDown : Kind::KeyUp,
                              KeyOfButton(event.button.button), ToPixels(event.button.x, event.button.y)};
        case SDL_MOUSEMOTION:
            return InputEvent{.What = Kind::PointerMove,
                              .Position = ToPixels(event.motion.x, event.motion.y),
                              .Delta = Vec2(event.motion.xrel, -event.motion.yrel)};
        case SDL_MOUSEWHEEL:
            return InputEvent{.What = Kind::Wheel, .Delta = Vec2(event.wheel.preciseX, event.wheel.preciseY)};
        case SDL_FINGERDOWN: return FingerEvent(Kind::TouchBegin, event.tfinger);
        case SDL_FINGERMOTION: return FingerEvent(Kind::TouchMove, event.tfinger);
        case SDL_FINGERUP: return FingerEvent(Kind::TouchEnd, event.tfinger);
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) return InputEvent{Kind::FocusLost};
            return std::nullopt;
        default: return std::nullopt;
        }
    }

    /// True when the window's size may have changed.
    bool FollowSettings() {
        Display& display = Display::Get();
        const bool resized = display.ResolutionChanged || display.ModeChanged;
        // The flags are cleared as they are read, so a request is carried out once. This branch
        // sets the mode as well as the size, so a mode change waiting beside it is dropped.
        if (std::exchange(display.ResolutionChanged, false)) {
            display.ModeChanged = false;
            SDL_SetWindowFullscreen(Handle.get(), display.FullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
            if (!display.FullScreen) SDL_SetWindowSize(Handle.get(), display.Size.x, display.Size.y);
        }
        if (std::exchange(display.ModeChanged, false)) {
            // The window's own size, kept for coming back: not every desktop restores it.
            if (display.FullScreen) SDL_GetWindowSize(Handle.get(), &WindowedSize.x, &WindowedSize.y);
            SDL_SetWindowFullscreen(Handle.get(), display.FullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
            // Zero means that no windowed size has been noted yet.
            if (!display.FullScreen && WindowedSize.x > 0)
                SDL_SetWindowSize(Handle.get(), WindowedSize.x, WindowedSize.y);
        }
        // VSync starts out empty, which equals neither on nor off, so the first call always sets
        // the interval.
        if (std::exchange(VSync, display.VSync) != display.VSync) SDL_GL_SetSwapInterval(display.VSync ? 1 : 0);
        if (std::exchange(Captured, Input::IsPointerCaptured()) != Input::IsPointerCaptured())
            SDL_SetRelativeMouseMode(Captured ? SDL_TRUE : SDL_FALSE);
        // Compares with SDL's own state rather than a remembered one, since SDL may start with
        // text input already on.
        if (Input::IsTyping() != (SDL_IsTextInputActive() == SDL_TRUE))
            Input::IsTyping() ? SDL_StartTextInput() : SDL_StopTextInput();
        return resized;
    }

    /// Lays the game out for the window that there really is, which is not always the one that was asked for.
    void MeasureSize() {
        glm::ivec2 units, pixels;
        SDL_GetWindowSize(Handle.get(), &units.x, &units.y);
        SDL_GL_GetDrawableSize(Handle.get(), &pixels.x, &pixels.y);
        // Keeps the divisions below and in ToPixels from dividing by zero.
        units = glm::max(units, glm::ivec2(1));
        pixels = glm::max(pixels, glm::ivec2(1));
        if (const std::optional<glm::ivec2> actual = ActualWindowSize(Handle.get());
            actual && *actual != units && glm::all(glm::greaterThan(*actual, glm::ivec2(0)))) {
            // Scales the pixels by the same ratio. If SDL reports 1920x1080 for both and the
            // window is really 1280x720, the width becomes 1920 * 1280 / 1920 = 1280. Multiplying
            // first keeps the integer division from losing the ratio.
            pixels = glm::max(pixels * *actual / units, glm::ivec2(1));
            units = *actual;
        }
        // ToPixels needs both sizes from the same measurement: with 1280x720 units and 2560x1440
        // pixels, a pointer at 320, 180 becomes 640, 1080.
        Units = units;
        Display::Get().Size = pixels;
    }

    // The order of these three matters. Members are destroyed last to first, so the context goes
    // before its window, and both go before the video system.
    Video System;
    std::unique_ptr<SDL_Window, decltype(&SDL_DestroyWindow)> Handle{nullptr, SDL_DestroyWindow};
    std::unique_ptr<void, decltype(&SDL_GL_DeleteContext)> Context{nullptr, SDL_GL_DeleteContext};
    std::optional<bool> VSync;
    bool Captured = false;
    bool Focused = true;
    glm::ivec2 WindowedSize{0, 0};
    /// The window's size in its own units, in which the pointer is given.
    glm::ivec2 Units{1, 1};
};

Window::Window(const WindowOptions& options) : state(std::make_unique<State>(options.Offscreen)) {
    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before either.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    for (SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE}) SDL_GL_SetAttribute(channel, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                         (options.FullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    // A window that nobody sees may be of any size. The whole screen is asked for at the display's own size, which a
    // window manager would give it anyway, so that it fills the screen where none does.
    const glm::ivec2 windowed = options.Offscreen ? options.Size : FittedToDisplay(options.Size);
    const glm::ivec2 size = options.FullScreen && !options.Offscreen ? DisplayRoom(true).value_or(windowed) : windowed;
    // The window starts on the whole screen, so the size to come back to could not be read from it
    // later.
    if (options.FullScreen) state->WindowedSize = windowed;
    state->Handle.reset(
        SDL_CreateWindow(options.Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y, flags));
    if (state->Handle) state->Context.reset(SDL_GL_CreateContext(state->Handle.get()));
    // Without a window the context stays null too, so one check covers both failures.
    if (!state->Context) throw WindowError(std::string("OpenGL ES 3.0 is not available: ") + SDL_GetError());

    SDL_SetWindowMinimumSize(state->Handle.get(), SmallestSize.x, SmallestSize.y);
    Display::Get().FullScreen = options.FullScreen;
    // The options decide how the window starts, so size and mode requests made before it existed
    // are dropped. VSync is not: the first PollEvents applies it.
    Display::Get().ResolutionChanged = Display::Get().ModeChanged = false;
    state->MeasureSize();
}

// Defined here, where State is complete, because the unique_ptr must be able to delete it and the
// header only declares it.
Window::~Window() = default;

void Window::PollEvents() {
    // Asking the window system is a round trip to it, so it is done when the size may have changed.
    bool resized = state->FollowSettings();
    for (SDL_Event event; SDL_PollEvent(&event);) {
        if (event.type == SDL_QUIT) Platform::RequestQuit();
        if (event.type == SDL_WINDOWEVENT && ChangesSize(event.window)) resized = true;
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) state->Focused = true;
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) state->Focused = false;
        // Also runs for events handled above, so a lost focus both clears Focused and reaches
        // Input.
        if (std::optional<InputEvent> input = state->Translate(event)) Input::Post(std::move(*input));
    }
    // Done once after the loop, so a drag that sends many resize events costs one measurement.
    if (resized) state->MeasureSize();
}

void Window::Present() {
    SDL_GL_SwapWindow(state->Handle.get());
}

bool Window::HasFocus() const {
    return state->Focused;
}

} // namespace engine
