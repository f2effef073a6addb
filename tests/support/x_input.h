#pragma once
// Real input events sent to an X server from the test's own connection, through the server's
// XTest extension: the server takes them as it takes a mouse's and a keyboard's, and the program
// gets them from it as a user's. No process is started for an action, and each event is through
// the server (XSync) before the call returns: a test that then waits for the program to show it
// has taken the action waits only for the program.
#include <QPoint>
#include <QString>
#include <vector>

namespace testing_support {

// The keysyms of a key combination as xdotool's `key` names them: key names of X ("Return",
// "Escape", "Home", "a", "5") joined by "+", with the modifiers' short names ("ctrl", "shift",
// "alt", "super", "meta") for their left keys; empty when a name is no key of X.
std::vector<unsigned long> KeysymsDeLaCombinaison(const QString& combinaison);
// The keysym that types a character ('\n' the Return key, '\t' Tab); 0 for none.
unsigned long KeysymDuCaractere(char32_t c);

class TEntreesX {
 public:
  // display: the test's connection to the server (Display*), which stays its owner.
  explicit TEntreesX(void* display = nullptr) : display_(display) {}

  // The pointer moved to a point of the screen.
  void Deplace(QPoint p) const;
  // A button (1 left, 3 right, 4 and 5 the wheel's notches) pressed or let go where the pointer is.
  void Bouton(int bouton, bool enfonce) const;
  // Clicks of a button at a point: pressed and let go, `fois` times, `intervalleMs` apart.
  void Clique(QPoint p, int bouton, int fois = 1, int intervalleMs = 100) const;
  // A key combination (KeysymsDeLaCombinaison): the keys pressed in their order and let go in
  // the reverse one. Fails the calling test when a key is not on the server's keyboard.
  void Touche(const QString& combinaison) const;
  // A text typed key by key, `delaiMs` for each character (Shift held for the characters on a
  // key's second level). Fails the calling test when a character has no key.
  void Tape(const QString& texte, int delaiMs = 12) const;

 private:
  // The keycode that types the keysym and whether Shift must be held for it; false when no key
  // of the server's keyboard has it.
  bool CodeDeLaTouche(unsigned long keysym, unsigned* code, bool* majuscule) const;
  void Cle(unsigned code, bool enfonce) const;
  void* display_;
};

}  // namespace testing_support
