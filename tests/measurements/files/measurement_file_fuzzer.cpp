// The measurement file's reader on arbitrary bytes. Built with Clang, libFuzzer drives it from the
// golden files for a bounded time; otherwise its own main replays the golden files and a fixed
// series of mutations of them. Whatever the bytes, the reader ends with a record or an error,
// and a record it accepts is written again into a file that it accepts.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <cstdint>
#include <cstdio>
#include <random>
#include <vector>

#include "foundation/catalogue.h"
#include "measurements/files/measurement_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
  static const bool pret = [] {
    InitialiseTextesUI();
    return true;
  }();
  (void)pret;
  const TLecturePm lu = LitFichierPm(QByteArray(reinterpret_cast<const char*>(donnees), static_cast<qsizetype>(taille)), TDonnees());
  if (lu.reussie && !LitFichierPm(TexteFichierPm(lu.dm, lu.ecran), TDonnees()).reussie) __builtin_trap();
  return 0;
}

#ifndef PELMORAX_LIBFUZZER
namespace {

void Essaie(const QByteArray& f) {
  LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(f.constData()), static_cast<std::size_t>(f.size()));
}

// One random change: a byte changed, added or removed, a line doubled or dropped, the file cut,
// or a number replaced by an extreme one.
QByteArray Mute(QByteArray f, std::mt19937& alea) {
  if (f.isEmpty()) return f;
  const auto position = [&] { return static_cast<qsizetype>(alea() % static_cast<unsigned>(f.size())); };
  static const std::vector<QByteArray> extremes = {"-1", "0", "2147483647", "2147483648", "1e400", "-1e400", "NAN",
                                                   "+Inf", "1,5", "99999999999999999999", ";", "\t", "=", " "};
  switch (alea() % 7) {
    case 0: f[position()] = static_cast<char>(alea() % 256); break;
    case 1: f.insert(position(), static_cast<char>(alea() % 256)); break;
    case 2: f.remove(position(), 1 + static_cast<qsizetype>(alea() % 8)); break;
    case 3: f.truncate(position()); break;
    case 4: {
      const qsizetype debut = f.lastIndexOf('\n', position()) + 1;
      const qsizetype fin = f.indexOf('\n', debut);
      const QByteArray ligne = f.mid(debut, fin < 0 ? -1 : fin - debut + 1);
      if (alea() % 2 == 0) f.insert(debut, ligne);
      else f.remove(debut, ligne.size());
      break;
    }
    default: {
      // The value of a keyed line, or a whole line, replaced.
      const qsizetype debut = f.lastIndexOf('\n', position()) + 1;
      qsizetype fin = f.indexOf('\r', debut);
      if (fin < 0) fin = f.size();
      const qsizetype blanc = f.indexOf(' ', debut);
      const qsizetype depart = blanc >= 0 && blanc < fin ? blanc + 1 : debut;
      f.replace(depart, fin - depart, extremes[alea() % extremes.size()]);
      break;
    }
  }
  return f;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<QByteArray> graines;
  for (int i = 1; i < argc; ++i) {
    const QDir dossier(QString::fromLocal8Bit(argv[i]));
    for (const QString& nom : dossier.entryList(QDir::Files)) {
      QFile f(dossier.filePath(nom));
      if (f.open(QIODevice::ReadOnly)) graines.push_back(f.readAll());
    }
  }
  if (graines.empty()) {
    std::fprintf(stderr, "no seed files\n");
    return 1;
  }
  std::mt19937 alea(60);
  for (const QByteArray& g : graines) Essaie(g);
  constexpr int kEssais = 5000;
  for (int n = 0; n < kEssais; ++n) {
    QByteArray f = graines[alea() % graines.size()];
    const int changements = 1 + static_cast<int>(alea() % 4);
    for (int k = 0; k < changements; ++k) f = Mute(f, alea);
    Essaie(f);
  }
  std::printf("%zu seeds, %d mutated files read\n", graines.size(), kEssais);
  return 0;
}
#endif
