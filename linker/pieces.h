// Where each file's piece of each section went. loadSections records it as
// it loads the pieces, so that the phases after it, which visit every piece
// of every object, do not look each section up by name again.
#pragma once

#include "linker/memory.h"
#include "objfile/coff.h"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

struct Piece {
  Memory *mem = nullptr;           // the section's region; null when not placed
  Coff::ScnType type = Coff::none; // the section's merged type
  bool loaded = false;             // the file's piece is loaded in `mem`
  uint32_t allocated = 0;          // of a loaded piece: the section's first location,
  uint32_t start = 0;              // the piece's first location
  uint32_t size = 0;               // and the piece's size in bytes
};

// The pieces of the objects in link order, each object's in section-number order.
class PieceTable {
public:
  void clear() {
    pieces_.clear();
    objects_.clear();
  }
  void add(const Coff &coff, const std::vector<Piece> &pieces) {
    objects_.emplace_back(&coff, pieces_.size());
    pieces_.insert(pieces_.end(), pieces.begin(), pieces.end());
  }
  // The pieces recorded for the k-th object when that was `coff`, else null.
  const Piece *of(std::size_t k, const Coff &coff) const {
    return k < objects_.size() && objects_[k].first == &coff ? pieces_.data() + objects_[k].second
                                                             : nullptr;
  }

private:
  std::vector<Piece> pieces_;
  std::vector<std::pair<const Coff *, std::size_t>> objects_;
};
