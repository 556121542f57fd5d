#include "engine/render/Window.h"

#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/FontMeasurer.h"
#include "engine/render/Pictures.h"
#include "engine/render/QuietStderr.h"
#include "engine/render/gl/Gl.h"
#include "engine/render/gl/GlyphCache.h"
#include "engine/render/gl/SceneRenderer.h"
#include "engine/render/gl/SpriteAtlas.h"
#include "engine/render/gl/TextureCache.h"
#include "engine/render/gl/UiRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/KeyNavigation.h"
#include "engine/ui/Text.h"

#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#include <link.h>
#endif

#include <SDL.h>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace engine::render {
namespace {
// Set at the very end of a successful Open; a later window that opens takes the place over.
Window* g_current = nullptr;

KeyCode MapKey(SDL_Keycode k) {
    switch (k) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: // Android's back key
        return KeyCode::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return KeyCode::Return;
    case SDLK_BACKSPACE:
        return KeyCode::Backspace;
    case SDLK_TAB:
        return KeyCode::Tab;
    case SDLK_SPACE:
        return KeyCode::Space;
    case SDLK_LEFT:
        return KeyCode::Left;
    case SDLK_RIGHT:
        return KeyCode::Right;
    case SDLK_UP:
        return KeyCode::Up;
    case SDLK_DOWN:
        return KeyCode::Down;
    case SDLK_DELETE:
        return KeyCode::Delete;
    case SDLK_HOME:
        return KeyCode::Home;
    case SDLK_END:
        return KeyCode::End;
    case SDLK_PAGEUP:
        return KeyCode::PageUp;
    case SDLK_PAGEDOWN:
        return KeyCode::PageDown;
    case SDLK_F11:
        return KeyCode::F11;
    default:
        return KeyCode::None;
    }
}

KeyCode MapPadButton(Uint8 button) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
        return KeyCode::GamepadA;
    case SDL_CONTROLLER_BUTTON_B:
        return KeyCode::GamepadB;
    case SDL_CONTROLLER_BUTTON_X:
        return KeyCode::GamepadX;
    case SDL_CONTROLLER_BUTTON_Y:
        return KeyCode::GamepadY;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        return KeyCode::GamepadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        return KeyCode::GamepadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        return KeyCode::GamepadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        return KeyCode::GamepadRight;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
        return KeyCode::GamepadLeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
        return KeyCode::GamepadRightShoulder;
    case SDL_CONTROLLER_BUTTON_START:
        return KeyCode::GamepadStart;
    case SDL_CONTROLLER_BUTTON_BACK:
        return KeyCode::GamepadBack;
    default:
        return KeyCode::None;
    }
}

// A stick's reading from -1 to 1, with the resting wobble taken out.
float StickValue(Sint16 raw) {
    constexpr float kDeadZone = 0.25f;
    float v = std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
    if (std::abs(v) < kDeadZone) return 0.0f;
    return (v - std::copysign(kDeadZone, v)) / (1.0f - kDeadZone);
}
std::set<std::string> LoadedLibraries() {
    std::set<std::string> names;
#ifndef __EMSCRIPTEN__ // a page loads no libraries of its own
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* out) {
            if (info->dlpi_name && *info->dlpi_name)
                static_cast<std::set<std::string>*>(out)->insert(info->dlpi_name);
            return 0;
        },
        &names);
#endif
    return names;
}

// GL drivers keep one-time allocations that they never free; once they are unloaded at exit those read as
// leaks. Keeping every library that starting GL brought in loaded until the process ends lets the leak
// checker see whose they are, and the suppressions below name them.
void PinLibrariesLoadedSince(const std::set<std::string>& before) {
#ifndef __EMSCRIPTEN__
    for (const auto& name : LoadedLibraries())
        if (!before.count(name)) dlopen(name.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
#else
    (void)before;
#endif
}
} // namespace

// Scales the canvas by the tighter axis and centres it, leaving bars on the other. A 1920x1080
// canvas in a 1280x1024 drawable gets scale 2/3 and the rectangle {0, 152, 1280, 720}.
Rect FitCanvas(glm::vec2 canvas, glm::ivec2 drawable) {
    // Avoids dividing by zero; callers recognise the empty rectangle by its zero width or height.
    if (drawable.x <= 0 || drawable.y <= 0 || canvas.x <= 0 || canvas.y <= 0) return {0, 0, 0, 0};
    float scale = std::min(drawable.x / canvas.x, drawable.y / canvas.y);
    // Size and offset are whole pixels; when the spare space is odd, floor leaves the extra pixel
    // at the right or top.
    float w = std::round(canvas.x * scale), h = std::round(canvas.y * scale);
    return {std::floor((drawable.x - w) / 2), std::floor((drawable.y - h) / 2), w, h};
}

struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool videoStarted = false;
    bool offscreen = false;
    GLuint fbo = 0, color = 0, depth = 0;
    glm::ivec2 fboSize{0};
    std::unique_ptr<gl::TextureCache> textures;
    std::unique_ptr<gl::SpriteAtlas> atlas;
    std::unique_ptr<gl::GlyphCache> glyphs;
    std::unique_ptr<gl::UiRenderer> ui;
    std::unique_ptr<gl::SceneRenderer> scene;
    bool quitRequested = false;
    // Two GPU timers in turn: a frame's time is read a frame later, once the GPU is done with it, so timing
    // never stalls the frame.
    GLuint timers[2] = {0, 0};
    bool hasTimers = false; // desktop GL 3.3 has timer queries; OpenGL ES only with EXT_disjoint_timer_query
    bool timerPending[2] = {false, false};
    int timerFrame = 0;
    int framesDrawn = 0;
    bool warming = true; // the GL driver's first-use work is still to be done between frames
    std::optional<double> gpuMillis;
    int uiBatches = 0;
    double uiCoverage = 0, uiDrawnCoverage = 0;
    WindowPlacement windowed; // the last place and size out of fullscreen
    bool padsStarted = false;
    std::vector<SDL_GameController*> pads;
    glm::vec2 leftStick{0.0f}, rightStick{0.0f};
    bool leftStickMoved = false; // the left stick moves the focus once per push
    Uint64 stickTicks = 0;

    // The sticks between events: the right one scrolls as long as it is held, the left one moves the focus
    // once each time it is pushed past half-way.
    void ApplySticks() {
        Uint64 now = SDL_GetTicks64();
        float dt = stickTicks ? std::min(static_cast<float>(now - stickTicks) / 1000.0f, 0.1f) : 0.0f;
        stickTicks = now;
        constexpr float kNotchesPerSecond = 14.0f;
        if (rightStick != glm::vec2(0.0f) && dt > 0)
            KeyNavigation::Scroll(
                {rightStick.x * kNotchesPerSecond * dt, -rightStick.y * kNotchesPerSecond * dt});
        float reach = std::max(std::abs(leftStick.x), std::abs(leftStick.y));
        if (reach < 0.3f) leftStickMoved = false;
        if (reach > 0.6f && !leftStickMoved) {
            leftStickMoved = true;
            KeyCode way = std::abs(leftStick.x) > std::abs(leftStick.y)
                              ? (leftStick.x > 0 ? KeyCode::GamepadRight : KeyCode::GamepadLeft)
                              : (leftStick.y > 0 ? KeyCode::GamepadDown : KeyCode::GamepadUp);
            KeyNavigation::KeyDown(way);
        }
    }

    void EnsureTarget(glm::ivec2 size) {
#ifdef __EMSCRIPTEN__
        // The page draws straight into the canvas: software WebGL spends a frame's worth on every full copy.
        fboSize = size;
#else
        if (size == fboSize && fbo) return;
        if (fbo) {
            glDeleteFramebuffers(1, &fbo);
            glDeleteRenderbuffers(1, &color);
            glDeleteRenderbuffers(1, &depth);
        }
        fboSize = size;
        glGenFramebuffers(1, &fbo);
        glGenRenderbuffers(1, &color);
        glGenRenderbuffers(1, &depth);
        glBindRenderbuffer(GL_RENDERBUFFER, color);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
        glBindRenderbuffer(GL_RENDERBUFFER, depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size.x, size.y);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth);
#endif
    }
};

Window::Window() : impl_(std::make_unique<Impl>()) {}
Window::~Window() {
    Close();
}
Window* Window::Current() {
    return g_current;
}
bool Window::isOpen() const {
    return impl_->window != nullptr;
}

std::string Window::Open(const WindowOptions& options) {
    if (isOpen()) return "";
    Impl& m = *impl_;
    m.offscreen = options.offscreen;
    if (options.offscreen) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    int started = 0;
    {
        QuietStderr quiet; // display protocols that are not there say so on their own otherwise
        started = SDL_InitSubSystem(SDL_INIT_VIDEO);
    }
    if (started != 0) {
        std::string why = SDL_GetError();
        return options.offscreen ? "offscreen drawing could not start (" + why + ")"
                                 : "no display to open a window on (" + why + ")";
    }
    m.videoStarted = true;
    const std::set<std::string> librariesBefore = LoadedLibraries();
    const char* driver = SDL_GetCurrentVideoDriver();
    bool headlessDriver =
        driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
    if (!options.offscreen && headlessDriver) {
        Close();
        return "no display to open a window on";
    }
    // One renderer for both: OpenGL 3.3 core on the desktop, OpenGL ES 3.0 as phones and browsers have it.
    const char* wanted = options.gles ? "OpenGL ES 3.0" : "OpenGL 3.3";
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, options.gles ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        options.gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
#ifdef __EMSCRIPTEN__
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24); // the canvas itself is the frame's target
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
#else
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
#endif
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    int w = std::clamp(options.width, 16, 16384), h = std::clamp(options.height, 16, 16384);
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
    if (options.position && !options.offscreen) {
        // A remembered place counts only while its title bar is on a display still there (a monitor may have
        // gone since), and the window is never made larger than that display.
        const glm::ivec2 grip = *options.position + glm::ivec2(std::min(w, 200) / 2, 16);
        for (int d = 0; d < SDL_GetNumVideoDisplays(); ++d) {
            SDL_Rect bounds;
            if (SDL_GetDisplayUsableBounds(d, &bounds) != 0) continue;
            if (grip.x < bounds.x || grip.y < bounds.y || grip.x >= bounds.x + bounds.w ||
                grip.y >= bounds.y + bounds.h)
                continue;
            x = options.position->x;
            y = options.position->y;
            w = std::min(w, bounds.w);
            h = std::min(h, bounds.h);
            break;
        }
    }
    m.window = SDL_CreateWindow(options.title.c_str(), x, y, w, h, flags);
    if (!m.window) {
        std::string why = SDL_GetError();
        Close();
        return "the window could not be created (" + why + ")";
    }
    m.context = SDL_GL_CreateContext(m.window);
    if (!m.context) {
        std::string why = SDL_GetError();
        Close();
        return std::string(wanted) + " is not available (" + why + ")";
    }
    SDL_GL_MakeCurrent(m.window, m.context);
    PinLibrariesLoadedSince(librariesBefore);
    if (epoxy_is_desktop_gl() == options.gles || epoxy_gl_version() < (options.gles ? 30 : 33)) {
        Close();
        return std::string(wanted) + " is not available (the driver offers " +
               reinterpret_cast<const char*>(glGetString(GL_VERSION)) + ")";
    }
    m.hasTimers = !options.gles || epoxy_has_gl_extension("GL_EXT_disjoint_timer_query");
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // Desktop drivers name only the number ("4.5 (Core Profile) Mesa ..."), ES ones say "OpenGL ES" first.
    Debug::Log(std::string(wanted) + (options.gles ? "" : " core") +
               " context: " + (options.gles ? "" : "OpenGL ") + (version ? version : "?") + ", " +
               (renderer ? renderer : "?") + (m.hasTimers ? "" : ", no GPU timer"));
    SDL_GL_SetSwapInterval(0); // the loop paces itself
    m.textures = std::make_unique<gl::TextureCache>();
    m.atlas = std::make_unique<gl::SpriteAtlas>();
    m.glyphs = std::make_unique<gl::GlyphCache>(*m.atlas);
    m.glyphs->Open(kRegularFontFile, kBoldFontFile);
    m.ui = std::make_unique<gl::UiRenderer>(*m.atlas, *m.glyphs);
    m.scene = std::make_unique<gl::SceneRenderer>(*m.textures);
    std::string error;
    if (!m.ui->Init(error) || !m.scene->Init(error)) {
        Close();
        return "the shaders did not compile: " + error;
    }
    Pictures::SetLookAhead(true);
    if (m.glyphs->isOpen()) {
        gl::GlyphCache* glyphs = m.glyphs.get();
        Text::SetMeasurer([glyphs](const std::vector<TextRun>& runs, float maxWidth, float spacing) {
            return LayoutRuns(runs, maxWidth, spacing, *glyphs).size;
        });
    }
    SDL_GetWindowPosition(m.window, &m.windowed.position.x, &m.windowed.position.y);
    m.windowed.size = {w, h};
    if (options.fullscreen && !options.offscreen) SetFullscreen(true);
    CanvasScaler::SetScreen(drawableSize());
    // Game controllers: those plugged in now and later announce themselves as events.
    if (!options.offscreen) m.padsStarted = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    g_current = this;
    return "";
}

void Window::Show() {
    if (impl_->window && !impl_->offscreen) SDL_ShowWindow(impl_->window);
}

void Window::Close() {
    Impl& m = *impl_;
    if (m.context) {
        SDL_GL_MakeCurrent(m.window, m.context);
        if (m.glyphs && m.glyphs->isOpen()) Text::SetMeasurer(nullptr);
        if (m.timers[0]) glDeleteQueries(2, m.timers);
        m.timers[0] = m.timers[1] = 0;
        m.timerPending[0] = m.timerPending[1] = false;
        m.timerFrame = 0;
        m.framesDrawn = 0;
        m.warming = true;
        // No picture is decoded ahead for a window that is gone, and none is left decoding as the game ends.
        Pictures::SetLookAhead(false);
        Pictures::WaitForPrefetch();
        m.gpuMillis.reset();
        m.scene.reset();
        m.ui.reset();
        m.glyphs.reset();
        m.atlas.reset();
        m.textures.reset();
        if (m.fbo) {
            glDeleteFramebuffers(1, &m.fbo);
            glDeleteRenderbuffers(1, &m.color);
            glDeleteRenderbuffers(1, &m.depth);
            m.fbo = 0;
        }
        m.fboSize = {0, 0};
        SDL_GL_DeleteContext(m.context);
        m.context = nullptr;
    }
    for (SDL_GameController* pad : m.pads)
        SDL_GameControllerClose(pad);
    m.pads.clear();
    if (m.padsStarted) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        m.padsStarted = false;
    }
    if (m.window) {
        SDL_DestroyWindow(m.window);
        m.window = nullptr;
    }
    if (m.videoStarted) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        m.videoStarted = false;
    }
    if (g_current == this) {
        g_current = nullptr;
        // With no window the canvas is the reference again, until a window or a --size run sets another.
        CanvasScaler::Reset();
    }
}

// In pixels, which can outnumber the window's points on a high-density screen.
glm::ivec2 Window::drawableSize() const {
    if (!impl_->window) return {0, 0};
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(impl_->window, &w, &h);
    return {w, h};
}

Rect Window::canvasArea() const {
    // The view fills the window; the canvas lies around it as far as the view is panned over it.
    const glm::vec2 view = CanvasScaler::viewSize(), canvas = Canvas::size();
    if (view == canvas) return FitCanvas(canvas, drawableSize());
    Rect shown = FitCanvas(view, drawableSize());
    if (shown.width <= 0 || view.x <= 0) return shown;
    const float perPixel = shown.width / view.x;
    const glm::vec2 pan = CanvasScaler::pan();
    return {shown.x - pan.x * perPixel, shown.y - pan.y * perPixel, canvas.x * perPixel, canvas.y * perPixel};
}

glm::vec2 Window::WindowToCanvas(glm::vec2 p) const {
    if (!impl_->window) return p;
    int ww = 0, wh = 0;
    SDL_GetWindowSize(impl_->window, &ww, &wh);
    glm::ivec2 d = drawableSize();
    if (ww <= 0 || wh <= 0) return {0, 0};
    // Window points to drawable pixels (they differ on high-density screens), then into the canvas.
    glm::vec2 px{p.x * d.x / ww, (wh - p.y) * d.y / wh};
    Rect a = canvasArea();
    if (a.width <= 0 || a.height <= 0) return {0, 0};
    return {(px.x - a.x) / a.width * Canvas::size().x, (px.y - a.y) / a.height * Canvas::size().y};
}

// The desktop flag contains the plain fullscreen bit, so either kind counts.
bool Window::fullscreen() const {
    return impl_->window && (SDL_GetWindowFlags(impl_->window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

// A window not yet shown counts as minimized too; an offscreen one, which stays hidden, does not.
bool Window::minimized() const {
    return impl_->window &&
           (SDL_GetWindowFlags(impl_->window) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0 &&
           !impl_->offscreen;
}

WindowPlacement Window::placement() const {
    WindowPlacement p = impl_->windowed;
    p.fullscreen = fullscreen();
    return p;
}

void Window::SetFullscreen(bool on) {
    if (!impl_->window) return;
    if (SDL_SetWindowFullscreen(impl_->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        Debug::LogWarning(std::string("Fullscreen could not be switched: ") + SDL_GetError());
}

bool Window::PollEvents(const WindowEvents& events) {
    SDL_Event e;
    EventSystem* ui = EventSystem::current();
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT:
            impl_->quitRequested = true;
            if (events.quit) events.quit();
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            if (events.background) events.background();
            break;
        case SDL_APP_TERMINATING:
            if (events.background) events.background();
            impl_->quitRequested = true;
            if (events.quit) events.quit();
            break;
        case SDL_WINDOWEVENT:
            // The canvas follows the window at once, so the next frame is laid out for its new size.
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) CanvasScaler::SetScreen(drawableSize());
            if ((e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_MOVED) &&
                !fullscreen() &&
                !(SDL_GetWindowFlags(impl_->window) & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED))) {
                SDL_GetWindowPosition(impl_->window, &impl_->windowed.position.x,
                                      &impl_->windowed.position.y);
                SDL_GetWindowSize(impl_->window, &impl_->windowed.size.x, &impl_->windowed.size.y);
            }
            break;
        case SDL_MOUSEMOTION: {
            glm::vec2 p = WindowToCanvas({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
            Input::MoveMouse(p);
            if (ui) ui->PointerMove(p);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            bool down = e.type == SDL_MOUSEBUTTONDOWN;
            glm::vec2 p = WindowToCanvas({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
            int button = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : 2;
            Input::SetMouseButton(button, down, p);
            if (down) KeyNavigation::PointerPressed();
            if (button == 0 && ui) down ? ui->PointerDown(p) : ui->PointerUp(p);
            break;
        }
        case SDL_MOUSEWHEEL: {
            glm::vec2 steps{static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)};
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) steps = -steps;
            Input::Scroll(steps);
            if (ui) ui->Scroll(glm::vec2(Input::mousePosition()), steps);
            break;
        }
        case SDL_CONTROLLERDEVICEADDED:
            if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) {
                impl_->pads.push_back(pad);
                Debug::Log(std::string("Game controller connected: ") + SDL_GameControllerName(pad));
            }
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (SDL_GameController* pad = SDL_GameControllerFromInstanceID(e.cdevice.which)) {
                std::erase(impl_->pads, pad);
                SDL_GameControllerClose(pad);
                impl_->leftStick = impl_->rightStick = glm::vec2(0.0f);
                Debug::Log("Game controller disconnected");
            }
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            KeyCode key = MapPadButton(e.cbutton.button);
            bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
            Input::SetKey(key, down);
            if (down && key != KeyCode::None && KeyNavigation::KeyDown(key) == KeyNavigation::Outcome::Back &&
                events.back)
                events.back();
            break;
        }
        case SDL_CONTROLLERAXISMOTION: {
            float v = StickValue(e.caxis.value);
            switch (e.caxis.axis) {
            case SDL_CONTROLLER_AXIS_LEFTX:
                impl_->leftStick.x = v;
                break;
            case SDL_CONTROLLER_AXIS_LEFTY:
                impl_->leftStick.y = v;
                break;
            case SDL_CONTROLLER_AXIS_RIGHTX:
                impl_->rightStick.x = v;
                break;
            case SDL_CONTROLLER_AXIS_RIGHTY:
                impl_->rightStick.y = v;
                break;
            default:
                break;
            }
            break;
        }
        case SDL_TEXTINPUT:
            if (InputField* f = InputField::focused()) f->InsertText(e.text.text);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            KeyCode key = MapKey(e.key.keysym.sym);
            bool down = e.type == SDL_KEYDOWN;
            Input::SetKey(key, down);
            if (!down) break;
            InputField* f = InputField::focused();
            // Ctrl+V pastes the clipboard's text into the focused field.
            if (f && e.key.keysym.sym == SDLK_v && (e.key.keysym.mod & KMOD_CTRL)) {
                if (char* clip = SDL_GetClipboardText()) {
                    f->InsertText(clip);
                    SDL_free(clip);
                }
            }
            if (key == KeyCode::F11) {
                if (!e.key.repeat) SetFullscreen(!fullscreen());
            } else if (key != KeyCode::None) {
                bool shift = (e.key.keysym.mod & KMOD_SHIFT) != 0;
                if (KeyNavigation::KeyDown(key, shift) == KeyNavigation::Outcome::Back && events.back &&
                    !e.key.repeat)
                    events.back();
            }
            if (events.key && key != KeyCode::None) events.key(key);
            break;
        }
        default:
            break;
        }
    }
    if (!impl_->pads.empty()) impl_->ApplySticks();
    return !impl_->quitRequested;
}

void Window::DrawFrame(World& world) {
    Impl& m = *impl_;
    if (!m.context) return;
    SDL_GL_MakeCurrent(m.window, m.context);
    glm::ivec2 size = drawableSize();
    if (size.x <= 0 || size.y <= 0) return;
    // A window resized since the frame was laid out lays it out again for its new canvas first.
    if (size != CanvasScaler::screen()) {
        CanvasScaler::SetScreen(size);
        world.RunLayout();
    }
    m.EnsureTarget(size);
    if (m.hasTimers && !m.timers[0]) glGenQueries(2, m.timers);
    const int timer = m.timerFrame++ & 1;
    if (m.timerPending[timer]) {
        GLuint64 nanoseconds = 0;
        if (epoxy_is_desktop_gl())
            glGetQueryObjectui64v(m.timers[timer], GL_QUERY_RESULT, &nanoseconds);
        else
            glGetQueryObjectui64vEXT(m.timers[timer], GL_QUERY_RESULT, &nanoseconds);
        // Software GL times the very first frame from the context's creation; that figure is not a frame.
        if (m.timerFrame > 3) m.gpuMillis = static_cast<double>(nanoseconds) / 1e6;
        m.timerPending[timer] = false;
    }
    if (m.hasTimers) glBeginQuery(GL_TIME_ELAPSED, m.timers[timer]);
    glBindFramebuffer(GL_FRAMEBUFFER, m.fbo);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, size.x, size.y);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT); // the scene clears depth itself before anything 3D is drawn
    Rect area = canvasArea();
    // A canvas shown by a camera lies behind what that camera's 3D view holds (a model in front of a screen);
    // canvases with no camera are drawn over everything.
    gl::UiRenderer& ui = *m.ui;
    ui.BeginFrame();
    int batches = 0;
    m.scene->Draw(world, area, [&](Camera& camera) {
        ui.Draw(world, area, [&](const Canvas& c) { return c.worldCamera.Get() == &camera; });
        batches += ui.lastBatchCount();
    });
    ui.Draw(world, area, [](const Canvas& c) { return !c.worldCamera; });
    m.uiBatches = batches + ui.lastBatchCount();
    const double canvasPixels = static_cast<double>(Canvas::size().x) * static_cast<double>(Canvas::size().y);
    m.uiCoverage = ui.frameCoverage() / canvasPixels;
    m.uiDrawnCoverage = ui.frameDrawnCoverage() / canvasPixels;
    ui.EndFrame();
    // After the first frame, the driver's first-use work and the pictures decoded ahead are done between
    // frames, a little at a time, so no screen's first frame waits for them.
    if (m.framesDrawn++ > 0) {
        if (m.warming) m.warming = m.textures->WarmUpStep();
        m.textures->UploadAhead(3.0);
    }
    if (m.hasTimers) {
        glEndQuery(GL_TIME_ELAPSED);
        m.timerPending[timer] = true;
    }
}

// Hands out each measurement once; it is empty until a later DrawFrame reads another timer.
std::optional<double> Window::TakeGpuMillis() {
    std::optional<double> taken = impl_->gpuMillis;
    impl_->gpuMillis.reset();
    return taken;
}

void Window::Present() {
    Impl& m = *impl_;
    if (!m.context || m.fboSize.x == 0) return;
    if (!m.fbo) {
        SDL_GL_SwapWindow(m.window);
        return;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);
    glBlitFramebuffer(0, 0, m.fboSize.x, m.fboSize.y, 0, 0, m.fboSize.x, m.fboSize.y, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    SDL_GL_SwapWindow(m.window);
}

void Window::Finish() {
    if (impl_->context) glFinish();
}

Bitmap Window::ReadFrame() {
    Impl& m = *impl_;
    Bitmap img;
    if (!m.context || m.fboSize.x == 0) return img;
    SDL_GL_MakeCurrent(m.window, m.context);
    glFinish(); // every queued draw lands before the read
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m.fbo);
    img.width = m.fboSize.x;
    img.height = m.fboSize.y;
    std::vector<unsigned char> raw(static_cast<std::size_t>(img.width) * img.height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, img.width, img.height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    img.rgba.resize(raw.size());
    const std::size_t row = static_cast<std::size_t>(img.width) * 4;
    for (int y = 0; y < img.height; ++y) // GL rows run bottom up
        std::copy_n(&raw[static_cast<std::size_t>(img.height - 1 - y) * row], row, &img.rgba[y * row]);
    for (std::size_t i = 3; i < img.rgba.size(); i += 4)
        img.rgba[i] = 255; // a screenshot is opaque
    return img;
}

// The error pointer may be null; the result alone tells success.
bool Window::Screenshot(const std::filesystem::path& file, std::string* error) {
    Bitmap img = ReadFrame();
    if (img.width == 0) {
        if (error) *error = "no frame has been drawn";
        return false;
    }
    if (!Pictures::WritePng(file, img)) {
        if (error) *error = "cannot write " + file.string();
        return false;
    }
    return true;
}

double Window::lastUiCoverage() const {
    return impl_->uiCoverage;
}

// The gap to lastUiCoverage is what clipping and hiding behind opaque primitives saved.
double Window::lastUiDrawnCoverage() const {
    return impl_->uiDrawnCoverage;
}

// The sum over the camera canvases and the overlay ones of the last DrawFrame.
int Window::lastBatchCount() const {
    return impl_->uiBatches;
}

} // namespace engine::render

// Sanitizer builds: matched suppressions are not listed at exit, so a clean run's output stays clean.
extern "C" const char* __lsan_default_options() {
    return "print_suppressions=0";
}

// Read by the leak checker of sanitizer builds: the GL drivers' own never-freed start-up allocations.
extern "C" const char* __lsan_default_suppressions() {
    // Each entry is matched against the names in an allocation's stack, library names among them,
    // so a library must still be loaded at the check to match.
    return "leak:_dri.so\nleak:libgallium\nleak:libEGL_mesa.so\nleak:libEGL.so\nleak:libGLX_mesa.so\n"
           "leak:libGLdispatch.so\nleak:libglapi.so\nleak:libgbm.so\nleak:libLLVM\n"
           "leak:libdbus-1.so\nleak:libX11.so\n"; // SDL's desktop session libraries keep theirs too
}
