#include "engine/ui/Button.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/LoadContext.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiGraphic.h"
#include "engine/util/Log.h"

QUILLBY_REGISTER_COMPONENT(Button)

void Button::Load(const nlohmann::json& props, LoadContext& ctx) {
    ctx.Read(props, "interactable", _isInteractable);
    ctx.Read(props, "targetGraphic", _targetGraphicPath);
    ctx.Read(props, "normalColor", _normalColor);
    ctx.Read(props, "pressedColor", _pressedColor);
    ctx.Read(props, "disabledColor", _disabledColor);
    ctx.ReadEnum(props, "transition", _isColorTint, {"None", "ColorTint"});
}

void Button::RemapReferences(const CloneMap& map) {
    // A target graphic inside the copied tree moves to the copy's graphic.
    if (!_targetGraphic) return;
    // A graphic outside the copied tree is not in the map, so the copy goes on tinting the
    // original's graphic.
    auto it = map.find(_targetGraphic->GetGameObject());
    if (it == map.end()) return;
    _targetGraphic = nullptr;
    for (const auto& c : it->second->GetComponents())
        if (auto* g = dynamic_cast<UiGraphic*>(c.get())) {
            _targetGraphic = g;
            break;
        }
}

// The graphic is looked up on first use and then kept. A failed lookup leaves null, so the next
// call tries again.
UiGraphic* Button::GetTargetGraphic() const {
    if (_targetGraphic || !_gameObject) return _targetGraphic;
    GameObject* holder = _gameObject;
    if (!_targetGraphicPath.empty()) holder = _gameObject->FindChecked(_targetGraphicPath);
    if (!holder) return nullptr;
    _targetGraphic = holder->GetComponent<UiGraphic>();
    return _targetGraphic;
}

void Button::OnEnable() { RefreshTint(); }

void Button::OnDisable() {
    _isPressed = false;
    UiEventSystem::GetSharedInstance().ForgetObject(_gameObject);
}

// A CanvasGroup above can change without telling the button, so the tint is worked out again on
// each update.
void Button::Update() { RefreshTint(); }

void Button::AddListener(std::function<void()> listener) {
    if (listener) _listenerList->push_back(std::move(listener));
}

bool Button::Bind(Button* button, std::string_view name, std::function<void()> listener) {
    if (!button) {
        Log::Error("UI: no button \"" + std::string(name) + "\" to bind; its click does nothing");
        return false;
    }
    button->AddListener(std::move(listener));
    return true;
}

void Button::RemoveAllListeners() { _listenerList->clear(); }

bool Button::IsInteractable() const { return _isInteractable && CanvasGroup::IsInteractableAt(_gameObject); }

void Button::SetInteractable(bool interactable) {
    _isInteractable = interactable;
    if (!interactable) _isPressed = false;
    RefreshTint();
}

bool Button::Click() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return false;
    // A listener may change the listeners (close a panel, rebind): call a copy.
    std::vector<std::function<void()>> listeners = _listenerList;
    // Listeners removed during this click are still called, and those added wait for the next one.
    for (auto& listener : listeners) listener();
    return true;
}

Color Button::GetCurrentTint() const {
    if (!IsInteractable()) return _disabledColor;
    return _isPressed ? _pressedColor : _normalColor;
}

void Button::RefreshTint() {
    if (!_isColorTint) return;
    if (UiGraphic* graphic = GetTargetGraphic()) graphic->SetStateTint(GetCurrentTint());
}

void Button::OnUiPointerDown(const UiPointerEvent&) {
    if (!IsInteractable()) return;
    _isPressed = true;
    RefreshTint();
}

// The release is taken even when the button is not interactable, so a press cannot outlast the
// pointer.
void Button::OnUiPointerUp(const UiPointerEvent&) {
    _isPressed = false;
    RefreshTint();
}

void Button::OnUiPointerClick(const UiPointerEvent&) { Click(); }
