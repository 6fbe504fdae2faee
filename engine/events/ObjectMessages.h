#pragma once
// Calls of a bindable method by name: a message to the scene object of a given name (as a
// phone library answers the game), and a call of one of a component's methods after a delay of
// scaled time. Both go through the method tables of KW_REFLECT.

#include <optional>
#include <string>

namespace engine {

class Component;

// Posted for the next frame: every component of the first object named `objectName` that has
// a bindable method `method` gets the call, with `text` when the method takes a text. An
// unknown object, or one without such a method, is a warning.
void SendMessageToObject(const std::string& objectName, const std::string& method,
                         std::optional<std::string> text = std::nullopt);

// Calls `method` (taking no argument) of `target` after `seconds` of scaled game time; nothing
// happens once the component is destroyed first. An unknown method is a warning, at once.
void InvokeLater(Component& target, const std::string& method, float seconds);

}  // namespace engine
