/*
 * Registers the commands by which a driver script reads and touches the running scene. Each
 * command gets its words, the raw rest of its line and an error text to fill, and returns its
 * answer lines; a failed one fills the error. Most find their object by a path from the world's
 * root, and those that depend on positions or sizes run the layout first. Pointer commands tell
 * both the polled input and the event system, in that order. Only drag steps frames itself; the
 * others act between frames.
 */
#include "app/FrameStep.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/DriverCommands.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Window.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/KeyNavigation.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/ui/PanelController.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace app {
namespace {
using Args = std::vector<std::string>;
// Used when drag gets no SECONDS: 0.25 s is 15 frames of 1/60 s.
constexpr float kDragSeconds = 0.25f; // a quick swipe
using Lines = std::vector<std::string>;

// Keeps a label within one answer line: a line break becomes the two characters \n and a carriage
// return is dropped, so a Windows line end also gives a single \n.
std::string OneLine(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\n')
            out += "\\n";
        else if (c != '\r')
            out += c;
    }
    return out;
}

// Null comes with error filled, so a caller only has to return. The size is checked before
// a[index] is read, which lets commands pass their words on unchecked.
engine::GameObject* Resolve(const Args& a, std::string& error, std::size_t index = 0) {
    if (a.size() <= index) {
        error = "a PATH is needed";
        return nullptr;
    }
    // An object queued for destruction is gone to the player, so "name[N]" and "*[N]" count past it.
    engine::GameObject* go = engine::World::Current()->root()->FindLive(a[index]);
    if (!go) error = "no object at \"" + a[index] + "\"";
    return go;
}

// For the commands that take one path and nothing else: a word more is a mistake in the script, not ignored.
engine::GameObject* ResolveOnly(const Args& a, const char* usage, std::string& error) {
    // Only a surplus is caught here; a missing path gets its message from Resolve.
    if (a.size() > 1) {
        error = "unexpected \"" + a[1] + "\" after the path; usage: " + usage;
        return nullptr;
    }
    return Resolve(a, error);
}

// The whole text must be one finite number: "12px" stops early, and "inf" and "nan" parse but fail
// the last test. from_chars ignores the locale, so the decimal sign is a point even under --locale
// ru_RU. After false, out may already be changed ("12px" leaves 12 in it) and must not be used.
bool ParseFloat(const std::string& text, float& out) {
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && p == text.data() + text.size() && std::isfinite(out);
}

engine::EventSystem* Events(std::string& error) {
    engine::EventSystem* es = engine::EventSystem::Ensure(*engine::World::Current());
    if (!es) error = "the scene has no event system";
    return es;
}

// Writes a parent before its children, two blanks deeper per level. The mark [off] shows the
// object's own switch only, so a child under a switched-off parent is listed without it. Children
// being destroyed are skipped here, but go itself is not tested: the caller has to do that.
void Tree(const engine::GameObject* go, int depth, Lines& out) {
    std::string line(depth * 2, ' ');
    line += go->name();
    if (!go->activeSelf()) line += " [off]";
    if (auto* text = go->GetComponent<engine::Text>()) line += " \"" + OneLine(text->text) + "\"";
    out.push_back(std::move(line));
    for (int i = 0; i < go->childCount(); ++i)
        if (!go->GetChild(i)->isDestroying()) Tree(go->GetChild(i), depth + 1, out);
}

// The one way commands here reach the driver's table. run gets the words, the raw rest of the line
// and the error to fill, in that order.
void Register(std::string name, std::string usage,
              std::function<Lines(const Args&, const std::string&, std::string&)> run) {
    engine::DriverCommands::Register({std::move(name), std::move(usage), std::move(run)});
}

// The object's path as the driver resolves it: a name that repeats among its siblings gets "[N]".
std::string PathOf(const engine::GameObject* go) {
    std::string path;
    // Stops at the object without a parent, so the root's name is left out, as Resolve searches
    // from the root. The root itself gives an empty path.
    for (; go && go->parent(); go = go->parent()) {
        const engine::GameObject* parent = go->parent();
        // Counts the live siblings of the same name before this one. Three children called Item
        // become "Item", "Item[1]" and "Item[2]"; one being destroyed is not counted, to agree
        // with FindLive.
        int same = 0;
        for (int i = 0; i < parent->childCount() && parent->GetChild(i) != go; ++i)
            if (parent->GetChild(i)->name() == go->name() && !parent->GetChild(i)->isDestroying()) ++same;
        std::string part = same ? go->name() + "[" + std::to_string(same) + "]" : go->name();
        // The walk goes upwards, so each part is put in front of what is already there.
        path = path.empty() ? part : part + "/" + path;
    }
    return path;
}

// Rounds to the nearest whole pixel: 99.6 by 20.2 gives "100x20".
std::string Pixels(glm::vec2 size) {
    return std::to_string(static_cast<int>(std::lround(size.x))) + "x" +
           std::to_string(static_cast<int>(std::lround(size.y)));
}

// Every active label under go whose text, as drawn, stands out of its rectangle.
void OverflowLines(const engine::GameObject* go, Lines& out) {
    // An inactive or dying object ends the walk for its whole subtree, as nothing below it is
    // drawn.
    if (!go->activeInHierarchy() || go->isDestroying()) return;
    if (auto* text = go->GetComponent<engine::Text>(); text && text->enabled)
        if (auto o = text->CheckOverflow()) {
            // A word that is too long is named instead of plain "wider", since it is the closer
            // reason. Height is added after either, as in "wider, taller", or stands alone.
            std::string why = o->wordTooLong ? "a word is wider than the line" : o->wider ? "wider" : "";
            if (o->taller) why += why.empty() ? "taller" : ", taller";
            out.push_back(PathOf(go) + " \"" + OneLine(text->text) + "\" needs " + Pixels(o->needed) +
                          " in " + Pixels(o->room) + " at size " + std::to_string(text->resolvedFontSize()) +
                          ": " + why);
        }
    for (int i = 0; i < go->childCount(); ++i)
        OverflowLines(go->GetChild(i), out);
}

// Unlike OverflowLines this also lists inactive objects, so a script can see a source that is
// silent because its object is off.
void AudioLines(const engine::GameObject* go, Lines& out) {
    if (go->isDestroying()) return;
    std::vector<engine::AudioSource*> sources = go->GetComponents<engine::AudioSource>();
    for (std::size_t i = 0; i < sources.size(); ++i) {
        const engine::AudioSource* s = sources[i];
        std::string line = PathOf(go);
        // The number tells apart several sources on one object, "Path#0" and "Path#1"; a single
        // source gets the bare path.
        if (sources.size() > 1) line += "#" + std::to_string(i);
        line += std::string(" clip=") + (s->clip() ? s->clip()->name : "-");
        line += std::string(" playing=") + (s->isPlaying() ? "true" : "false");
        char volume[16];
        std::snprintf(volume, sizeof volume, "%.3f", static_cast<double>(s->volume()));
        line += std::string(" volume=") + volume;
        line += std::string(" mute=") + (s->mute() ? "true" : "false");
        // A source without a mixer group has no group field at all, so a script must not count
        // fields by position.
        if (const auto& group = s->outputAudioMixerGroup())
            line += std::string(" group=") + group->name() + (group->mute() ? "(muted)" : "");
        line += std::string(" loop=") + (s->loop() ? "true" : "false");
        // A negative start sample is printed as "-".
        line += " start=" + (s->startSample() < 0 ? std::string("-") : std::to_string(s->startSample()));
        out.push_back(std::move(line));
    }
    for (int i = 0; i < go->childCount(); ++i)
        AudioLines(go->GetChild(i), out);
}
// The keys and controller buttons `key` presses, by the names scripts use.
struct NamedKey {
    // Must be lower case, because key lowers the script's word before comparing.
    const char* name;
    engine::KeyCode key;
    // Shift is handed to KeyNavigation beside the key and is not pressed as a key of its own.
    bool shift;
};
constexpr NamedKey kNamedKeys[] = {
    {"up", engine::KeyCode::Up, false},
    {"down", engine::KeyCode::Down, false},
    {"left", engine::KeyCode::Left, false},
    {"right", engine::KeyCode::Right, false},
    {"enter", engine::KeyCode::Return, false},
    {"escape", engine::KeyCode::Escape, false},
    {"tab", engine::KeyCode::Tab, false},
    {"shift+tab", engine::KeyCode::Tab, true},
    {"space", engine::KeyCode::Space, false},
    {"backspace", engine::KeyCode::Backspace, false},
    {"delete", engine::KeyCode::Delete, false},
    {"home", engine::KeyCode::Home, false},
    {"end", engine::KeyCode::End, false},
    {"pageup", engine::KeyCode::PageUp, false},
    {"pagedown", engine::KeyCode::PageDown, false},
    {"f11", engine::KeyCode::F11, false},
    {"pad-a", engine::KeyCode::GamepadA, false},
    {"pad-b", engine::KeyCode::GamepadB, false},
    {"pad-x", engine::KeyCode::GamepadX, false},
    {"pad-y", engine::KeyCode::GamepadY, false},
    {"pad-up", engine::KeyCode::GamepadUp, false},
    {"pad-down", engine::KeyCode::GamepadDown, false},
    {"pad-left", engine::KeyCode::GamepadLeft, false},
    {"pad-right", engine::KeyCode::GamepadRight, false},
    {"pad-lb", engine::KeyCode::GamepadLeftShoulder, false},
    {"pad-rb", engine::KeyCode::GamepadRightShoulder, false},
    {"pad-start", engine::KeyCode::GamepadStart, false},
    {"pad-back", engine::KeyCode::GamepadBack, false},
};

// Built from the table, so the error of key lists a new name without further work.
std::string KeyNames() {
    std::string names;
    for (const NamedKey& k : kNamedKeys)
        names += (names.empty() ? "" : " ") + std::string(k.name);
    return names;
}
} // namespace

// The handlers capture nothing and ask for World::Current() on each run, so they work on the world
// that is current when the command comes, not when it was registered.
void RegisterSceneCommands() {
    Register("tap", "tap PATH", [](const Args& a, const std::string&, std::string& error) -> Lines {
        engine::GameObject* go = ResolveOnly(a, "tap PATH", error);
        if (!go) return {};
        engine::EventSystem* es = Events(error);
        if (!es) return {};
        // Layout first, so the tap lands where the player would see the object.
        engine::World::Current()->RunLayout();
        // Tap gives its own reason for a failure, so nothing is added here.
        if (!es->Tap(go, error)) return {};
        return {"ok"};
    });
    Register("key", "key NAME", [](const Args& a, const std::string&, std::string& error) -> Lines {
        // Names are read in any case, and Return is Enter's other name.
        std::string wanted = a.size() == 1 ? a[0] : "";
        for (char& c : wanted)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (wanted == "return") wanted = "enter";
        const NamedKey* named = nullptr;
        for (const NamedKey& k : kNamedKeys)
            if (wanted == k.name) named = &k;
        // No word, or more than one, left wanted empty, which matches no name and also ends here.
        if (!named) {
            error = "usage: key NAME, NAME one of: " + KeyNames();
            return {};
        }
        // Pressed and released with no frame between, so the key is not left held for later
        // commands.
        engine::Input::SetKey(named->key, true);
        engine::Input::SetKey(named->key, false);
        // Handled before the navigation and returns, so KeyNavigation does not see F11.
        if (named->key == engine::KeyCode::F11) {
            // Only a window goes fullscreen; with none the key does nothing, as a display without one would.
            if (auto* window = engine::render::Window::Current())
                window->SetFullscreen(!window->fullscreen());
            return {"ok"};
        }
        // KeyDown must come first in the condition, since the key has to take effect even without
        // a panel controller. Only the outcome Back is left to be carried out here.
        if (engine::KeyNavigation::KeyDown(named->key, named->shift) ==
                engine::KeyNavigation::Outcome::Back &&
            PanelController::instance)
            PanelController::instance->Back();
        return {"ok"};
    });
    Register("focus", "focus", [](const Args& a, const std::string&, std::string& error) -> Lines {
        if (!a.empty()) {
            error = "usage: focus";
            return {};
        }
        engine::GameObject* focused = engine::KeyNavigation::focused();
        // No focus is an answer, not a failure, so a script can check for it.
        if (!focused || focused->isDestroying()) return {"none"};
        std::string line = PathOf(focused);
        // The path is still given when no ring marks it, as in "Menu/Play (no ring)"; an inactive
        // object counts as unmarked too.
        if (!engine::KeyNavigation::ringShown() || !focused->activeInHierarchy()) line += " (no ring)";
        return {line};
    });
    // Goes straight to the panel controller without asking KeyNavigation, and fails where there is
    // none, while "key escape" would answer ok.
    Register("back", "back", [](const Args&, const std::string&, std::string& error) -> Lines {
        // The back key, as Escape in the window presses it.
        if (!PanelController::instance) {
            error = "back needs the game scene";
            return {};
        }
        PanelController::instance->Back();
        return {"ok"};
    });
    Register("pointer", "pointer down X Y | pointer move X Y | pointer up",
             [](const Args& a, const std::string&, std::string& error) -> Lines {
                 engine::EventSystem* es = Events(error);
                 if (!es) return {};
                 // Starts from the last known position, so "pointer up", which takes no
                 // coordinates, releases where the pointer is.
                 glm::vec2 p = es->pointerPosition();
                 if (a.size() == 3 && (a[0] == "down" || a[0] == "move")) {
                     // The numbers go into the local p, so a bad one fails the command before
                     // input or event system has changed.
                     if (!ParseFloat(a[1], p.x) || !ParseFloat(a[2], p.y)) {
                         error = "X and Y are canvas coordinates";
                         return {};
                     }
                     engine::World::Current()->RunLayout();
                     // Both the UI and code that polls the mouse (model turning) see the pointer.
                     if (a[0] == "down") {
                         // A press lands where it is put; jumping there is no drag.
                         if (!engine::Input::GetMouseButton(0)) {
                             // The jump gets an input frame of its own, so the press does not
                             // carry its distance. With the button already held this is skipped,
                             // because the movement then belongs to the drag.
                             engine::Input::MoveMouse(p);
                             engine::Input::BeginFrame();
                         }
                         engine::Input::SetMouseButton(0, true, p);
                         es->HandlePointerDown(p);
                     } else {
                         engine::Input::MoveMouse(p);
                         es->HandlePointerMove(p);
                     }
                     return {"ok"};
                 }
                 if (a.size() == 1 && a[0] == "up") {
                     engine::Input::SetMouseButton(0, false, p);
                     es->HandlePointerUp(p);
                     return {"ok"};
                 }
                 error = "usage: pointer down X Y | pointer move X Y | pointer up";
                 return {};
             });
    Register("drag", "drag PATH DX DY [SECONDS]",
             [](const Args& a, const std::string&, std::string& error) -> Lines {
                 float dx = 0, dy = 0, seconds = kDragSeconds;
                 // The count is tested first, so the words read after it exist. A fourth word is
                 // parsed only when present; otherwise seconds keeps its default.
                 if (a.size() < 3 || a.size() > 4 || !ParseFloat(a[1], dx) || !ParseFloat(a[2], dy) ||
                     (a.size() == 4 && (!ParseFloat(a[3], seconds) || seconds < 0 || seconds > 60))) {
                     error = "usage: drag PATH DX DY [SECONDS] (canvas pixels; 0 to 60 seconds)";
                     return {};
                 }
                 engine::GameObject* go = Resolve(a, error);
                 if (!go) return {};
                 engine::EventSystem* es = Events(error);
                 if (!es) return {};
                 engine::World& world = *engine::World::Current();
                 world.RunLayout();
                 glm::vec2 from;
                 if (!es->TapPoint(go, from, error)) return {};
                 // The target is fixed before the first frame, in canvas coordinates, and does not
                 // follow the object if the drag moves it.
                 const glm::vec2 to = from + glm::vec2(dx, dy);
                 // The finger goes down where a tap would, then moves a step every frame, as a player's does.
                 engine::Input::MoveMouse(from);
                 engine::Input::BeginFrame();
                 engine::Input::SetMouseButton(0, true, from);
                 es->HandlePointerDown(from);
                 // At least one step, so a drag of 0 seconds still moves; 60 seconds, the longest
                 // allowed, takes 3600 frames.
                 const int steps = std::max(1, static_cast<int>(std::lround(seconds * 60.0f)));
                 for (int i = 1; i <= steps; ++i) {
                     // Worked out from the start point each time, so rounding does not add up. Of
                     // 15 steps the third lies at 3/15, a fifth of the way, and the last at the
                     // target.
                     glm::vec2 p = from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps));
                     // Told before the frame steps, so that frame sees the move; StepFrame then
                     // ends by beginning the next input frame.
                     engine::Input::MoveMouse(p);
                     es->HandlePointerMove(p);
                     StepFrame(world);
                 }
                 // No frame runs after the release here, so what it sets off over time needs later
                 // frames from the script.
                 engine::Input::SetMouseButton(0, false, to);
                 es->HandlePointerUp(to);
                 return {"ok"};
             });
    Register("wheel", "wheel PATH NOTCHES",
             [](const Args& a, const std::string&, std::string& error) -> Lines {
                 float notches = 0;
                 if (a.size() != 2 || !ParseFloat(a[1], notches)) {
                     error = "usage: wheel PATH NOTCHES (positive turns towards the top)";
                     return {};
                 }
                 engine::GameObject* go = Resolve(a, error);
                 if (!go) return {};
                 engine::EventSystem* es = Events(error);
                 if (!es) return {};
                 engine::World::Current()->RunLayout();
                 glm::vec2 at;
                 // Uses the same point as drag; an object without one fails with the reason
                 // TapPoint gives.
                 if (!es->TapPoint(go, at, error)) return {};
                 engine::Input::MoveMouse(at);
                 // Only the vertical part is turned; the pointer was moved there first, so code
                 // that polls the mouse agrees on the place.
                 es->HandleScroll(at, {0, notches});
                 return {"ok"};
             });
    Register("scroll", "scroll PATH", [](const Args& a, const std::string&, std::string& error) -> Lines {
        engine::GameObject* go = ResolveOnly(a, "scroll PATH", error);
        if (!go) return {};
        // The component must sit on the named object itself; a path to its content or its parent
        // is refused.
        auto* view = go->GetComponent<engine::ScrollRect>();
        if (!view) {
            error = "\"" + a[0] + "\" is not a scroll view";
            return {};
        }
        // The position depends on the sizes of view and content, which may have changed since the
        // last layout.
        engine::World::Current()->RunLayout();
        glm::vec2 p = view->normalizedPosition();
        char line[64];
        // Prints x, then y, with three decimals, as in "0.000 1.000".
        std::snprintf(line, sizeof line, "%.3f %.3f", static_cast<double>(p.x), static_cast<double>(p.y));
        return {line};
    });
    Register("type", "type PATH TEXT",
             [](const Args& a, const std::string& rest, std::string& error) -> Lines {
                 engine::GameObject* go = Resolve(a, error);
                 if (!go) return {};
                 auto* field = go->GetComponent<engine::InputField>();
                 if (!field) {
                     error = "\"" + a[0] + "\" is not an input field";
                     return {};
                 }
                 // A player cannot type into a field they cannot reach; clearing it first would lose its
                 // text.
                 if (!go->activeInHierarchy())
                     error = "\"" + a[0] + "\" is inactive";
                 else if (!field->IsInteractable())
                     error = "\"" + a[0] + "\" is not interactable";
                 // One exit for both refusals above. It relies on error being empty when the
                 // command starts.
                 if (!error.empty()) return {};
                 // The text starts after the one blank or tab that ends the path; a path alone types an empty
                 // text.
                 std::size_t end = rest.find(a[0]) + a[0].size();
                 std::string text = end < rest.size() ? rest.substr(end + 1) : "";
                 // The field is made active before its old text is replaced, and editing is ended
                 // last, after the new text is in.
                 field->ActivateInputField();
                 field->SetText("");
                 field->InsertText(text);
                 field->SubmitEnd();
                 return {"ok"};
             });
    Register("slide", "slide PATH VALUE", [](const Args& a, const std::string&, std::string& error) -> Lines {
        engine::GameObject* go = Resolve(a, error);
        if (!go) return {};
        auto* slider = go->GetComponent<engine::Slider>();
        // Has no value until ParseFloat fills it; each failure sets error and returns before v is
        // read.
        float v;
        if (!slider)
            error = "\"" + a[0] + "\" is not a slider";
        else if (a.size() != 2 || !ParseFloat(a[1], v))
            error = "usage: slide PATH VALUE";
        if (!error.empty()) return {};
        slider->SetValue(v);
        return {"ok"};
    });
    Register("text", "text PATH", [](const Args& a, const std::string&, std::string& error) -> Lines {
        engine::GameObject* go = ResolveOnly(a, "text PATH", error);
        if (!go) return {};
        // The object's own label wins, then its input field, then a caption below a control. An
        // empty label answers with an empty line, not with an error.
        if (auto* t = go->GetComponent<engine::Text>()) return {OneLine(t->text)};
        if (auto* f = go->GetComponent<engine::InputField>()) return {OneLine(f->text())};
        // A button answers with its caption.
        if (go->GetComponent<engine::Selectable>())
            if (auto* t = go->GetComponentInChildren<engine::Text>(true)) return {OneLine(t->text)};
        error = "\"" + a[0] + "\" has no label";
        return {};
    });
    Register("active", "active PATH", [](const Args& a, const std::string&, std::string& error) -> Lines {
        engine::GameObject* go = ResolveOnly(a, "active PATH", error);
        if (!go) return {};
        // Takes the parents into account, unlike the [off] mark of tree: a child under a
        // switched-off parent answers false here and has no mark there.
        return {go->activeInHierarchy() ? "true" : "false"};
    });
    Register("interactable", "interactable PATH",
             [](const Args& a, const std::string&, std::string& error) -> Lines {
                 engine::GameObject* go = ResolveOnly(a, "interactable PATH", error);
                 if (!go) return {};
                 auto* s = go->GetComponent<engine::Selectable>();
                 // An error rather than "false", so a wrong path is not mistaken for a disabled
                 // control.
                 if (!s) {
                     error = "\"" + a[0] + "\" is not a control";
                     return {};
                 }
                 return {s->IsInteractable() ? "true" : "false"};
             });
    Register("count", "count PATH", [](const Args& a, const std::string&, std::string& error) -> Lines {
        engine::GameObject* go = ResolveOnly(a, "count PATH", error);
        if (!go) return {};
        // Counts direct children by their own switch, so they still count when the parent is
        // inactive.
        int n = 0;
        for (int i = 0; i < go->childCount(); ++i)
            if (go->GetChild(i)->activeSelf() && !go->GetChild(i)->isDestroying()) ++n;
        return {std::to_string(n)};
    });
    Register("audio", "audio", [](const Args&, const std::string&, std::string&) -> Lines {
        Lines out;
        // Starts at the root's children, so paths are never empty; a source on the root itself is
        // not listed. No sources at all gives an empty answer.
        engine::GameObject* root = engine::World::Current()->root();
        for (int i = 0; i < root->childCount(); ++i)
            AudioLines(root->GetChild(i), out);
        return out;
    });
    Register("overflow", "overflow [PATH]",
             [](const Args& a, const std::string&, std::string& error) -> Lines {
                 Lines out;
                 engine::World* world = engine::World::Current();
                 // The room a label has comes from its laid-out rectangle, so a stale layout would
                 // give wrong sizes.
                 world->RunLayout();
                 if (a.empty()) {
                     engine::GameObject* root = world->root();
                     for (int i = 0; i < root->childCount(); ++i)
                         OverflowLines(root->GetChild(i), out);
                     return out;
                 }
                 engine::GameObject* go = ResolveOnly(a, "overflow [PATH]", error);
                 // No lines means that nothing overflows, or that PATH is inactive; a path that
                 // was not found is told apart by its error.
                 if (go) OverflowLines(go, out);
                 return out;
             });
    Register("tree", "tree [PATH]", [](const Args& a, const std::string&, std::string& error) -> Lines {
        Lines out;
        if (a.empty()) {
            engine::GameObject* root = engine::World::Current()->root();
            // Tree does not test the object it starts from, so dying top-level objects are left
            // out here.
            for (int i = 0; i < root->childCount(); ++i)
                if (!root->GetChild(i)->isDestroying()) Tree(root->GetChild(i), 0, out);
            return out;
        }
        engine::GameObject* go = ResolveOnly(a, "tree [PATH]", error);
        if (go) Tree(go, 0, out);
        return out;
    });
}

} // namespace app
