/*
 * Writes the side copies and warnings for stored records that cannot be used as they stand;
 * neither function changes the value under the record's own key.
 */
#include "src/core/StoredRecord.h"

#include "engine/Log/Log.h"

namespace StoredRecord {

void KeepUnreadable(engine::Preferences& preferences, std::string_view key, const std::string& text,
                    std::string_view reason) {
    const std::string base = std::string(key) + ".unreadable";
    std::string sideKey = base;
    // Stops at a free key or at an equal copy, so reading the same damaged text again adds no key.
    // With two different texts already kept, a third goes to ".unreadable.3".
    for (int n = 2; preferences.HasKey(sideKey) && preferences.GetString(sideKey) != text; ++n)
        sideKey = base + "." + std::to_string(n);
    preferences.SetString(sideKey, text);
    engine::Log::Warning("Saved record \"" + std::string(key) + "\" is unreadable (" + std::string(reason) +
                         "); it was kept as \"" + sideKey + "\" and defaults are used.");
}

void WarnOutOfRange(std::string_view key, std::string_view what) {
    engine::Log::Warning("Saved record \"" + std::string(key) + "\": " + std::string(what));
}

}  // namespace StoredRecord
