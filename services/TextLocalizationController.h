#pragma once
// Sets the Text label on its object by text id from the current string table. A static label
// carries its id in the scene data and localizes itself before its first frame; screens change
// it with SetLocalizationString.
//
// Scene properties: "localizationId": the text id of a static label.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/InstanceState.h"

class Text;

class TextLocalizationController : public Component {
    QUILLBY_COMPONENT(TextLocalizationController)
public:
    TextLocalizationController() = default;
    TextLocalizationController(const TextLocalizationController& o) = default;

    void Load(const nlohmann::json& props, LoadContext& ctx) override;
    // Localizes the preset id unless a call below came first.
    void Start() override;

    void SetLocalizationString(const std::string& stringId);
    void SetLocalizationStringWithReplace(const std::string& stringId, const std::string& oldValue,
                                          const std::string& newValue);
    const std::string& GetLocalizationId() const { return _localizationId; }

private:
    bool BindText();  // the label on this object, bound on first use; false without one

    InstanceState<Text*> _text;
    std::string _localizationId;
};
