// Driver script lines of any bytes against a small live scene: every line answers, and a failure is one
// "error: " line. Commands that run frames by design run only for a few.
#include "../Harness.h"

#include "app/Driver.h"
#include "engine/core/World.h"
#include "engine/ui/Build.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"

#include <charconv>

namespace fuzz {
namespace {

// Says whether a line may run. "frames 5" passes, while "frames 6", "frames -1" and "frames x" do
// not; a bare "frames" passes because it holds no count. A NaN fails both comparisons and is
// refused too.
bool Short(std::string_view line) {
    std::size_t space = line.find_first_of(" \t");
    std::string_view name = line.substr(0, space);
    if (name != "frames" && name != "wait") return true;
    if (space == std::string_view::npos) return true;
    std::string_view arg = line.substr(space + 1);
    double n = 0;
    auto [p, ec] = std::from_chars(arg.data(), arg.data() + arg.size(), n);
    return ec == std::errc() && n >= 0 && n <= 5;
}

} // namespace

void DriverCommandLines(std::string_view input) {
    // The scene is built anew for each input, so a result depends on that input alone and a crash
    // can be replayed from it.
    engine::World world;
    engine::EventSystem::Ensure(world);
    engine::GameObject* canvas = world.Add(engine::Canvas::Create("Canvas"));
    engine::ui::MakeInputField(canvas, "Field", "Type here");
    engine::ui::MakeButton(canvas, "Button", "Press");
    engine::ui::MakeSlider(canvas, "Slider", 0, 10);
    engine::ui::MakeText(canvas, "Label", "<color=#FF0000>red</color> text");
    app::Driver driver(world);

    std::size_t start = 0;
    // The 64-line limit bounds the cost of an input, and skipped lines count towards it. Because
    // of <=, an empty input or a final newline still gives one empty line to execute.
    for (int n = 0; n < 64 && start <= input.size(); ++n) {
        std::size_t end = input.find('\n', start);
        if (end == std::string_view::npos) end = input.size();
        std::string line(input.substr(start, end - start));
        start = end + 1;
        if (!Short(line)) continue;
        std::vector<std::string> answer;
        bool quit = false;
        bool ok = driver.Execute(line, answer, quit);
        if (!ok) {
            Check(answer.size() == 1 && answer[0].rfind("error: ", 0) == 0,
                  "a failure is not one error line");
        }
        if (quit) break;
    }
}

} // namespace fuzz
