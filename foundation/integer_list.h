#pragma once
// A list of 32-bit integers with a read cursor (GetFirst / GetNext). The messaging component
// keeps in it the window handles of its peer applications, through Add, Delete, IndexOf,
// GetItem and Count; the other operations complete the list and serve no caller in the program.
//
// Every operation that reaches an index outside the list throws EListError and leaves the
// list, cursor included, as it was; Boolean results are therefore always true on return.
#include <cstdint>
#include <stdexcept>
#include <vector>

// The list index error.
class EListError : public std::out_of_range {
 public:
  explicit EListError(int index);
  int index() const { return index_; }

 private:
  int index_;
};

class TIntegerList {
 public:
  TIntegerList() = default;

  int Count() const { return static_cast<int>(items_.size()); }

  // Appends an item; returns its index.
  int Add(std::int32_t Item);
  // Inserts before Index (0 .. Count; Count appends).
  void Insert(int Index, std::int32_t Item);
  void Delete(int Index);
  void Clear();  // empties the list; not called in the program

  std::int32_t GetItem(int Index) const;
  void PutItem(int Index, std::int32_t Item);  // replaces one item; not called in the program

  // The first index holding Item, scanning from 0; -1 when none does.
  int IndexOf(std::int32_t Item) const;
  // Deletes the first occurrence of Item and returns its index; throws when Item is absent.
  int Remove(std::int32_t Item);

  // sample = element 0; the cursor moves to 1.
  bool GetFirst(std::int32_t& sample);
  // sample = the element at the cursor, index = the cursor; the cursor moves on by one.
  // Fails right after creation (the cursor starts at -1) and past the end.
  bool GetNext(std::int32_t& sample, int& index);
  // sample = the last element.
  bool GetLast(std::int32_t& sample) const;

  int Fposition() const { return fposition_; }

 private:
  void Verifie(int Index) const;

  std::vector<std::int32_t> items_;
  int fposition_ = -1;
};
