#pragma once
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

// Sets environment variables for one test case: every name listed is unset, then the given values are
// set; all of them are put back as they were when it goes.
class ScopedEnvironment {
  public:
    ScopedEnvironment(std::vector<std::string> names, const std::map<std::string, std::string>& values)
        : names_(std::move(names)) {
        for (const std::string& name : names_) {
            if (const char* v = std::getenv(name.c_str())) saved_[name] = v;
            unsetenv(name.c_str());
        }
        for (const auto& [name, value] : values)
            setenv(name.c_str(), value.c_str(), 1);
    }
    ~ScopedEnvironment() {
        for (const std::string& name : names_)
            unsetenv(name.c_str());
        for (const auto& [name, value] : saved_)
            setenv(name.c_str(), value.c_str(), 1);
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

  private:
    std::vector<std::string> names_;
    std::map<std::string, std::string> saved_;
};
