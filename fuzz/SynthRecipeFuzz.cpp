// The synth-recipe loader: any document gives a recipe or fails with SynthRecipeError.
#include <nlohmann/json.hpp>

#include "engine/Audio/SynthRecipeLoader.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzSupport::Quiet();
    const std::string_view text = FuzzSupport::Text(data, size);
    nlohmann::json document;
    try {
        document = nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception&) {
        return 0;  // not JSON: the loader's file reader reports that itself
    }
    try {
        const engine::SynthRecipe recipe = engine::SynthRecipeLoader::Parse(document, "fuzz.json");
        (void)recipe;
    } catch (const engine::SynthRecipeError&) {
    } catch (const std::exception& error) {
        FuzzSupport::Escaped(error);
    }
    return 0;
}
