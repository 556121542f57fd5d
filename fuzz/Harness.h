#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The fuzz harnesses: each takes one input and checks what must hold for every input. libFuzzer drives them
// (fuzz/run); the test suite replays every file of fuzz/corpus/<name>/ through the same entry points.
namespace fuzz {

struct Harness {
    const char* name;
    void (*run)(std::string_view input);
};

const std::vector<Harness>& All();
const Harness* Find(std::string_view name);

// Reports a broken rule. Under libFuzzer it aborts, so the input is kept as a crash; the replay collects it.
void Violation(const std::string& what);
void Check(bool holds, const std::string& what);
using ViolationHandler = std::function<void(const std::string&)>;
// Replaces the handler for the scope of a replay; an empty one restores the abort.
void SetViolationHandler(ViolationHandler handler);

// Calms the game's log for a run: quiet standard error, no file.
void QuietLog();

} // namespace fuzz
