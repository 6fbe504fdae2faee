/*
 * Turns a bare resource name into a path under the asset root by trying the extensions of its kind
 * in the order the database lists them; the first one loaded or existing wins.
 */
#include "engine/assets/Resources.h"

#include "engine/assets/AssetError.h"

namespace engine {

std::string Resources::PathOf(AssetDatabase& db, const std::string& name, std::type_index type,
                              bool jsonKind) {
    std::string base = std::string(kFolder) + "/" + name;
    std::vector<std::string> extensions = db.ExtensionsFor(type, jsonKind);
    for (const std::string& ext : extensions)
        if (db.IsLoaded(base + ext) || db.Exists(base + ext)) return base + ext;
    // Stays empty only when the kind has no extensions, which selects the other message.
    std::string tried;
    for (const std::string& ext : extensions) tried += (tried.empty() ? "" : ", ") + base + ext;
    throw AssetError("No resource named " + name + " under " + db.root() +
                     (tried.empty() ? " (no loader for its kind)" : " (looked for " + tried + ")"));
}

}  // namespace engine
