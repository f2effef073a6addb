#pragma once
// A print server of the test's own: cupsd started on a private configuration, spool and socket,
// with one CUPS-PDF queue whose PDF files land in a private folder. Programs reach it through
// CUPS_SERVER (Environnement() for a child, Active() for this process before its first use of the
// printers). The server ends with the object. On a machine without cupsd or the CUPS-PDF backend,
// or where the server cannot start (CUPS-PDF's backend runs only under a server started as root),
// Pret() is false and Raison() says why.
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

namespace testing_support {

class TCupsPrive {
 public:
  // Starts the server with a queue named `file` (a name of its own is added to keep parallel tests
  // apart).
  explicit TCupsPrive(const QString& file);
  ~TCupsPrive();
  TCupsPrive(const TCupsPrive&) = delete;
  TCupsPrive& operator=(const TCupsPrive&) = delete;

  bool Pret() const { return pret_; }
  QString Raison() const { return raison_; }
  QString File() const { return file_; }
  QString Socket() const;
  QString DossierPdf() const;
  // CUPS_SERVER for this process (set before its first use of the printers).
  void Active() const;
  // The environment of a child program that prints to this server.
  void Environnement(QProcessEnvironment& env) const;
  // Waits (up to `secondes` of real time, the server working on its own) until the queue has no job
  // left; then the PDF files of the output folder.
  QStringList AttendPdf(int secondes);

 private:
  bool demarre();
  QString commande(const QString& programme, const QStringList& arguments, int* code = nullptr) const;

  QTemporaryDir dossier_{QStringLiteral("/tmp/pelmorax-cups-XXXXXX")};
  QString file_, confPdf_;
  std::unique_ptr<QProcess> cupsd_;
  bool pret_ = false;
  QString raison_;
};

}  // namespace testing_support
