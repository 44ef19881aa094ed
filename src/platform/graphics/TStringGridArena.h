#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>
#include <vector>

#include "platform/core/LargePages.h"

// Large blocks handed out from the front and released all at once: a grid keeps its own
// rows' texts and cell ends here, so a row costs no heap allocation of its own. The latest
// piece can grow or shrink in place while its block has room, which is how a row filled
// cell by cell stays where it is.
template <typename T>
class TStringGridArena {
    static_assert(std::is_trivially_default_constructible_v<T> &&
                  std::is_trivially_destructible_v<T>);

  public:
    // Memory for `count` items, valid until Clear or the arena's end.
    T* Allocate(std::size_t count) {
        if (m_blocks.empty() || m_blocks.back().size - m_blocks.back().used < count)
            AddBlock(count);
        Block& block = m_blocks.back();
        T* piece = block.data.get() + block.used;
        block.used += count;
        m_used += count;
        return piece;
    }

    // Resizes the piece [piece, piece + count) to `newCount` items in place; false, with
    // nothing changed, unless it is the latest piece and its block has room.
    bool Resize(T* piece, std::size_t count, std::size_t newCount) {
        if (m_blocks.empty() || piece == nullptr)
            return false;
        Block& block = m_blocks.back();
        T* const end = block.data.get() + block.used;
        if (piece + count != end || piece < block.data.get())
            return false;
        if (newCount > count && block.size - block.used < newCount - count)
            return false;
        block.used = block.used - count + newCount;
        m_used = m_used - count + newCount;
        return true;
    }

    void Clear() {
        m_blocks.clear();
        m_used = 0;
    }

    // Items handed out, including those whose rows have moved on.
    std::size_t Used() const { return m_used; }

  private:
    // About 4 MB a block: few enough allocations for a table of hundreds of megabytes,
    // small enough that the last, partly used block wastes little.
    static constexpr std::size_t kBlockBytes = std::size_t{1} << 22;
    // Blocks after the first start on a large page and ask to be backed by them: first
    // touching fresh memory page by page is most of the cost of filling a big grid. A small
    // grid keeps its single block in ordinary pages.
    static constexpr std::size_t kLargePage = kLargePageBytes;

    struct BlockFree {
        bool aligned = false;
        void operator()(T* data) const {
            if (aligned)
                ::operator delete[](data, std::align_val_t{kLargePage});
            else
                ::operator delete[](data);
        }
    };

    struct Block {
        std::unique_ptr<T[], BlockFree> data;
        std::size_t size = 0;
        std::size_t used = 0;
    };

    void AddBlock(std::size_t atLeast) {
        const std::size_t size = std::max(kBlockBytes / sizeof(T), atLeast);
        const std::size_t bytes = size * sizeof(T);
        const bool aligned = !m_blocks.empty();
        void* memory = aligned ? ::operator new[](bytes, std::align_val_t{kLargePage})
                               : ::operator new[](bytes);
        if (aligned)
            PreferLargePages(memory, static_cast<std::int64_t>(bytes));
        m_blocks.push_back(Block{
            std::unique_ptr<T[], BlockFree>(static_cast<T*>(memory), BlockFree{aligned}), size, 0});
    }

    std::vector<Block> m_blocks;
    std::size_t m_used = 0;
};
