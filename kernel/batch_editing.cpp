// Editing sets of elements by id in one call: transforming, copying, deleting, replacing and
// exploding them, each redrawn once for the whole set.
#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "store/call.hpp"
#include "kernel/edit_batch.hpp"
#include "render/element_transforms.hpp"
#include "kernel/explode.hpp"
#include "kernel/instance.hpp"
#include "qv/pictor.hpp"

namespace pictor {

namespace {

// Edits a structure's elements by id, with the refusals settled before the store is touched. The
// entry points open a Call, find the structure, and check the input or work out the new bodies;
// only then do they open an EditBatch. The batch stores the changes one at a time, and its
// destructor brings the screen up to date as the function returns, while the Call is still open.
// The result counts the elements changed, added or removed, and is 0 after a refusal, which the
// helper here reports.
int32_t refused(const char* message, const char* detail) {
  report_error(message, detail);
  return 0;
}

// The bodies of elements carried through a similarity; false when one of them would not be an
// element any more.
bool carry(const std::vector<Element*>& elements, const Similarity& similarity, Parts& out) {
  // Bodies go into out in the order of elements, so callers can pair body(k) with the k-th
  // element. One failure abandons the whole set and leaves the earlier bodies in out, so on false
  // the callers drop it.
  for (const Element* e : elements) {
    ElementBody body = e->body;
    std::vector<Point> points;
    if (!transform_body(body, similarity, points) || !element_allowed(body)) return false;
    out.add(body, std::move(points));
  }
  return true;
}

// The sum is taken in 64 bits because a 32-bit one could overflow before it is compared. From
// 2147483646 two ids fit, the last being 2147483647, but three do not. A count of 0 needs no id
// and fits.
bool ids_fit(int32_t first_id, size_t count) { return count == 0 || int64_t{first_id} + int64_t(count) - 1 <= INT32_MAX; }

// The first element in the drawing order that holds the id, or nullptr.
Element* first_with_id(Structure& s, int32_t id) {
  const std::vector<Element*> found = elements_with_ids(s, 1, &id);
  return found.empty() ? nullptr : found.front();
}

}  // namespace

int32_t transform_elements(const char* structure, int32_t count, const int32_t* ids, const Transform& transform) {
  const Call call("TRANSFORM ELEMENTS");
  if (call.refused()) return 0;
  Structure* s = find_structure(structure);
  if (!s) return refused("Structure in TRANSFORM ELEMENTS does not exist", structure);
  if (count > 0 && !ids) return refused("Ids in TRANSFORM ELEMENTS are missing", "");
  Similarity similarity;
  if (!as_similarity(transform, similarity))
    return refused("Transform in TRANSFORM ELEMENTS is not a move, turn, uniform scale or mirror", "");
  const std::vector<Element*> found = elements_with_ids(*s, count, ids);
  Parts carried;
  // No batch is open yet, so one element that cannot be carried leaves the others where they were
  // too.
  if (!carry(found, similarity, carried)) return refused("Invalid number specified in TRANSFORM ELEMENTS", "");
  EditBatch batch(*s);
  int32_t changed = 0;
  // replace answers a bool: an element whose copy cannot be allocated adds 0 and stays as it was,
  // while the loop goes on to the next.
  for (size_t k = 0; k < found.size(); ++k) changed += batch.replace(found[k], carried.body(k));
  return changed;
}

int32_t copy_elements(const char* structure, int32_t count, const int32_t* ids, const Transform& transform,
                      int32_t first_id) {
  const Call call("COPY ELEMENTS");
  if (call.refused()) return 0;
  Structure* s = find_structure(structure);
  if (!s) return refused("Structure in COPY ELEMENTS does not exist", structure);
  if (count > 0 && !ids) return refused("Ids in COPY ELEMENTS are missing", "");
  Similarity similarity;
  if (!as_similarity(transform, similarity))
    return refused("Transform in COPY ELEMENTS is not a move, turn, uniform scale or mirror", "");
  // A negative count is taken as 0 here, as elements_with_ids takes it, and the loop below then
  // does not run.
  if (!ids_fit(first_id, size_t(std::max(count, 0))))
    return refused("Ids in COPY ELEMENTS would pass the largest id", "");
  std::unordered_map<int32_t, int32_t> new_ids;
  // emplace keeps the first entry for an id given twice. With ids 7, 9, 7 and first_id 100, 7
  // becomes 100 and 9 becomes 101, while 102 goes unused. Elements that share an id share the new
  // one as well.
  for (int32_t k = 0; k < count; ++k) new_ids.emplace(ids[k], first_id + k);
  const std::vector<Element*> found = elements_with_ids(*s, count, ids);
  Parts copies;
  if (!carry(found, similarity, copies)) return refused("Invalid number specified in COPY ELEMENTS", "");
  EditBatch batch(*s);
  int32_t added = 0;
  for (size_t k = 0; k < found.size(); ++k) {
    ElementBody body = copies.body(k);
    // The lookup cannot miss: found holds only elements whose id is among ids, and each of those
    // is a key of the map.
    body.id = new_ids.at(found[k]->body.id);
    added += batch.insert(body);
  }
  return added;
}

int32_t delete_elements(const char* structure, int32_t count, const int32_t* ids) {
  const Call call("DELETE ELEMENTS");
  if (call.refused()) return 0;
  Structure* s = find_structure(structure);
  if (!s) return refused("Structure in DELETE ELEMENTS does not exist", structure);
  if (count > 0 && !ids) return refused("Ids in DELETE ELEMENTS are missing", "");
  const std::vector<Element*> found = elements_with_ids(*s, count, ids);
  EditBatch batch(*s);
  for (Element* e : found) batch.remove(e);
  // Ids that no element holds are passed over, and elements sharing an id are counted one by one,
  // so this can be less or more than count.
  return int32_t(found.size());
}

int32_t replace_elements(const char* structure, int32_t count, const ElementBody* bodies) {
  const Call call("REPLACE ELEMENTS");
  if (call.refused()) return 0;
  Structure* s = find_structure(structure);
  if (!s) return refused("Structure in REPLACE ELEMENTS does not exist", structure);
  if (count > 0 && !bodies) return refused("Elements in REPLACE ELEMENTS are missing", "");
  // All bodies are checked before the batch opens, so a bad one late in the array does not leave
  // the earlier ones replaced.
  for (int32_t k = 0; k < count; ++k) {
    const ElementBody& body = bodies[k];
    if (!element_allowed(body)) return refused("Invalid element specified in REPLACE ELEMENTS", "");
    const Element* e = first_with_id(*s, body.id);
    if (!e) return refused("Element in REPLACE ELEMENTS does not exist", std::to_string(body.id).c_str());
    // The new element is linked between the old one's neighbours, so it must belong to the same
    // class list.
    if (class_of_type(e->body.type) != class_of_type(body.type))
      return refused("Element in REPLACE ELEMENTS would change its class", std::to_string(body.id).c_str());
  }
  EditBatch batch(*s);
  int32_t replaced = 0;
  // Looked up anew each time: a body given twice replaces what the first one stored.
  for (int32_t k = 0; k < count; ++k) replaced += batch.replace(first_with_id(*s, bodies[k].id), bodies[k]);
  return replaced;
}

int32_t explode_elements(const char* structure, int32_t count, const int32_t* ids, int32_t first_id) {
  const Call call("EXPLODE ELEMENTS");
  if (call.refused()) return 0;
  Structure* s = find_structure(structure);
  if (!s) return refused("Structure in EXPLODE ELEMENTS does not exist", structure);
  if (count > 0 && !ids) return refused("Ids in EXPLODE ELEMENTS are missing", "");
  std::vector<Element*> exploded;
  Parts parts;
  // This loop only gathers parts, so the returns inside it leave the structure unchanged.
  for (Element* e : elements_with_ids(*s, count, ids)) {
    switch (explode_element(e->body, parts)) {
      // Such an element is not put into exploded and so stays in the structure.
      case Explosion::none: break;
      case Explosion::parts: exploded.push_back(e); break;
      case Explosion::not_similar:
        return refused("Reference in EXPLODE ELEMENTS is not placed by a move, turn, uniform scale or mirror", "");
      case Explosion::not_finite: return refused("Invalid number specified in EXPLODE ELEMENTS", "");
    }
  }
  if (!ids_fit(first_id, parts.size())) return refused("Ids in EXPLODE ELEMENTS would pass the largest id", "");
  EditBatch batch(*s);
  // The originals leave their lists first, but the batch frees them only when it ends.
  for (Element* e : exploded) batch.remove(e);
  int32_t made = 0;
  for (size_t k = 0; k < parts.size(); ++k) {
    ElementBody body = parts.body(k);
    // Ids run on through the parts of all the exploded elements: with first_id 100, two elements
    // giving 2 and 3 parts use 100 to 104. An insertion that fails leaves a gap in the ids and is
    // not counted.
    body.id = first_id + int32_t(k);
    made += batch.insert(body);
  }
  return made;
}

}  // namespace pictor
