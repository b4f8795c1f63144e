#include "platform/win/global_memory.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/win/handle_table.h"

namespace win {
namespace {

struct GlobalBlock : HandleObject {
    static constexpr HandleType kType = HandleType::GlobalMemory;
    void* data = nullptr;
    size_t size = 0;
    unsigned locks = 0;
    ~GlobalBlock() override { std::free(data); }
};

}  // namespace

HGLOBAL GlobalAlloc(UINT flags, size_t bytes) {
    if (bytes > kMaxGlobalBlock) return 0;
    auto block = std::make_unique<GlobalBlock>();
    // Blocks never move, so a locked pointer stays valid until the block is freed.
    block->data =
        (flags & GMEM_ZEROINIT) ? std::calloc(std::max<size_t>(bytes, 1), 1) : std::malloc(std::max<size_t>(bytes, 1));
    if (!block->data) return 0;
    block->size = bytes;
    return handles().add(HandleType::GlobalMemory, std::move(block));
}

void* GlobalLock(HGLOBAL id) {
    auto* block = handles().get<GlobalBlock>(id);
    if (!block) return nullptr;
    ++block->locks;
    return block->data;
}

BOOL GlobalUnlock(HGLOBAL id) {
    auto* block = handles().get<GlobalBlock>(id);
    if (!block || block->locks == 0) return FALSE;
    --block->locks;
    return block->locks != 0 ? TRUE : FALSE;
}

HGLOBAL GlobalFree(HGLOBAL id) { return handles().remove(id, HandleType::GlobalMemory) ? 0 : id; }

size_t GlobalSize(HGLOBAL id) {
    auto* block = handles().get<GlobalBlock>(id);
    return block ? block->size : 0;
}

UINT GlobalFlags(HGLOBAL id) {
    auto* block = handles().get<GlobalBlock>(id);
    return block ? std::min(block->locks, 0xFFu) : 0;
}

DWORD GlobalCompact(DWORD) {
    long pages = sysconf(_SC_AVPHYS_PAGES);
    long page_size = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || page_size <= 0) return 0;
    unsigned long long bytes = static_cast<unsigned long long>(pages) * static_cast<unsigned long long>(page_size);
    return static_cast<DWORD>(std::min<unsigned long long>(bytes, 0x7FFFFFFFull));
}

}  // namespace win
