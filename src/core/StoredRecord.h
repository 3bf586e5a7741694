#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/Serialization/Json.h"
#include "src/core/DataExtentions.h"
#include "engine/Storage/Preferences.h"

// Reading a saved record must never lose the player's data: a text that cannot be read is
// set aside under a side key and the caller falls back as for a missing record.
namespace StoredRecord {

// Copies `text` under the first free side key of `key` ("<key>.unreadable", then ".2", ...)
// unless an equal copy is already there, and logs a warning naming it.
void KeepUnreadable(engine::Preferences& preferences, std::string_view key, const std::string& text,
                    std::string_view reason);

// Logs that a stored value of `key` was out of its range and how it is read instead.
void WarnOutOfRange(std::string_view key, std::string_view what);

// The record stored under `key`: none when the key is missing or its text is empty, or when
// the text cannot be read (then set aside as above).
template <class T>
std::optional<T> Read(engine::Preferences& preferences, std::string_view key) {
    const std::string text = preferences.GetString(key);
    if (text.empty()) return std::nullopt;
    // No record the game writes holds one; such a text was damaged, not written by us.
    if (text.find('\0') != std::string::npos) {
        KeepUnreadable(preferences, key, text, "the text holds a NUL byte");
        return std::nullopt;
    }
    try {
        return DataExtentions::ToDeserialized<T>(text);
    } catch (const engine::JsonError& error) {
        KeepUnreadable(preferences, key, text, error.what());
        return std::nullopt;
    }
}

}  // namespace StoredRecord
