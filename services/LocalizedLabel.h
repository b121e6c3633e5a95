#pragma once
// A label that follows the language, as LocalizationManager sees it: set again after a new
// language, told the id a screen set on it directly, and told when the manager goes. The manager
// keeps a list of these and never includes the component behind them (TextLocalizationController).
#include <string>

class LocalizedLabel {
public:
    // Sets the label again from its stored id.
    virtual void ApplyLocalization() = 0;
    // Stores the id and replacement without setting the label.
    virtual void RememberLocalization(const std::string& stringId, const std::string& oldValue,
                                      const std::string& newValue) = 0;
    // The manager is going away: nothing to unbind from any more.
    virtual void ForgetManager() = 0;

protected:
    LocalizedLabel() = default;
    LocalizedLabel(const LocalizedLabel&) = default;
    ~LocalizedLabel() = default;
};
