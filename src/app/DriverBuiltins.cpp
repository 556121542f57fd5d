/*
 * Defines the driver commands that move time, read and write preferences and set the clock.
 * RegisterBuiltins puts each handler in the DriverCommands registry, from where Driver::Execute
 * calls it with the split words and the raw rest of the line. A handler reports failure by filling
 * the error text. Time moves only through StepFrame, one whole frame at a time, so frames and wait
 * play the game just as a run of ordinary frames would.
 */
#include "app/Driver.h"
#include "app/FrameStep.h"
#include "app/FrameTimes.h"

#include "engine/core/DriverCommands.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/json/JsonUtility.h"
#include "engine/prefs/PlayerPrefs.h"

#include <charconv>
#include <climits>
#include <cmath>

namespace app {
namespace {
using Args = std::vector<std::string>;
using Lines = std::vector<std::string>;

// The whole text must be a number, so "1.5s" fails. from_chars also accepts "inf" and "nan", which
// the last test turns away.
bool ParseNumber(const std::string& text, double& out) {
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && p == text.data() + text.size() && std::isfinite(out);
}

// The output is only good when this returns true, so callers test the result before they look at
// the value.
bool ParseInt(const std::string& text, long long& out) {
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && p == text.data() + text.size();
}

std::string FloatText(float f) {
    return engine::json::FloatToJson(f).dump();
}

constexpr long long kMaxFrames = 10'000'000; // the most one command runs (46 hours of play)

void Register(std::string name, std::string usage,
              std::function<Lines(const Args&, const std::string&, std::string&)> run) {
    engine::DriverCommands::Register({std::move(name), std::move(usage), std::move(run)});
}

Lines PrefCommand(const Args& a, const std::string& rest, std::string& error) {
    using engine::PlayerPrefs;
    // The command is not told the type of the key, so it tries string, then int, then float. This
    // relies on a getter giving back its default when the key holds another type.
    if (a.size() >= 2 && a[0] == "get") {
        const std::string& key = a[1];
        if (!PlayerPrefs::HasKey(key)) return {"<none>"};
        // A stored string equal to this probe would be taken for no string, hence the unusual
        // first character.
        const std::string probe = "\x01<no string>";
        std::string s = PlayerPrefs::GetString(key, probe);
        if (s != probe) {
            std::string escaped;
            // Keeps the answer on one line, as a script reading line by line expects.
            for (char c : s)
                escaped += c == '\n' ? std::string("\\n") : std::string(1, c);
            return {escaped};
        }
        int i = PlayerPrefs::GetInt(key, INT_MIN);
        // Two different defaults settle the one doubtful value. A stored 7 comes back at once; a
        // stored INT_MIN comes back from both calls and so is an int; a float key gives INT_MIN
        // and then INT_MAX, and falls through to the float below.
        if (i != INT_MIN || PlayerPrefs::GetInt(key, INT_MAX) == INT_MIN) return {std::to_string(i)};
        return {FloatText(PlayerPrefs::GetFloat(key, 0.0f))};
    }
    if (a.size() == 2 && a[0] == "has") return {PlayerPrefs::HasKey(a[1]) ? "true" : "false"};
    if (a.size() == 2 && a[0] == "delete") {
        PlayerPrefs::DeleteKey(a[1]);
        return {"ok"};
    }
    if (a.size() >= 4 && a[0] == "set") {
        const std::string& key = a[1];
        const std::string& kind = a[2];
        if (kind == "string") {
            // Everything after the kind word, spaces included.
            std::size_t at = rest.find(kind, rest.find(key) + key.size()) + kind.size() + 1;
            // Cut from the raw text because the split words have lost their spacing. In "set name
            // string a b" the kind word starts at 9, so at is 9 + 6 + 1 = 16 and the stored text
            // is "a b".
            PlayerPrefs::SetString(key, at <= rest.size() ? rest.substr(at) : "");
            return {"ok"};
        }
        if (kind == "int") {
            long long v;
            // Parsed in 64 bits first, so that 2147483648 is refused here instead of being changed
            // by the cast below.
            if (!ParseInt(a[3], v) || v < INT_MIN || v > INT_MAX) {
                error = "\"" + a[3] + "\" is not a 32-bit integer";
                return {};
            }
            PlayerPrefs::SetInt(key, static_cast<int>(v));
            return {"ok"};
        }
        if (kind == "float") {
            double v;
            // A float keeps what it can hold: 1e39 would be stored as infinity.
            if (!ParseNumber(a[3], v) || !std::isfinite(static_cast<float>(v))) {
                error = "\"" + a[3] + "\" is not a number a float can hold";
                return {};
            }
            PlayerPrefs::SetFloat(key, static_cast<float>(v));
            return {"ok"};
        }
    }
    error = "usage: pref get KEY | pref has KEY | pref set KEY int|float|string VALUE | pref delete KEY";
    return {};
}
} // namespace

void Driver::RegisterBuiltins() {
    Register("frames", "frames N", [](const Args& a, const std::string&, std::string& error) -> Lines {
        long long n;
        if (a.size() != 1 || !ParseInt(a[0], n) || n < 0 || n > kMaxFrames) {
            error = "usage: frames N (a whole number of frames)";
            return {};
        }
        for (long long i = 0; i < n; ++i)
            StepFrame(*engine::World::Current());
        return {"ok"};
    });
    Register("wait", "wait SECONDS", [](const Args& a, const std::string&, std::string& error) -> Lines {
        double s;
        if (a.size() != 1 || !ParseNumber(a[0], s) || s < 0 || s > 86400) {
            error = "usage: wait SECONDS";
            return {};
        }
        // Game time, frame by frame; a frame under a time scale of 0 counts its real length, so a paused
        // game cannot make the wait endless.
        double passed = 0;
        // The small tolerance keeps a rounded sum that lands just short of the target from costing
        // one more frame. At 1/60 s a frame, wait 1 takes 60 frames, and wait 0 takes none.
        for (long long frames = 0; passed < s - 1e-6; ++frames) {
            // At normal speed the longest wait, 86400 s, needs 5,184,000 frames and stays below
            // the limit. Slowed game time can reach it: at a time scale of 0.1 it stops after
            // about 16,667 s.
            if (frames == kMaxFrames) {
                error = "wait " + a[0] + " stopped after " + std::to_string(kMaxFrames) + " frames with " +
                        std::to_string(passed) + " s of game time passed";
                return {};
            }
            StepFrame(*engine::World::Current());
            float dt = engine::Time::deltaTime;
            passed += dt > 0.0f ? dt : engine::Time::unscaledDeltaTime;
        }
        return {"ok"};
    });
    Register("echo", "echo TEXT",
             [](const Args&, const std::string& rest, std::string&) -> Lines { return {rest}; });
    Register("pref", "pref get|has|set|delete KEY ...", PrefCommand);
    Register("clock", "clock set ISO | clock advance SECONDS",
             [](const Args& a, const std::string&, std::string& error) -> Lines {
                 if (a.size() == 2 && a[0] == "set") {
                     engine::Clock::TimePoint at;
                     if (!engine::Clock::ParseIso(a[1], at)) {
                         error = "\"" + a[1] + "\" is not a date such as 2026-12-23T10:00:00";
                         return {};
                     }
                     engine::Clock::Pin(at);
                     // Answers with the date as it was understood, not as it was typed.
                     return {engine::Clock::FormatIso(at)};
                 }
                 double s;
                 if (a.size() == 2 && a[0] == "advance" && ParseNumber(a[1], s)) {
                     auto now = std::chrono::duration<double>(engine::Clock::Now().time_since_epoch());
                     // Checked before the clock moves, so a refused step leaves it where it was.
                     // Seconds may be negative, which turns the clock back.
                     if (!engine::Clock::InRange(now.count() + s)) {
                         error = "clock advance " + a[1] + " would leave the years " +
                                 std::to_string(engine::Clock::firstYear) + " to " +
                                 std::to_string(engine::Clock::lastYear);
                         return {};
                     }
                     engine::Clock::Advance(std::chrono::duration<double>(s));
                     return {engine::Clock::FormatIso(engine::Clock::Now())};
                 }
                 // Seconds that are not a number end up here too, as does a wrong count of words.
                 error = "usage: clock set ISO | clock advance SECONDS";
                 return {};
             });
    RegisterSceneCommands();
    FrameTimes::RegisterCommand();
}

} // namespace app
