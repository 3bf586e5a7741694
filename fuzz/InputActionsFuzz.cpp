// The input-actions loader: any document builds a table or fails with InputActionError.
#include "engine/Input/Actions/InputActionAsset.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzSupport::Quiet();
    try {
        auto asset = engine::InputActionAsset::FromJson(FuzzSupport::Text(data, size));
        asset->Enable();
    } catch (const engine::InputActionError&) {
    } catch (const std::exception& error) {
        FuzzSupport::Escaped(error);
    }
    return 0;
}
