#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <memory>

#include "foundation/system/process_table.h"
#include "foundation/system_queries.h"
#include "tests/support/build_folders.h"

namespace {

using system_queries::TableProcessus;

const QString kProbeChild = testing_support::CheminConstruction("/bin/PelmoraxProbeChild");
const QString kProbeModule = testing_support::CheminConstruction("/bin/libPelmoraxProbeModule.so");

// The probe child: a process of ours that has loaded the probe library, until it is stopped.
// Both run from copies named after this test process, so that tests running side by side
// never see each other's child. The process id comes first: the system keeps only the first
// 15 bytes of a process's own name, and a child that is exiting in a parallel test is known
// by that cut name alone.
class ProbeChild {
 public:
  ProbeChild() {
    const QString suffix = QString::number(QCoreApplication::applicationPid());
    name_ = QStringLiteral("Probe") + suffix + QStringLiteral("-PelmoraxChild");
    module_ = QStringLiteral("libPelmoraxProbe-") + suffix + QStringLiteral(".so");
    path_ = dir_.filePath(name_);
    if (!QFile::copy(kProbeChild, path_) || !QFile::copy(kProbeModule, dir_.filePath(module_))) return;
    process_.start(path_, {dir_.filePath(module_)});
    started_ = process_.waitForStarted(10000) && process_.waitForReadyRead(10000) &&
               process_.readLine().trimmed() == "ready";
  }
  ~ProbeChild() { Stop(); }
  bool Started() const { return started_; }
  int Pid() const { return static_cast<int>(process_.processId()); }
  const QString& Name() const { return name_; }      // the executable's file name
  const QString& Module() const { return module_; }  // the library's file name
  QString Path() const { return QFileInfo(path_).canonicalFilePath(); }
  QString ModulePath() const { return QFileInfo(dir_.filePath(module_)).canonicalFilePath(); }
  // Closes its input: it exits, and is reaped before this returns.
  void Stop() {
    if (process_.state() == QProcess::NotRunning) return;
    process_.closeWriteChannel();
    if (!process_.waitForFinished(10000)) {
      process_.kill();
      process_.waitForFinished(10000);
    }
  }

 private:
  QTemporaryDir dir_;
  QString name_, module_, path_;
  QProcess process_;
  bool started_ = false;
};

// ---- The real system ----------------------------------------------------------------------------

class RunningChild : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(child.Started()) << "the probe child did not start"; }
  ProbeChild child;
};

TEST_F(RunningChild, IsFoundByItsExecutableNameWhateverTheCase) {
  // The name is longer than the 15 bytes the system keeps of a process's own name.
  const QString name = child.Name();
  for (const QString& n :
       {name, name.toLower(), name.toUpper(), QStringLiteral("/any/dir/") + name})
    EXPECT_TRUE(ProcessusEnCours(n)) << n.toStdString();
  for (const QString& n :
       {name.left(name.size() - 1) + u'x', name + QStringLiteral("ren"), name.left(15)})
    EXPECT_FALSE(ProcessusEnCours(n)) << n.toStdString();
}

TEST_F(RunningChild, GivesTheFullPathOfItsExecutable) {
  EXPECT_EQ(CheminProcessus(child.Name().toLower()), child.Path());
}

TEST_F(RunningChild, TheLibraryItLoadedIsAmongTheModules) {
  EXPECT_TRUE(ModuleEnCours(child.Module()));
  EXPECT_TRUE(ModuleEnCours(child.Module().toUpper()));
  EXPECT_TRUE(ModuleEnCours(child.Name()));  // its executable
  EXPECT_FALSE(ModuleEnCours(child.Module().chopped(1)));
  const std::optional<QStringList> modules = TableProcessus().Modules(child.Pid());
  ASSERT_TRUE(modules.has_value());
  EXPECT_EQ(modules->count(child.ModulePath()), 1) << modules->join(u'\n').toStdString();
  EXPECT_EQ(modules->count(child.Path()), 1);
}

TEST_F(RunningChild, IsGoneOnceItHasExited) {
  const int pid = child.Pid();
  ASSERT_TRUE(TableProcessus().Executable(pid).has_value());
  ASSERT_TRUE(ProcessusEnCours(child.Name()));
  child.Stop();
  // A process that exits between the listing and the reading of its files gives nothing.
  EXPECT_FALSE(TableProcessus().Executable(pid).has_value());
  EXPECT_FALSE(TableProcessus().Modules(pid).has_value());
  EXPECT_FALSE(ProcessusEnCours(child.Name()));
  EXPECT_EQ(CheminProcessus(child.Name()), "");
  EXPECT_FALSE(ModuleEnCours(child.Module()));
}

TEST(ProcessQueries, NamesThatNameNoFileFindNothing) {
  for (const QString& name : {QString(), QStringLiteral("/usr/bin/")}) {
    EXPECT_FALSE(ProcessusEnCours(name));
    EXPECT_EQ(CheminProcessus(name), "");
    EXPECT_FALSE(ModuleEnCours(name));
  }
}

// ---- A proc tree of our own: processes that vanish or cannot be read ---------------------------

class FakeProc : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    root_ = dir_.path();
    // 10: a shell with a few kinds of mappings.
    Process(10, "/usr/bin/dash", "sh\n",
            "55d0c0a00000-55d0c0a0e000 r--p 00000000 08:01 1234   /usr/bin/dash\n"
            "55d0c0a0e000-55d0c0a1e000 r-xp 0000e000 08:01 1234   /usr/bin/dash\n"
            "7f0000000000-7f0000001000 r-xp 00000000 08:01 99  /usr/lib/libTorvaQL7.so (deleted)\n"
            "7f0000002000-7f0000003000 rw-p 00000000 00:00 0 \n"
            "7f0000004000-7f0000005000 rw-p 00000000 00:00 0                  [heap]\n"
            "7f0000006000-7f0000007000 r--p 00000000 08:01 77   /opt/My Apps/lib with space.so\n"
            "7ffc00000000-7ffc00001000 r-xp 00000000 00:00 0                  [vdso]");
    // 20: exited after the listing: its folder is empty.
    ASSERT_TRUE(QDir(root_).mkpath(QStringLiteral("20")));
    // 30: nothing of it can be read (folders where files are expected: read fails even as root).
    for (const char* name : {"30/exe", "30/comm", "30/maps"})
      ASSERT_TRUE(QDir(root_).mkpath(QString::fromLatin1(name)));
    // 40: its executable is not shown, its own name is cut at 15 bytes.
    Process(40, nullptr, "AcquisitionServ\n", nullptr);
    // 50: a program under an emulator: the executable is the emulator's.
    Process(50, "/opt/wine/bin/wine64-preloader", "REGRESSI.EXE\n",
            "00400000-00401000 r--p 00000000 08:01 5  /home/u/Regressi/regressi.exe\n");
    // 60: an executable replaced since it started, with an accented name.
    Process(60,
            "/opt/x/\xC3\x89"
            "diteur (deleted)",
            "\xC3\x89"
            "diteur\n",
            nullptr);
    // 70: a long executable name, of which its own name keeps 15 bytes.
    Process(70, "/opt/tools/SpectrumAnalyserTool", "SpectrumAnalyse\n", nullptr);
    // Entries that are no processes.
    ASSERT_TRUE(QDir(root_).mkpath(QStringLiteral("net")));
    ASSERT_TRUE(QFile::link(root_ + QStringLiteral("/10"), root_ + QStringLiteral("/self")));
    Write(QStringLiteral("uptime"), "1.0 1.0\n");
  }

  void Process(int pid, const char* exe, const char* comm, const char* maps) {
    const QString folder = QString::number(pid);
    ASSERT_TRUE(QDir(root_).mkpath(folder));
    if (exe != nullptr) {
      ASSERT_TRUE(
          QFile::link(QString::fromUtf8(exe), root_ + u'/' + folder + QStringLiteral("/exe")));
    }
    if (comm != nullptr) Write(folder + QStringLiteral("/comm"), comm);
    if (maps != nullptr) Write(folder + QStringLiteral("/maps"), maps);
  }
  void Write(const QString& name, const char* content) {
    QFile file(root_ + u'/' + name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
  }

  TableProcessus Table() const { return TableProcessus(root_); }

  QTemporaryDir dir_;
  QString root_;
};

TEST_F(FakeProc, ListsOnlyProcessFolders) {
  EXPECT_EQ(Table().Identifiants(), (std::vector<int>{10, 20, 30, 40, 50, 60, 70}));
}

TEST_F(FakeProc, ProcessesThatCannotBeReadGiveNothing) {
  EXPECT_FALSE(Table().Executable(20).has_value());
  EXPECT_FALSE(Table().Executable(30).has_value());
  EXPECT_FALSE(Table().Executable(99).has_value());
  EXPECT_FALSE(Table().Modules(20).has_value());
  EXPECT_FALSE(Table().Modules(30).has_value());
  EXPECT_FALSE(Table().Modules(40).has_value());
}

TEST_F(FakeProc, ModulesAreTheMappedFilesEachOnce) {
  const std::optional<QStringList> modules = Table().Modules(10);
  ASSERT_TRUE(modules.has_value());
  EXPECT_EQ(*modules,
            (QStringList{QStringLiteral("/usr/bin/dash"), QStringLiteral("/usr/lib/libTorvaQL7.so"),
                         QStringLiteral("/opt/My Apps/lib with space.so")}));
}

struct SearchCase {
  const char* name;
  const char* found;  // what ChercheExecutable gives; nullptr: nothing
};

void PrintTo(const SearchCase& c, std::ostream* os) { *os << c.name; }

class FakeProcExecutables : public FakeProc, public testing::WithParamInterface<SearchCase> {};

TEST_P(FakeProcExecutables, WalkPastUnreadableProcesses) {
  const SearchCase& c = GetParam();
  const std::optional<QString> found = Table().ChercheExecutable(QString::fromUtf8(c.name));
  if (c.found == nullptr) {
    EXPECT_FALSE(found.has_value()) << found.value_or(QString()).toStdString();
  } else {
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(*found, QString::fromUtf8(c.found));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Names, FakeProcExecutables,
    testing::Values(SearchCase{"DASH", "/usr/bin/dash"}, SearchCase{"sh", "sh"},  // its own name
                    SearchCase{"acquisitionserver", "AcquisitionServ"},
                    SearchCase{"AcquisitionServ", "AcquisitionServ"},
                    SearchCase{"AcquisitionSer", nullptr},
                    SearchCase{"regressi.exe", "REGRESSI.EXE"},
                    SearchCase{"\xC3\x89"
                               "diteur",
                               "/opt/x/\xC3\x89"
                               "diteur"},
                    SearchCase{"\xC3\xA9"
                               "diteur",
                               nullptr},  // "é": only a-z change case
                    SearchCase{"diteur", nullptr},
                    SearchCase{"spectrumanalysertool", "/opt/tools/SpectrumAnalyserTool"},
                    SearchCase{"SpectrumAnalyse", nullptr},  // only the cut executable name
                    SearchCase{"SpectrumAnalyserX", nullptr}, SearchCase{"self", nullptr}));

TEST_F(FakeProc, ModulesAreFoundPastUnreadableProcesses) {
  EXPECT_TRUE(Table().ChercheModule(QStringLiteral("LIBTORVAQL7.SO")));
  EXPECT_TRUE(Table().ChercheModule(QStringLiteral("lib with space.so")));
  EXPECT_TRUE(Table().ChercheModule(QStringLiteral("C:/Programs/Regressi/REGRESSI.EXE")));
  EXPECT_FALSE(Table().ChercheModule(QStringLiteral("[heap]")));
  EXPECT_FALSE(Table().ChercheModule(QStringLiteral("wine64-preloader")));  // 50 maps no such file
  EXPECT_FALSE(Table().ChercheModule(QStringLiteral("libTorvaK4.so")));
}

TEST_F(FakeProc, SeveralModulesAreLookedForInOneWalkEachInItsPlace) {
  EXPECT_EQ(Table().ChercheModules({QStringLiteral("libTorvaK4.so"), QStringLiteral("LIBTORVAQL7.SO"),
                                    QStringLiteral("[heap]"), QString(), QStringLiteral("/usr/bin/"),
                                    QStringLiteral("C:/Programs/Regressi/REGRESSI.EXE"),
                                    QStringLiteral("lib with space.so")}),
            (std::vector<bool>{false, true, false, false, false, true, true}));
  EXPECT_TRUE(Table().ChercheModules({}).empty());
}

TEST(FakeProcMissing, ARootThatDoesNotExistHasNoProcesses) {
  const TableProcessus table(QStringLiteral("/nonexistent/proc"));
  EXPECT_TRUE(table.Identifiants().empty());
  EXPECT_FALSE(table.ChercheExecutable(QStringLiteral("sh")).has_value());
  EXPECT_FALSE(table.ChercheModule(QStringLiteral("libc.so.6")));
  EXPECT_EQ(table.ChercheModules({QStringLiteral("libc.so.6")}), std::vector<bool>{false});
}

}  // namespace
