// The element pool: blocks of records, each with a list of the records given back to it.
// Under AddressSanitizer a record's room is poisoned while it is not in use, so that a use of
// a released element is still caught.
#include "store/element_pool.hpp"

#include <algorithm>
#include <cstring>
#include <functional>
#include <new>

#include "store/records.hpp"

#if defined(__SANITIZE_ADDRESS__)
#define QV_POOL_POISONS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QV_POOL_POISONS 1
#endif
#endif
#ifdef QV_POOL_POISONS
#include <sanitizer/asan_interface.h>
#endif

namespace pictor {

namespace {

constexpr size_t RECORDS = 1024;

void poison(void* room, size_t size) {
#ifdef QV_POOL_POISONS
  ASAN_POISON_MEMORY_REGION(room, size);
#else
  (void)room;
  (void)size;
#endif
}

void unpoison(void* room, size_t size) {
#ifdef QV_POOL_POISONS
  ASAN_UNPOISON_MEMORY_REGION(room, size);
#else
  (void)room;
  (void)size;
#endif
}

}  // namespace

struct ElementPool::Block {
  Block* next_open = nullptr;
  Block* prev_open = nullptr;
  bool is_open = false;
  size_t live = 0;
  size_t used = 0;          // records handed out from the fresh end of the room
  void* given_back = nullptr;  // records given back, each holding the address of the next
  alignas(Element) unsigned char room[RECORDS * sizeof(Element)];

  bool full() const { return !given_back && used == RECORDS; }
};

ElementPool::~ElementPool() {
  for (Block* b : blocks_) {
    unpoison(b->room, sizeof b->room);
    delete b;
  }
}

void ElementPool::open(Block* b) {
  b->is_open = true;
  b->prev_open = nullptr;
  b->next_open = open_;
  if (open_) open_->prev_open = b;
  open_ = b;
}

void ElementPool::close(Block* b) {
  b->is_open = false;
  (b->prev_open ? b->prev_open->next_open : open_) = b->next_open;
  if (b->next_open) b->next_open->prev_open = b->prev_open;
}

void* ElementPool::allocate() {
  if (!open_) {
    Block* b = new (std::nothrow) Block;
    if (!b) return nullptr;
    poison(b->room, sizeof b->room);
    blocks_.insert(std::upper_bound(blocks_.begin(), blocks_.end(), b, std::less<Block*>()), b);
    open(b);
  }
  Block* b = open_;
  void* record;
  if (b->given_back) {
    record = b->given_back;
    unpoison(record, sizeof(void*));
    std::memcpy(&b->given_back, record, sizeof(void*));
  } else {
    record = b->room + b->used++ * sizeof(Element);
  }
  unpoison(record, sizeof(Element));
  ++b->live;
  if (b->full()) close(b);
  return record;
}

ElementPool::Block* ElementPool::block_of(const void* record) const {
  const auto after = std::upper_bound(blocks_.begin(), blocks_.end(), record, [](const void* r, const Block* b) {
    return std::less<const void*>()(r, b);
  });
  return *(after - 1);
}

void ElementPool::release(void* record) {
  Block* b = block_of(record);
  std::memcpy(record, &b->given_back, sizeof(void*));
  b->given_back = record;
  poison(record, sizeof(Element));
  --b->live;
  if (!b->is_open) open(b);
  if (b->live > 0 || (open_ == b && !b->next_open)) return;
  close(b);
  blocks_.erase(std::lower_bound(blocks_.begin(), blocks_.end(), b, std::less<Block*>()));
  unpoison(b->room, sizeof b->room);
  delete b;
}

}  // namespace pictor
