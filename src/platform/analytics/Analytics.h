#pragma once
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace platform {

// One named value sent with an analytics event.
struct AnalyticsParameter {
    std::string name;
    std::variant<std::string, double> value;
};

// The analytics service the game logs its events to. The game reaches the installed one through Current();
// tests install a recording double with Use.
class Analytics {
  public:
    // The service's standard screen-view event and its two parameters.
    static constexpr const char* kEventScreenView = "screen_view";
    static constexpr const char* kParameterScreenClass = "screen_class";
    static constexpr const char* kParameterScreenName = "screen_name";

    virtual ~Analytics() = default;
    virtual void LogEvent(const std::string& name,
                          const std::vector<AnalyticsParameter>& parameters = {}) = 0;

    // A screen view with both standard parameters set to the screen name.
    void LogScreenView(const std::string& screenName);

    // The installed service; a file analytics in the data folder until something else is installed.
    static Analytics& Current();
    // Installs a service; null puts the file analytics back.
    static void Use(std::shared_ptr<Analytics> analytics);
};

} // namespace platform
