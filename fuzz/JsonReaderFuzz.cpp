// The JSON reader of saved records: any text reads into a record or fails with JsonError, and a
// record read writes out as text that reads back to the same record.
#include <string>

#include "engine/Serialization/Json.h"
#include "fuzz/FuzzSupport.h"
#include "src/core/GameManager.h"
#include "src/core/Progress.h"

namespace {

template <class T>
void RoundTrip(std::string_view text) {
    std::optional<T> record;
    try {
        record = engine::Json::FromJson<T>(text);
    } catch (const engine::JsonError&) {
        return;
    }
    if (!record) return;
    const std::string written = engine::Json::ToJson(*record);
    const std::optional<T> again = engine::Json::FromJson<T>(written);
    if (!again || engine::Json::ToJson(*again) != written) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzSupport::Quiet();
    const std::string_view text = FuzzSupport::Text(data, size);
    try {
        RoundTrip<GameManager::GameData>(text);
        RoundTrip<Progress>(text);
    } catch (const std::exception& error) {
        FuzzSupport::Escaped(error);
    }
    return 0;
}
