/*
 * Answers the help and version options on the console and turns the outcome into an exit code. The
 * arguments are parsed explicitly, without needing an application object; answers go to standard
 * output, parse errors to standard error.
 */
#include "shell/command_line.h"

#include <QCommandLineParser>
#include <QStringList>
#include <cstdio>

#include "shell/version.h"

std::optional<int> TraiteLigneDeCommande(int argc, char* argv[]) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  // The parser takes the first entry as the program's name, and the help text prints it, so the
  // list must not be empty even when argc is 0.
  if (arguments.isEmpty()) arguments << QStringLiteral("pelmorax");

  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("Pelmorax oscilloscope"));
  const QCommandLineOption aide(QStringList{QStringLiteral("h"), QStringLiteral("help")},
                                QStringLiteral("Displays help on commandline options."));
  const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")},
                                   QStringLiteral("Displays version information."));
  parser.addOption(aide);
  parser.addOption(version);
  // Unlike process(), parse() only reports failure and leaves ending the program to the caller.
  if (!parser.parse(arguments)) {
    std::fprintf(stderr, "%s\n", qPrintable(parser.errorText()));
    return 1;
  }
  // When both options are given, the version wins.
  if (parser.isSet(version)) {
    std::printf("Pelmorax %s\n", PELMORAX_VERSION_TEXTE);
    return 0;
  }
  if (parser.isSet(aide)) {
    std::printf("Usage: %s [options]\nPelmorax oscilloscope\n\nOptions:\n"
                "  -h, --help     Displays help on commandline options.\n"
                "  -v, --version  Displays version information.\n",
                qPrintable(arguments.first()));
    return 0;
  }
  return std::nullopt;
}
