#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "engine/Platform/CachePath.h"

namespace engine {
namespace {

// Entry names come from these hashes: they must stay the same from run to run and see any change.
TEST(CachePathTest, TheQuickHashKeepsItsValuesAndSeesAChangeInAnyByteOfAnyLength) {
    EXPECT_EQ(CachePath::QuickHash(""), 0xEF46DB3751D8E999ull);  // the scheme's published value
    std::string bytes;
    for (std::size_t length = 1; length <= 100; ++length) {
        bytes.push_back(static_cast<char>(length * 37));
        const std::uint64_t whole = CachePath::QuickHash(bytes);
        EXPECT_NE(whole, CachePath::QuickHash(bytes, 1)) << length;
        EXPECT_NE(whole, CachePath::QuickHash(bytes.substr(0, length - 1))) << length;
        for (std::size_t at = 0; at < length; ++at) {
            std::string changed = bytes;
            changed[at] ^= 0x10;
            EXPECT_NE(whole, CachePath::QuickHash(changed)) << length << " at " << at;
        }
    }
}

}  // namespace
}  // namespace engine
