#pragma once
// The French language file, made from the French texts built into the program, so that the file
// and the built-in texts never differ. It is written at build time beside the program
// ("pelmorax.FRA"); loaded, it gives every position that a value line reaches its built-in
// French text, and the program's own texts theirs, so that a switch from another language back
// to French is a load like any other.
#include <QByteArray>

// The file's bytes: UTF-8 with its byte-order mark, lines ending with CR LF; the head line, the
// language's name, one "position=text" line per value line, then one "key=text" line per text of
// the program's own.
QByteArray FichierLangueFrancais();
