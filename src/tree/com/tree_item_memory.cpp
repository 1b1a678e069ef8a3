// Where tree item wrappers live: a pool of blocks of their size, apart from the wrappers' code.
#include "tree/com/tree_wrappers.h"
#include "tree/engine/block_pool.h"

namespace quill::tree {

void* CTLXTreeItem::operator new(std::size_t size) { return PoolOf<CTLXTreeItem>::Allocate(size); }

void CTLXTreeItem::operator delete(void* block, std::size_t size) noexcept { PoolOf<CTLXTreeItem>::Free(block, size); }

}  // namespace quill::tree
