// The names the sessions give keys and the characters they type, turned into the keysyms that
// the fake key events are found for.
#include <gtest/gtest.h>

#include <X11/keysym.h>
#include <vector>

#include "tests/support/case_printers.h"
#include "tests/support/x_input.h"

namespace entrees_x {

using testing_support::KeysymDuCaractere;
using testing_support::KeysymsDeLaCombinaison;

// Runs two lookup functions over tables of cases, key combinations in one suite and single
// characters in the other, and compares each result with the X11 keysyms expected. A case carries
// both the input and its answer, so a new name or character needs only a new row. The PrintTo
// overloads let a failing case show its input.
struct CasCombinaison {
  const char* nom;
  std::vector<unsigned long> keysyms;  // empty: no key of that name
};

void PrintTo(const CasCombinaison& c, std::ostream* os) { *os << '"' << c.nom << '"'; }

class CombinaisonDeTouches : public ::testing::TestWithParam<CasCombinaison> {};

// Whole vectors are compared, so a missing, extra or swapped key fails: "ctrl+shift+End" must give
// Control_L, Shift_L, End.
TEST_P(CombinaisonDeTouches, GivesTheKeysymsOfItsKeysInTheirOrder) {
  EXPECT_EQ(KeysymsDeLaCombinaison(QString::fromLatin1(GetParam().nom)), GetParam().keysyms);
}

// "ctrl+" names no final key and must give an empty list, not a lone Control_L.
INSTANTIATE_TEST_SUITE_P(
    NomsDesSessions, CombinaisonDeTouches,
    ::testing::Values(CasCombinaison{"Return", {XK_Return}}, CasCombinaison{"Escape", {XK_Escape}},
                      CasCombinaison{"Up", {XK_Up}}, CasCombinaison{"Right", {XK_Right}},
                      CasCombinaison{"End", {XK_End}}, CasCombinaison{"5", {XK_5}}, CasCombinaison{"m", {XK_m}},
                      CasCombinaison{"ctrl+a", {XK_Control_L, XK_a}},
                      CasCombinaison{"shift+Home", {XK_Shift_L, XK_Home}},
                      CasCombinaison{"alt+F4", {XK_Alt_L, XK_F4}},
                      CasCombinaison{"ctrl+shift+End", {XK_Control_L, XK_Shift_L, XK_End}},
                      CasCombinaison{"Entree", {}}, CasCombinaison{"ctrl+", {}}, CasCombinaison{"", {}}));

struct CasCaractere {
  char32_t c;
  unsigned long keysym;  // 0: nothing types it
};

void PrintTo(const CasCaractere& c, std::ostream* os) { *os << "U+" << std::hex << static_cast<unsigned>(c.c); }

class CaractereTape : public ::testing::TestWithParam<CasCaractere> {};

TEST_P(CaractereTape, IsTypedWithItsKeysym) { EXPECT_EQ(KeysymDuCaractere(GetParam().c), GetParam().keysym); }

// The euro sign is expected in X11's Unicode form, 0x01000000 plus the code point, hence
// 0x10020AC. Newline and tab map to the Return and Tab keys, while the other control characters
// give 0.
INSTANTIATE_TEST_SUITE_P(
    TextesDesSessions, CaractereTape,
    ::testing::Values(CasCaractere{U'S', XK_S}, CasCaractere{U'x', XK_x}, CasCaractere{U'7', XK_7},
                      CasCaractere{U' ', XK_space}, CasCaractere{U'/', XK_slash}, CasCaractere{U'.', XK_period},
                      CasCaractere{U'_', XK_underscore}, CasCaractere{U'-', XK_minus}, CasCaractere{U'~', XK_asciitilde},
                      CasCaractere{U'\n', XK_Return}, CasCaractere{U'\t', XK_Tab}, CasCaractere{U'\u00B5', XK_mu},
                      CasCaractere{U'\u00E9', XK_eacute}, CasCaractere{U'\u20AC', 0x10020ACUL},
                      CasCaractere{U'\u0007', 0}, CasCaractere{U'\u007F', 0}));

}  // namespace entrees_x
