#pragma once
// How a row of a test table shows in the test list and in failure messages. GoogleTest prints a
// parameter it does not know as a dump of its bytes; each case type gets a PrintTo next to its
// definition, in the test file's anonymous namespace, that names its fields:
//
//   void PrintTo(const CasCellule& c, std::ostream* os) {
//     testing_support::PrintFields(os, "texte", c.texte, "separateur", c.separateur);
//   }
//
// shows {texte="1,5", separateur=','}. Numbers show in their shortest exact form, texts in
// quotes, enumerations as their integer, containers and small structs as {a, b, ...}.
#include <gtest/gtest.h>

#include <QPoint>
#include <QString>
#include <charconv>
#include <cstddef>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "tests/support/qt_printers.h"

namespace testing_support {

namespace case_printing {

template <class T>
void Write(std::ostream& os, const T& v);

// Stands for any field when counting the fields of a small struct.
struct AnyField {
  template <class U>
  operator U() const;  // NOLINT(google-explicit-constructor)
};

template <class T, class... A>
constexpr std::size_t FieldCount() {
  if constexpr (requires { T{A{}..., AnyField{}}; }) {
    return FieldCount<T, A..., AnyField>();
  } else {
    return sizeof...(A);
  }
}

template <class... F>
void WriteList(std::ostream& os, const F&... f) {
  bool first = true;
  ((os << (first ? "" : ", "), Write(os, f), first = false), ...);
}

template <class T>
void WriteStruct(std::ostream& os, const T& v) {
  constexpr std::size_t n = FieldCount<T>();
  os << '{';
  if constexpr (n == 1) {
    const auto& [a] = v;
    WriteList(os, a);
  } else if constexpr (n == 2) {
    const auto& [a, b] = v;
    WriteList(os, a, b);
  } else if constexpr (n == 3) {
    const auto& [a, b, c] = v;
    WriteList(os, a, b, c);
  } else if constexpr (n == 4) {
    const auto& [a, b, c, d] = v;
    WriteList(os, a, b, c, d);
  } else if constexpr (n == 5) {
    const auto& [a, b, c, d, e] = v;
    WriteList(os, a, b, c, d, e);
  } else if constexpr (n == 6) {
    const auto& [a, b, c, d, e, f] = v;
    WriteList(os, a, b, c, d, e, f);
  } else {
    static_assert(n >= 1 && n <= 6, "give this struct a PrintTo of its own");
  }
  os << '}';
}

template <class T>
concept HasPrintTo = requires(const T& v, std::ostream* os) { PrintTo(v, os); };

template <class T>
concept Range = requires(const T& v) {
  std::begin(v);
  std::end(v);
};

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class T>
struct IsPair : std::false_type {};
template <class A, class B>
struct IsPair<std::pair<A, B>> : std::true_type {};

// UTF-8 text in quotes, control characters escaped so that a case stays on one line.
inline void WriteText(std::ostream& os, std::string_view s) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  os << '"';
  for (const char c : s) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      os << '\\' << c;
    } else if (c == '\n') {
      os << "\\n";
    } else if (c == '\r') {
      os << "\\r";
    } else if (c == '\t') {
      os << "\\t";
    } else if (u < 0x20 || u == 0x7F) {
      os << "\\x" << kHex[u >> 4] << kHex[u & 0xF];
    } else {
      os << c;
    }
  }
  os << '"';
}

inline void WriteText(std::ostream& os, const char* s) {
  if (s == nullptr) {
    os << "nullptr";
  } else {
    WriteText(os, std::string_view(s));
  }
}

inline void WriteText(std::ostream& os, const QString& s) { WriteText(os, s.toStdString()); }

template <class T>
void WriteFloating(std::ostream& os, T v) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
  os.write(buffer, result.ptr - buffer);
}

template <class T>
void Write(std::ostream& os, const T& v) {
  if constexpr (std::is_same_v<T, bool>) {
    os << (v ? "true" : "false");
  } else if constexpr (std::is_same_v<T, char>) {
    os << '\'' << v << '\'';
  } else if constexpr (std::is_same_v<T, char16_t>) {
    os << '\'' << QString(QChar(v)).toStdString() << '\'';
  } else if constexpr (std::is_integral_v<T>) {
    os << +v;
  } else if constexpr (std::is_enum_v<T>) {
    os << +static_cast<std::underlying_type_t<T>>(v);
  } else if constexpr (std::is_floating_point_v<T>) {
    WriteFloating(os, v);
  } else if constexpr (std::is_same_v<T, const char*> || std::is_same_v<T, char*>) {
    WriteText(os, v);
  } else if constexpr (std::is_same_v<T, const char16_t*>) {
    WriteText(os, v == nullptr ? QString() : QString::fromUtf16(v));
  } else if constexpr (std::is_same_v<T, std::u16string>) {
    WriteText(os, QString::fromStdU16String(v));
  } else if constexpr (std::is_same_v<T, QString>) {
    WriteText(os, v);
  } else if constexpr (std::is_same_v<T, std::string>) {
    WriteText(os, std::string_view(v));
  } else if constexpr (std::is_same_v<T, QPoint>) {
    os << '(' << v.x() << ", " << v.y() << ')';
  } else if constexpr (IsOptional<T>::value) {
    if (v) {
      Write(os, *v);
    } else {
      os << "none";
    }
  } else if constexpr (IsPair<T>::value) {
    os << '(';
    WriteList(os, v.first, v.second);
    os << ')';
  } else if constexpr (Range<T>) {
    os << '{';
    bool first = true;
    for (const auto& e : v) {
      os << (first ? "" : ", ");
      Write(os, e);
      first = false;
    }
    os << '}';
  } else if constexpr (HasPrintTo<T>) {
    PrintTo(v, &os);
  } else if constexpr (std::is_aggregate_v<T>) {
    WriteStruct(os, v);
  } else {
    os << ::testing::PrintToString(v);
  }
}

inline void WriteNamed(std::ostream&, bool) {}

template <class V, class... Rest>
void WriteNamed(std::ostream& os, bool first, const char* name, const V& value,
                const Rest&... rest) {
  os << (first ? "" : ", ") << name << '=';
  Write(os, value);
  WriteNamed(os, false, rest...);
}

}  // namespace case_printing

// Writes {name=value, ...} for the given pairs of field names and values.
template <class... NamesAndValues>
void PrintFields(std::ostream* os, const NamesAndValues&... namesAndValues) {
  static_assert(sizeof...(namesAndValues) % 2 == 0, "pairs of a name and a value");
  *os << '{';
  case_printing::WriteNamed(*os, true, namesAndValues...);
  *os << '}';
}

}  // namespace testing_support
