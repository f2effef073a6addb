#pragma once
// The pictures of the dialogs window, drawn with vector shapes: the wiring of a first use on the
// advice page, the quit question's door, and the transfer of curves to another program.
#include <QPixmap>
#include <QSize>

// The unit's front with the wires of a first use: the QL7's outputs SA1 and SA2 looped to its
// inputs EA0 and EA1; the Telmar unit's outputs 1 and 2 to the red terminals of V1 and V2 with
// the black terminals to the ground. anglais: the captions in English (the unit's sockets keep
// their printed names).
QPixmap ImageConseilsQL7(const QSize& taille, bool anglais);
QPixmap ImageConseilsTelmar(const QSize& taille, bool anglais);
// An open door with an arrow leaving through it.
QPixmap ImageQuitter(const QSize& taille);
// A sheet of curves sent to another program's window.
QPixmap ImageTransfert(const QSize& taille);
