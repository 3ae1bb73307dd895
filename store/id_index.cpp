// The id index: chains hashed by id, kept at no more than one element a chain on average.
#include "store/id_index.hpp"

#include "store/records.hpp"

namespace pictor {

namespace {

constexpr int FIRST_BITS = 3;
constexpr int RUN_BITS = 6;
constexpr uint32_t RUN_MASK = (1u << RUN_BITS) - 1;

}  // namespace

// Ids that count up fill neighbouring chains a run of 64 at a time, so that building a large
// structure writes the table in order rather than all over it; each run starts at a place
// found by Fibonacci hashing, so ids that count up in steps still spread over every chain.
size_t IdIndex::bucket_of(int32_t id) const {
  const uint32_t u = static_cast<uint32_t>(id);
  const size_t run_start = ((u >> RUN_BITS) * 0x9E3779B9u) >> (32 - bits_);
  return (run_start + (u & RUN_MASK)) & ((size_t{1} << bits_) - 1);
}

void IdIndex::add(Element* e) {
  if (count_ >= (size_t{1} << bits_) || !buckets_) grow();
  Element*& chain = buckets_[bucket_of(e->body.id)];
  e->same_id = chain;
  chain = e;
  ++count_;
}

void IdIndex::grow() {
  const int bits = buckets_ ? bits_ + 1 : FIRST_BITS;
  std::unique_ptr<Element*[]> buckets(new Element*[size_t{1} << bits]());
  const size_t old_size = buckets_ ? size_t{1} << bits_ : 0;
  bits_ = bits;
  for (size_t b = 0; b < old_size; ++b)
    for (Element* e = buckets_[b]; e;) {
      Element* next = e->same_id;
      Element*& chain = buckets[bucket_of(e->body.id)];
      e->same_id = chain;
      chain = e;
      e = next;
    }
  buckets_ = std::move(buckets);
}

template <class Picks>
void IdIndex::take_from(Element*& chain, Picks picks, std::vector<Element*>& out) {
  for (Element** link = &chain; *link;) {
    Element* e = *link;
    if (!picks(e->body.id)) {
      link = &e->same_id;
      continue;
    }
    *link = e->same_id;
    e->same_id = nullptr;
    out.push_back(e);
    --count_;
  }
}

void IdIndex::take(int32_t first, int32_t last, std::vector<Element*>& out) {
  if (!buckets_ || first > last) return;
  if (static_cast<uint64_t>(int64_t{last} - first) < count_) {
    for (int64_t id = first; id <= last; ++id)
      take_from(buckets_[bucket_of(static_cast<int32_t>(id))], [id](int32_t e) { return e == id; }, out);
    return;
  }
  for (size_t b = 0; b < (size_t{1} << bits_); ++b)
    take_from(buckets_[b], [first, last](int32_t e) { return e >= first && e <= last; }, out);
}

void IdIndex::find(int32_t id, std::vector<Element*>& out) const {
  if (!buckets_) return;
  for (Element* e = buckets_[bucket_of(id)]; e; e = e->same_id)
    if (e->body.id == id) out.push_back(e);
}

void IdIndex::remove(const Element* element) {
  if (!buckets_) return;
  for (Element** link = &buckets_[bucket_of(element->body.id)]; *link; link = &(*link)->same_id) {
    if (*link != element) continue;
    *link = element->same_id;
    --count_;
    return;
  }
}

void IdIndex::clear() {
  buckets_.reset();
  bits_ = 0;
  count_ = 0;
}

}  // namespace pictor
