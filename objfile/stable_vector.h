// A sequence whose elements never move: appending keeps every pointer and
// reference valid, as a deque does, while the i-th element is found with a
// bit scan and a subtraction instead of a deque's division. The elements live
// in segments that double in size, so a short sequence (the object of one
// source file) takes little room and a long one (the symbols of a large link)
// few allocations.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <new>
#include <stdexcept>
#include <utility>

template <class T> class StableVector {
  static constexpr unsigned kFirstBits = 4; // the first segment holds 16
  static constexpr unsigned kSegments = 29; // past 2^32 elements

public:
  using value_type = T;
  using size_type = std::size_t;
  using difference_type = std::ptrdiff_t;
  using reference = T &;
  using const_reference = const T &;

  template <bool Const> class Iterator {
  public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    using pointer = std::conditional_t<Const, const T *, T *>;
    using reference = std::conditional_t<Const, const T &, T &>;
    using Owner = std::conditional_t<Const, const StableVector, StableVector>;

    Iterator() = default;
    Iterator(Owner *owner, std::size_t at) : owner_(owner), at_(at) {}
    operator Iterator<true>() const { return {owner_, at_}; }

    reference operator*() const { return (*owner_)[at_]; }
    pointer operator->() const { return &(*owner_)[at_]; }
    reference operator[](difference_type n) const { return (*owner_)[at_ + n]; }
    Iterator &operator++() { return ++at_, *this; }
    Iterator operator++(int) { return {owner_, at_++}; }
    Iterator &operator--() { return --at_, *this; }
    Iterator operator--(int) { return {owner_, at_--}; }
    Iterator &operator+=(difference_type n) { return at_ += n, *this; }
    Iterator &operator-=(difference_type n) { return at_ -= n, *this; }
    friend Iterator operator+(Iterator i, difference_type n) { return i += n; }
    friend Iterator operator+(difference_type n, Iterator i) { return i += n; }
    friend Iterator operator-(Iterator i, difference_type n) { return i -= n; }
    friend difference_type operator-(const Iterator &a, const Iterator &b) {
      return static_cast<difference_type>(a.at_) - static_cast<difference_type>(b.at_);
    }
    friend bool operator==(const Iterator &a, const Iterator &b) { return a.at_ == b.at_; }
    friend auto operator<=>(const Iterator &a, const Iterator &b) { return a.at_ <=> b.at_; }

  private:
    Owner *owner_ = nullptr;
    std::size_t at_ = 0;
  };
  using iterator = Iterator<false>;
  using const_iterator = Iterator<true>;
  using reverse_iterator = std::reverse_iterator<iterator>;
  using const_reverse_iterator = std::reverse_iterator<const_iterator>;

  StableVector() = default;
  StableVector(std::initializer_list<T> items) {
    for (const T &item : items)
      push_back(item);
  }
  StableVector(const StableVector &other) {
    for (const T &item : other)
      push_back(item);
  }
  StableVector(StableVector &&other) noexcept { swap(other); }
  StableVector &operator=(const StableVector &other) {
    if (this != &other) {
      StableVector copy(other);
      swap(copy);
    }
    return *this;
  }
  StableVector &operator=(StableVector &&other) noexcept {
    if (this != &other) {
      clear();
      swap(other);
    }
    return *this;
  }
  ~StableVector() { clear(); }

  void swap(StableVector &other) noexcept {
    std::swap(size_, other.size_);
    std::swap(segments_, other.segments_);
    for (unsigned s = 0; s < kSegments; ++s)
      std::swap(segment_[s], other.segment_[s]);
  }

  size_type size() const { return size_; }
  bool empty() const { return size_ == 0; }

  T &operator[](size_type i) {
    const unsigned s = segmentOf(i);
    return segment_[s][i - startOf(s)];
  }
  const T &operator[](size_type i) const { return const_cast<StableVector &>(*this)[i]; }
  T &at(size_type i) {
    if (i >= size_)
      throw std::out_of_range("StableVector::at");
    return (*this)[i];
  }
  const T &at(size_type i) const { return const_cast<StableVector &>(*this).at(i); }
  T &front() { return (*this)[0]; }
  const T &front() const { return (*this)[0]; }
  T &back() { return (*this)[size_ - 1]; }
  const T &back() const { return (*this)[size_ - 1]; }

  iterator begin() { return {this, 0}; }
  iterator end() { return {this, size_}; }
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, size_}; }
  const_iterator cbegin() const { return begin(); }
  const_iterator cend() const { return end(); }
  reverse_iterator rbegin() { return reverse_iterator(end()); }
  reverse_iterator rend() { return reverse_iterator(begin()); }
  const_reverse_iterator rbegin() const { return const_reverse_iterator(end()); }
  const_reverse_iterator rend() const { return const_reverse_iterator(begin()); }

  void push_back(const T &item) { emplace_back(item); }
  void push_back(T &&item) { emplace_back(std::move(item)); }
  template <class... Args> T &emplace_back(Args &&...args) {
    const unsigned s = segmentOf(size_);
    if (s >= segments_) {
      segment_[s] = static_cast<T *>(::operator new(sizeof(T) * capacityOf(s), std::align_val_t(alignof(T))));
      segments_ = s + 1;
    }
    T *place = segment_[s] + (size_ - startOf(s));
    ::new (static_cast<void *>(place)) T(std::forward<Args>(args)...);
    ++size_;
    return *place;
  }
  void pop_back() {
    --size_;
    std::destroy_at(&(*this)[size_]);
  }
  void clear() {
    std::size_t left = size_;
    for (unsigned s = 0; s < segments_; ++s) {
      const std::size_t n = std::min(left, capacityOf(s));
      std::destroy_n(segment_[s], n);
      left -= n;
      ::operator delete(segment_[s], std::align_val_t(alignof(T)));
      segment_[s] = nullptr;
    }
    segments_ = 0;
    size_ = 0;
  }

  friend bool operator==(const StableVector &a, const StableVector &b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
  }

private:
  static unsigned segmentOf(std::size_t i) {
    return static_cast<unsigned>(std::bit_width((i >> kFirstBits) + 1)) - 1;
  }
  static std::size_t startOf(unsigned s) { return ((std::size_t(1) << s) - 1) << kFirstBits; }
  static std::size_t capacityOf(unsigned s) { return std::size_t(1) << (s + kFirstBits); }

  T *segment_[kSegments] = {};
  unsigned segments_ = 0;
  std::size_t size_ = 0;
};
