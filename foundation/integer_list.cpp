/*
 * Wraps a vector with index checks that throw before anything changes. Only GetFirst and GetNext
 * move the cursor: Insert, Delete and Clear leave it alone, so deleting an element before it makes
 * the next GetNext skip one.
 */
#include "foundation/integer_list.h"

#include <algorithm>
#include <string>

EListError::EListError(int index)
    : std::out_of_range("List index out of bounds (" + std::to_string(index) + ")"),
      index_(index) {}

void TIntegerList::Verifie(int Index) const {
  if (Index < 0 || Index >= Count()) throw EListError(Index);
}

int TIntegerList::Add(std::int32_t Item) {
  items_.push_back(Item);
  return Count() - 1;
}

void TIntegerList::Insert(int Index, std::int32_t Item) {
  // Verifie would refuse Index == Count(), which is valid here and appends.
  if (Index < 0 || Index > Count()) throw EListError(Index);
  items_.insert(items_.begin() + Index, Item);
}

void TIntegerList::Delete(int Index) {
  Verifie(Index);
  items_.erase(items_.begin() + Index);
}

void TIntegerList::Clear() { items_.clear(); }

std::int32_t TIntegerList::GetItem(int Index) const {
  Verifie(Index);
  return items_[static_cast<std::size_t>(Index)];
}

void TIntegerList::PutItem(int Index, std::int32_t Item) {
  Verifie(Index);
  items_[static_cast<std::size_t>(Index)] = Item;
}

int TIntegerList::IndexOf(std::int32_t Item) const {
  const auto it = std::find(items_.begin(), items_.end(), Item);
  return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
}

int TIntegerList::Remove(std::int32_t Item) {
  const int index = IndexOf(Item);
  // For an absent Item, index is -1 and Delete throws EListError(-1).
  Delete(index);
  return index;
}

bool TIntegerList::GetFirst(std::int32_t& sample) {
  // Read before the cursor is set, so an empty list throws with the cursor unchanged.
  sample = GetItem(0);
  fposition_ = 1;
  return true;
}

bool TIntegerList::GetNext(std::int32_t& sample, int& index) {
  sample = GetItem(fposition_);
  index = fposition_;
  ++fposition_;
  return true;
}

bool TIntegerList::GetLast(std::int32_t& sample) const {
  // On an empty list the index is -1, which GetItem refuses.
  sample = GetItem(Count() - 1);
  return true;
}
