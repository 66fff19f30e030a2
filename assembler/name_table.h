// Records by name, for the symbol table and the macros. Records live in
// chunks, so that a record keeps its address while the table grows; a
// removed record leaves a place that the next new one takes. The index is
// open addressing over a power-of-two table of 8-byte slots (a tag of the
// name's hash and the record's place): a program defines a name every few
// lines, and a small index keeps its slots in the caches.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tamselo {

// FNV-1a: names are short, and the table spreads the hash by multiplying.
inline uint32_t NameTag(std::string_view name) {
  uint64_t h = 0xCBF29CE484222325ull;
  for (char c : name)
    h = (h ^ static_cast<unsigned char>(c)) * 0x100000001B3ull;
  return static_cast<uint32_t>(h >> 32);
}

template <class Record> class NameTable {
public:
  using Entry = std::pair<const std::string, Record>;

  Entry *find(std::string_view name) const {
    if (count_ == 0)
      return nullptr;
    const Slot &slot = slots_[slotOf(name, NameTag(name))];
    return slot.place ? at(slot.place - 1) : nullptr;
  }
  // Starts loading the slot where a look-up of the name begins: a name is
  // looked up once its line has been split, and its slot is seldom cached.
  void prefetch(std::string_view name) const {
    if (!slots_.empty())
      __builtin_prefetch(&slots_[home(NameTag(name))]);
  }
  // A new record of a name that the table does not hold. A record that has
  // a `place` learns it.
  Entry &insert(std::string_view name) {
    if (4 * (count_ + 1) > 3 * slots_.size())
      grow();
    std::size_t place = places();
    if (!free_.empty()) {
      place = free_.back();
      free_.pop_back();
    } else if ((place >> kChunkBits) == chunks_.size()) {
      // Default-initialised: each place starts empty, and the chunk is not
      // zeroed first.
      chunks_.push_back(std::unique_ptr<Chunk>(new Chunk));
    }
    Entry &entry = (*chunks_[place >> kChunkBits])[place & (kChunk - 1)].emplace(std::string(name), Record());
    if constexpr (requires { entry.second.place; })
      entry.second.place = place;
    uint32_t tag = NameTag(name);
    slots_[slotOf(name, tag)] = {tag, static_cast<uint32_t>(place + 1)};
    ++count_;
    return entry;
  }
  void erase(std::size_t place) {
    std::optional<Entry> &e = (*chunks_[place >> kChunkBits])[place & (kChunk - 1)];
    if (!e)
      return;
    std::size_t mask = slots_.size() - 1;
    std::size_t i = slotOf(e->first, NameTag(e->first));
    // Backward shift: every later slot of the run that may move into the hole does.
    for (std::size_t j = (i + 1) & mask; slots_[j].place; j = (j + 1) & mask) {
      std::size_t want = home(slots_[j].tag);
      if (((j - want) & mask) >= ((j - i) & mask)) {
        slots_[i] = slots_[j];
        i = j;
      }
    }
    slots_[i] = Slot();
    e.reset();
    free_.push_back(place);
    --count_;
  }
  void clear() {
    chunks_.clear();
    free_.clear();
    slots_.clear();
    count_ = 0;
    bits_ = 0;
  }
  // Places run from 0 to places() - 1; a removed record's place is empty.
  std::size_t places() const { return count_ + free_.size(); }
  Entry *at(std::size_t place) const {
    std::optional<Entry> &e = (*chunks_[place >> kChunkBits])[place & (kChunk - 1)];
    return e ? &*e : nullptr;
  }
  std::size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }

private:
  static constexpr int kChunkBits = 10;
  static constexpr std::size_t kChunk = std::size_t{1} << kChunkBits;
  using Chunk = std::array<std::optional<Entry>, kChunk>;
  struct Slot {
    uint32_t tag = 0;
    uint32_t place = 0; // place + 1; 0 for an empty slot
  };
  std::size_t home(uint32_t tag) const {
    return static_cast<std::size_t>((static_cast<uint64_t>(tag) * 0x9E3779B97F4A7C15ull) >> (64 - bits_));
  }
  // The slot that holds the name, or the empty slot where it would go.
  std::size_t slotOf(std::string_view name, uint32_t tag) const {
    std::size_t mask = slots_.size() - 1;
    for (std::size_t i = home(tag);; i = (i + 1) & mask) {
      const Slot &slot = slots_[i];
      if (slot.place == 0 || (slot.tag == tag && at(slot.place - 1)->first == name))
        return i;
    }
  }
  void grow() {
    std::vector<Slot> old = std::move(slots_);
    bits_ = bits_ == 0 ? 6 : bits_ + 1;
    slots_.assign(std::size_t{1} << bits_, Slot());
    std::size_t mask = slots_.size() - 1;
    for (const Slot &slot : old) {
      if (!slot.place)
        continue;
      std::size_t i = home(slot.tag);
      while (slots_[i].place)
        i = (i + 1) & mask;
      slots_[i] = slot;
    }
  }
  std::vector<std::unique_ptr<Chunk>> chunks_;
  std::vector<std::size_t> free_;
  std::vector<Slot> slots_;
  std::size_t count_ = 0;
  int bits_ = 0;
};

} // namespace tamselo
