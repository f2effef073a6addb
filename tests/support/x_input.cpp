/*
 * Turns key names and characters into X keysyms, keysyms into keycodes, and keycodes, buttons and
 * points into XTest events on the display given to TEntreesX. Touche and Tape find a key with
 * CodeDeLaTouche before Cle presses it; Clique is made of Deplace and Bouton. The waits block the
 * calling thread.
 */
#include "tests/support/x_input.h"

#include <gtest/gtest.h>

#include <QThread>
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace testing_support {
namespace {

// A key held this long before it is let go, and a button as long, as xdotool does.
constexpr unsigned long kAppuiMs = 12;

void Pause(unsigned long ms) {
  if (ms > 0) QThread::msleep(ms);
}

}  // namespace

std::vector<unsigned long> KeysymsDeLaCombinaison(const QString& combinaison) {
  std::vector<unsigned long> keysyms;
  for (const QString& nom : combinaison.split(QLatin1Char('+'))) {
    const QString n = nom.toLower();
    const QString x = n == QStringLiteral("ctrl") || n == QStringLiteral("control") ? QStringLiteral("Control_L")
                      : n == QStringLiteral("shift")                                 ? QStringLiteral("Shift_L")
                      : n == QStringLiteral("alt")                                   ? QStringLiteral("Alt_L")
                      : n == QStringLiteral("super")                                 ? QStringLiteral("Super_L")
                      : n == QStringLiteral("meta")                                  ? QStringLiteral("Meta_L")
                                                                                     : nom;
    const KeySym s = XStringToKeysym(x.toLatin1().constData());
    // split keeps empty parts, so "ctrl+" yields an empty name and is refused. One bad name
    // empties the whole result: no partial combination gets out.
    if (x.isEmpty() || s == NoSymbol) return {};
    keysyms.push_back(s);
  }
  return keysyms;
}

unsigned long KeysymDuCaractere(char32_t c) {
  if (c == U'\n' || c == U'\r') return XK_Return;
  if (c == U'\t') return XK_Tab;
  // Latin-1's printable characters are their own keysyms; the others of Unicode are offset.
  if ((c >= 0x20 && c <= 0x7E) || (c >= 0xA0 && c <= 0xFF)) return c;
  // The euro sign, U+20AC, becomes 0x010020AC. The control characters from 0x80 to 0x9F match no
  // branch and give 0.
  if (c > 0xFF && c <= 0x10FFFF) return 0x01000000UL | c;
  return 0;
}

bool TEntreesX::CodeDeLaTouche(unsigned long keysym, unsigned* code, bool* majuscule) const {
  auto* d = static_cast<Display*>(display_);
  if (d == nullptr) return false;
  const KeyCode k = XKeysymToKeycode(d, keysym);
  if (k == 0) return false;
  *code = k;
  // On the key's second level only (an upper-case letter, a sign over a digit): Shift held.
  *majuscule = XkbKeycodeToKeysym(d, k, 0, 0) != keysym && XkbKeycodeToKeysym(d, k, 0, 1) == keysym;
  return true;
}

// Has no null check of its own: its callers get their keycodes from CodeDeLaTouche, which refuses
// a null display.
void TEntreesX::Cle(unsigned code, bool enfonce) const {
  auto* d = static_cast<Display*>(display_);
  XTestFakeKeyEvent(d, code, enfonce ? True : False, CurrentTime);
  XSync(d, False);
}

void TEntreesX::Deplace(QPoint p) const {
  auto* d = static_cast<Display*>(display_);
  if (d == nullptr) return;
  XTestFakeMotionEvent(d, DefaultScreen(d), p.x(), p.y(), CurrentTime);
  XSync(d, False);
}

void TEntreesX::Bouton(int bouton, bool enfonce) const {
  auto* d = static_cast<Display*>(display_);
  if (d == nullptr) return;
  XTestFakeButtonEvent(d, static_cast<unsigned>(bouton), enfonce ? True : False, CurrentTime);
  XSync(d, False);
}

void TEntreesX::Clique(QPoint p, int bouton, int fois, int intervalleMs) const {
  Deplace(p);
  for (int i = 0; i < fois; ++i) {
    if (i > 0) Pause(static_cast<unsigned long>(intervalleMs));
    Bouton(bouton, true);
    Pause(kAppuiMs);
    Bouton(bouton, false);
  }
}

void TEntreesX::Touche(const QString& combinaison) const {
  const std::vector<unsigned long> keysyms = KeysymsDeLaCombinaison(combinaison);
  ASSERT_FALSE(keysyms.empty()) << "no key " << combinaison.toStdString();
  std::vector<unsigned> codes;
  // The whole combination is resolved before the first press, so a failed lookup leaves no key
  // held down. For "ctrl+A", with A on its key's second level, the codes are Control, Shift, a.
  for (const unsigned long s : keysyms) {
    unsigned code = 0;
    bool majuscule = false;
    ASSERT_TRUE(CodeDeLaTouche(s, &code, &majuscule)) << "no key for " << combinaison.toStdString();
    if (majuscule) {
      unsigned shift = 0;
      bool sansObjet = false;
      ASSERT_TRUE(CodeDeLaTouche(XK_Shift_L, &shift, &sansObjet));
      codes.push_back(shift);
    }
    codes.push_back(code);
  }
  for (const unsigned c : codes) Cle(c, true);
  Pause(kAppuiMs);
  for (auto c = codes.rbegin(); c != codes.rend(); ++c) Cle(*c, false);
}

void TEntreesX::Tape(const QString& texte, int delaiMs) const {
  unsigned shift = 0;
  bool sansObjet = false;
  ASSERT_TRUE(CodeDeLaTouche(XK_Shift_L, &shift, &sansObjet));
  // Integer halves: 12 ms gives 6 held and 6 released, and 13 gives the same.
  const auto demi = static_cast<unsigned long>(delaiMs / 2);
  // toUcs4 joins surrogate pairs, so a character beyond U+FFFF is one keysym. A character without
  // a key stops the text there: those before it are already typed, and no key stays down.
  for (const char32_t c : texte.toUcs4()) {
    unsigned code = 0;
    bool majuscule = false;
    const unsigned long s = KeysymDuCaractere(c);
    ASSERT_TRUE(s != 0 && CodeDeLaTouche(s, &code, &majuscule))
        << "no key types U+" << std::hex << static_cast<unsigned>(c) << " of " << texte.toStdString();
    if (majuscule) Cle(shift, true);
    Cle(code, true);
    Pause(demi);
    Cle(code, false);
    if (majuscule) Cle(shift, false);
    Pause(demi);
  }
}

}  // namespace testing_support
