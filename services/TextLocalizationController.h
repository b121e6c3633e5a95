#pragma once
// Sets the Text label on its object from a text id of the current string table. Scene data
// presets the id of a static label as "localizationId"; screens set it with
// SetLocalizationString, or through LocalizationManager's label calls. Once bound, the label
// follows every language LocalizationManager loads, with the same placeholder replacement.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/InstanceState.h"
#include "services/LocalizedLabel.h"

class LocalizationManager;
class Text;

class TextLocalizationController : public Component, public LocalizedLabel {
    QUILLBY_COMPONENT(TextLocalizationController)
public:
    void Load(const nlohmann::json& props, LoadContext& ctx) override;
    // Binds the label and applies the preset id, unless a call below came first: as it wakes when
    // a table is loaded already (a label shown later has its words before anyone measures it the
    // same frame), else at Start.
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Describe(nlohmann::ordered_json& out) const override { out["localizationId"] = _localizationId; }

    // Stores the id and sets the label's text, font and language from the current table.
    void SetLocalizationString(const std::string& stringId);
    // The same with every occurrence of oldValue in the text replaced by newValue.
    void SetLocalizationStringWithReplace(const std::string& stringId, const std::string& oldValue,
                                          const std::string& newValue);
    // Sets the label again from the stored id (LocalizationManager calls it after a new language).
    void ApplyLocalization() override;
    // Binds the label and stores the id and replacement without setting the label
    // (LocalizationManager calls it when a screen sets this label by id directly).
    void RememberLocalization(const std::string& stringId, const std::string& oldValue,
                              const std::string& newValue) override;
    // The manager is going away: nothing to unbind from any more.
    void ForgetManager() override { _manager = nullptr; }

    const std::string& GetLocalizationId() const { return _localizationId; }
    Text* GetText() const { return _text.Get(); }

private:
    void Bind();

    std::string _localizationId;
    std::string _oldValue, _newValue;  // the replacement of the last call; empty: none
    InstanceState<Text*> _text;
    InstanceState<LocalizationManager*> _manager;  // set while this label follows the language
};
