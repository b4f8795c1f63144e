#include <gtest/gtest.h>

#include <cstring>

#include "platform/win/winplat.h"

using namespace win;

TEST(HandleTable, IdsAreNonZeroAndTypeTagged) {
    HGLOBAL block = GlobalAlloc(GHND, 16);
    HDC dc = CreateCompatibleDC(0);
    ASSERT_NE(block, 0u);
    ASSERT_NE(dc, 0u);
    EXPECT_NE(block, dc);
    EXPECT_EQ(GetHandleType(block), HandleType::GlobalMemory);
    EXPECT_EQ(GetHandleType(dc), HandleType::DeviceContext);
    // A handle of one type is refused where another type is needed.
    EXPECT_EQ(GlobalLock(dc), nullptr);
    EXPECT_EQ(DeleteDC(block), FALSE);
    EXPECT_EQ(GlobalFree(dc), dc);
    EXPECT_EQ(DeleteDC(dc), TRUE);
    EXPECT_EQ(GlobalFree(block), 0u);
    EXPECT_EQ(GetHandleType(block), HandleType::None);
    EXPECT_EQ(GetHandleType(0), HandleType::None);
}

TEST(GlobalMemory, ZeroFilledBlockStaysPutWhileLocked) {
    HGLOBAL block = GlobalAlloc(GHND, 552);
    ASSERT_NE(block, 0u);
    EXPECT_EQ(GlobalSize(block), 552u);
    auto* first = static_cast<uint8_t*>(GlobalLock(block));
    ASSERT_NE(first, nullptr);
    for (int i = 0; i < 552; ++i) ASSERT_EQ(first[i], 0) << i;
    std::memset(first, 0xAB, 552);
    EXPECT_EQ(GlobalFlags(block), 1u);
    EXPECT_EQ(GlobalLock(block), first);
    EXPECT_EQ(GlobalUnlock(block), TRUE);   // still locked once
    EXPECT_EQ(GlobalUnlock(block), FALSE);  // now unlocked
    EXPECT_EQ(GlobalUnlock(block), FALSE);  // nothing left to unlock
    EXPECT_EQ(GlobalFree(block), 0u);
    EXPECT_EQ(GlobalFree(block), block);  // a second free fails
}

TEST(GlobalMemory, ImpossibleSizesFail) {
    EXPECT_EQ(GlobalAlloc(GHND, kMaxGlobalBlock + 1), 0u);
    EXPECT_EQ(GlobalAlloc(GHND, SIZE_MAX), 0u);
    EXPECT_GT(GlobalCompact(0), 0u);
    EXPECT_LE(GlobalCompact(0), 0x7FFFFFFFu);
}
