#pragma once
// The inventory of the program's widgets, for the tests that drive the real program from
// outside. When PELMORAX_INVENTORY_DIR names a folder, the program looks into it fifty times a
// second for a file "request"; when one appears it writes "inventory.tsv" (renamed into place)
// and removes the request. Each line of the inventory describes one widget:
//
//   name <TAB> class <TAB> parent name <TAB> visible <TAB> enabled <TAB> x <TAB> y <TAB> w <TAB> h <TAB> text
//   <TAB> window name <TAB> focus
//
// with the widget's place on the screen, its text (button, label, edit, group box, window
// title, or the Qt property "Caption" of the program's own buttons) with tabs and line breaks
// escaped as \t and \n, the object name of the window that holds it, and "f" when the widget
// has the keyboard focus, "a" when it is the active window (both, or nothing). A menu's named items follow it, each as a line of class QAction whose
// parent is the menu, with the item's place on the screen and its text. The request file may
// list object names, one a line: for each of them that has an invokable
// `QImage ImageDeFace(int)` the program writes faces/<name>-<k>.png for k = 0..3, the pictures
// the widget paints for each of its faces, so that a test can tell from the screen which face
// it shows. A face file is written again only when the picture changed since the program wrote
// it (a test that watches a button asks for its faces many times a second), so its date tells a
// test whether to read it again; the files of a name that no widget answers are removed.
// Without the variable nothing is installed.
#include <QString>

class QApplication;
class QWidget;

namespace platform {

// Installs the inventory on demand when the environment asks for it.
void InstalleInventaireSurDemande(QApplication& app);

// One line per widget of every top-level window, as above.
QString InventaireWidgets();

// The faces of the named widgets, written into the folder.
void EcritFacesWidgets(const QStringList& noms, const QString& dossier);

}  // namespace platform
