#pragma once
// Readable names of C++ types for messages: "IAudioService", not a mangled symbol.

#include <string>
#include <typeindex>
#include <typeinfo>

// The full name, namespaces included ("Flow::Interaction::Tap").
std::string FullTypeName(std::type_index type);
// Without namespaces ("Tap").
std::string ShortTypeName(std::type_index type);

template <class T>
std::string ShortTypeName() {
    return ShortTypeName(typeid(T));
}
