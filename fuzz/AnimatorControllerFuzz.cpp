// The animator-controller loader: any document builds a controller or fails with
// AnimatorControllerError.
#include "engine/Animation/AnimatorControllerLoader.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzSupport::Quiet();
    try {
        engine::AnimatorControllerLoader::ParseText(FuzzSupport::Text(data, size), "fuzz.json");
    } catch (const engine::AnimatorControllerError&) {
    } catch (const std::exception& error) {
        FuzzSupport::Escaped(error);
    }
    return 0;
}
