// The advertisement-settings reader: any document gives settings or fails with
// std::invalid_argument naming the key; the same for the command line's fill text.
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/Ads/AdsSettingsJson.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzSupport::Quiet();
    const std::string_view text = FuzzSupport::Text(data, size);
    try {
        engine::AdsSettings settings;
        engine::AdsSettingsJson::ApplyFill(text, settings);
    } catch (const std::invalid_argument&) {
    } catch (const std::exception& error) {
        FuzzSupport::Escaped(error);
    }
    nlohmann::json document;
    try {
        document = nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception&) {
        return 0;
    }
    try {
        engine::AdsSettingsJson::Read(document);
    } catch (const std::invalid_argument&) {
    } catch (const std::exception& error) {
        FuzzSupport::Escaped(error);
    }
    return 0;
}
